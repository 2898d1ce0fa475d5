#pragma once

#include <filesystem>

#include <glm/vec2.hpp>

namespace engine {
class FontGlyphs;
class Focus;
class Scene;
}  // namespace engine

namespace app {

// The --dump document: the scene, every active interface element with what it shows
// (whether a player sees it; where a text's letters lie, in the font as drawn), the keyboard's and
// controller's focus, the main camera, where each mesh it draws lies on screen and, in a run,
// the run state.
void WriteDump(const std::filesystem::path& path, const engine::Scene& scene, glm::vec2 screen,
               const engine::Focus& focus, const engine::FontGlyphs& font);

}  // namespace app
