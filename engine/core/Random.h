#pragma once

#include <cstdint>
#include <random>  // std::mt19937 only: its output is fixed by the standard

namespace engine {

// The one seeded generator of the game, so that a seed makes a run repeat exactly.
class Random {
public:
    explicit Random(uint32_t seed = 0) : m_engine(seed) {}
    void Seed(uint32_t seed) { m_engine.seed(seed); }

    // Uniform in [min, max], both bounds included.
    float Range(float min, float max);
    // Uniform in [min, max), the upper bound excluded; min when the range is empty.
    int Range(int min, int max);

private:
    std::mt19937 m_engine;
};

}  // namespace engine
