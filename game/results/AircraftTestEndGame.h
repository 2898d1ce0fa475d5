#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "game/results/EndScene.h"

namespace engine {
class AudioClip;
class Object;
}  // namespace engine

namespace game {

// The end of a test flight: the same end scene as a run's (the aircraft replaced by the
// explosion, the music stopped, the camera eased sideways), no result and no reward. One tap,
// taken at once, fades to black and returns to the menu through the loading screen.
class AircraftTestEndGame : public engine::Behaviour, public EndSceneData {
public:
    static constexpr float TIME_ANIMATION_CAMERA = 0.1f;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "AircraftTestEndGame"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;
    void FrameTick() override;

    engine::Sequence NewCameraPosition();
    engine::Sequence PlaySpecificSound();

    bool BackMainMenu() const { return m_backMainMenu; }

private:
    engine::Ref<engine::AudioSource> m_audioSource;
    bool m_backMainMenu = false;
};

}  // namespace game
