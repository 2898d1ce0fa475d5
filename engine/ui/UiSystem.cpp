#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Presses.h"
#include "engine/ui/UiTree.h"

namespace engine {

void UiSystem::SetScreenSize(int width, int height) {
    glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
    CheckScreenSize(screen);
    m_screen = screen;
}

void UiSystem::BeforePhysics(Scene& scene) {
    const Input& input = scene.GetEngine().GetInput();
    m_joysticks.clear();
    ForEachInterfaceObject(scene, m_screen, [&](Object& object, const RectFrame& frame) {
        auto* joystick = object.GetComponent<Joystick>();
        if (joystick && joystick->Enabled()) m_joysticks.emplace_back(joystick, frame);
    });
    // Showing a joystick's base may run hooks; each joystick is checked again before its turn.
    for (auto& [joystick, frame] : m_joysticks) {
        if (joystick->IsActiveAndEnabled()) joystick->Update(input, frame, m_screen);
    }
}

void UiSystem::BeforeFrameTicks(Scene& scene) {
    const Input& input = scene.GetEngine().GetInput();
    EventSystem* events = EventSystem::Current(scene);
    if (!events) return;
    // An action may switch the event system off; it then refuses the presses still to come.
    ForEachPressBegan(
        input, [&](glm::vec2 position, const Touch*) { events->DeliverPress(position, m_screen); });
}

}  // namespace engine
