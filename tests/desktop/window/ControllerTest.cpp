// A game controller in the real window: SDL's virtual joystick, a controller to SDL's
// mappings, moves the focus with its d-pad and stick and presses with A, and the window
// draws the highlight round the focused control.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <SDL.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "tests/desktop/support/Picture.h"
#include "tests/desktop/support/WindowGame.h"
#include "tests/desktop/support/WindowScene.h"

namespace {

namespace fs = std::filesystem;
using desktop_testing::Picture;
using desktop_testing::Presses;

// The gold of the focus highlight.
constexpr glm::vec3 kHighlight{1.0f, 0.82f, 0.15f};

// A virtual controller attached while it lives; buttons and axes as SDL numbers them.
class VirtualController {
public:
    VirtualController() {
        // SDL drops controller events while its window lacks the keyboard focus, and Xvfb has
        // no window manager to give it: a busy server may not have focused it yet.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Aerodash test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0)
            throw std::runtime_error(std::string("no virtual joystick: ") + SDL_GetError());
        m_joystick = SDL_JoystickOpen(index);
        if (!m_joystick) throw std::runtime_error(std::string("cannot open it: ") + SDL_GetError());
        m_index = index;
    }
    ~VirtualController() {
        SDL_JoystickClose(m_joystick);
        SDL_JoystickDetachVirtual(m_index);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(m_joystick, axis, value);
    }

private:
    SDL_Joystick* m_joystick = nullptr;
    int m_index = -1;
};

class ControllerTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove(m_shot); }

    // Both buttons of the window scene can be pressed here.
    void Build() {
        game.Run({.frames = 2});
        game.Scene().Find("LockedButton")->GetComponent<engine::Button>()->SetInteractable(true);
        game.Run({.frames = 3});
    }
    // Holds a button until `seen` holds (SDL reports a virtual button on its next joystick
    // update, which a loaded machine may leave a few frames later), then lets it go.
    void Tap(VirtualController& pad, SDL_GameControllerButton button,
             const std::function<bool()>& seen) {
        pad.Button(button, true);
        for (int frame = 0; frame < 60 && !seen(); ++frame)
            game.Run({.frames = 1});
        pad.Button(button, false);
        game.Run({.frames = 3});
    }
    std::string Focused() {
        const engine::Button* b = game.Ui().GetFocus().Focused();
        return b ? b->GetObject().Name() : "(none)";
    }
    engine::Bounds BoundsOf(const char* name) {
        return game.Scene().Find(name)->GetComponent<engine::UiRect>()->ScreenBounds(
            game.Ui().ScreenSize());
    }
    // Highlight-coloured pixels in a band just outside a control's rect.
    int HighlightAround(const Picture& picture, const char* name) {
        engine::Bounds b = BoundsOf(name);
        const glm::ivec2 min(b.min), max(b.max);
        return picture.CountNear({min.x, max.y}, {max.x, max.y + 12}, kHighlight, 0.08f) +
               picture.CountNear({min.x, min.y - 12}, {max.x, min.y}, kHighlight, 0.08f);
    }

    Presses presses;
    desktop_testing::WindowGame game{[this](engine::Scene& s) { BuildWindowScene(s, presses); }};
    fs::path m_shot = fs::temp_directory_path() /
                      ("aerodash-controller-" + std::to_string(SDL_GetTicks()) + ".png");
};

TEST_F(ControllerTest, DPadAndStickMoveTheHighlightAndAPressesTheFocusedControl) {
    VirtualController pad;
    Build();
    EXPECT_EQ(Focused(), "PlayButton") << "the top control first";

    Tap(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, [&] { return Focused() == "LockedButton"; });
    EXPECT_EQ(Focused(), "LockedButton");
    game.Run({.frames = 3, .screenshot = m_shot, .screenshotAt = 0.0});
    Picture picture = Picture::Load(m_shot);
    EXPECT_GT(HighlightAround(picture, "LockedButton"), 200) << "a gold frame round it";
    EXPECT_EQ(HighlightAround(picture, "PlayButton"), 0);

    // The stick pushed up and let go moves it back, once.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32000);
    for (int frame = 0; frame < 60 && Focused() != "PlayButton"; ++frame)
        game.Run({.frames = 1});
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    game.Run({.frames = 3});
    EXPECT_EQ(Focused(), "PlayButton");

    Tap(pad, SDL_CONTROLLER_BUTTON_A, [&] { return presses.play > 0; });
    EXPECT_EQ(presses.play, 1);
    EXPECT_EQ(presses.locked, 0);
}

TEST_F(ControllerTest, AMouseClickHidesTheHighlightUntilTheControllerIsUsedAgain) {
    VirtualController pad;
    Build();
    SDL_Event click{};
    click.button = {SDL_MOUSEBUTTONDOWN,
                    SDL_GetTicks(),
                    SDL_GetWindowID(game.Window().Handle()),
                    0,
                    SDL_BUTTON_LEFT,
                    SDL_PRESSED,
                    1,
                    0,
                    2,
                    2};
    SDL_PushEvent(&click);
    click.button.type = SDL_MOUSEBUTTONUP;
    click.button.state = SDL_RELEASED;
    SDL_PushEvent(&click);
    game.Run({.frames = 3});
    EXPECT_FALSE(game.Ui().GetFocus().Shown());
    game.Run({.frames = 2, .screenshot = m_shot, .screenshotAt = 0.0});
    EXPECT_EQ(HighlightAround(Picture::Load(m_shot), "PlayButton"), 0);

    Tap(pad, SDL_CONTROLLER_BUTTON_A, [&] { return game.Ui().GetFocus().Shown(); });
    EXPECT_TRUE(game.Ui().GetFocus().Shown());
    EXPECT_EQ(presses.play, 0) << "the first press only shows where the focus is";
}

}  // namespace
