/*
 * Translates SDL events into the engine's Input. A frame runs BeginFrame, then Handle for each
 * event, then EndFrame. Handle sends mouse and finger events to the shared PointerInput, while
 * keyboard keys and controller buttons meet in Change, which records them by their place in kKeys.
 * EndFrame rebuilds the held keys from that record. Quit and fullscreen wishes are returned to the
 * caller as a Request, not acted on here.
 */
#include "engine/platform/desktop/DesktopInput.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/platform/KeyTouches.h"

namespace engine {

namespace {

// Several codes may share a name, yet each row has its own held state: letting go of the keypad's
// Enter does not clear a held Return.
struct KeyName {
    SDL_Keycode code;
    std::string_view name;
};
// The engine's key names are SDL's; Android's back key is the game's Escape.
constexpr std::array<KeyName, 12> kKeys{{
    {SDLK_ESCAPE, "Escape"},
    {SDLK_AC_BACK, "Escape"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_F11, "F11"},
    {SDLK_RETURN, "Return"},
    {SDLK_SPACE, "Space"},
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_p, "P"},
    {SDLK_KP_ENTER, "Return"},
    {SDLK_PAUSE, "P"},
}};
// A row's index is also its slot in m_held, so kKeyCount has to change along with the table.
static_assert(kKeys.size() == DesktopInput::kKeyCount);

}  // namespace

// Aims at the middle of the window point, flips y to count from the bottom, and scales to pixels.
// In a 540 by 960 window with a 1080 by 1920 drawable, (0, 0) becomes (0.5, 959.5) and then (1,
// 1919). The window's size must not be zero.
glm::vec2 PointerSpace::FromWindow(int x, int y) const {
    glm::vec2 perPoint = glm::vec2(drawable) / glm::vec2(window);
    return glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(window.y - y) - 0.5f) *
           perPoint;
}

// SDL gives fingers as fractions from the top-left corner: (0.25, 0.25) on a 1080 by 1920 drawable
// becomes (270, 1440).
glm::vec2 PointerSpace::FromNormalised(float x, float y) const {
    return glm::vec2(x, 1.0f - y) * glm::vec2(drawable);
}

DesktopInput::~DesktopInput() {
    // The controllers opened in Controllers are owned here, so this must run before SDL shuts
    // down.
    for (SDL_GameController* controller : m_controllers)
        SDL_GameControllerClose(controller);
}

void DesktopInput::BeginFrame(Input& input) {
    m_pointers.BeginFrame(input);
}

DesktopInput::Request DesktopInput::Key(Input& input, const SDL_KeyboardEvent& event,
                                        const PointerSpace& space) {
    const bool down = event.type == SDL_KEYDOWN;
    // SDL repeats the down event while a key is held. Letting repeats through would press the key
    // again and set its touch back to Began.
    if (down && event.repeat) return Request::None;
    for (size_t k = 0; k < kKeys.size(); ++k) {
        if (kKeys[k].code != event.keysym.sym) continue;
        Change(input, k, down, space);
        return down && event.keysym.sym == SDLK_F11 ? Request::ToggleFullscreen : Request::None;
    }
    return Request::None;
}

// The one path for a key going up or down, whatever device it came from. Names other than Left and
// Right pass through ChangeKeyTouch without effect.
void DesktopInput::Change(Input& input, size_t k, bool down, const PointerSpace& space) {
    m_held[k] = down;
    ChangeKeyTouch(m_pointers, input, kKeys[k].name, down, glm::vec2(space.drawable));
    if (down) input.PressKey(kKeys[k].name);
}

void DesktopInput::Fingers(Input& input, const SDL_Event& event, const PointerSpace& space) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    const glm::vec2 at = space.FromNormalised(f.x, f.y);
    if (event.type == SDL_FINGERDOWN) {
        m_pointers.FingerDown(input, f.fingerId, at);
    } else if (event.type == SDL_FINGERMOTION) {
        m_pointers.FingerMove(input, f.fingerId, at);
    } else {
        m_pointers.FingerUp(input, f.fingerId);
    }
}

// `pushed` remembers the side already reported: 1, -1, or 0 when ready for a new push. The gap
// between the two thresholds keeps a stick trembling near the upper one from pressing repeatedly.
// A jump straight to the other side presses nothing until a reading falls inside the dead zone.
void DesktopInput::StickPush(Input& input, int& pushed, float value, std::string_view positive,
                             std::string_view negative) {
    // Past half way presses once; the stick must come back near the middle to press again.
    if (pushed == 0 && std::fabs(value) > kStickPush) {
        pushed = value > 0.0f ? 1 : -1;
        input.PressKey(pushed > 0 ? positive : negative);
    } else if (pushed != 0 && std::fabs(value) < kStickDeadZone) {
        pushed = 0;
    }
}

void DesktopInput::Controllers(Input& input, const SDL_Event& event, const PointerSpace& space) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, whereas in the removal event it is an instance id;
            // hence the search by instance id below. A controller that fails to open is not
            // stored.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                m_controllers.push_back(controller);
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto gone = std::find_if(m_controllers.begin(), m_controllers.end(), [&](auto* c) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) ==
                       event.cdevice.which;
            });
            if (gone == m_controllers.end()) return;
            SDL_GameControllerClose(*gone);
            m_controllers.erase(gone);
            // Clears the steering so that the last deflection does not outlive the controller.
            input.stickActive = false;
            input.stickX = 0.0f;
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // The button is matched by key name, not key code, and the first row with that name
            // wins: a button standing for Return shares the slot of the main Return key, not the
            // keypad's.
            const char* key = KeyOfControllerButton(SDL_GameControllerGetStringForButton(
                static_cast<SDL_GameControllerButton>(event.cbutton.button)));
            if (!key) return;
            for (size_t k = 0; k < kKeys.size(); ++k) {
                if (kKeys[k].name != key) continue;
                Change(input, k, event.type == SDL_CONTROLLERBUTTONDOWN, space);
                return;
            }
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // Down is positive on a stick; a push past half way is one move of the focus.
                StickPush(input, m_stickPushY, -static_cast<float>(event.caxis.value) / 32767.0f,
                          "Up", "Down");
                return;
            }
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return;
            // The raw range is lopsided: -32768 / 32767 falls just below -1, so it is clamped.
            float x = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            StickPush(input, m_stickPushX, x, "Right", "Left");
            // Negative inside the dead zone, which leaves the stick inactive. Full deflection
            // still gives 1, and a stick midway between the dead zone's edge and full gives 0.5.
            float beyond = std::fabs(x) - kStickDeadZone;
            input.stickActive = beyond > 0.0f;
            // Rescaled past the dead zone, so the deflection grows from 0 without a jump.
            input.stickX =
                input.stickActive ? std::copysign(beyond / (1.0f - kStickDeadZone), x) : 0.0f;
            return;
        }
        default:
            return;
    }
}

// The three states are kept apart because they overlap: a minimised window can also be unfocused,
// and regaining one state must not clear another.
void DesktopInput::Window(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_unfocused = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_unfocused = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            m_minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            m_minimised = false;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            m_hidden = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            m_hidden = false;
            break;
        default:
            break;
    }
}

DesktopInput::Request DesktopInput::Handle(const SDL_Event& event, const PointerSpace& space,
                                           Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            return Request::Quit;
        case SDL_WINDOWEVENT:
            Window(event.window);
            return event.window.event == SDL_WINDOWEVENT_CLOSE ? Request::Quit : Request::None;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return Key(input, event.key, space);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch screen's fingers come as finger events; SDL's mouse copies of them
            // would count each press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return Request::None;
            }
            glm::vec2 at = space.FromWindow(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                m_pointers.MouseDown(input, at);
            } else {
                m_pointers.MouseUp(input, at);
            }
            return Request::None;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return Request::None;
            m_pointers.MouseMove(input, space.FromWindow(event.motion.x, event.motion.y));
            return Request::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Fingers(input, event, space);
            return Request::None;
        default:
            // Controller events share the default branch; Controllers ignores the types it does
            // not know.
            Controllers(input, event, space);
            return Request::None;
    }
}

void DesktopInput::EndFrame(const PointerSpace& space, Input& input) {
    // The list starts empty each frame, so a key released since the last one drops out.
    input.keysHeldCount = 0;
    for (size_t k = 0; k < kKeys.size(); ++k) {
        if (m_held[k]) input.HoldKey(kKeys[k].name);
    }
    // Comes after the events, so touches held by keys follow a drawable that changed size during
    // the frame.
    FollowKeyTouches(input, glm::vec2(space.drawable));
}

}  // namespace engine
