#pragma once

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace engine {
class AudioClip;
class FieldVisitor;
class Object;
}  // namespace engine

namespace game {

// What both endings of a run share: staging the end scene (the aircraft gone, the camera
// eased towards the track's middle line) and leaving it through a fade to black and the
// loading screen.

// The scene data of both endings: what the end stages and how it leaves.
struct EndSceneData {
    engine::Ref<engine::Image> m_blackScreen;
    engine::Ref<engine::AudioSource> m_radio;
    const engine::AudioClip* m_musicBtnQuitGame = nullptr;
    const engine::AudioClip* m_clicSound = nullptr;
    // The player's object, which carries the aircraft model.
    engine::Ref<engine::Object> m_plane;
    engine::Ref<engine::Object> m_explosion;
    engine::Ref<engine::Object> m_joystick;
    // The run's weapon, if the scene still has one (Distance and Timer runs remove theirs).
    engine::Ref<engine::Object> m_weapons;
    glm::vec3 m_cameraPosition{0.0f};

    void DeclareEndSceneFields(engine::FieldVisitor& fields);
};

// A sound of the end of a run, played once when sound effects are on.
void PlayEffect(engine::Behaviour& owner, engine::AudioSource* source,
                const engine::AudioClip* clip);

// The audio source on the parent of the panel's object, where the end's sounds play; none
// (said in the log) leaves the end silent.
engine::AudioSource* ParentAudioSource(engine::Behaviour& panel);

// Removes an object of the run that ends with it, unless it is already gone.
void RemoveIfPresent(engine::Behaviour& owner, engine::Object* object);

// Hides the aircraft model the player's object carries: the model is spawned under it when
// the run starts, and the object itself stays active, keeping the run state in view.
void HideAircraft(engine::Object& carrier);

// Where the camera settles: 10 units towards the track's middle line when it stands 10 or
// more to a side, else the resting position of the scene.
glm::vec3 EndCameraTarget(float cameraX, const glm::vec3& resting);

// Eases the camera from where it is to target, one step a frame, reaching it once the summed
// frame time reaches duration.
engine::Sequence MoveCamera(engine::Behaviour& owner, engine::Ref<engine::Camera> camera,
                            glm::vec3 target, float duration);

// Darkens the cover from transparent to opaque black over duration seconds of frame time,
// then writes "LoadLevel" = "Menu" when toMenu and loads the loading screen. A duration of
// 0 (a leaving sound without length) blacks out at once rather than dividing by it.
engine::Sequence FadeToLoadingScreen(engine::Behaviour& owner, engine::Ref<engine::Image> cover,
                                     float duration, bool toMenu);

}  // namespace game
