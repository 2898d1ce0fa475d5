#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "game/state/Keys.h"

namespace engine {
class Collider;
class Object;
class Scene;
class Transform;
}  // namespace engine

namespace game {

// The enemy aircraft of Unlimited runs and test flights: the player's own aircraft type in
// one of its paint schemes. Once the player is fast enough it flies in from a start point to
// a station 4.4 units ahead, then holds station there, drifting slowly sideways and rolling
// as the player rolls, until it is overtaken (boosts push it back), lost (brakes pull it
// ahead) or destroyed (weapons, or a crash into the scenery). The behaviour sits on the
// object tagged "Enemy", whose parent, the carrier, is what moves.
//
class Enemy : public engine::Behaviour {
public:
    enum class State {
        Waiting,    // no aircraft: the next one comes once the run is fast enough
        Arriving,   // flying in to its station, its collider off
        OnStation,  // attached to the player rig, holding station
        Wreck,      // destroyed, scrolling away with the track
    };

    static constexpr std::string_view PLANE_CONTENER = "Enemies/";
    static constexpr std::string_view TEXTURES = "Textures/";
    static constexpr float ROTATION_MAX = 20.0f;
    static constexpr float BASE_SPEED_TO_CREATE = 55.0f;
    static constexpr float NEXT_SPEED_TO_CREATE = 15.0f;
    static constexpr float TIME_ANIMATION_FIELD = 1.0f;

    using Behaviour::Behaviour;
    std::string_view ClassName() const override { return "Enemy"; }
    void DeclareFields(engine::FieldVisitor& fields) override;
    void Started() override;
    void PhysicsTick() override;
    void TriggerEnter(engine::Collider& other) override;
    void TriggerStay(engine::Collider& other) override;

    // The enemy of the scene's object tagged "Enemy" in Unlimited runs and test flights, the
    // only runs that have one; nullptr otherwise.
    static Enemy* InRun(const engine::Scene& scene, GameMode mode);

    // Moves an enemy on station by `speed` units along the track over a second; negative
    // values bring it back towards the player.
    void SetSpeedGoal(float speed);
    void Death(bool killed);
    void Laser();
    void Off();
    void Create();
    void Overtake();
    void GetAway();

    State CurrentState() const { return m_state; }
    // No live enemy: waiting for the next one, or its wreck is scrolling away.
    bool Dead() const { return m_state == State::Waiting || m_state == State::Wreck; }
    // On station, or its wreck is still scrolling away.
    bool Activate() const { return m_state == State::OnStation || m_state == State::Wreck; }
    // The player's steering input in -1..1, which the enemy's roll mirrors.
    float Direction() const { return m_direction; }
    void SetDirection(float direction) { m_direction = direction; }

    // Scene data.
    std::vector<engine::Ref<engine::Object>> m_startPositions;
    engine::Ref<engine::Object> m_explosion;
    engine::Ref<engine::Text> m_enemyInformationTxt;
    // The hangar's first aircraft, flown when the store names none that exists.
    std::string m_firstPlane;
    // By hangar index: the material the enemy model of that aircraft wears.
    std::vector<std::shared_ptr<engine::Material>> m_materials;

private:
    engine::Object& Carrier() const;
    void HoldStation(engine::Transform& carrier, float dt);
    void FlyIn(engine::Transform& carrier, float dt);
    void ScrollWreck(engine::Transform& carrier, float dt);
    void ChooseDrift(float x);
    // What every outcome does first: the next enemy waits for 15 more speed, the carrier
    // leaves the rig, and the speed changes of this stay on station end.
    void LeaveStation();
    void HideAircraft();
    // The enemy's trigger hooks: what it flew into, with the message of enter or stay.
    void Hit(const engine::Collider& other, bool entering);

    engine::Sequence ChangeSpeed(float speedGoal);
    void DisplayTextCreate();
    void DisplayText(const glm::vec4& colour, std::string_view message);
    // Fades each non-empty line in and out in the colour, one after the other.
    engine::Sequence Announce(std::string_view first, std::string_view second, glm::vec4 colour);
    engine::Sequence SetCamera();

    State m_state = State::Waiting;
    float m_direction = 0.0f;

    engine::Ref<engine::Object> m_player;  // the player rig
    glm::vec3 m_startPos{0.0f};
    glm::vec3 m_goal{0.0f};
    float m_timer = 0.0f;
    float m_timeToChangeSide = 0.0f;
    float m_speedCreateTarget = BASE_SPEED_TO_CREATE;
    std::array<std::shared_ptr<const engine::Texture>, 4> m_texturesAvailable;
    std::shared_ptr<engine::Material> m_material;

    GameMode m_mode = GameMode::Unlimited;
    int m_rank = 0;  // the hangar index of the aircraft flown, which the roll depends on
    engine::Ref<engine::Object> m_model;
    engine::Ref<engine::Collider> m_collider;
    engine::Ref<engine::Object> m_camera;  // the rig's first child
    engine::Ref<engine::AudioSource> m_arrivalSound;
    engine::Ref<engine::AudioSource> m_explosionSound;
    engine::Ref<engine::AudioSource> m_messageSound;
    engine::Sequence m_message;
    // Counts the stays on station, so a speed change knows whether its stay is over.
    int m_stay = 0;
};

// What a steering controller does on each tick in Unlimited runs and test flights: an
// active enemy (on station, or a wreck) gets the steering value to mirror.
inline void HandSteering(Enemy* enemy, float direction) {
    if (enemy && enemy->Activate()) enemy->SetDirection(direction);
}

}  // namespace game
