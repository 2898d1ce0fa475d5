#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Scene;
}

namespace desktop_testing {

// What the scene's buttons did.
struct Presses {
    int play = 0;
    int locked = 0;
};

// The look of the window scene, for the checks of its screenshot.
namespace look {
inline constexpr glm::vec4 kSky{0.25f, 0.5f, 0.85f, 1.0f};
inline constexpr glm::vec3 kRedCube{-1.2f, 0.0f, 0.0f};
inline constexpr glm::vec3 kGreenCube{0.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kStripedCube{1.2f, 0.0f, 0.0f};
inline constexpr glm::vec4 kPanelTint{0.2f, 0.3f, 0.6f, 1.0f};
inline constexpr glm::vec4 kButtonColour{1.0f, 0.55f, 0.1f, 1.0f};
}  // namespace look

// A small world and interface: a red, a green and a striped cube in the sun under a blue
// sky seen from behind and above; a sliced "Panel" at the top holding the two-line "Title"
// in white; "PlayButton" near the bottom with its label "PlayLabel", and "LockedButton",
// its twin that is not interactable, under it; an event system.
void BuildWindowScene(engine::Scene& scene, Presses& presses);

}  // namespace desktop_testing
