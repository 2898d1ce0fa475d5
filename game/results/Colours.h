#pragma once

#include <glm/vec4.hpp>

namespace game {

// The colours of messages to the player: green for good news, red for bad news.
inline constexpr glm::vec4 kGoodNews{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 kBadNews{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace game
