/*
 * Plays the closing scene of a test flight and waits for one tap to leave. Started clears the
 * flight away and sends the camera to its target; FrameTick then takes the first press and begins
 * the fade. The m_backMainMenu flag lets that happen once.
 */
#include "game/results/AircraftTestEndGame.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/MainCamera.h"
#include "game/results/EndScene.h"

namespace game {

void AircraftTestEndGame::DeclareFields(engine::FieldVisitor& fields) {
    DeclareEndSceneFields(fields);
}

void AircraftTestEndGame::Started() {
    // A test flight ends on the explosion whether it crashed or ran out of time.
    m_explosion->SetActive(true);
    m_backMainMenu = false;
    m_blackScreen->GetObject().SetActive(false);
    if (engine::Object* joystick = m_joystick.Get()) joystick->SetActive(false);
    m_audioSource = ParentAudioSource(*this);
    if (engine::AudioSource* radio = m_radio.Get()) RemoveIfPresent(*this, &radio->GetObject());
    RemoveIfPresent(*this, m_weapons.Get());
    HideAircraft(*m_plane);
    if (engine::Camera* camera = engine::MainCamera(GetScene())) {
        // The scene's value is overwritten by the computed target, which must happen before
        // NewCameraPosition reads it.
        m_cameraPosition =
            EndCameraTarget(camera->GetObject().GetTransform().Position().x, m_cameraPosition);
    }
    NewCameraPosition();
}

void AircraftTestEndGame::FrameTick() {
    if (m_backMainMenu || !GetEngine().GetInput().PressedAnywhere()) return;
    // Set before the fade begins, or a press on a later frame would start a second one.
    m_backMainMenu = true;
    PlayEffect(*this, m_audioSource.Get(), m_clicSound);
    PlaySpecificSound();
}

engine::Sequence AircraftTestEndGame::NewCameraPosition() {
    return MoveCamera(*this, engine::MainCamera(GetScene()), m_cameraPosition,
                      TIME_ANIMATION_CAMERA);
}

engine::Sequence AircraftTestEndGame::PlaySpecificSound() {
    PlayEffect(*this, m_audioSource.Get(), m_musicBtnQuitGame);
    // The fade is given the clip's length, and true selects the menu as the destination.
    return FadeToLoadingScreen(*this, m_blackScreen, m_musicBtnQuitGame->Length(), true);
}

}  // namespace game
