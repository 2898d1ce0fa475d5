/*
 * Runs the radio behaviour in a small game of two scenes and compares the clips launched, the
 * labels, the icon and the stored switches with what is expected. A test for a returning player
 * fills the store before Start, because Start builds the first scene and runs its first frame.
 * Building a scene points radio and source at the new objects, so checks after a scene change read
 * the new player. After that, time moves only through Frame, Run and Go, and the base world's
 * played list gives the order and time of launches.
 */
#include <gtest/gtest.h>

#include <set>

#include "FlowWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCheck.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/Radio.h"

using flow_test::FlowWorld;
using game::Radio;

namespace {

// The two colours differ in red, green and blue, so a label or icon left in the wrong state cannot
// compare equal by chance.
const glm::vec4 kOn{0.1f, 0.9f, 0.2f, 1.0f};
const glm::vec4 kOff{0.8f, 0.1f, 0.1f, 1.0f};

// A "Menu" scene with the menu's player and its sound screen, and a "Run" scene with a
// run's player, each with its own track list.
struct RadioWorld : FlowWorld {
    // The radio keeps pointers to these clips, so both lists are filled in the constructor and
    // must not grow afterwards: a reallocation would leave m_musics pointing at freed memory.
    std::vector<engine::AudioClip> menuTracks;
    std::vector<engine::AudioClip> runTracks;
    Radio* radio = nullptr;
    engine::AudioSource* source = nullptr;
    // Only the Menu builder sets the labels and the icon. In a world that starts in "Run" they
    // stay null.
    engine::Text* menuLabel = nullptr;
    engine::Text* gameLabel = nullptr;
    engine::Text* soundsLabel = nullptr;
    engine::Image* icon = nullptr;

    // Clips are named by scene and index ("menu0", "run2"), so a played name tells which list it
    // came from. The builders capture this and run when their scene is loaded, so the world must
    // stay where it was constructed.
    explicit RadioWorld(int tracks = 3, float seconds = 2.0f) {
        for (int i = 0; i < tracks; ++i) {
            menuTracks.push_back(flow_test::Clip("menu" + std::to_string(i), seconds));
            runTracks.push_back(flow_test::Clip("run" + std::to_string(i), seconds));
        }
        Add("Menu", [this](engine::Scene& s) {
            engine::Object& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            auto label = [&](const char* name) {
                return &s.CreateObject(name, &canvas).AddComponent<engine::Text>();
            };
            menuLabel = label("MenuMusicLabel");
            gameLabel = label("GameMusicLabel");
            soundsLabel = label("SoundsLabel");
            icon = &s.CreateObject("RadioIcon", &canvas).AddComponent<engine::Image>();
            // Comes last because Place copies the label and icon pointers into the radio, and they
            // must already belong to this scene.
            Place(s, menuTracks, true);
        });
        Add("Run", [this](engine::Scene& s) { Place(s, runTracks, false); });
    }

    // Puts the source and the radio on one object and fills the radio's fields while the scene is
    // still being built, before its first frame.
    void Place(engine::Scene& s, const std::vector<engine::AudioClip>& tracks, bool inMenu) {
        engine::Object& object = s.CreateObject("Radio");
        source = &object.AddComponent<engine::AudioSource>();
        radio = &object.AddComponent<Radio>();
        for (const auto& clip : tracks)
            radio->m_musics.push_back(&clip);
        radio->m_on = kOn;
        radio->m_off = kOff;
        radio->m_inMenu = inMenu;
        // A run has no sound screen, so its radio is left without labels and icon and must work
        // without them.
        if (inMenu) {
            radio->m_menuTxtBtn = menuLabel;
            radio->m_gameTxtBtn = gameLabel;
            radio->m_allSoundsTxtBtn = soundsLabel;
            radio->m_icon = icon;
        }
    }

    // Puts the store in the state of a player who has launched before. Call it before Start, so
    // that the first scene already finds these values.
    void Returning(int menu, int game, int sounds) {
        store.SetInt("AlreadyPlay", 1);
        store.SetInt("MenuMusic", menu);
        store.SetInt("GameMusic", game);
        store.SetInt("AllGameSounds", sounds);
    }

    // Loads a scene and runs its first frame.
    void Go(std::string_view scene) {
        engine->LoadScene(scene);
        Frame();
    }
};

void ExpectLabel(const engine::Text* label, const std::string& text, const glm::vec4& colour) {
    EXPECT_EQ(label->GetText(), text);
    // The text is added to a colour failure because it names the label, which a bare colour would
    // not.
    EXPECT_EQ(label->Colour(), colour) << text;
}

TEST(Radio, FirstLaunchTurnsEverySwitchOnAndSaysSo) {
    RadioWorld w;
    std::vector<std::string> writes;
    // Set before Start to catch the writes made while the scene is built and in its first frame.
    // std::get throws if an entry holds another type, so the switches must be stored as integers.
    w.store.SetWriteListener([&](const engine::StoreEntry& e) {
        writes.push_back(e.key + "=" + std::to_string(std::get<int32_t>(e.value)));
    });
    w.Start("Menu");
    // The whole list is compared, which fixes the order of the writes and shows that nothing else,
    // such as AlreadyPlay, is written.
    EXPECT_EQ(writes, (std::vector<std::string>{"MenuMusic=1", "GameMusic=1", "AllGameSounds=1"}));
    ExpectLabel(w.menuLabel, "Menu Music\nON", kOn);
    ExpectLabel(w.gameLabel, "Game Music\nON", kOn);
    ExpectLabel(w.soundsLabel, "Game Sounds\nON", kOn);
    EXPECT_TRUE(w.source->IsPlaying());
}

TEST(Radio, AReturningPlayerKeepsTheStoredSwitches) {
    struct Case {
        int menu, game, sounds;
    };
    // Only 1 means on: any other stored value is off.
    for (Case c : {Case{1, 0, 1}, Case{0, 1, 0}, Case{2, -1, 1}}) {
        RadioWorld w;
        w.Returning(c.menu, c.game, c.sounds);
        w.Start("Menu");
        auto expect = [&](const engine::Text* label, const char* base, bool on) {
            ExpectLabel(label, std::string(base) + (on ? "ON" : "OFF"), on ? kOn : kOff);
        };
        expect(w.menuLabel, "Menu Music\n", c.menu == 1);
        expect(w.gameLabel, "Game Music\n", c.game == 1);
        expect(w.soundsLabel, "Game Sounds\n", c.sounds == 1);
        EXPECT_EQ(w.source->IsPlaying(), c.menu == 1) << c.menu;
        EXPECT_EQ(w.store.GetInt("MenuMusic"), c.menu);  // nothing rewritten
    }
}

// Pointers to members let one body drive all three switches. Each goes 1, 0, 1, with no frame
// between the call and the checks, so the store and the label must both change inside the call.
TEST(Radio, EachSwitchTogglesItsKeyAndItsLabel) {
    struct Case {
        const char* key;
        void (Radio::*toggle)();
        engine::Text* RadioWorld::*label;
        const char* base;
    };
    for (Case c : {Case{"MenuMusic", &Radio::ActivateMenu, &RadioWorld::menuLabel, "Menu Music\n"},
                   Case{"GameMusic", &Radio::ActivateGame, &RadioWorld::gameLabel, "Game Music\n"},
                   Case{"AllGameSounds", &Radio::ActivateAllSounds, &RadioWorld::soundsLabel,
                        "Game Sounds\n"}}) {
        RadioWorld w;
        w.Returning(1, 1, 1);
        w.Start("Menu");
        (w.radio->*c.toggle)();
        EXPECT_EQ(w.store.GetInt(c.key), 0) << c.key;
        ExpectLabel(w.*c.label, std::string(c.base) + "OFF", kOff);
        (w.radio->*c.toggle)();
        EXPECT_EQ(w.store.GetInt(c.key), 1) << c.key;
        ExpectLabel(w.*c.label, std::string(c.base) + "ON", kOn);
    }
}

TEST(Radio, MenuMusicOffStopsAtOnceAndNothingPlaysUntilItIsBackOn) {
    RadioWorld w;
    w.Returning(1, 1, 1);
    w.Start("Menu");
    ASSERT_TRUE(w.source->IsPlaying());
    w.radio->ActivateMenu();
    EXPECT_FALSE(w.source->IsPlaying());
    EXPECT_TRUE(w.source->Mute());
    // Counted after the switch is off. The ten seconds that follow are five times the length of a
    // track, so a player that still moved on to the next one would raise the count.
    size_t launches = w.played.size();
    w.Run(10.0f);
    EXPECT_EQ(w.played.size(), launches);
    EXPECT_FALSE(w.source->IsPlaying());

    w.radio->ActivateMenu();
    EXPECT_TRUE(w.source->IsPlaying());
    EXPECT_FALSE(w.source->Mute());
    // Switching back on launches exactly one clip, within the call itself.
    EXPECT_EQ(w.played.size(), launches + 1);
}

TEST(Radio, NextSkipsToAnotherTrackOnlyWhileTheMenuMusicIsOn) {
    RadioWorld w;
    w.Returning(1, 1, 1);
    w.Start("Menu");
    int before = w.radio->NumPlayed();
    w.radio->Next();
    EXPECT_NE(w.radio->NumPlayed(), before);
    // One launch comes from Start and one from Next.
    EXPECT_EQ(w.played.size(), 2u);

    w.radio->ActivateMenu();
    // With the menu music off, Next must leave the track number and the launch count as they are,
    // not merely play silently.
    int silent = w.radio->NumPlayed();
    w.radio->Next();
    EXPECT_FALSE(w.source->IsPlaying());
    EXPECT_EQ(w.radio->NumPlayed(), silent);
    EXPECT_EQ(w.played.size(), 2u);
}

TEST(Radio, RunMusicFollowsTheGameMusicSwitchOfTheStore) {
    for (int gameMusic : {1, 0}) {
        RadioWorld w;
        // The menu switch stays at 1 in both cases, so silence in the second can only come from
        // GameMusic.
        w.Returning(1, gameMusic, 1);
        w.Start("Run");
        w.Run(5.0f);
        bool anyRunTrack = !w.played.empty();
        EXPECT_EQ(anyRunTrack, gameMusic == 1) << gameMusic;
        EXPECT_EQ(w.source->IsPlaying(), gameMusic == 1);
    }
}

TEST(Radio, RunMusicSwitchedOffInTheMenuKeepsTheMenuMusicAndSilencesTheNextRun) {
    RadioWorld w;
    w.Returning(1, 1, 1);
    w.Start("Menu");
    w.radio->ActivateGame();
    EXPECT_TRUE(w.source->IsPlaying());
    w.Run(5.0f);
    EXPECT_TRUE(w.source->IsPlaying());

    w.Go("Run");
    // Taken after the run's first frame. Five seconds are longer than a two-second track plus the
    // longest allowed gap of one second, so a playing radio would launch another clip in that
    // time.
    size_t menuSounds = w.played.size();
    w.Run(5.0f);
    EXPECT_EQ(w.played.size(), menuSounds);
    EXPECT_FALSE(w.source->IsPlaying());
}

TEST(Radio, RemovingARunsPlayerStopsItsMusic) {
    RadioWorld w;
    w.Returning(1, 1, 1);
    w.Start("Run");
    ASSERT_TRUE(w.source->IsPlaying());
    // Only the radio component is removed. The source is a component of its own and can still be
    // asked afterwards, while w.radio must not be used again.
    w.Scene().Remove(*w.radio);
    w.Frame();
    EXPECT_FALSE(w.source->IsPlaying());
}

// Every launch of a list of n tracks, over several seeds: never the same track twice in a
// row, and every cycle of n launches plays each track once.
TEST(Radio, TracksCycleInRandomOrderWithoutRepeats) {
    for (int n : {2, 3, 5}) {
        for (uint32_t seed : {1u, 2u, 3u, 7u}) {
            RadioWorld w(n, 0.5f);
            w.Returning(1, 1, 1);
            w.Start("Run", seed);
            // This is four seconds for each track: 12 s for n = 3, in which the test asks for 3n =
            // 9 launches, or one every 1.33 s at the slowest.
            w.Run(0.5f * 4.0f * static_cast<float>(n) * 2.0f);
            std::vector<std::string> order = w.PlayedClips();
            // Stops the test here if too few clips were played, since the loops below would pass
            // on a short list without checking much.
            ASSERT_GE(order.size(), static_cast<size_t>(3 * n)) << n;
            for (size_t i = 1; i < order.size(); ++i)
                EXPECT_NE(order[i], order[i - 1]) << "n " << n << " seed " << seed << " at " << i;
            // Only full cycles are checked. With 10 launches and n = 3 the starts are 0, 3 and 6,
            // and the tenth launch is left out.
            for (size_t start = 0; start + n <= order.size(); start += n) {
                std::set<std::string> cycle(order.begin() + start, order.begin() + start + n);
                EXPECT_EQ(cycle.size(), static_cast<size_t>(n)) << "n " << n << " seed " << seed;
            }
        }
    }
}

TEST(Radio, TheDrawIsNotFixed) {
    std::set<std::string> firsts;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        RadioWorld w(3);
        w.Returning(1, 1, 1);
        w.Start("Run", seed);
        // The first track is launched during Start, so the list is not empty here; front() on an
        // empty vector would be undefined.
        firsts.insert(w.played.front().clip);
    }
    EXPECT_EQ(firsts.size(), 3u);
}

TEST(Radio, ASingleTrackRepeatsRatherThanSearchingForever) {
    RadioWorld w(1, 0.5f);
    w.Returning(1, 1, 1);
    w.Start("Menu");
    w.Run(5.0f);
    // A half-second track with a gap of at most one second launches at least every 1.5 s: at 0,
    // 1.5, 3 and 4.5 s, which makes four.
    EXPECT_GE(w.played.size(), 4u);
    w.radio->Next();
    // Index 0 is the only choice, so the draw must accept the current track when there is no
    // other.
    EXPECT_EQ(w.radio->NumPlayed(), 0);
    EXPECT_TRUE(w.source->IsPlaying());
}

TEST(Radio, TheNextTrackStartsWithinASecondOfTheLastOneEnding) {
    const float length = 1.3f;
    RadioWorld w(3, length);
    w.Returning(1, 1, 1);
    w.Start("Menu");
    w.Run(12.0f);
    ASSERT_GE(w.played.size(), 4u);
    for (size_t i = 1; i < w.played.size(); ++i) {
        // Measures from the end of one track to the start of the next. A track launched at 2.0 s
        // ends at 3.3 s, so the next may start from 3.3 to 4.3 s. The small margin absorbs
        // rounding in the summed frame times.
        float gap = w.played[i].at - (w.played[i - 1].at + length);
        EXPECT_GE(gap, -1e-4f) << i;
        EXPECT_LE(gap, 1.0f + 1e-4f) << i;
    }
}

TEST(Radio, TheIconIsOnWhileAnySwitchIsOn) {
    RadioWorld w;
    w.Returning(1, 1, 1);
    w.Start("Menu");
    EXPECT_EQ(w.icon->Colour(), kOn);
    w.radio->ActivateMenu();
    w.radio->ActivateGame();
    w.radio->ActivateAllSounds();
    // The icon is given a second to follow the switches; unlike the labels, it is not required to
    // change within the call.
    w.Run(1.0f);
    EXPECT_EQ(w.icon->Colour(), kOff);

    // Starts with all three switches off and turns each one on alone, then off again, so every
    // round begins from the same state.
    for (void (Radio::*one)() :
         {&Radio::ActivateMenu, &Radio::ActivateGame, &Radio::ActivateAllSounds}) {
        (w.radio->*one)();
        w.Run(1.0f);
        EXPECT_EQ(w.icon->Colour(), kOn);
        (w.radio->*one)();
        w.Run(1.0f);
        EXPECT_EQ(w.icon->Colour(), kOff);
    }
}

TEST(Radio, AnUnknownLabelSelectorIsLogged) {
    RadioWorld w;
    w.Start("Menu");
    // A text the radio does not write itself, so any relabelling by the bad selector would show.
    w.menuLabel->SetText("kept");
    w.radio->SetTextBtn(static_cast<Radio::EditText>(7));
    EXPECT_TRUE(w.Logged("Radio Fail"));
    EXPECT_EQ(w.menuLabel->GetText(), "kept");
}

// The last two cases build the same scene but look for different fields, so one error message must
// name every field searched for, not just the first one missing.
TEST(Radio, AScenePlayerWithoutTracksOrItsScreenIsABuildError) {
    struct Case {
        bool inMenu;
        bool tracks;
        const char* field;
    };
    for (Case c : {Case{false, false, "m_musics"}, Case{true, true, "m_menuTxtBtn"},
                   Case{true, true, "m_icon"}}) {
        // The plain world is used because the builders of RadioWorld would fill in the very fields
        // that have to be missing here.
        FlowWorld w;
        engine::AudioClip clip = flow_test::Clip("t", 1.0f);
        w.Add("Bad", [&](engine::Scene& s) {
            auto& radio = s.CreateObject("Radio").AddComponent<Radio>();
            radio.m_inMenu = c.inMenu;
            if (c.tracks) radio.m_musics = {&clip, &clip};
        });
        try {
            w.Start("Bad");
            ADD_FAILURE() << "built without " << c.field;
        } catch (const engine::SceneBuildError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
