/*
 * Stages the end of a run and takes the player out of it, as free functions that an end panel
 * calls with itself as owner. The camera move and the fade are sequences that do one step a frame
 * and keep their own elapsed time, so they share no state beyond the objects they drive. Both test
 * whether they have arrived before taking a step, and both stop quietly if their object disappears
 * between frames.
 */
#include "game/results/EndScene.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "game/flow/SoundSwitches.h"
#include "game/state/Keys.h"
#include "game/state/Tween.h"

namespace game {

namespace {

// Both the threshold and the length of the step, so a camera moved inwards can reach the middle
// line but never cross it.
constexpr float kSideStep = 10.0f;
constexpr glm::vec4 kTransparent{0.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec4 kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr std::string_view kLoadingScreen = "LoadingScreen";
constexpr std::string_view kMenu = "Menu";

}  // namespace

void EndSceneData::DeclareEndSceneFields(engine::FieldVisitor& fields) {
    fields.Required("m_blackScreen", m_blackScreen);
    fields.Required("m_radio", m_radio);
    fields.Required("m_musicBtnQuitGame", m_musicBtnQuitGame);
    fields.Required("m_clicSound", m_clicSound);
    fields.Required("m_plane", m_plane);
    fields.Required("m_explosion", m_explosion);
    fields.Optional("m_joystick", m_joystick);
    fields.Optional("m_weapons", m_weapons);
}

void PlayEffect(engine::Behaviour& owner, engine::AudioSource* source,
                const engine::AudioClip* clip) {
    // A missing source or clip means silence, so callers can pass on the result of
    // ParentAudioSource unchecked. The switch is read from the store at every call.
    if (!source || !clip || !SoundEffectsOn(owner.GetEngine().GetStore())) return;
    source->PlayOneShot(*clip);
}

engine::AudioSource* ParentAudioSource(engine::Behaviour& panel) {
    engine::Object* parent = panel.GetObject().Parent();
    engine::AudioSource* source = parent ? parent->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        panel.GetEngine().GetLog().Print(std::string(panel.ClassName()) + " on \"" +
                                         panel.GetObject().Path() +
                                         "\" has no audio source on its parent: no end sounds");
    }
    return source;
}

void RemoveIfPresent(engine::Behaviour& owner, engine::Object* object) {
    if (object) owner.GetScene().Remove(*object);
}

void HideAircraft(engine::Object& carrier) {
    for (engine::Object* model : carrier.Children())
        model->SetActive(false);
}

glm::vec3 EndCameraTarget(float cameraX, const glm::vec3& resting) {
    // An x of 14 becomes 4, 10 becomes 0 and -25 becomes -15. Between the two limits the resting x
    // is used as well, not just its height and depth.
    if (cameraX >= kSideStep) return {cameraX - kSideStep, resting.y, resting.z};
    if (cameraX <= -kSideStep) return {cameraX + kSideStep, resting.y, resting.z};
    return resting;
}

engine::Sequence MoveCamera(engine::Behaviour& owner, engine::Ref<engine::Camera> camera,
                            glm::vec3 target, float duration) {
    if (!camera) co_return;
    // Taken once, because every step blends from this fixed point. Blending from the current
    // position would compound the steps and change the pace.
    const glm::vec3 start = camera->GetObject().GetTransform().Position();
    float elapsed = 0.0f;
    while (camera) {
        engine::Transform& transform = camera->GetObject().GetTransform();
        if (Same(transform.Position(), target)) co_return;
        transform.SetPosition(glm::mix(start, target, Fraction(elapsed, duration)));
        elapsed += owner.GetEngine().GetTime().FrameTime();
        co_await engine::NextFrame{};
    }
}

engine::Sequence FadeToLoadingScreen(engine::Behaviour& owner, engine::Ref<engine::Image> cover,
                                     float duration, bool toMenu) {
    engine::Engine& engine = owner.GetEngine();
    if (!cover) co_return;
    cover->GetObject().SetActive(true);
    cover->SetColour(kTransparent);
    float elapsed = 0.0f;
    while (cover) {
        // Tested before darkening, so the fully black cover has had its frame before the load
        // begins. Halfway through the duration the alpha is 0.5.
        if (Same(cover->Colour(), kOpaqueBlack)) {
            // Stored before the load is requested, so that it is in place for the next scene.
            // Without toMenu the key keeps whatever it held.
            if (toMenu) engine.GetStore().SetString(keys::LoadLevel, kMenu);
            engine.LoadScene(kLoadingScreen);
            co_return;
        }
        cover->SetColour(glm::mix(kTransparent, kOpaqueBlack, Fraction(elapsed, duration)));
        elapsed += engine.GetTime().FrameTime();
        co_await engine::NextFrame{};
    }
}

}  // namespace game
