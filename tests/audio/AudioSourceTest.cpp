/*
 * Pins down how an AudioSource behaves by playing through a real engine and scene into a recording
 * device instead of a sound card. Tests act on the source, then read back what the device
 * recorded. Started sounds are found by the order in which they began, so index 0 is the first
 * sound a test starts, and inserting a Play or PlayOneShot shifts the indexes after it. Volume,
 * mute and stop show at once, while the end of a clip, a removal or a play on start needs frames
 * to pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "AudioScene.h"
#include "Sounds.h"
#include "engine/core/Object.h"

using audio_test::AudioScene;
using audio_test::Tone;
using engine::AudioClip;
using engine::AudioSource;
using engine::Object;
using engine::Scene;

namespace {

// Clips long enough that nothing ends by itself within a test.
struct Clips {
    // As a base class of PlayerSource, these clips are built before its scene and destroyed after
    // it, so the pointer given to SetClip stays valid for the source's whole life.
    AudioClip engine = Tone("Engine", 5.0f);
    AudioClip coin = Tone("Coin", 5.0f);
    AudioClip boost = Tone("Boost", 5.0f);
};

// A source on "Rig/Player" with the engine clip.
struct PlayerSource : Clips {
    Object* rig = nullptr;
    Object* player = nullptr;
    AudioSource* source = nullptr;
    // Must stay the last member. Constructing it runs a frame, which calls this lambda and fills
    // the three pointers; if they were declared after it, their nullptr initializers would then
    // wipe them.
    AudioScene a{[this](Scene& s) {
        rig = &s.CreateObject("Rig");
        player = &s.CreateObject("Player", rig);
        source = &player->AddComponent<AudioSource>();
        source->SetClip(&engine);
    }};
};

TEST(AudioSource, VolumeAndMuteApplyToTheSoundsAlreadyPlaying) {
    PlayerSource p;
    p.source->SetVolume(0.8f);
    p.source->Play();
    p.source->PlayOneShot(p.coin);
    EXPECT_FLOAT_EQ(p.a.Volume(0), 0.8f);
    EXPECT_FLOAT_EQ(p.a.Volume(1), 0.8f);

    p.source->SetMute(true);
    EXPECT_EQ(p.a.Volume(0), 0.0f);
    EXPECT_EQ(p.a.Volume(1), 0.0f);
    p.source->SetVolume(0.3f);  // heard once unmuted
    // A one-shot begun while muted still starts a voice, at volume 0, so unmuting below can raise
    // it to 0.3 with the other two.
    p.source->PlayOneShot(p.boost);
    EXPECT_EQ(p.a.Volume(0), 0.0f);
    EXPECT_EQ(p.a.Volume(2), 0.0f);
    EXPECT_TRUE(p.source->IsPlaying());

    p.source->SetMute(false);
    for (size_t voice : {0, 1, 2})
        EXPECT_FLOAT_EQ(p.a.Volume(voice), 0.3f) << voice;
}

TEST(AudioSource, ItsGroupsLevelScalesItsVolumeFromTheNextChangeOn) {
    PlayerSource p;
    p.a.device.SetGroupLevel(engine::MixGroup::Engine, 0.25f);
    // Stays at 0.5 as the reference for the end of the test, where refused levels must leave it
    // unchanged.
    p.a.device.SetGroupLevel(engine::MixGroup::Music, 0.5f);
    p.source->SetGroup(engine::MixGroup::Engine);
    p.source->SetVolume(0.8f);
    p.source->Play();
    // 0.8 of the source times 0.25 of its group.
    EXPECT_FLOAT_EQ(p.a.Volume(0), 0.2f);
    // Another group's level leaves it alone; its own applies at the next volume change.
    p.a.device.SetGroupLevel(engine::MixGroup::Effects, 0.1f);
    p.a.device.SetGroupLevel(engine::MixGroup::Engine, 0.5f);
    EXPECT_FLOAT_EQ(p.a.Volume(0), 0.2f);
    // The same value as before, yet it must reach the voice again: 0.8 times the group's new 0.5
    // gives 0.4.
    p.source->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(p.a.Volume(0), 0.4f);
    for (float bad : {-0.1f, 1.5f, std::nanf("")})
        EXPECT_THROW(p.a.device.SetGroupLevel(engine::MixGroup::Music, bad), std::invalid_argument);
    EXPECT_EQ(p.a.device.GroupLevel(engine::MixGroup::Music), 0.5f);
}

TEST(AudioSource, VolumeIsLimitedToZeroToOne) {
    struct Case {
        float set;
        float kept;
    };
    PlayerSource p;
    p.source->Play();
    for (Case c : {Case{1.7f, 1.0f}, Case{-0.5f, 0.0f}, Case{0.25f, 0.25f}}) {
        p.source->SetVolume(c.set);
        EXPECT_EQ(p.source->Volume(), c.kept) << c.set;
        EXPECT_EQ(p.a.Volume(0), c.kept) << c.set;
    }
    // NaN compares false with both limits, so it cannot be clamped like the values above and is
    // refused instead.
    EXPECT_THROW(p.source->SetVolume(std::nanf("")), std::invalid_argument);
}

TEST(AudioSource, OneShotsOverlapAndPlayRestartsOnlyTheClip) {
    PlayerSource p;
    p.source->PlayOneShot(p.coin);
    p.source->PlayOneShot(p.coin);
    p.source->Play();
    p.source->Play();
    // Indexes 0 and 1 are the coins, 2 and 3 the two runs of the clip. An assertion, because the
    // unchecked started[3] below relies on the count.
    ASSERT_EQ(p.a.device.started.size(), 4u);
    EXPECT_TRUE(p.a.Playing(0));
    EXPECT_TRUE(p.a.Playing(1));
    EXPECT_FALSE(p.a.Playing(2));  // cut short by the second Play
    EXPECT_TRUE(p.a.Playing(3));
    EXPECT_EQ(p.a.device.started[3].clip, "Engine");
}

TEST(AudioSource, IsPlayingWhileAnyOfItsSoundsIs) {
    // Both clips are declared before the source so that they outlive it.
    AudioClip shortClip = Tone("Short", 0.1f);
    AudioClip longClip = Tone("Long", 0.5f);
    PlayerSource p;
    p.source->SetClip(&shortClip);
    p.source->Play();
    p.source->PlayOneShot(longClip);
    // 13 frames of 1/60 s are about 0.217 s, past the short clip's 0.1 s but within the long one's
    // 0.5 s; 24 more make about 0.617 s, past both.
    p.a.t.Frames(13);  // 0.2 s
    EXPECT_FALSE(p.a.Playing(0));
    EXPECT_TRUE(p.source->IsPlaying());
    p.a.t.Frames(24);  // 0.6 s
    EXPECT_FALSE(p.source->IsPlaying());
}

TEST(AudioSource, StopEndsEverySoundOfTheSourceOnly) {
    PlayerSource p;
    AudioSource& other = p.rig->AddComponent<AudioSource>();
    p.source->Play();
    p.source->PlayOneShot(p.coin);
    p.source->PlayOneShot(p.boost);
    // The same clip as one of the stopped sounds, on the parent object: Stop must pick voices by
    // source, not by clip, and must not reach up the hierarchy.
    other.PlayOneShot(p.coin);
    p.source->Stop();
    EXPECT_FALSE(p.source->IsPlaying());
    for (size_t voice : {0, 1, 2})
        EXPECT_FALSE(p.a.Playing(voice)) << voice;
    EXPECT_TRUE(other.IsPlaying());
}

TEST(AudioSource, RemovingTheSourceOrAnObjectAboveItStopsItsSounds) {
    struct Case {
        const char* how;
        std::function<void(PlayerSource&)> remove;
    };
    const Case cases[] = {
        {"the source", [](PlayerSource& p) { p.a.t.Scene().Remove(*p.source); }},
        {"its object", [](PlayerSource& p) { p.a.t.Scene().Remove(*p.player); }},
        {"its parent", [](PlayerSource& p) { p.a.t.Scene().Remove(*p.rig); }},
        {"its scene", [](PlayerSource& p) { p.a.t.Engine().LoadScene("Test"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        PlayerSource p;
        p.source->SetLoop(true);
        p.source->Play();
        p.source->PlayOneShot(p.coin);
        c.remove(p);
        EXPECT_TRUE(p.a.Playing(0));  // until the frame ends
        // Removal takes effect in this frame. The checks ask the device by index, since the source
        // that began the sounds is gone by then.
        p.a.t.Frame();
        EXPECT_FALSE(p.a.Playing(0));
        EXPECT_FALSE(p.a.Playing(1));
    }
}

TEST(AudioSource, EverySoundPlayedIsReportedWithTheSourcesPath) {
    using Played = std::vector<std::pair<std::string, std::string>>;
    PlayerSource p;
    Played played;
    p.a.device.SetPlayListener([&](const AudioClip& clip, std::string_view path) {
        // The path arrives as a view, so it is copied into a string to be compared after the call.
        played.emplace_back(clip.Name(), path);
    });
    p.source->Play();
    p.source->PlayOneShot(p.coin);
    p.rig->AddComponent<AudioSource>().PlayOneShot(p.boost);
    EXPECT_EQ(played, (Played{{"Engine", "Rig/Player"}, {"Coin", "Rig/Player"}, {"Boost", "Rig"}}));
}

TEST(AudioSource, ADisabledOrInactiveSourcePlaysNothing) {
    struct Case {
        const char* how;
        std::function<void(PlayerSource&)> silence;
    };
    const Case cases[] = {
        {"disabled", [](PlayerSource& p) { p.source->SetEnabled(false); }},
        {"object inactive", [](PlayerSource& p) { p.player->SetActive(false); }},
        {"parent inactive", [](PlayerSource& p) { p.rig->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        PlayerSource p;
        int reported = 0;
        p.a.device.SetPlayListener([&](const AudioClip&, std::string_view) { ++reported; });
        // No frame runs between this and the plays, so the source must notice the change at once,
        // including one made on its parent.
        c.silence(p);
        p.source->Play();
        p.source->PlayOneShot(p.coin);
        EXPECT_FALSE(p.source->IsPlaying());
        // Unlike a muted source, which starts voices at volume 0, a silenced one starts none and
        // reports none.
        EXPECT_TRUE(p.a.device.started.empty());
        EXPECT_EQ(reported, 0);
    }
}

TEST(AudioSource, PlayOnStartLoopsTheClipOnceItsObjectIsActive) {
    Clips clips;
    AudioSource* active = nullptr;
    AudioSource* hidden = nullptr;
    AudioSource* quiet = nullptr;
    AudioScene a([&](Scene& s) {
        // Each name is paired with the address of a local pointer, so the loop can fill that
        // pointer and also tell the quiet source apart by address.
        for (auto [name, source] : {std::pair{"Active", &active}, std::pair{"Hidden", &hidden},
                                    std::pair{"Quiet", &quiet}}) {
            *source = &s.CreateObject(name).AddComponent<AudioSource>();
            (*source)->SetClip(&clips.engine);
            (*source)->SetLoop(true);
            (*source)->SetPlayOnStart(source != &quiet);
        }
        hidden->GetObject().SetActive(false);
    });
    // The scene's constructor has already run the first frame, so play on start has had its
    // chance.
    EXPECT_TRUE(active->IsPlaying());
    EXPECT_FALSE(hidden->IsPlaying());
    EXPECT_FALSE(quiet->IsPlaying());
    hidden->GetObject().SetActive(true);
    a.t.Frame();
    EXPECT_TRUE(hidden->IsPlaying());
    // Index 0 belongs to the active source, as the hidden one started only a frame later.
    EXPECT_TRUE(a.device.started.at(0).loop);
}

TEST(AudioSource, PlayWithoutAClipIsAnErrorNamingTheObject) {
    PlayerSource p;
    p.source->SetClip(nullptr);
    // Caught by hand rather than with EXPECT_THROW because the message is checked too; ADD_FAILURE
    // covers a Play that returns normally.
    try {
        p.source->Play();
        ADD_FAILURE() << "played";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Rig/Player"), std::string::npos) << e.what();
    }
}

TEST(AudioSource, ASourceThatNeverPlayedNeedsNoDevice) {
    // Uses TestEngine directly, without the recording device and AudioSystem that AudioScene adds.
    // Setting the volume, asking IsPlaying and being destroyed must all work on a source with no
    // voices.
    testing_support::TestEngine t(
        [](Scene& s) { s.CreateObject("Plane").AddComponent<AudioSource>().SetVolume(0.5f); });
    t.Frame();
    EXPECT_FALSE(t.Scene().Find("Plane")->GetComponent<AudioSource>()->IsPlaying());
    t.Engine().LoadScene("Test");
    t.Frame();  // the old scene and its source are gone
}

}  // namespace
