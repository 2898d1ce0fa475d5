/*
 * Checks how long the voices of the silent device count as playing: a sound ends together with a
 * wait for its length, a looping one lasts until Stop, and voices do not disturb one another. The
 * first two tests go through an AudioSource in an AudioScene, the last one drives the device
 * directly with chosen frame times.
 */
#include <gtest/gtest.h>

#include "AudioScene.h"
#include "Sounds.h"
#include "engine/core/Object.h"

using audio_test::AudioScene;
using audio_test::Tone;
using engine::AudioClip;
using engine::AudioSource;
using engine::Behaviour;
using engine::Object;
using engine::Scene;
using engine::Seconds;
using engine::Sequence;

namespace {

// Plays a clip and waits for its length, as a weapon waits out its burst's sound.
class Burst : public Behaviour {
public:
    Burst(Object& o, const AudioClip& clip, bool oneShot)
        : Behaviour(o), m_clip(clip), m_oneShot(oneShot) {}
    std::string_view ClassName() const override { return "Burst"; }

    void Started() override {
        m_source = GetObject().GetComponent<AudioSource>();
        Fire();
    }
    void FrameTick() override {
        // Recording stops once the wait is over, so the value kept is that of the last tick before
        // Fire resumed.
        if (!done) playingInLastTick = m_source->IsPlaying();
    }

    Sequence Fire() {
        if (m_oneShot) {
            m_source->PlayOneShot(m_clip);
        } else {
            m_source->SetClip(&m_clip);
            m_source->Play();
        }
        co_await Seconds{m_clip.Length()};
        done = true;
        playingWhenWaited = m_source->IsPlaying();
    }

    bool done = false;
    bool playingInLastTick = false;
    // Starts true, so the test's EXPECT_FALSE can pass only after Fire has asked the source.
    bool playingWhenWaited = true;

private:
    // Held by reference: the clip must outlive the scene, which the test ensures by declaring it
    // before the AudioScene.
    const AudioClip& m_clip;
    bool m_oneShot;
    AudioSource* m_source = nullptr;
};

TEST(SilentAudioDevice, ASoundEndsOnTheFrameAWaitForItsLengthDoes) {
    struct Case {
        float fps;
        float seconds;
    };
    // At 32 fps the frame times add up to exactly one second.
    const Case cases[] = {{60, 1.0f},  {30, 0.25f},   {24, 0.7f},
                          {144, 0.5f}, {57.8f, 1.3f}, {32, 1.0f}};
    for (bool oneShot : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.seconds << " s at " << c.fps << " fps, one-shot " << oneShot);
            AudioClip clip = Tone("Gun", c.seconds);
            Burst* burst = nullptr;
            AudioScene a(
                [&](Scene& s) {
                    Object& o = s.CreateObject("Gun");
                    o.AddComponent<AudioSource>();
                    burst = &o.AddComponent<Burst>(clip, oneShot);
                },
                1.0f / c.fps);
            // The limit keeps a wait that never ends from hanging the test; the longest case, 1.3
            // s at 57.8 fps, needs only about 76 frames.
            for (int frame = 0; frame < 10000 && !burst->done; ++frame)
                a.t.Frame(1.0f / c.fps);
            ASSERT_TRUE(burst->done);
            EXPECT_TRUE(burst->playingInLastTick);
            EXPECT_FALSE(burst->playingWhenWaited);
        }
    }
}

TEST(SilentAudioDevice, ALoopingSoundPlaysUntilStopped) {
    AudioClip clip = Tone("Engine", 0.1f);
    AudioSource* source = nullptr;
    AudioScene a([&](Scene& s) {
        source = &s.CreateObject("Plane").AddComponent<AudioSource>();
        source->SetClip(&clip);
        source->SetLoop(true);
    });
    source->Play();
    a.t.Frames(60);  // ten times the clip
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(a.device.started.at(0).loop);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    a.t.Frames(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST(SilentAudioDevice, VoicesAreIndependent) {
    engine::SilentAudioDevice device;
    AudioClip shortClip = Tone("Short", 0.1f);
    AudioClip longClip = Tone("Long", 0.3f);
    engine::VoiceId a = device.Play(shortClip, 0.5f, false);
    engine::VoiceId b = device.Play(longClip, 0.25f, false);
    engine::VoiceId c = device.Play(longClip, 1.0f, false);
    EXPECT_NE(a, b);
    device.Stop(c);
    device.Update(0.05f);  // the frame they started in
    // Even without the first 0.05 s this outlasts the 0.1 s of a; even with it, the total of 0.25
    // s falls short of the 0.3 s of b.
    device.Update(0.2f);
    EXPECT_FALSE(device.IsPlaying(a));
    EXPECT_EQ(device.Volume(a), 0.0f);
    EXPECT_TRUE(device.IsPlaying(b));
    EXPECT_EQ(device.Volume(b), 0.25f);
    EXPECT_FALSE(device.IsPlaying(c));
    EXPECT_FALSE(device.IsPlaying(engine::kNoVoice));
}

}  // namespace
