// The mix heard from a run: OpenAL Soft's wave writer records what the game plays in its
// window, and the recording is checked for clipping and for the music's level.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "Game.h"
#include "tests/looks/RunShots.h"

namespace {

constexpr double kSeconds = 8.0;
constexpr double kSettled = 2.0;  // the first seconds fade in

// The samples of a 32-bit float WAV, channels interleaved.
std::vector<float> ReadFloatWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF")
        throw std::runtime_error(file.string() + " is not a WAV file");
    for (size_t at = 12; at + 8 <= bytes.size(); at += 8 + u32(at + 4)) {
        if (std::string(bytes.data() + at, 4) != "data") continue;
        size_t size = std::min<size_t>(u32(at + 4), bytes.size() - at - 8);
        std::vector<float> samples(size / 4);
        std::memcpy(samples.data(), bytes.data() + at + 8, samples.size() * 4);
        return samples;
    }
    throw std::runtime_error(file.string() + " has no data");
}

struct Heard {
    std::vector<float> samples;
    double rms = 0.0;  // dB full scale, over the settled part
};

// Plays kSeconds of an autopiloted Unlimited run with the sound switches given.
Heard Record(bool effects, bool music) {
    Game game;
    looks::ReturningPilot(game, {{"AllGameSounds", "int", effects ? "1" : "0"},
                                 {"GameMusic", "int", music ? "1" : "0"}});
    const auto wav = game.Folder() / "heard.wav";
    const auto config = game.Folder() / "alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers=wave\n[wave]\nfile=" << wav.string() << "\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    Game::Result r = game.Run({"--scene", "Race_Unlimited", "--seed", "3", "--autopilot",
                               "--seconds", std::to_string(kSeconds)});
    unsetenv("ALSOFT_CONF");
    if (r.exitCode != 0) throw std::runtime_error("the run failed: " + r.output);
    Heard heard{ReadFloatWav(wav)};
    // 44.1 kHz stereo: the settled part.
    const size_t from = static_cast<size_t>(kSettled * 44100.0 * 2.0);
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = from; i < heard.samples.size(); ++i, ++n)
        sum += static_cast<double>(heard.samples[i]) * heard.samples[i];
    heard.rms = n ? 10.0 * std::log10(sum / static_cast<double>(n) + 1e-20) : -400.0;
    return heard;
}

TEST(MixTest, ARunNeverClipsAndItsMusicIsHeardOverTheRest) {
    const Heard all = Record(true, true);
    ASSERT_GT(all.samples.size(), static_cast<size_t>(kSeconds * 0.8 * 44100 * 2))
        << "the recording is short";
    int clipped = 0;
    float peak = 0.0f;
    for (float s : all.samples) {
        peak = std::max(peak, std::abs(s));
        if (std::abs(s) >= 1.0f) ++clipped;
    }
    EXPECT_EQ(clipped, 0);
    const Heard music = Record(false, true);
    std::cout << "peak " << 20.0 * std::log10(peak) << " dBFS, run " << all.rms
              << " dB RMS, its music alone " << music.rms << " dB RMS\n";
    EXPECT_GT(all.rms, -40.0) << "the run is barely heard";
    // Music a few dB under the drone and the effects, not drowned by them.
    EXPECT_GT(music.rms, all.rms - 10.0);
}

}  // namespace
