#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Presses.h"

namespace engine {

void UiSystem::SetScreenSize(int width, int height) {
    glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
    CheckScreenSize(screen);
    m_screen = screen;
}

void UiSystem::SceneStarted(Scene&) {
    m_sceneUnseen = true;
    m_focus.SceneStarted();
}

void UiSystem::BeforePhysics(Scene& scene) {
    const Input& input = scene.GetEngine().GetInput();
    const EventSystem* events = m_sceneUnseen ? nullptr : EventSystem::Current(scene);
    m_sceneUnseen = false;
    m_presses = 0;
    ForEachPressBegan(input, [&](glm::vec2 position, const Touch*) {
        if (m_presses < m_seenAtPress.size())
            m_seenAtPress[m_presses++] = events ? events->ButtonUnder(position, m_screen) : nullptr;
    });

    m_joysticks.clear();
    for (Component* component : scene.ActiveComponents<Joystick>()) {
        auto* joystick = static_cast<Joystick*>(component);
        // The first joystick of an object is the one the interface walk finds.
        if (joystick->GetObject().GetComponent<Joystick>() != joystick) continue;
        if (!joystick->Enabled()) continue;
        if (auto frame = ShownFrameOf(joystick->GetObject(), m_screen)) {
            m_joysticks.emplace_back(joystick, *frame);
        }
    }
    // Showing a joystick's base may run hooks; each joystick is checked again before its turn.
    for (auto& [joystick, frame] : m_joysticks) {
        if (joystick->IsActiveAndEnabled()) joystick->Update(input, frame, m_screen);
    }
}

void UiSystem::BeforeFrameTicks(Scene& scene) {
    Input& input = scene.GetEngine().GetInput();
    EventSystem* events = EventSystem::Current(scene);
    if (!events) {
        m_focus.Clear();
        return;
    }
    // An action may switch the event system off; it then refuses the presses still to come.
    size_t press = 0;
    ForEachPressBegan(input, [&](glm::vec2 position, const Touch*) {
        Button* seen = press < m_presses ? m_seenAtPress[press].Get() : nullptr;
        ++press;
        Button* now = events->ButtonUnder(position, m_screen);
        if (now && now == seen) now->Press();
    });
    if (events->IsActiveAndEnabled()) {
        m_focus.Update(scene, input, *events, m_screen);
    } else {
        m_focus.Clear();
    }
}

}  // namespace engine
