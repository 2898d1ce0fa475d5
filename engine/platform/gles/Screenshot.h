#pragma once

#include <filesystem>

#include <glm/vec2.hpp>

namespace engine {

// Writes what the current framebuffer holds (the frame just drawn, before it is shown) as
// an opaque PNG, top row first. Throws std::runtime_error naming the file when it cannot
// be written.
void WriteScreenshot(const std::filesystem::path& file, glm::ivec2 size);

}  // namespace engine
