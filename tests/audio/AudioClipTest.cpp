/*
 * Checks how an AudioClip derives its frame count and length, which shapes its constructor
 * refuses, and that clips never share an id through copying, assigning or moving.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"

using engine::AudioClip;
using engine::AudioError;

namespace {

TEST(AudioClip, LengthIsFramesOverTheSampleRate) {
    struct Case {
        int rate;
        int channels;
        size_t samples;
        float seconds;
    };
    // A frame holds one sample per channel: 22050 stereo samples are 11025 frames, or 0.25 s at
    // 44100 Hz. An empty clip is valid and lasts 0 s.
    const Case cases[] = {
        {22050, 1, 22050, 1.0f}, {44100, 2, 2 * 11025, 0.25f}, {8000, 1, 1, 0.000125f},
        {48000, 2, 0, 0.0f},     {44100, 1, 441000, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.samples << " samples, " << c.channels << " ch, " << c.rate << " Hz");
        AudioClip clip("c", c.rate, c.channels, std::vector<int16_t>(c.samples));
        EXPECT_EQ(clip.FrameCount(), c.samples / static_cast<size_t>(c.channels));
        EXPECT_FLOAT_EQ(clip.Length(), c.seconds);
    }
}

TEST(AudioClip, ImpossibleShapesAreRejectedNamingTheClip) {
    struct Case {
        int rate;
        int channels;
        size_t samples;
        const char* fault;
    };
    // Each row has one thing wrong; in the last, three samples leave half a stereo frame.
    const Case cases[] = {
        {22050, 0, 4, "0 channels"},          {22050, 6, 6, "6 channels"},
        {0, 1, 4, "sample rate 0"},           {-44100, 2, 4, "sample rate -44100"},
        {22050, 2, 3, "whole stereo frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            AudioClip clip("Boom", c.rate, c.channels, std::vector<int16_t>(c.samples));
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const AudioError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("\"Boom\""), std::string::npos) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
        }
    }
}

TEST(AudioClip, EveryCopyHasItsOwnId) {
    AudioClip a("a", 8000, 1, {1, 2});
    AudioClip b = a;
    AudioClip c("c", 8000, 1, {});
    // Assignment takes over the samples but not the id, as the checks on c below show.
    c = a;
    // Even after being moved from, b must keep an id different from d's.
    AudioClip d = std::move(b);
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_NE(a.Id(), c.Id());
    EXPECT_NE(b.Id(), c.Id());
    EXPECT_NE(d.Id(), a.Id());
    EXPECT_NE(d.Id(), b.Id());
    EXPECT_EQ(c.Samples(), a.Samples());
}

}  // namespace
