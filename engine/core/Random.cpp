#include "engine/core/Random.h"

namespace engine {

float Random::Range(float min, float max) {
    // A 24-bit draw over its full closed range, so both bounds can come out.
    constexpr uint32_t kSteps = (1u << 24) - 1;
    float fraction = static_cast<float>(m_engine() >> 8) / static_cast<float>(kSteps);
    return min + (max - min) * fraction;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int64_t> pick(min, static_cast<int64_t>(max) - 1);
    return static_cast<int>(pick(m_engine));
}

}  // namespace engine
