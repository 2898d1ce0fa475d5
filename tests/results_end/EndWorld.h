/*
 * Builds a small run scene around the end-of-run panel, drives it at a fixed step and records what
 * the panel does, so that tests can check it afterwards. The constructor and SetUp fill the store,
 * Start creates the engine and the scene, End sets the outcome and shows the panel, and Frame, Run
 * and Tap then move time on. Store writes and scene loads share one list, which lets a test check
 * their order against each other; clips go to a second list with their times. The run's outcome,
 * score and chrono are class-wide state, so a test sets them after constructing the world and
 * before End.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/results/AircraftTestEndGame.h"
#include "game/results/Chronos.h"
#include "game/results/EndGame.h"
#include "game/results/Score.h"
#include "game/run/Player.h"
#include "game/state/Inventory.h"
#include "game/state/Keys.h"
#include "game/state/Level.h"
#include "game/state/RunSetup.h"
#include "tests/support/SceneRecord.h"

namespace end_test {

// The step handed to every engine frame here. Being fixed, it makes waits, fades and recorded
// times repeat exactly from run to run.
inline constexpr float kFrame = 1.0f / 60.0f;

// A silent clip of the given length in seconds (a hundred samples a second).
inline engine::AudioClip Clip(std::string name, float seconds) {
    // The sample count is cut to a whole number: 0.1 seconds gives 10 samples, and 0 seconds gives
    // an empty clip, which the fade test uses as a sound without length.
    return engine::AudioClip(std::move(name), 100, 1,
                             std::vector<int16_t>(static_cast<size_t>(seconds * 100.0f), 0));
}

// How the run scene is laid out.
struct Layout {
    bool testFlight = false;    // AircraftTestEndGame instead of EndGame
    float leaveSeconds = 2.0f;  // length of the leaving sound
    float rigX = 0.0f;          // where the aircraft (and the camera above it) stands
    // Handed to whichever panel is laid as its camera position. The default is also where the
    // camera starts while rigX is 0.
    glm::vec3 cameraRest{0.0f, 6.0f, -7.0f};
};

// A run scene reduced to what its end touches, on a fixed clock: the rig with the main camera
// and the player's object carrying its model, the explosion, the joystick, the weapon and
// the music player, and the display object "UI" with the inactive end-of-run panel (its pilot
// level and wallet, three pages, banners, records and the controls of the next run). It
// records each store write and scene load in order as "Key=value" and "scene Name", and each
// clip played with the running time. The store holds a returning player's keys.
class EndWorld {
public:
    // One clip start: the clip's name and the engine's running time, in seconds, when the device
    // was asked to play it.
    struct Played {
        std::string clip;
        float at;
    };

    // Seeds the store before any listener is attached, so none of these writes reach the events. A
    // test may overwrite a key afterwards, as long as it does so before the code that reads it
    // runs.
    EndWorld() {
        store.SetInt("AlreadyPlay", 1);
        store.SetInt("AllGameSounds", 1);
        store.SetInt("GameMusic", 1);
        store.SetInt("Level", 10);
        store.SetFloat("Xp", 0.0f);
        store.SetInt("Coins", 250);
        store.SetInt("TotalCoins", 250);
        store.SetInt("Bucks", 7);
        store.SetInt("DistanceLevel", 1);
        store.SetInt("TimerLevel", 1);
        store.SetString("Difficulty", "Normal");
        // The run's state, class-wide, as a run leaves it.
        game::Player::SetDead(false);
        // These values outlive a world, because they belong to the classes and not to the scene.
        // Without the reset, the outcome of one test would leak into the next in the same process.
        game::Player::SetWin(false);
        game::Score::m_score = 0;
        // Cleared with the rest, so that no pointer left from an earlier world's scene is carried
        // into this one.
        game::Score::m_uI = nullptr;
        game::Chronos::TimerValue = 0.0f;
        // The builder runs when the scene is loaded, not here, and reaches the world through this.
        // The world must therefore stay at its address for as long as the registry can build
        // scenes.
        scenes.Add("Race", [this](engine::Scene& s) { Lay(s); });
        // A scene with a single object is enough for the fade to have somewhere to go; the tests
        // only look for its load in the events.
        scenes.Add("LoadingScreen", [](engine::Scene& s) { s.CreateObject("Loading"); });
    }

    // The menu's set-up of a run of this mode at this level.
    void SetUp(game::GameMode mode, int level, const char* difficulty = "Normal") {
        game::WriteRunSetup(store, mode, level);
        // Only the mode being played gets its level key changed. Unlimited leaves both keys alone,
        // so its level argument reaches no more than WriteRunSetup.
        if (mode == game::GameMode::Distance) store.SetInt("DistanceLevel", level);
        if (mode == game::GameMode::Timer) store.SetInt("TimerLevel", level);
        store.SetString("Difficulty", difficulty);
        // Indexed by the numeric value of the mode, so the names must keep the order of the
        // GameMode values: Distance is 1 and picks "Race_Distance".
        static constexpr const char* kScenes[] = {"Race_Unlimited", "Race_Distance", "Race_Timer",
                                                  "Race_TestAircraft"};
        // This only names what a loading screen would load next. Start loads "Race" whatever is
        // written here.
        store.SetString("LoadLevel", kScenes[static_cast<int>(mode)]);
    }

    // Builds the run scene and runs its first frame.
    void Start(Layout layout = {}) {
        // Stored before the load, because Lay reads the layout from the member while the scene is
        // being built.
        m_layout = layout;
        // Assigned in place before the scene is laid: the panel is given the address of this
        // member, so the clip must already have the wanted length when the fade asks for it.
        leaveSound = Clip("leave", layout.leaveSeconds);
        engine = std::make_unique<engine::Engine>(
            scenes, engine::EngineServices{.store = &store, .audio = &audio}, 1);
        engine->AddSystem(audioSystem);
        // The engine is given the world's own systems, which is why they are declared before it
        // and outlive it.
        engine->AddSystem(sceneRecord);
        engine->GetLog().SetListener([this](std::string_view line) { log.emplace_back(line); });
        // Recording starts here, so what the constructor and SetUp wrote is not among the events.
        store.SetWriteListener([this](const engine::StoreEntry& e) { events.push_back(Text(e)); });
        audio.SetPlayListener([this](const engine::AudioClip& clip, std::string_view) {
            // Stamped with the running time of the engine at the moment of the call, which lets a
            // test place a clip on the same clock as the frames.
            played.push_back({clip.Name(), engine->GetTime().RunningTime()});
        });
        engine->LoadScene("Race");
        Frame();
        // Drops what the load and the first frame recorded, so that the events begin with what the
        // test does. The played clips are kept; a test that counts them clears them itself.
        events.clear();
    }

    // The run ends as the run display ends it: the panel is shown, and its started hook runs
    // in the next frame.
    void End(bool dead) {
        // Both flags are set before the panel is activated, since its hook reads the outcome when
        // it starts. A run ends either dead or won here, never both. Start must have run, or there
        // is no panel to show.
        game::Player::SetDead(dead);
        game::Player::SetWin(!dead);
        panel->SetActive(true);
        Frame();
    }

    void Frame() { engine->Frame(kFrame); }
    // Zero or a negative count runs no frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames for these seconds and one more, so that a wait of exactly this long, summed
    // frame by frame in float, is over.
    void Run(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)) + 1); }
    // A touch that begins in the next frame.
    void Tap() {
        // Raised by hand just before the frame, so that the panel's update in that frame finds the
        // touch.
        engine->GetInput().primaryPressedThisFrame = true;
        Frame();
    }

    // Searches the recorded events, so it answers false again once a test clears them, even if the
    // scene was loaded earlier.
    bool Loaded(const std::string& scene) const {
        return std::find(events.begin(), events.end(), "scene " + scene) != events.end();
    }
    // The names in the order played, repeats included, without their times.
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> names;
        for (const Played& p : played)
            names.push_back(p.clip);
        return names;
    }
    // Used beside ShownPage, which stops at the first page it finds and would not notice a second
    // one left on.
    int Shown(const std::vector<engine::Object*>& objects) const {
        int count = 0;
        for (engine::Object* o : objects)
            count += o->ActiveSelf() ? 1 : 0;
        return count;
    }
    // The index of the first active page, or -1 when none is. A test flight has no pages, so it
    // gives -1 as well.
    int ShownPage() const {
        for (size_t i = 0; i < pages.size(); ++i) {
            if (pages[i]->ActiveSelf()) return static_cast<int>(i);
        }
        return -1;
    }

    // Writes an entry the way the expected lists spell it. A whole number comes out plain, as in
    // "GameMode=1", while a float carries six decimals, as in "Xp=315.000000".
    static std::string Text(const engine::StoreEntry& e) {
        std::string value = std::visit(
            [](const auto& v) {
                // Decided per alternative at compile time, because std::to_string does not accept
                // a string and the branch must not be compiled for one.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    return v;
                } else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                    return std::to_string(static_cast<double>(v));
                } else {
                    return std::to_string(v);
                }
            },
            e.value);
        return e.key + "=" + value;
    }

    engine::MemoryStore store;
    engine::SilentAudioDevice audio;
    engine::AudioSystem audioSystem;
    engine::SceneRegistry scenes;
    // Must stay declared before the scene record, which is constructed with this list and appends
    // to it.
    std::vector<std::string> events;
    testing_support::SceneRecord sceneRecord{events, "scene "};
    std::vector<std::string> log;
    std::vector<Played> played;

    // The world owns the clips and the scene only gets their addresses, so they have to outlive
    // the engine.
    engine::AudioClip winMusic = Clip("win", 1.0f);
    engine::AudioClip loseMusic = Clip("lose", 1.0f);
    engine::AudioClip pageSound = Clip("page", 0.1f);
    engine::AudioClip clickSound = Clip("click", 0.1f);
    engine::AudioClip leaveSound = Clip("leave", 2.0f);
    engine::AudioClip runMusic = Clip("music", 30.0f);

    // From here on the pointers refer to things owned by the run scene. They are null until Start
    // has laid it, and tests read them before the loading screen takes its place.
    engine::Camera* camera = nullptr;
    engine::Object* aircraft = nullptr;
    engine::Object* model = nullptr;
    engine::Object* explosion = nullptr;
    engine::Object* joystick = nullptr;
    engine::Object* weapons = nullptr;
    engine::Object* radio = nullptr;
    engine::Object* panel = nullptr;
    engine::Image* cover = nullptr;

    // Only one of the two panels exists in a world: this one by default, the other when the layout
    // asks for a test flight. The unused pointer stays null.
    game::EndGame* end = nullptr;
    game::AircraftTestEndGame* testEnd = nullptr;
    game::Level* level = nullptr;
    game::Inventory* wallet = nullptr;
    // In tapping order: outcome, rewards, next run. ShownPage returns positions in this list.
    std::vector<engine::Object*> pages;
    engine::Text* winBanner = nullptr;
    engine::Text* looseBanner = nullptr;
    engine::Object* restart = nullptr;
    engine::Object* next = nullptr;
    engine::Text* nextTxt = nullptr;
    engine::Text* difficulty = nullptr;
    engine::Button* distanceBtn = nullptr;
    engine::Button* timerBtn = nullptr;
    engine::Text* distanceBadge = nullptr;
    engine::Text* timerBadge = nullptr;
    engine::Text* score = nullptr;
    engine::Text* highscore = nullptr;
    engine::Text* chrono = nullptr;
    engine::Text* bestChrono = nullptr;
    engine::Text* coins = nullptr;
    engine::Text* bucks = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Text* coinsInfo = nullptr;
    engine::Object* continueTxt = nullptr;

    // Last, so that the scene goes before what it uses.
    std::unique_ptr<engine::Engine> engine;

private:
    engine::Text& TextOn(engine::Scene& s, const char* name, engine::Object& parent) {
        return s.CreateObject(name, &parent).AddComponent<engine::Text>();
    }

    // A mode control: its label first, its lock marker second, its badge third.
    engine::Button& ModeControl(engine::Scene& s, const char* name, engine::Object& page,
                                engine::Text** badge) {
        // The order of the children is part of the contract: the tests find the lock marker as
        // child 1, so inserting something before it would make them check the wrong object.
        engine::Object& object = s.CreateObject(name, &page);
        auto& button = object.AddComponent<engine::Button>();
        TextOn(s, "Label", object);
        s.CreateObject("Lock", &object).SetActive(false);
        engine::Object& badgeObject = s.CreateObject("Badge", &object);
        // The badge is hidden through this object, while its text sits on a child. A test
        // therefore looks at the parent of the badge text to learn whether the badge is shown.
        badgeObject.SetActive(false);
        *badge = &TextOn(s, "BadgeTxt", badgeObject);
        return button;
    }

    // Builds the scene from the outside in, since the panel is wired to the aircraft, the
    // explosion, the weapons, the joystick and the radio, which must exist by then.
    void Lay(engine::Scene& s) {
        engine::Object& rig = s.CreateObject("Rig");
        rig.GetTransform().SetPosition({m_layout.rigX, 1.5f, 6.0f});
        engine::Object& cameraObject = s.CreateObject("Camera", &rig);
        // Relative to the rig: with the rig at (0, 1.5, 6) the camera stands at (0, 6, -7), which
        // equals the default cameraRest. Another rigX moves the start sideways but not the rest
        // position.
        cameraObject.GetTransform().SetLocalPosition({0.0f, 4.5f, -13.0f});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->main = true;
        aircraft = &s.CreateObject("Player", &rig);
        model = &s.CreateObject("Model", aircraft);
        explosion = &s.CreateObject("Explosion", &rig);
        explosion->SetActive(false);
        weapons = &s.CreateObject("Weapons");
        radio = &s.CreateObject("Music");
        auto& music = radio->AddComponent<engine::AudioSource>();
        music.SetClip(&runMusic);
        music.SetPlayOnStart(true);

        engine::Object& ui = s.CreateObject("UI");
        ui.AddComponent<engine::AudioSource>();
        joystick = &s.CreateObject("Joystick", &ui);
        panel = &s.CreateObject("EndGame", &ui);
        if (m_layout.testFlight) {
            LayTestFlightPanel(s);
        } else {
            LayPanel(s);
        }
        // Created once the panel has its component, and left inactive and fully transparent. The
        // tests can then tell that the fade both switched it on and raised its alpha.
        cover = &s.CreateObject("FadeOut", panel).AddComponent<engine::Image>();
        cover->SetColour({0.0f, 0.0f, 0.0f, 0.0f});
        cover->GetObject().SetActive(false);
        // Only the panel that was laid has a pointer, so exactly one of these two lines takes
        // effect.
        if (end) end->m_blackScreen = cover;
        if (testEnd) testEnd->m_blackScreen = cover;
        // Switched off last, after every field is wired. The panel's started hook then waits until
        // End activates it, and finds its references filled.
        panel->SetActive(false);
    }

    // The test flight has no pages, rewards or next-run controls, so only the leaving sound, the
    // click, the camera and the objects of the run are wired.
    void LayTestFlightPanel(engine::Scene& s) {
        testEnd = &panel->AddComponent<game::AircraftTestEndGame>();
        testEnd->m_radio = radio->GetComponent<engine::AudioSource>();
        testEnd->m_musicBtnQuitGame = &leaveSound;
        testEnd->m_clicSound = &clickSound;
        testEnd->m_plane = aircraft;
        testEnd->m_explosion = explosion;
        testEnd->m_joystick = joystick;
        testEnd->m_weapons = weapons;
        testEnd->m_cameraPosition = m_layout.cameraRest;
        (void)s;
    }

    void LayPanel(engine::Scene& s) {
        end = &panel->AddComponent<game::EndGame>();
        // Pages are appended and the list is never emptied, so a world is meant to be started
        // once; a second Start would leave the old pages at the front.
        for (const char* name : {"Outcome", "Rewards", "NextRun"})
            pages.push_back(&s.CreateObject(name, panel));
        engine::Object& outcome = *pages[0];
        engine::Object& rewards = *pages[1];
        engine::Object& nextRun = *pages[2];

        // The pilot level and the wallet sit on the same object as the end panel, so activating
        // the panel brings all three to life together.
        level = &panel->AddComponent<game::Level>();
        levelTxt = &TextOn(s, "LevelTxt", rewards);
        level->m_levelTxt = levelTxt;
        level->m_xpBar = s.CreateObject("XpBar", &rewards).AddComponent<engine::UiRect>();
        wallet = &panel->AddComponent<game::Inventory>();
        wallet->m_inGame = true;
        coinsInfo = &TextOn(s, "CoinsInfo", rewards);
        wallet->m_coins = coinsInfo;

        end->m_childs = {pages[0], pages[1], pages[2]};
        // Each chained assignment gives the panel and the world the same text, so a test reads
        // exactly what the panel writes.
        end->m_score = score = &TextOn(s, "Score", outcome);
        end->m_highscore = highscore = &TextOn(s, "Highscore", outcome);
        end->m_chrono = chrono = &TextOn(s, "Chrono", outcome);
        end->m_bestChrono = bestChrono = &TextOn(s, "BestChrono", outcome);
        winBanner = &TextOn(s, "Win", outcome);
        // Both banners start hidden, so one that is visible after the end was shown by the panel.
        winBanner->GetObject().SetActive(false);
        looseBanner = &TextOn(s, "Loose", outcome);
        looseBanner->GetObject().SetActive(false);
        end->m_win = winBanner;
        end->m_loose = looseBanner;
        continueTxt = &TextOn(s, "Continue", outcome).GetObject();
        end->m_continueTxt = continueTxt;
        end->m_coins = coins = &TextOn(s, "Coins", rewards);
        end->m_bucks = bucks = &TextOn(s, "Bucks", rewards);

        restart = &s.CreateObject("Restart", &nextRun);
        next = &s.CreateObject("NextLevel", &nextRun);
        nextTxt = &TextOn(s, "NextLevelTxt", *next);
        // Starts hidden, so that it shows only if the panel offers the next level.
        next->SetActive(false);
        difficulty = &TextOn(s, "Difficulty", nextRun);
        // A label without a second line. It lets a test see whether the panel added the difficulty
        // or left the text alone.
        difficulty->SetText("DIFFICULTY");
        distanceBtn = &ModeControl(s, "Distance", nextRun, &distanceBadge);
        timerBtn = &ModeControl(s, "Timer", nextRun, &timerBadge);
        end->m_restartBtn = restart;
        end->m_nextLevelBtn = next;
        end->m_nextLevelTxt = nextTxt;
        end->m_difficultyTxt = difficulty;
        end->m_btnDistance = distanceBtn;
        end->m_btnChrono = timerBtn;
        end->m_notificationDistanceValue = distanceBadge;
        end->m_notificationTimerValue = timerBadge;

        end->m_radio = radio->GetComponent<engine::AudioSource>();
        end->m_endWinMusic = &winMusic;
        end->m_endLooseMusic = &loseMusic;
        end->m_musicBtnQuitGame = &leaveSound;
        end->m_clicSound = &pageSound;
        end->m_plane = aircraft;
        end->m_explosion = explosion;
        end->m_joystick = joystick;
        end->m_weapons = weapons;
        end->m_cameraPosition = m_layout.cameraRest;
    }

    // Kept as a member because the scene builder is handed nothing but the scene.
    Layout m_layout;
};

}  // namespace end_test
