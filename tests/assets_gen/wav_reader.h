#pragma once

#include <filesystem>
#include <vector>

namespace assets_test {

struct Sound {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<float> samples;  // -1..1

    double seconds() const { return static_cast<double>(samples.size()) / rate; }
    float peak() const;
    // Root mean square over the samples louder than -40 dB, so silence around a
    // short clip does not dilute its level.
    float active_rms() const;
    // Zero crossings per second over [from, to) seconds: a rough brightness.
    double crossings_per_second(double from, double to) const;
};

// Reads a PCM WAV file; throws naming what is wrong when it is not one.
Sound read_wav(const std::filesystem::path& path);

}  // namespace assets_test
