#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "OwnProcess.h"
#include "Sounds.h"
#include "engine/audio/Ogg.h"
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
// until the voice has ended, updating the device as the game's frames do.
bool WaitUntilEnded(AudioDevice& device, VoiceId voice) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (device.IsPlaying(voice)) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        device.Update(0.005f);
    }
    return true;
}

// The start of a generated run tune, cut after `bytes`: a clip decoded as it plays, of a
// second or two.
AudioClip Tune(size_t bytes) {
    std::ifstream in(std::filesystem::path(AERODASH_ASSET_DIR) / "music/run_0.ogg",
                     std::ios::binary);
    std::vector<uint8_t> ogg(std::istreambuf_iterator<char>(in), {});
    ogg.resize(bytes);
    return engine::ReadOgg(std::move(ogg), "run_0", "run_0.ogg");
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

// A tune is decoded into a few queued buffers as it plays. A frame longer than the queue
// (a scene loading) lets it run dry; it goes on from where it was and still ends only once
// every frame has played.
TEST(OpenAlAudioDevice, NullDriverPlaysATuneToItsEndThroughAFrameThatLetItsQueueRunDry) {
    if (!InOwnProcess()) return;
    const AudioClip tune = Tune(12000);
    ASSERT_GT(tune.Length(), 2.0f);
    std::string reason;
    auto device = OpenWithDriver("null", reason);
    ASSERT_NE(device, nullptr) << reason;

    const auto start = std::chrono::steady_clock::now();
    const VoiceId voice = device->Play(tune, 0.5f, false);
    ASSERT_NE(voice, engine::kNoVoice);
    std::this_thread::sleep_for(std::chrono::milliseconds(1800));  // the queue holds 1.5 s
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_FLOAT_EQ(device->Volume(voice), 0.5f);
    ASSERT_TRUE(WaitUntilEnded(*device, voice)) << "the tune never ended";
    const std::chrono::duration<float> played = std::chrono::steady_clock::now() - start;
    EXPECT_GE(played.count(), tune.Length());
    EXPECT_EQ(device->Volume(voice), 0.0f);
}

TEST(OpenAlAudioDevice, NullDriverLoopsATuneUntilStoppedAndFreesItsStreamForTheNext) {
    if (!InOwnProcess()) return;
    const AudioClip tune = Tune(8000);
    ASSERT_LT(tune.Length(), 1.5f);
    std::string reason;
    auto device = OpenWithDriver("null", reason);
    ASSERT_NE(device, nullptr) << reason;

    const VoiceId looping = device->Play(tune, 1.0f, true);
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<float>(tune.Length() * 1.6f);
    while (std::chrono::steady_clock::now() < until) {
        device->Update(0.005f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(device->IsPlaying(looping));

    // Four tunes at once are the most; a stopped one makes room for the next.
    std::vector<VoiceId> tunes{looping};
    for (int i = 0; i < 3; ++i)
        tunes.push_back(device->Play(tune, 1.0f, false));
    for (VoiceId v : tunes)
        EXPECT_TRUE(device->IsPlaying(v));
    EXPECT_EQ(device->Play(tune, 1.0f, false), engine::kNoVoice);
    device->Stop(looping);
    EXPECT_FALSE(device->IsPlaying(looping));
    const VoiceId next = device->Play(tune, 1.0f, false);
    EXPECT_NE(next, engine::kNoVoice);
    EXPECT_TRUE(device->IsPlaying(next));
    // A clip of samples takes no stream.
    const AudioClip blip = Tone("Blip", 0.1f);
    EXPECT_TRUE(device->IsPlaying(device->Play(blip, 1.0f, false)));
}

// What the wave driver records of a tune streamed through the queue is the tune: as long,
// and the same shape, block after block with nothing lost or repeated at their seams.
TEST(OpenAlAudioDevice, WaveDriverRecordsATuneStreamedThroughItsQueue) {
    if (!InOwnProcess()) return;
    ScratchDir dir;
    std::filesystem::path recording = dir.Path() / "out.wav";
    std::filesystem::path config = dir.Write(
        "alsoft.conf", "[general]\nsample-type = int16\nfrequency = 22050\n[wave]\nfile = " +
                           recording.string() + "\n");
    setenv("ALSOFT_CONF", config.c_str(), 1);
    const AudioClip tune = Tune(12000);
    std::string reason;
    auto device = OpenWithDriver("wave", reason);
    if (!device) audio_test::SkipOwnProcess("OpenAL cannot open its wave driver: " + reason);
    ASSERT_TRUE(WaitUntilEnded(*device, device->Play(tune, 1.0f, false)));
    device.reset();  // closing completes the file

    std::ifstream in(recording, std::ios::binary);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    const AudioClip out = engine::DecodeWav(bytes, "recording", recording.string());
    ASSERT_EQ(out.SampleRate(), tune.SampleRate());
    engine::OggStream stream(tune.Ogg(), "run_0");
    std::vector<int16_t> played(stream.FrameCount());
    ASSERT_EQ(stream.Read(played), played.size());
    const auto& s = out.Samples();
    const auto channels = static_cast<size_t>(out.Channels());
    // How closely the recording from `offset` on follows the tune over frames [from, to):
    // their correlation, 1 for one shape at any gain (the pan of a mono voice).
    auto follows = [&](size_t offset, size_t from, size_t to) {
        double both = 0, tuneOnly = 0, recordingOnly = 0;
        for (size_t f = from; f < to; ++f) {
            const double a = played[f], b = s[(offset + f) * channels];
            both += a * b;
            tuneOnly += a * a;
            recordingOnly += b * b;
        }
        return tuneOnly < 1e6 ? 1.0 : both / std::sqrt(tuneOnly * recordingOnly + 1.0);
    };
    // The recording starts with silence until the voice starts: the offset where its start
    // follows the tune best lines them up.
    size_t offset = 0;
    double best = -1.0;
    for (size_t o = 0; o + played.size() <= out.FrameCount() && o < 22050; ++o) {
        if (const double c = follows(o, 0, 4096); c > best) {
            best = c;
            offset = o;
        }
    }
    ASSERT_GT(best, 0.95) << "the recording does not start like the tune";
    for (size_t from = 0; from + 1024 <= played.size(); from += 1024)
        EXPECT_GT(follows(offset, from, from + 1024), 0.95) << "at frame " << from;
}

}  // namespace
