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
    // Multiply-shift by hand: the standard distributions differ between libraries, and a
    // seed must give the same track in every build. The bias is below span / 2^32.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    uint64_t offset = (static_cast<uint64_t>(m_engine()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

}  // namespace engine
