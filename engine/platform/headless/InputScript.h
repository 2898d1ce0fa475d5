#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// One timed line of an input script: `TIME ACTION ARGS`, positions in screen pixels from
// the bottom-left corner.
struct ScriptAction {
    enum class Kind {
        Down,
        Move,
        Up,
        Tap,
        TapUi,
        Key,
        KeyDown,  // a key held from here, as a keyboard's: Left and Right hold a steering touch
        KeyUp,    // and let go
        Button,   // a game controller's button, by SDL's name ("a", "b", "start", "dpup")
        Stick,    // a push of the controller's left stick past half way: "up", "down"...
        Joystick,
        JoystickRelease,
        Gravity,
        FocusLost,    // the app goes to the background (window hidden, page or app left)
        FocusGained,  // and comes back
    };
    double time = 0.0;
    Kind kind = Kind::Down;
    glm::vec3 values{0.0f};  // x y for pointer actions, dx for the joystick, x y z gravity
    std::string name;        // tap-ui element, key name, button name, stick direction
    int line = 0;
};

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a whole script; blank lines and lines starting with # are skipped. Throws
// InputScriptError naming the file, the line number and what is wrong.
std::vector<ScriptAction> ParseInputScript(const std::string& text, const std::string& origin);
std::vector<ScriptAction> LoadInputScript(const std::filesystem::path& path);

}  // namespace engine
