#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "OwnProcess.h"
#include "Sounds.h"
#include "engine/audio/Wav.h"
#include "engine/platform/openal/OpenAlAudioDevice.h"

using audio_test::InOwnProcess;
using audio_test::ScratchDir;
using audio_test::Tone;
using engine::AudioClip;
using engine::AudioDevice;
using engine::VoiceId;

namespace {

std::unique_ptr<AudioDevice> OpenWithDriver(const char* driver, std::string& reason) {
    setenv("ALSOFT_DRIVERS", driver, 1);
    return engine::MakeOpenAlAudioDevice(reason);
}

// OpenAL plays in real time: waits (with a generous limit, for slow sanitized builds)
// until the voice has ended.
bool WaitUntilEnded(const AudioDevice& device, VoiceId voice) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (device.IsPlaying(voice)) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(OpenAlAudioDevice, WithoutAnyOutputOpensNothingAndSaysWhy) {
    if (!InOwnProcess()) return;
    std::string reason;
    EXPECT_EQ(OpenWithDriver("no-such-driver", reason), nullptr);
    EXPECT_NE(reason.find("cannot open the sound output"), std::string::npos) << reason;
}

TEST(OpenAlAudioDevice, NullDriverPlaysVoicesForTheirLength) {
    if (!InOwnProcess()) return;
    std::string reason;
    auto device = OpenWithDriver("null", reason);
    ASSERT_NE(device, nullptr) << reason;
    AudioClip blip = Tone("Blip", 0.1f);
    AudioClip hum = Tone("Hum", 0.05f, 44100, 2);

    VoiceId first = device->Play(blip, 0.7f, false);
    VoiceId looping = device->Play(hum, 0.2f, true);
    EXPECT_TRUE(device->IsPlaying(first));
    EXPECT_FLOAT_EQ(device->Volume(first), 0.7f);
    device->SetVolume(looping, 0.4f);
    EXPECT_FLOAT_EQ(device->Volume(looping), 0.4f);
    ASSERT_TRUE(WaitUntilEnded(*device, first));
    EXPECT_TRUE(device->IsPlaying(looping));  // after twice its clip's length

    // The ended voice's source plays the next sound; the old id stays ended.
    VoiceId second = device->Play(blip, 1.0f, false);
    EXPECT_NE(second, first);
    EXPECT_TRUE(device->IsPlaying(second));
    EXPECT_FALSE(device->IsPlaying(first));
    device->Stop(first);
    EXPECT_TRUE(device->IsPlaying(second));
    device->Stop(looping);
    EXPECT_FALSE(device->IsPlaying(looping));
    EXPECT_EQ(device->Volume(looping), 0.0f);
    EXPECT_TRUE(device->IsPlaying(second));
}

// Counts the crossings of zero of one channel between two frames.
int ZeroCrossings(const AudioClip& clip, size_t from, size_t to) {
    int crossings = 0;
    const auto& s = clip.Samples();
    auto channels = static_cast<size_t>(clip.Channels());
    for (size_t f = from + 1; f < to; ++f)
        crossings += (s[(f - 1) * channels] < 0) != (s[f * channels] < 0);
    return crossings;
}

TEST(OpenAlAudioDevice, WaveDriverRecordsTheToneThatWasPlayed) {
    if (!InOwnProcess()) return;
    ScratchDir dir;
    std::filesystem::path recording = dir.Path() / "out.wav";
    std::filesystem::path config =
        dir.Write("alsoft.conf",
                  "[general]\nsample-type = int16\n[wave]\nfile = " + recording.string() + "\n");
    setenv("ALSOFT_CONF", config.c_str(), 1);
    std::string reason;
    auto device = OpenWithDriver("wave", reason);
    if (!device) audio_test::SkipOwnProcess("OpenAL cannot open its wave driver: " + reason);

    constexpr float kSeconds = 0.3f;
    constexpr float kHz = 440.0f;
    AudioClip tone = Tone("Tone", kSeconds, 22050, 1, kHz, 0.5f);
    ASSERT_TRUE(WaitUntilEnded(*device, device->Play(tone, 1.0f, false)));
    device.reset();  // closing completes the file

    std::ifstream in(recording, std::ios::binary);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    AudioClip out = engine::DecodeWav(bytes, "recording", recording.string());
    const auto& s = out.Samples();
    auto channels = static_cast<size_t>(out.Channels());
    // The sound is where the recording is louder than a tenth of the tone.
    size_t first = out.FrameCount(), last = 0;
    int peak = 0;
    for (size_t f = 0; f < out.FrameCount(); ++f) {
        int level = std::abs(s[f * channels]);
        peak = std::max(peak, level);
        if (level > 1600) {
            first = std::min(first, f);
            last = f;
        }
    }
    ASSERT_LT(first, last) << "the recording is silent";
    EXPECT_GT(peak, 8000);
    float heard = static_cast<float>(last - first) / static_cast<float>(out.SampleRate());
    EXPECT_NEAR(heard, kSeconds, 0.02f);
    float pitch = static_cast<float>(ZeroCrossings(out, first, last)) / 2.0f / heard;
    EXPECT_NEAR(pitch, kHz, 10.0f);
}

}  // namespace
