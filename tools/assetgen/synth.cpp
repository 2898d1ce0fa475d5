/*
 * Supplies the oscillators, envelope, filters and buffer edits from which sounds are built. The
 * oscillators and the envelope depend only on the phase or time passed in, while the filters carry
 * state from one sample to the next, so each signal needs its own filter object, fed in order. The
 * buffer functions change whole clips in place; mixing after normalise can move the peak again.
 */
#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

float peak_of(const Signal& s) {
    float p = 0.0f;
    for (float v : s)
        p = std::max(p, std::fabs(v));
    return p;
}

}  // namespace

float sine(double phase) {
    return static_cast<float>(std::sin(kTau * phase));
}

float soft_saw(double phase, int harmonics) {
    // One cycle per harmonic count, tabulated on first use (the generator runs on one
    // thread): tunes call this millions of times.
    constexpr int kSize = 4096;
    constexpr int kMaxHarmonics = 16;
    static std::array<std::vector<float>, kMaxHarmonics + 1> tables;
    // at() throws for a harmonic count outside 0 to 16.
    std::vector<float>& table = tables.at(static_cast<size_t>(harmonics));
    if (table.empty()) {
        // The extra entry closes the cycle, giving entry 4095 a right-hand neighbour to
        // interpolate towards.
        table.resize(kSize + 1);
        for (int i = 0; i <= kSize; ++i) {
            double x = kTau * i / kSize, sum = 0.0;
            for (int k = 1; k <= harmonics; ++k)
                sum += std::sin(k * x) / k;
            // The full series sums to (pi - x) / 2, so this factor scales the ramp to fall from 1
            // to -1.
            table[static_cast<size_t>(i)] = static_cast<float>(sum * 2.0 / std::numbers::pi);
        }
    }
    double f = (phase - std::floor(phase)) * kSize;
    auto i = static_cast<size_t>(f);
    auto frac = static_cast<float>(f - static_cast<double>(i));
    return table[i] + (table[i + 1] - table[i]) * frac;
}

float triangle(double phase) {
    double f = phase - std::floor(phase);
    // Starts at -1, crosses 0 at a quarter cycle and peaks at 1 halfway.
    return static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
}

float adsr(double t, double attack, double decay, float sustain, double hold, double release) {
    if (t < 0.0) return 0.0f;
    auto held = [&](double u) -> double {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < hold) return static_cast<float>(held(t));
    double after = t - hold;
    if (after >= release) return 0.0f;
    // Releases from the level reached at `hold`, not from sustain: with a 0.1 s attack and a 0.05
    // s hold, the fade starts at 0.5.
    return static_cast<float>(held(hold) * (1.0 - after / release));
}

Svf::Out Svf::step(float in, float cutoff_hz, float q, int rate) {
    // Chamberlin form, stable while the cutoff stays below a sixth of the rate.
    float f = 2.0f * static_cast<float>(
                         std::sin(std::numbers::pi * std::min(cutoff_hz, rate / 6.0f) / rate));
    // The floor on q limits the damping to 2 and avoids dividing by zero.
    float damp = 1.0f / std::max(q, 0.5f);
    low_ += f * band_;
    float high = in - low_ - damp * band_;
    band_ += f * high;
    return {low_, band_, high};
}

float OnePole::low(float in, float cutoff_hz, int rate) {
    float a = 1.0f - static_cast<float>(std::exp(-kTau * cutoff_hz / rate));
    y_ += a * (in - y_);
    return y_;
}

Signal white_noise(size_t samples, std::uint64_t seed) {
    Rng rng(seed);
    Signal s(samples);
    for (auto& v : s)
        v = 2.0f * rng.uniform() - 1.0f;
    return s;
}

void mix_into(Signal& dst, const Signal& src, size_t at, float gain) {
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i)
        dst[at + i] += gain * src[i];
}

void normalise(Signal& s, float peak) {
    float p = peak_of(s);
    // Silence has no peak to scale and would divide by zero.
    if (p <= 0.0f) return;
    for (auto& v : s)
        v *= peak / p;
}

void fade_ends(Signal& s, double in_seconds, double out_seconds, int rate) {
    auto fade_in = static_cast<size_t>(in_seconds * rate);
    auto fade_out = static_cast<size_t>(out_seconds * rate);
    for (size_t i = 0; i < fade_in && i < s.size(); ++i)
        s[i] *= static_cast<float>(i) / fade_in;
    // Mirrors the fade-in from the last sample, which becomes exactly 0. Fades that overlap in a
    // short clip multiply.
    for (size_t i = 0; i < fade_out && i < s.size(); ++i) {
        s[s.size() - 1 - i] *= static_cast<float>(i) / fade_out;
    }
}

}  // namespace assetgen
