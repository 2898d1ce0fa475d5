/*
 * Describes the current scene as one JSON document and writes it to a file. WriteDump calls a
 * helper for each section, and a section without a subject becomes null (no focused control, no
 * main camera, no aircraft) or, for models, an empty array. Interface rects and model bounds are
 * both given in pixels as x, y, width and height. The scene is only read, so a dump leaves the run
 * as it was.
 */
#include "app/Dump.h"

#include <fstream>
#include <limits>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/FloatText.h"
#include "engine/core/Scene.h"
#include "engine/platform/gles/CameraMatrices.h"
#include "engine/platform/gles/FontGlyphs.h"
#include "engine/platform/gles/TextGeometry.h"
#include "engine/render/Camera.h"
#include "engine/render/MainCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ElementLookup.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/results/Chronos.h"
#include "game/results/Score.h"
#include "game/run/Player.h"

namespace app {

namespace {

using nlohmann::json;

// Floats pass through here on their way into the JSON. Widened directly to double, 0.1f would be
// printed as 0.10000000149011612.
double Short(float value) {
    return engine::ShortestDouble(value);
}

json Vec(glm::vec2 v) {
    return json::array({Short(v.x), Short(v.y)});
}
json Vec(glm::vec3 v) {
    return json::array({Short(v.x), Short(v.y), Short(v.z)});
}
json Colour(const glm::vec4& c) {
    return json::array({Short(c.r), Short(c.g), Short(c.b), Short(c.a)});
}

// The order decides when an object has several of these components: a button that also has an
// image is a "button". Elements still adds the text and image details of such an object. Null
// means that the object is none of these, and Elements leaves it out.
const char* KindOf(const engine::Object& o) {
    if (o.GetComponent<engine::Button>()) return "button";
    if (o.GetComponent<engine::Joystick>()) return "joystick";
    if (o.GetComponent<engine::Text>()) return "text";
    if (o.GetComponent<engine::Image>()) return "image";
    return nullptr;
}

// What a player can see of an element: some of its rect on the screen, in a colour that is
// not wholly transparent, and for a text some letters. (Panels that wait off screen for their
// slide are active but not seen.)
bool Seen(const engine::Object& o, const engine::Bounds& bounds, glm::vec2 screen) {
    // The comparisons are strict, so an element that only touches an edge is off screen: one that
    // spans x from -200 to 0 has max.x of 0 and is not seen. An element without width or height is
    // not seen either.
    const bool onScreen = bounds.max.x > 0.0f && bounds.max.y > 0.0f && bounds.min.x < screen.x &&
                          bounds.min.y < screen.y && bounds.Size().x > 0.0f &&
                          bounds.Size().y > 0.0f;
    if (!onScreen) return false;
    constexpr float kClear = 0.01f;
    // The first component found decides: an object with both a text and an image is judged by its
    // text alone. One with neither, such as a button whose label is another object, counts as seen
    // by its rect.
    if (auto* text = o.GetComponent<engine::Text>())
        return !text->GetText().empty() && text->Colour().a > kClear;
    if (auto* image = o.GetComponent<engine::Image>()) return image->Colour().a > kClear;
    return true;
}

// Where a text's letters lie on screen, in pixels.
json TextBounds(const engine::Text& text, const engine::RectFrame& frame,
                const engine::FontGlyphs& font) {
    const engine::Bounds block = engine::TextBlock(text, frame, font);
    // Only the corners are replaced. The copy keeps the rest of the element's frame, so ScreenQuad
    // places the letters on screen just as it places the element itself.
    engine::RectFrame letters = frame;
    letters.min = block.min;
    letters.max = block.max;
    const engine::Bounds b = engine::BoundsOf(letters.ScreenQuad());
    return {{"x", Short(b.min.x)},
            {"y", Short(b.min.y)},
            {"width", Short(b.Size().x)},
            {"height", Short(b.Size().y)}};
}

json Elements(const engine::Scene& scene, glm::vec2 screen, const engine::FontGlyphs& font) {
    // Gathered once for the whole scene, as name and target pairs, then searched for each element
    // below.
    auto references = engine::FieldReferences(scene);
    json elements = json::array();
    engine::ForEachInterfaceObject(scene, screen,
                                   [&](engine::Object& o, const engine::RectFrame& frame) {
                                       const char* kind = KindOf(o);
                                       if (!kind) return;
                                       engine::Bounds bounds = engine::BoundsOf(frame.ScreenQuad());
                                       json e{{"path", o.Path()},
                                              {"kind", kind},
                                              {"visible", Seen(o, bounds, screen)},
                                              {"rect",
                                               {{"x", Short(bounds.min.x)},
                                                {"y", Short(bounds.min.y)},
                                                {"width", Short(bounds.Size().x)},
                                                {"height", Short(bounds.Size().y)}}}};
                                       // Written only when true, so a reader must take a missing
                                       // key as false.
                                       if (engine::LayoutOf(o).reachesScreenEdges)
                                           e["reachesScreenEdges"] = true;
                                       // These tests do not exclude each other: a button with its
                                       // own image gets the keys of both.
                                       if (auto* text = o.GetComponent<engine::Text>()) {
                                           e["text"] = text->GetText();
                                           e["colour"] = Colour(text->Colour());
                                           e["textRect"] = TextBounds(*text, frame, font);
                                       }
                                       if (auto* image = o.GetComponent<engine::Image>()) {
                                           e["imageColour"] = Colour(image->Colour());
                                           e["fill"] = Short(image->FillAmount());
                                       }
                                       if (auto* button = o.GetComponent<engine::Button>()) {
                                           e["interactable"] = button->Interactable();
                                           e["action"] = button->ActionDescription();
                                       }
                                       // Several fields may refer to the same object, so the names
                                       // form a list. The key is left out when there are none.
                                       json fields = json::array();
                                       for (const auto& [name, target] : references) {
                                           if (target == &o) fields.push_back(name);
                                       }
                                       if (!fields.empty()) e["fields"] = std::move(fields);
                                       elements.push_back(std::move(e));
                                   });
    return elements;
}

json CameraOf(const engine::Scene& scene) {
    const engine::Camera* camera = engine::MainCamera(scene);
    if (!camera) return nullptr;
    return json{{"path", camera->GetObject().Path()},
                {"position", Vec(camera->GetObject().GetTransform().Position())},
                {"fieldOfView", Short(camera->fieldOfView)}};
}

// Where each drawn mesh lies on screen, in pixels: the bounds of its vertices seen by the main
// camera, for the meshes wholly in front of it that reach the screen.
json ModelsOf(const engine::Scene& scene, glm::vec2 screen) {
    json models = json::array();
    const engine::Camera* camera = engine::MainCamera(scene);
    if (!camera) return models;
    // The projection depends on the screen's shape, so the aspect ratio comes from the same size
    // that turns the results into pixels below.
    const engine::CameraMatrices seen = engine::CameraMatricesOf(*camera, screen.x / screen.y);
    const glm::mat4 viewProjection = seen.projection * seen.view;
    for (const engine::Component* component : scene.ActiveComponents<engine::MeshRenderer>()) {
        const auto* renderer = static_cast<const engine::MeshRenderer*>(component);
        if (!renderer->Enabled() || !renderer->mesh || renderer->mesh->positions.empty()) continue;
        // Applied from right to left: the mesh's own space to the world, then to the camera, then
        // to clip space. The camera's part is the same for all meshes and is multiplied once,
        // above.
        const glm::mat4 toClip =
            viewProjection * renderer->GetObject().GetTransform().WorldMatrix();
        // Starts inside out, so the first vertex sets both corners. lowest() is needed because
        // min() of a float is the smallest positive value. Meshes without vertices were skipped
        // above, so the box is always filled in.
        engine::Bounds b{glm::vec2(std::numeric_limits<float>::max()),
                         glm::vec2(std::numeric_limits<float>::lowest())};
        bool inFront = true;
        for (const glm::vec3& p : renderer->mesh->positions) {
            const glm::vec4 clip = toClip * glm::vec4(p, 1.0f);
            // One vertex at or behind the near distance rules out the whole mesh. With a
            // perspective projection w is the depth in front of the camera, and dividing by a w
            // that is zero or negative would put the point in a false place.
            inFront = inFront && clip.w > camera->nearClip;
            // Division by w gives -1..1 across the screen, which is moved to 0..1 and scaled to
            // pixels. On a screen 1080 wide, 0.5 becomes 0.75 and then pixel 810. y is not
            // flipped: -1 is pixel 0.
            const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
            b.min = glm::min(b.min, pixel);
            b.max = glm::max(b.max, pixel);
        }
        // A box that only touches an edge is kept here, unlike in Seen. The box is not cut to the
        // screen, so x or y may be negative and the size may pass the screen's.
        if (!inFront || b.max.x < 0.0f || b.max.y < 0.0f || b.min.x > screen.x ||
            b.min.y > screen.y)
            continue;
        models.push_back({{"path", renderer->GetObject().Path()},
                          {"rect",
                           {{"x", Short(b.min.x)},
                            {"y", Short(b.min.y)},
                            {"width", Short(b.Size().x)},
                            {"height", Short(b.Size().y)}}}});
    }
    return models;
}

// In a run scene: where the aircraft is, the class-wide run state of the aircraft, the score
// and the chrono.
json RunState(const engine::Scene& scene) {
    // The speed, flags, score and chrono belong to classes and not to an object, so they can be
    // read even when there is no aircraft. The tagged object is what tells that they mean
    // something.
    const engine::Object* player = scene.FindWithTag("Player");
    if (!player) return nullptr;
    return json{{"position", Vec(player->GetTransform().Position())},
                {"speed", Short(game::Player::Speed())},
                {"dead", game::Player::Dead()},
                {"win", game::Player::Win()},
                {"score", game::Score::GetScore()},
                {"chrono", Short(game::Chronos::TimerValue)}};
}

// The focused control, whether its highlight shows, or null when nothing is focused.
json FocusOf(const engine::Focus& focus) {
    // A control can hold the focus while its highlight is hidden; it is then still listed, with
    // "shown" false.
    const engine::Button* button = focus.Focused();
    if (!button) return nullptr;
    return json{{"path", button->GetObject().Path()},
                {"action", button->ActionDescription()},
                {"shown", focus.Shown()}};
}

}  // namespace

void WriteDump(const std::filesystem::path& path, const engine::Scene& scene, glm::vec2 screen,
               const engine::Focus& focus, const engine::FontGlyphs& font) {
    // The sections are all built before the file is opened, so an error while building them leaves
    // an earlier dump untouched.
    json document{{"scene", scene.Name()},
                  {"screen", Vec(screen)},
                  {"elements", Elements(scene, screen, font)},
                  {"focus", FocusOf(focus)},
                  {"camera", CameraOf(scene)},
                  {"models", ModelsOf(scene, screen)},
                  {"run", RunState(scene)}};
    std::ofstream out(path, std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write the dump file " + path.string());
    out << document.dump(2) << '\n';
}

}  // namespace app
