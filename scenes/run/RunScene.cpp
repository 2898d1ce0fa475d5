/*
 * Assembles a complete run scene for a game mode and registers one builder per mode under its
 * scene name. BuildRunScene loads the content, then builds sky, player, track, combat and display,
 * passing on what the later steps need. The three track materials link the parts: the track's
 * meshes wear them, and the EnvironmentStyle holds the same ones to dress them in the chosen
 * style. The order of the calls matters, because the camera comes from the player step and the
 * display needs the track and the combat parts.
 */
#include "scenes/run/RunScene.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MainCamera.h"
#include "engine/render/RenderSettings.h"
#include "game/run/EnvironmentStyle.h"
#include "game/run/GyroController.h"
#include "game/run/JoystickController.h"
#include "game/run/Player.h"
#include "game/run/TouchController.h"
#include "game/state/Modes.h"
#include "game/state/Roll.h"
#include "scenes/AircraftPrefabs.h"
#include "scenes/Content.h"
#include "scenes/run/Combat.h"
#include "scenes/run/MapStyles.h"
#include "scenes/run/RunDisplay.h"
#include "scenes/run/Track.h"
#include "scenes/ui/Widgets.h"

namespace scenes {

namespace {

// Behind and a little above the aircraft, looking down the track.
constexpr glm::vec3 kCameraOffset{0.0f, 4.5f, -15.0f};
constexpr float kCameraPitch = 10.0f;
constexpr glm::vec3 kPlayerColliderSize{3.2f, 1.2f, 3.0f};

// The far end of the track (its last block ends about 530 units ahead) lies wholly in the
// fog, so the ground never meets the sky in a line.
constexpr float kFogStart = 80.0f;
// Keep this well short of the track's far end. At 360 against about 530 there are some 170 units
// to spare, and the camera's place 15 units behind the aircraft adds a little more.
constexpr float kFogEnd = 360.0f;

// Builds the rig with the camera and the aircraft as siblings under it, so moving the rig carries
// both, while moving the aircraft within it leaves the camera still. BuildRunScene relies on this
// shape when it takes the player's parent for the combat.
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
    // A phone taller than the design screen sees as far to the sides, not a narrower slice.
    camera.narrowestAspect = kDesign.x / kDesign.y;

    engine::Object& object = scene.CreateObject("Player", &rig);
    object.SetTag("Player");
    auto& collider = object.AddComponent<engine::BoxCollider>();
    // The player's box is a trigger, while the track's walls and obstacles carry colliders that
    // aren't set as triggers.
    collider.isTrigger = true;
    collider.SetSize(kPlayerColliderSize);
    object.AddComponent<engine::Body>();
    object.AddComponent<engine::AudioSource>();
    auto& player = object.AddComponent<game::Player>();
    // All three ways of steering are attached, whatever the mode. The display later fetches the
    // JoystickController from this object and writes to it without a null check, so it has to be
    // here.
    object.AddComponent<game::TouchController>();
    object.AddComponent<game::JoystickController>();
    object.AddComponent<game::GyroController>();
    // The player is given the addresses of clips that Assets hands out by reference, so the clips
    // must stay loaded for as long as the player may play them.
    player.m_malusTimer = &assets.LoadClip("sounds/pickup_bad_time");
    player.m_bonusTimer = &assets.LoadClip("sounds/pickup_time");
    player.m_malusSpeed = &assets.LoadClip("sounds/pickup_bad");
    player.m_bonusSpeed = &assets.LoadClip("sounds/pickup_speed");
    player.m_bonusSound = &assets.LoadClip("sounds/pickup_good");
    player.m_firstPlane = AircraftNames(assets).at(0);
    return player;
}

// Every map style's textures for one surface and map.
game::EnvironmentStyle::StyleTextures StyleTextures(engine::Assets& assets, size_t styles,
                                                    const char* surface, const char* map) {
    // The index in the result is the style's number: entry 0 for "ground" and "color" comes from
    // "textures/track/0/ground_color". A style added to the JSON therefore needs its own numbered
    // folder with the full set of textures.
    game::EnvironmentStyle::StyleTextures textures;
    for (size_t s = 0; s < styles; ++s) {
        textures.push_back(
            assets.LoadTexture("textures/track/" + std::to_string(s) + "/" + surface + "_" + map));
    }
    return textures;
}

// Loads the textures of all styles up front, ten per style, so four styles mean forty requests.
// The sky camera isn't set here, since it doesn't exist yet; BuildRunScene fills it in on the
// returned component.
game::EnvironmentStyle& BuildSky(engine::Scene& scene, engine::Assets& assets,
                                 const TrackMaterials& materials) {
    const MapStyles styles = ParseMapStyles(LoadContent(assets, "map_styles"));
    const size_t n = styles.styles.size();
    engine::Object& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
    auto& light = sun.AddComponent<engine::Light>();
    auto& fog = scene.CreateObject("RenderSettings").AddComponent<engine::RenderSettings>();
    fog.fogStart = kFogStart;
    fog.fogEnd = kFogEnd;

    // The layouts' obstacles wear the "wall" material, the blocks' side walls the
    // surroundings; each takes the matching textures of the chosen style.
    auto& style = scene.CreateObject("EnvironmentStyle").AddComponent<game::EnvironmentStyle>();
    style.m_ground = materials.ground;
    style.m_wall = materials.wall;
    style.m_environment = materials.environment;
    style.m_groundAlbedo = StyleTextures(assets, n, "ground", "color");
    style.m_groundNormal = StyleTextures(assets, n, "ground", "normal");
    style.m_groundOcclusion = StyleTextures(assets, n, "ground", "occlusion");
    style.m_groundEmissive = StyleTextures(assets, n, "ground", "emission");
    // Mind the file names: the "obstacle" textures go to the wall fields and the "wall" textures
    // to the environment fields. Swapping them would dress the side walls as obstacles.
    style.m_wallAlbedo = StyleTextures(assets, n, "obstacle", "color");
    style.m_wallNormal = StyleTextures(assets, n, "obstacle", "normal");
    style.m_wallOcclusion = StyleTextures(assets, n, "obstacle", "occlusion");
    style.m_environmentAlbedo = StyleTextures(assets, n, "wall", "color");
    style.m_environmentNormal = StyleTextures(assets, n, "wall", "normal");
    style.m_environmentOcclusion = StyleTextures(assets, n, "wall", "occlusion");
    // Without a water style the component keeps its own default colour.
    if (styles.waterStyle >= 0) style.m_waterColor = styles.waterColour;
    style.m_sun = light;
    // Pushed in list order, so that index s picks the same style here as in the texture lists
    // above.
    for (const MapStyles::Style& s : styles.styles) {
        style.m_skyColour.push_back(s.sky);
        style.m_ambientColour.push_back(s.ambient);
    }
    style.m_daytimeSkyTint = styles.daytimeSkyTint;
    style.m_fog = fog;
    return style;
}

}  // namespace

void BuildRunScene(engine::Scene& scene, game::GameMode mode) {
    engine::Assets& assets = scene.GetEngine().GetAssets();
    // Set before anything is built, from the same list of aircraft that gives the player its first
    // plane.
    game::SetFleetSize(static_cast<int>(AircraftNames(assets).size()));
    TrackContent content = ParseTrackContent(LoadContent(assets, "layouts"));
    TrackMaterials materials = MakeTrackMaterials();

    game::EnvironmentStyle& sky = BuildSky(scene, assets, materials);
    game::Player& player = BuildPlayer(scene, assets);
    // Has to follow BuildPlayer, which creates the main camera.
    sky.m_sky = MainCamera(scene);
    engine::Object& track = BuildTrack(scene, assets, content, materials, player);
    // The parent can be dereferenced because BuildPlayer always creates the player under the rig.
    CombatParts combat = BuildCombat(scene, mode, *player.GetObject().Parent());
    BuildRunDisplay(scene, mode, player, track, combat);
}

void RegisterRunScenes(engine::SceneRegistry& registry) {
    for (const game::Mode& mode : game::kModes) {
        // The mode's id is copied into the lambda, so the builder doesn't depend on the loop's
        // reference when the registry calls it later. No scene is built at this point.
        registry.Add(std::string(mode.scene),
                     [id = mode.id](engine::Scene& s) { BuildRunScene(s, id); });
    }
}

}  // namespace scenes
