#pragma once

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace ui_test {

// Where a test rect goes in its parent; anchored at the parent's centre unless told.
struct RectSpec {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{0.0f};
    glm::vec2 position{0.0f};
};

// Two rects the layout tests share: a badge in the top-right corner, and a strip stretched
// along the bottom edge.
inline const RectSpec kTopRightBadge{.anchorMin = {1, 1},
                                     .anchorMax = {1, 1},
                                     .pivot = {1, 1},
                                     .size = {200, 100},
                                     .position = {-48, -48}};
inline const RectSpec kBottomStrip{.anchorMin = {0, 0},
                                   .anchorMax = {1, 0},
                                   .pivot = {0.5f, 0},
                                   .size = {-96, 200},
                                   .position = {0, 48}};

inline engine::UiRect& AddRect(engine::Scene& scene, engine::Object& parent, std::string name,
                               const RectSpec& layout) {
    engine::Object& object = scene.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<engine::UiRect>();
    rect.SetAnchors(layout.anchorMin, layout.anchorMax);
    rect.SetPivot(layout.pivot);
    rect.SetSizeDelta(layout.size);
    object.GetTransform().SetLocalPosition({layout.position, 0.0f});
    return rect;
}

// A button with an image, centred on a point of its parent (measured from the parent's
// bottom-left corner), that records its name in `pressed` when its action runs.
inline engine::Button& AddButton(engine::Scene& scene, engine::Object& parent, std::string name,
                                 glm::vec2 centre, glm::vec2 size,
                                 std::vector<std::string>& pressed) {
    RectSpec layout{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .size = size, .position = centre};
    engine::Object& object = AddRect(scene, parent, name, layout).GetObject();
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    button.SetAction("Test.Press(" + name + ")", [&pressed, name] { pressed.push_back(name); });
    return button;
}

// An engine whose "Test" scene holds a canvas object named "Canvas", with what the test
// builds under it, and the interface system at a given screen size. The first frame has
// built the scene; tests then set the input and run further frames.
class UiScene {
public:
    using Build = std::function<void(engine::Scene&, engine::Object& canvas)>;

    explicit UiScene(Build build, glm::ivec2 screen = {1080, 1920},
                     engine::EngineServices services = {})
        : m_test(
              [build = std::move(build)](engine::Scene& scene) {
                  engine::Object& canvas = scene.CreateObject("Canvas");
                  canvas.AddComponent<engine::Canvas>();
                  build(scene, canvas);
              },
              services) {
        m_ui.SetScreenSize(screen.x, screen.y);
        m_test.Engine().AddSystem(m_ui);
        m_test.Frame();
    }

    engine::Scene& Scene() { return m_test.Scene(); }
    engine::Input& Input() { return m_test.Engine().GetInput(); }
    glm::vec2 Screen() const { return m_ui.ScreenSize(); }
    void SetScreen(glm::ivec2 screen) { m_ui.SetScreenSize(screen.x, screen.y); }
    const engine::Focus& Focus() const { return m_ui.GetFocus(); }
    engine::Object& Get(std::string_view name) {
        for (engine::Object* root : Scene().Roots()) {
            if (root->Name() == name) return *root;
            if (engine::Object* found = root->FindChild(name)) return *found;
        }
        throw std::invalid_argument("the test scene has no object \"" + std::string(name) + "\"");
    }
    template <class T>
    T& Get(std::string_view name) {
        return *Get(name).GetComponent<T>();
    }
    void Frame() { m_test.Frame(); }
    // The scene built anew in place of this one, and its first frame.
    void Reload() {
        m_test.Engine().LoadScene("Test");
        m_test.Frame();
    }
    // One frame in which these keys are pressed.
    void FrameWithKeys(std::initializer_list<std::string_view> keys) {
        for (std::string_view key : keys)
            Input().PressKey(key);
        Frame();
    }

    // One frame in which these fingers are on the screen.
    void FrameWithTouches(std::vector<engine::Touch> touches) {
        engine::Input& input = Input();
        input.touchCount = touches.size();
        for (size_t i = 0; i < touches.size(); ++i)
            input.touches[i] = touches[i];
        Frame();
    }
    // One frame in which the primary pointer goes down at a point and stays down.
    void FrameWithPointerDown(glm::vec2 point) {
        Input().pointer = point;
        Input().primaryPressedThisFrame = true;
        Input().primaryHeld = true;
        Frame();
    }

private:
    engine::UiSystem m_ui;  // before the engine, which keeps a pointer to it
    testing_support::TestEngine m_test;
};

}  // namespace ui_test
