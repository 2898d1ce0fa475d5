#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/services/HeadlessDeviceServices.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/run/GyroController.h"
#include "game/run/JoystickController.h"
#include "game/run/Player.h"
#include "game/run/TouchController.h"
#include "game/state/Keys.h"
#include "game/state/Roll.h"
#include "tests/run_looks/Angles.h"
#include "tests/support/TestEngine.h"
#include "tests/ui/UiScene.h"

namespace run_looks {

// What the menu left in the store for the run, and the device it runs on.
struct Flight {
    std::optional<int> controllerMode{};  // none: the player never chose a method
    game::GameMode mode = game::GameMode::Unlimited;
    int rank = 0;
    float reactivity = 6.0f;  // steering power 9
    float speed = 50.0f;
    glm::ivec2 screen{1080, 1920};
    bool gyroscope = true;
};

constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step
constexpr float kCameraPitch = 10.0f;
constexpr int kFleet = 11;  // the hangar's size: the last aircraft, rank 10, banks fully

// A run scene in miniature: the player rig with the camera first and the aircraft carrying
// the three controllers, and a display with a boost button (an icon inside it), a plain
// speedometer image, the joystick's zone over the lower half and its hint. The joystick and
// its hint start hidden. The first frame has run when the constructor returns.
class SteeringScene {
public:
    explicit SteeringScene(const Flight& flight)
        : m_device(flight.screen, flight.gyroscope, "com.test.aerodash"),
          m_test([this](engine::Scene& s) { Build(s); },
                 engine::EngineServices{.store = &m_store, .device = &m_device}) {
        game::SetFleetSize(kFleet);  // as a run scene does from the aircraft list
        if (flight.controllerMode)
            m_store.SetInt(game::keys::ControllerMode, *flight.controllerMode);
        m_store.SetInt(game::keys::GameMode, static_cast<int>(flight.mode));
        m_store.SetInt(game::keys::PlaneNum(flight.mode), flight.rank);
        m_store.SetFloat(game::keys::ReactivityCur(flight.mode), flight.reactivity);
        game::Player::SetSpeed(flight.speed);
        game::Player::SetDead(false);
        m_ui.SetScreenSize(flight.screen.x, flight.screen.y);
        m_test.Engine().AddSystem(m_ui);
        Tick();
    }

    engine::Store& Store() { return m_store; }
    engine::Scene& Scene() { return m_test.Scene(); }
    engine::Input& Input() { return m_test.Engine().GetInput(); }
    engine::Object& Player() { return *Find("Player"); }
    engine::Object& Rig() { return *Find("Rig"); }
    engine::Object& Camera() { return *Find("Camera"); }
    // Null once removed.
    engine::Object* Find(std::string_view name) {
        for (engine::Object* root : Scene().Roots()) {
            if (root->Name() == name) return root;
            if (engine::Object* found = root->FindChild(name)) return found;
        }
        return nullptr;
    }

    float Roll() { return Signed(Player().GetTransform().EulerAngles().z); }
    float RigX() { return Rig().GetTransform().Position().x; }

    void Tick(int steps = 1) { m_test.Frames(steps, kStep); }
    // A finger on the screen from the next tick on, until Lift.
    void Hold(glm::vec2 point, engine::TouchPhase phase = engine::TouchPhase::Began) {
        Input().touchCount = 1;
        Input().touches[0] = {.id = 1, .position = point, .phase = phase};
    }
    void Lift() { Input().touchCount = 0; }

    // Points well inside the two halves of the screen, on nothing of the display.
    glm::vec2 Left() const { return {100.0f, 1000.0f}; }
    glm::vec2 Right() const { return {980.0f, 1000.0f}; }
    glm::vec2 OnBoost() const { return {150.0f, 150.0f}; }
    glm::vec2 OnBoostIcon() const { return {160.0f, 160.0f}; }
    glm::vec2 OnSpeedometer() const { return {150.0f, 1770.0f}; }

private:
    void Build(engine::Scene& s) {
        engine::Object& rig = s.CreateObject("Rig");
        rig.GetTransform().SetLocalPosition({0.0f, 1.5f, 6.0f});
        engine::Object& camera = s.CreateObject("Camera", &rig);
        camera.AddComponent<engine::Camera>().main = true;
        camera.GetTransform().SetLocalEulerAngles({kCameraPitch, 0.0f, 0.0f});
        engine::Object& player = s.CreateObject("Player", &rig);
        player.SetTag("Player");
        player.AddComponent<game::TouchController>();
        auto& joystickController = player.AddComponent<game::JoystickController>();
        player.AddComponent<game::GyroController>();

        engine::Object& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        using ui_test::AddRect;
        engine::Object& zone =
            AddRect(s, canvas, "Joystick", {.anchorMin = {0, 0}, .anchorMax = {1, 0.5f}})
                .GetObject();
        joystickController.m_joy = &zone.AddComponent<engine::Joystick>();
        zone.SetActive(false);
        engine::Object& hint =
            AddRect(s, canvas, "JoystickHint", {.size = {400, 100}, .position = {0, -100}})
                .GetObject();
        joystickController.m_joyIllu = &hint.AddComponent<engine::Image>();
        hint.SetActive(false);

        engine::Button& boost =
            ui_test::AddButton(s, canvas, "Boost", {150, 150}, {200, 200}, m_pressed);
        AddRect(s, boost.GetObject(), "BoostIcon", {.size = {100, 100}})
            .GetObject()
            .AddComponent<engine::Image>();
        AddRect(
            s, canvas, "Speedometer",
            {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .size = {200, 200}, .position = {150, -150}})
            .GetObject()
            .AddComponent<engine::Image>();
    }

    engine::MemoryStore m_store;
    engine::HeadlessDeviceServices m_device;
    engine::UiSystem m_ui;  // before the engine, which keeps a pointer to it
    testing_support::TestEngine m_test;
    std::vector<std::string> m_pressed;
};

}  // namespace run_looks
