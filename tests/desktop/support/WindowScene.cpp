/*
 * Builds the scene that window tests play: a camera, a light, fog, three cubes, and a canvas with
 * a titled panel and two buttons. Small helpers make the cubes, rects, labels and buttons, and
 * BuildWindowScene places them using positions and colours from the look namespace, so checks can
 * refer to the same values. Presses on the buttons are counted in an object the caller owns.
 */
#include "tests/desktop/support/WindowScene.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "tests/desktop/support/CubeMesh.h"

namespace desktop_testing {

namespace {

using engine::Object;

// Each cube gets its own mesh and material, so changing one leaves the others alone. The turn of
// 30 degrees about the vertical axis shows the camera more than one side. A null texture leaves
// the material with its colour alone.
void AddCube(engine::Scene& scene, const char* name, glm::vec3 at, glm::vec4 colour,
             const char* texture) {
    Object& cube = scene.CreateObject(name);
    cube.GetTransform().SetLocalPosition(at);
    cube.GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    auto& renderer = cube.AddComponent<engine::MeshRenderer>();
    renderer.mesh = CubeMesh();
    renderer.material = std::make_shared<engine::Material>();
    renderer.material->colour = colour;
    renderer.material->glossiness = 0.2f;
    if (texture)
        renderer.material->mainTexture =
            std::make_shared<engine::Texture>(engine::Texture{texture});
}

Object& AddRect(engine::Scene& scene, const char* name, Object& parent, glm::vec2 anchor,
                glm::vec2 position, glm::vec2 size) {
    Object& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::UiRect>();
    // Both anchors are the same point, so the rect does not stretch with its parent and the size
    // delta is its full size. The panel hangs from the top middle, with y at -300, and the buttons
    // stand on the bottom middle.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    object.GetTransform().SetLocalPosition({position, 0.0f});
    return object;
}

engine::Text& AddText(engine::Scene& scene, const char* name, Object& parent, const char* text,
                      float size, glm::vec4 colour) {
    Object& object = scene.CreateObject(name, &parent);
    object.AddComponent<engine::UiRect>();  // fills its parent
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColour(colour);
    label.SetAlignment(engine::TextAlignment::MiddleCenter);
    label.SetBold(true);
    return label;
}

void AddButton(engine::Scene& scene, const char* name, Object& canvas, float y, bool interactable,
               int& presses) {
    Object& object = AddRect(scene, name, canvas, {0.5f, 0.0f}, {0.0f, y}, {640.0f, 160.0f});
    auto& image = object.AddComponent<engine::Image>();
    image.SetTexture("ui/panel");
    image.SetType(engine::ImageType::Sliced);
    image.SetColour(look::kButtonColour);
    auto& button = object.AddComponent<engine::Button>();
    button.SetInteractable(interactable);
    // The counter is captured by reference, so it must live as long as the button can be pressed.
    // The action's label is built from the object's name, for example "PlayButton.Press()".
    button.SetAction(std::string(name) + ".Press()", [&presses] { ++presses; });
    // Both buttons read PLAY, but their label objects have different names, so each can be found
    // by name.
    AddText(scene, interactable ? "PlayLabel" : "LockedLabel", object, "PLAY", 72.0f,
            {1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace

// The scene keeps references to both counters in presses, so the caller must keep that object
// alive while the scene runs.
void BuildWindowScene(engine::Scene& scene, Presses& presses) {
    Object& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0.0f, 2.0f, -6.0f});
    camera.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.main = true;
    lens.clearColour = look::kSky;

    Object& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>().intensity = 1.0f;
    auto& settings = scene.CreateObject("RenderSettings").AddComponent<engine::RenderSettings>();
    // The fog has the colour the camera clears to, so whatever the fog hides completely blends
    // into the background.
    settings.fogColour = glm::vec3(look::kSky);

    AddCube(scene, "RedCube", look::kRedCube, {0.9f, 0.1f, 0.1f, 1.0f}, nullptr);
    AddCube(scene, "GreenCube", look::kGreenCube, {0.1f, 0.8f, 0.2f, 1.0f}, nullptr);
    // The texture is named without its extension; the test asset folder holds it as stripes.png.
    // The white colour leaves the stripes to show their own colours.
    AddCube(scene, "StripedCube", look::kStripedCube, {1.0f, 1.0f, 1.0f, 1.0f}, "textures/stripes");

    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::EventSystem>();
    // Anything placed on the canvas needs it as parent, directly or through another rect: the
    // title is a child of the panel and fills it.
    Object& panel =
        AddRect(scene, "Panel", canvas, {0.5f, 1.0f}, {0.0f, -300.0f}, {800.0f, 320.0f});
    auto& image = panel.AddComponent<engine::Image>();
    image.SetTexture("ui/panel");
    image.SetType(engine::ImageType::Sliced);
    image.SetColour(look::kPanelTint);
    AddText(scene, "Title", panel, "AERODASH\nReady", 96.0f, {1.0f, 1.0f, 1.0f, 1.0f});

    // The buttons are 160 high and 220 apart, which leaves a gap of 60 between them. The locked
    // one has an action and a counter too, so a press that got through would show in
    // presses.locked.
    AddButton(scene, "PlayButton", canvas, 420.0f, true, presses.play);
    AddButton(scene, "LockedButton", canvas, 200.0f, false, presses.locked);
}

}  // namespace desktop_testing
