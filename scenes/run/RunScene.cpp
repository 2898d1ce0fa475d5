#include "scenes/run/RunScene.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/run/Player.h"
#include "scenes/run/RunDisplay.h"
#include "scenes/run/Track.h"

namespace scenes {

namespace {

// Behind and a little above the aircraft, looking down the track.
constexpr glm::vec3 kCameraOffset{0.0f, 4.5f, -13.0f};
constexpr float kCameraPitch = 8.0f;
constexpr glm::vec3 kPlayerColliderSize{3.2f, 1.2f, 3.0f};

game::Player& BuildPlayer(engine::Scene& scene, engine::Assets& assets) {
    engine::Object& rig = scene.CreateObject("PlayerRig");
    rig.GetTransform().SetLocalPosition({game::Player::START_POSITION_X,
                                         game::Player::START_POSITION_Y,
                                         game::Player::START_POSITION_Z});
    engine::Object& cameraObject = scene.CreateObject("Main Camera", &rig);
    cameraObject.GetTransform().SetLocalPosition(kCameraOffset);
    cameraObject.GetTransform().SetLocalEulerAngles({kCameraPitch, 0.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.main = true;
    camera.fieldOfView = 60.0f;

    engine::Object& object = scene.CreateObject("Player", &rig);
    object.SetTag("Player");
    auto& collider = object.AddComponent<engine::BoxCollider>();
    collider.isTrigger = true;
    collider.SetSize(kPlayerColliderSize);
    object.AddComponent<engine::Body>();
    object.AddComponent<engine::AudioSource>();
    auto& player = object.AddComponent<game::Player>();
    player.m_malusTimer = &assets.LoadClip("sounds/pickup_bad_time");
    player.m_bonusTimer = &assets.LoadClip("sounds/pickup_time");
    player.m_malusSpeed = &assets.LoadClip("sounds/pickup_bad");
    player.m_bonusSpeed = &assets.LoadClip("sounds/pickup_speed");
    player.m_bonusSound = &assets.LoadClip("sounds/pickup_good");
    return player;
}

void BuildSky(engine::Scene& scene) {
    engine::Object& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<engine::Light>();
    scene.CreateObject("RenderSettings").AddComponent<engine::RenderSettings>();
}

}  // namespace

void BuildRunScene(engine::Scene& scene, game::GameMode mode) {
    engine::Assets& assets = scene.GetEngine().GetAssets();
    TrackContent content = ParseTrackContent(LoadContent(assets, "layouts"));
    TrackMaterials materials = MakeTrackMaterials();

    BuildSky(scene);
    game::Player& player = BuildPlayer(scene, assets);
    engine::Object& track = BuildTrack(scene, assets, content, materials, player);
    BuildRunDisplay(scene, mode, player, track);
}

void RegisterRunScenes(engine::SceneRegistry& registry) {
    registry.Add("Race_Unlimited",
                 [](engine::Scene& s) { BuildRunScene(s, game::GameMode::Unlimited); });
    registry.Add("Race_Distance",
                 [](engine::Scene& s) { BuildRunScene(s, game::GameMode::Distance); });
    registry.Add("Race_Timer", [](engine::Scene& s) { BuildRunScene(s, game::GameMode::Timer); });
    registry.Add("Race_TestAircraft",
                 [](engine::Scene& s) { BuildRunScene(s, game::GameMode::TestFlight); });
}

}  // namespace scenes
