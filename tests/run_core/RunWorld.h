#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/services/HeadlessDeviceServices.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/results/Chronos.h"
#include "game/results/Interface.h"
#include "game/results/Score.h"
#include "game/run/BlocBehaviours.h"
#include "game/run/BlocFunctions.h"
#include "game/run/DifficultyBlocSelector.h"
#include "game/run/EnvironmentMove.h"
#include "game/run/Player.h"
#include "game/run/TouchController.h"
#include "game/state/Roll.h"
#include "tests/store/TempDir.h"
#include "tests/support/TestEngine.h"

namespace run_test {

// A frame of this length runs exactly one physics step.
inline constexpr float kStep = engine::Time::kFixedStep;

// What the fixture scene holds besides the player rig and the display.
struct WorldSetup {
    bool track = true;           // the track root, its three blocks, the layouts
    bool distanceLabel = false;  // the Distance scene's label
    bool optionalTexts = true;   // the display's optional elements and the player's markers
    bool chronoPlayer = true;    // Chronos.m_player
    int normalLayouts = 4;
    int hardLayouts = 4;
    int starterLayouts = 2;
    // Pickups tagged so sitting in every normal layout, on the aircraft's line.
    std::vector<std::string> pickups;
    uint32_t seed = 1;           // of the engine's random draws
    std::string firstPlane;      // Player.m_firstPlane
    bool touchSteering = false;  // the player steers by touch, as a run scene's default
};

// The rig and the display alone: without the track nothing moves the speed behind a test.
inline WorldSetup DisplayOnly() {
    WorldSetup layout;
    layout.track = false;
    return layout;
}

// A run scene in miniature, over a store holding what the menu writes before a run (the
// chrono and distance of a level only when `levelKeys`), a silent sound device, a headless
// device of the given screen size and an asset folder whose only content is aircraft "X":
// a rig with its camera first and the player, the display object "UI" on a canvas, the
// track with blocks "Bloc 1" to "Bloc 3", layouts tagged "Bloc", "HardBloc" and
// "StarterBloc", the "ResetParent" holder and the difficulty clean-up.
class RunWorld {
public:
    explicit RunWorld(glm::ivec2 screen = {1080, 1920}, bool levelKeys = true,
                      engine::SafeArea safeArea = {})
        : device(screen, false, "test.aerodash", safeArea), m_assets(m_assetDir.path()) {
        game::SetFleetSize(11);  // as a run scene does from the aircraft list
        store.SetInt("AlreadyPlay", 1);
        store.SetInt("GameMode", 0);
        store.SetString("Difficulty", "Normal");
        store.SetString("Plane", "X");
        store.SetString("TryPlane", "X");
        store.SetFloat("SpeedCur", 50.0f);
        store.SetFloat("TrySpeedCur", 50.0f);
        store.SetInt("AllGameSounds", 1);
        if (levelKeys) {
            store.SetInt("SetChrono", 60);
            store.SetInt("DistanceToDo", 2300);
        }
        RegisterAircraft("X");
        audio.SetPlayListener([this](const engine::AudioClip& clip, std::string_view source) {
            played.push_back(clip.Name() + "@" + std::string(source));
        });
    }

    // An aircraft model at (2, 2, 2) scale carrying its engine sound.
    void RegisterAircraft(const std::string& name) {
        m_assets.RegisterPrefab(
            "Planes/InGame/Plane_" + name,
            [name](engine::Scene& s, engine::Object* parent) -> engine::Object& {
                engine::Object& model = s.CreateObject("Model_" + name, parent);
                model.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
                model.AddComponent<engine::AudioSource>();
                return model;
            });
    }

    // Builds the scene and runs its first frame, of `firstFrame` seconds (0: the hooks run
    // and no physics step does).
    void Build(WorldSetup layout = {}, float firstFrame = 0.0f) {
        m_spec = std::move(layout);
        m_test = std::make_unique<testing_support::TestEngine>(
            [this](engine::Scene& s) { Lay(s); },
            engine::EngineServices{
                .store = &store, .audio = &audio, .device = &device, .assets = &m_assets},
            m_spec.seed);
        Engine().AddSystem(m_physics);
        Engine().AddSystem(m_audioSystem);
        Engine().GetLog().SetListener([this](std::string_view line) { log.emplace_back(line); });
        m_test->Frame(firstFrame);
    }

    void Frame(float dt = kStep) { m_test->Frame(dt); }
    void Frames(int n, float dt = kStep) { m_test->Frames(n, dt); }
    engine::Engine& Engine() { return m_test->Engine(); }
    engine::Scene& Scene() { return m_test->Scene(); }

    // A plain collider tagged `tag` on the aircraft; the next physics step enters it.
    engine::Object& Touch(const std::string& tag) {
        engine::Object& thing = Scene().CreateObject("Touched " + tag);
        thing.SetTag(tag);
        thing.GetTransform().SetPosition(playerObject->GetTransform().Position());
        thing.AddComponent<engine::BoxCollider>();
        return thing;
    }

    int LogCount(std::string_view line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    // The tag of the layout a block carries, "" when it carries none.
    static std::string CarriedTag(const engine::Object& block) {
        return block.Children().empty() ? "" : block.Children()[0]->Tag();
    }
    int TaggedCount(std::string_view tag) {
        std::vector<engine::Object*> found;
        Scene().FindAllWithTag(tag, found);
        return static_cast<int>(found.size());
    }
    float BlockZ(int i) const { return blocks[i]->GetTransform().Position().z; }

    engine::MemoryStore store;
    engine::SilentAudioDevice audio;
    engine::HeadlessDeviceServices device;
    std::vector<std::string> played;
    std::vector<std::string> log;

    engine::AudioClip malusTimer{"MalusTime", 22050, 1, std::vector<int16_t>(2205, 100)};
    engine::AudioClip bonusTimer{"BonusTime", 22050, 1, std::vector<int16_t>(2205, 100)};
    engine::AudioClip malusSpeed{"MalusBrake", 22050, 1, std::vector<int16_t>(2205, 100)};
    engine::AudioClip bonusSpeed{"BonusBoost", 22050, 1, std::vector<int16_t>(2205, 100)};
    engine::AudioClip bonusSound{"BonusScore", 22050, 1, std::vector<int16_t>(2205, 100)};

    engine::Object* rig = nullptr;
    engine::Camera* camera = nullptr;
    engine::Object* playerObject = nullptr;
    game::Player* player = nullptr;
    engine::Text* debug = nullptr;
    engine::Object* newHighscore = nullptr;
    engine::Object* newBestChrono = nullptr;

    game::Interface* ui = nullptr;
    game::Chronos* chrono = nullptr;
    engine::Image* gauge = nullptr;
    engine::Image* cover = nullptr;
    engine::Text* speedTxt = nullptr;
    engine::Text* scoreTxt = nullptr;
    engine::Text* chronoTxt = nullptr;
    engine::Text* highscoreTxt = nullptr;
    engine::Text* bestChronoTxt = nullptr;
    engine::Text* infoChrono = nullptr;
    engine::Text* infoScore = nullptr;
    engine::Object* gameGroup = nullptr;
    engine::Object* endGame = nullptr;

    engine::Object* track = nullptr;
    game::EnvironmentMove* move = nullptr;
    engine::Text* distanceTxt = nullptr;
    std::vector<engine::Object*> blocks;
    engine::Object* resetParent = nullptr;
    std::vector<engine::Object*> normal;
    std::vector<engine::Object*> hard;
    std::vector<engine::Object*> starter;

private:
    void Lay(engine::Scene& s) {
        LayRig(s);
        LayDisplay(s);
        if (m_spec.track) LayTrack(s);
    }

    void LayRig(engine::Scene& s) {
        rig = &s.CreateObject("Rig");
        camera = &s.CreateObject("MainCamera", rig).AddComponent<engine::Camera>();
        camera->fieldOfView = 60.0f;
        playerObject = &s.CreateObject("Player", rig);
        playerObject->SetTag("Player");
        playerObject->AddComponent<engine::BoxCollider>().isTrigger = true;
        playerObject->AddComponent<engine::Body>();
        playerObject->AddComponent<engine::AudioSource>();
        player = &playerObject->AddComponent<game::Player>();
        player->m_malusTimer = &malusTimer;
        player->m_bonusTimer = &bonusTimer;
        player->m_malusSpeed = &malusSpeed;
        player->m_bonusSpeed = &bonusSpeed;
        player->m_bonusSound = &bonusSound;
        player->m_firstPlane = m_spec.firstPlane;
        if (m_spec.touchSteering) playerObject->AddComponent<game::TouchController>();
    }

    void LayDisplay(engine::Scene& s) {
        engine::Object& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::Object& uiObject = s.CreateObject("UI", &canvas);
        gameGroup = &s.CreateObject("Game", &uiObject);
        auto text = [&](const char* name, engine::Object& parent) {
            return &s.CreateObject(name, &parent).AddComponent<engine::Text>();
        };
        // A message laid out in the middle of the screen, at an x of its own.
        auto message = [&](const char* name) {
            engine::Object& object = s.CreateObject(name, &uiObject);
            auto& rect = object.AddComponent<engine::UiRect>();
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetSizeDelta({300.0f, 80.0f});
            object.GetTransform().SetLocalPosition({120.0f, 0.0f, 0.0f});
            return &object.AddComponent<engine::Text>();
        };
        gauge = &s.CreateObject("Speed", gameGroup).AddComponent<engine::Image>();
        gauge->SetType(engine::ImageType::Filled);
        speedTxt = text("SpeedTxt", *gameGroup);
        infoChrono = message("InfoChrono");
        cover = &s.CreateObject("BlackScreen", &uiObject).AddComponent<engine::Image>();
        endGame = &s.CreateObject("EndGame", &uiObject);
        endGame->SetActive(false);
        debug = text("Debug", uiObject);
        debug->SetText("stale");

        ui = &uiObject.AddComponent<game::Interface>();
        ui->m_speed = gauge;
        ui->m_blackScreen = cover;
        ui->m_infoChrono = infoChrono;
        ui->m_speedTxt = speedTxt;
        ui->m_game = gameGroup;
        ui->m_endGame = endGame;
        chrono = &uiObject.AddComponent<game::Chronos>();
        if (m_spec.chronoPlayer) chrono->m_player = player;
        uiObject.AddComponent<game::Score>();
        player->m_debug = debug;

        if (!m_spec.optionalTexts) return;
        scoreTxt = text("ScoreTxt", *gameGroup);
        chronoTxt = text("ChronoTxt", *gameGroup);
        highscoreTxt = text("Highscore", *gameGroup);
        bestChronoTxt = text("BestChrono", *gameGroup);
        infoScore = message("InfoScore");
        ui->m_score = scoreTxt;
        ui->m_chrono = chronoTxt;
        ui->m_highscore = highscoreTxt;
        ui->m_bestChrono = bestChronoTxt;
        ui->m_infoScore = infoScore;
        newHighscore = &s.CreateObject("NewHighscore", &uiObject);
        newHighscore->SetActive(false);
        newBestChrono = &s.CreateObject("NewBestChrono", &uiObject);
        newBestChrono->SetActive(false);
        player->m_newHighscore = newHighscore;
        player->m_newBestChrono = newBestChrono;
    }

    void LayTrack(engine::Scene& s) {
        track = &s.CreateObject("Track");
        move = &track->AddComponent<game::EnvironmentMove>();
        move->m_player = player;
        if (m_spec.distanceLabel) {
            engine::Object& canvas = *s.Find("Canvas");
            distanceTxt = &s.CreateObject("DistanceTxt", &canvas).AddComponent<engine::Text>();
            move->m_distanceTxt = distanceTxt;
        }
        for (int i = 1; i <= game::BlocBehaviours::BLOCS_NUMBER; ++i) {
            engine::Object& block = s.CreateObject("Bloc " + std::to_string(i), track);
            block.AddComponent<game::BlocBehaviours>();
            blocks.push_back(&block);
        }
        resetParent = &s.CreateObject("ResetParent");
        resetParent->GetTransform().SetPosition({0.0f, -500.0f, 0.0f});
        auto layouts = [&](const char* tag, int count, std::vector<engine::Object*>& out) {
            for (int i = 0; i < count; ++i) {
                engine::Object& layout = s.CreateObject(tag + std::to_string(i));
                layout.SetTag(tag);
                layout.GetTransform().SetPosition({0.0f, 0.0f, -1000.0f - 10.0f * i});
                layout.AddComponent<game::BlocFunctions>();
                out.push_back(&layout);
            }
        };
        layouts("Bloc", m_spec.normalLayouts, normal);
        layouts("HardBloc", m_spec.hardLayouts, hard);
        layouts("StarterBloc", m_spec.starterLayouts, starter);
        // A block reaches back from its origin, so its layout's items lie behind it.
        for (engine::Object* layout : normal) {
            float z = -20.0f;
            for (const std::string& tag : m_spec.pickups) {
                engine::Object& pickup = s.CreateObject(tag, layout);
                pickup.SetTag(tag);
                pickup.GetTransform().SetLocalPosition({0.0f, 1.5f, z});
                pickup.AddComponent<engine::BoxCollider>().SetSize({2.0f, 2.0f, 4.0f});
                z -= 35.0f;
            }
        }
        s.CreateObject("DifficultySelector").AddComponent<game::DifficultyBlocSelector>();
    }

    WorldSetup m_spec;
    store_test::TempDir m_assetDir;
    engine::Assets m_assets;
    engine::PhysicsWorld m_physics;
    engine::AudioSystem m_audioSystem;
    // Last, so that the scene goes before everything it uses.
    std::unique_ptr<testing_support::TestEngine> m_test;
};

}  // namespace run_test
