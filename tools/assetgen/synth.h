#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rng.h"

namespace assetgen {

// Small building blocks for the game's sounds and tunes. Signals are float
// samples; every generator takes the sample rate explicitly.
using Signal = std::vector<float>;

float sine(double phase);  // phase in cycles
// A sawtooth softened to its first `harmonics` partials, so no harsh aliasing.
float soft_saw(double phase, int harmonics);
float triangle(double phase);

// Attack-decay-sustain-release level at time t of a note held for `hold` seconds.
float adsr(double t, double attack, double decay, float sustain, double hold, double release);

// Two-pole state-variable filter; cutoff and resonance may change every sample.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out step(float in, float cutoff_hz, float q, int rate);

private:
    float low_ = 0.0f, band_ = 0.0f;
};

class OnePole {
public:
    float low(float in, float cutoff_hz, int rate);

private:
    float y_ = 0.0f;
};

Signal white_noise(size_t samples, std::uint64_t seed);
// Adds `src` into `dst` from sample `at` on, scaled, growing dst as needed.
void mix_into(Signal& dst, const Signal& src, size_t at, float gain = 1.0f);
// Scales so the largest magnitude is `peak`.
void normalise(Signal& s, float peak);
// Fades both ends over the given seconds, so clips start and stop without a click.
void fade_ends(Signal& s, double in_seconds, double out_seconds, int rate);

}  // namespace assetgen
