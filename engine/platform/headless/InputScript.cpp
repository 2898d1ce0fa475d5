/*
 * Turns the text of an input script into a list of timed actions, refusing the whole script at the
 * first bad line. Each line is trimmed, split into words and matched against a grammar table,
 * which decides whether a name or a fixed count of numbers must follow. Names and ranges are
 * checked here so that the player can apply the actions without checking them again; only whether
 * a tap-ui element exists has to wait until playback.
 */
#include "engine/platform/headless/InputScript.h"

#include "engine/core/FloatText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

#include "engine/core/Input.h"

namespace engine {

namespace {

using Kind = ScriptAction::Kind;

struct Grammar {
    std::string_view word;
    Kind kind;
    int numbers;     // how many numeric arguments follow
    bool takesName;  // one word argument (the rest of the line for tap-ui)
};

// Rows are searched by word, so their order is free. A new action needs a row here, the array size
// raised, and a case in InputScriptPlayer::Apply.
constexpr std::array<Grammar, 15> kGrammar{{
    {"down", Kind::Down, 2, false},
    {"move", Kind::Move, 2, false},
    {"up", Kind::Up, 0, false},
    {"tap", Kind::Tap, 2, false},
    {"tap-ui", Kind::TapUi, 0, true},
    {"key", Kind::Key, 0, true},
    {"key-down", Kind::KeyDown, 0, true},
    {"key-up", Kind::KeyUp, 0, true},
    {"button", Kind::Button, 0, true},
    {"stick", Kind::Stick, 0, true},
    {"joystick", Kind::Joystick, 1, false},
    {"joystick-release", Kind::JoystickRelease, 0, false},
    {"gravity", Kind::Gravity, 3, false},
    {"focus-lost", Kind::FocusLost, 0, false},
    {"focus-gained", Kind::FocusGained, 0, false},
}};

constexpr std::array<std::string_view, 9> kKeys{"Escape", "Left",   "Right", "Up", "Down",
                                                "F11",    "Return", "Space", "P"};
constexpr std::array<std::string_view, 4> kStickDirections{"up", "down", "left", "right"};

// The whole word has to be used up, so "1.5s" is refused, and so are infinities and NaN. Later
// range checks rely on that, because a NaN would pass a "greater than" test.
bool ParseNumber(std::string_view word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = ParseFloat(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The returned views point into the caller's line and are valid only as long as its text is.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        // The cast matters for bytes above 127, such as UTF-8 in an element name: isspace is
        // undefined for negative values.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<ScriptAction> ParseInputScript(const std::string& text, const std::string& origin) {
    std::vector<ScriptAction> actions;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    double previousTime = 0.0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so that messages give the line
        // number an editor shows.
        ++lineNumber;
        // Trimming also drops the carriage return that getline leaves at the end of a line from a
        // CRLF file.
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        // This always throws, so the code after each check can rely on the check having passed.
        auto fail = [&](const std::string& what) {
            throw InputScriptError(origin + ":" + std::to_string(lineNumber) + ": " + what +
                                   " in \"" + std::string(line) + "\"");
        };
        // The trimmed line is not empty, so there is at least one word and words[0] exists.
        std::vector<std::string_view> words = Words(line);
        ScriptAction action;
        action.line = lineNumber;
        if (!ParseNumber(words[0], action.time) || action.time < 0.0) {
            fail("the time must be a number of seconds, 0 or more");
        }
        // Equal times are allowed and keep their order in the file. The player only walks forward
        // through the list, so an earlier time after a later one would be applied late.
        if (action.time < previousTime) fail("the time goes backwards");
        previousTime = action.time;
        if (words.size() < 2) fail("an action must follow the time");
        auto grammar = std::find_if(kGrammar.begin(), kGrammar.end(),
                                    [&](const Grammar& g) { return g.word == words[1]; });
        if (grammar == kGrammar.end()) fail("unknown action \"" + std::string(words[1]) + "\"");
        action.kind = grammar->kind;

        if (grammar->takesName) {
            // An element name may hold spaces ("InterfaceMainMenu.NextMenu(Play Game)").
            size_t at = line.find(words[1]) + words[1].size();
            // Every named action takes the rest of the line, not just one word. "2 key Up now"
            // therefore gives the name "Up now", which the key check below refuses.
            action.name = std::string(Trim(line.substr(at)));
            if (action.name.empty()) fail(std::string(words[1]) + " needs a name");
            const bool key = action.kind == Kind::Key || action.kind == Kind::KeyDown ||
                             action.kind == Kind::KeyUp;
            // The comparison is exact and case-sensitive: "Left" is a key, while "left" is only a
            // stick direction.
            if (key && std::find(kKeys.begin(), kKeys.end(), action.name) == kKeys.end()) {
                fail("unknown key \"" + action.name + "\"");
            }
            // The player looks the button up again without testing the result, so an unknown name
            // has to be stopped here.
            if (action.kind == Kind::Button && !KeyOfControllerButton(action.name)) {
                fail("unknown controller button \"" + action.name +
                     "\" (a, b, back, start, dpup, dpdown, dpleft, dpright)");
            }
            // StickKey in the player treats whatever is not up, down or left as right, so a
            // misspelt direction would otherwise push the stick right.
            if (action.kind == Kind::Stick &&
                std::find(kStickDirections.begin(), kStickDirections.end(), action.name) ==
                    kStickDirections.end()) {
                fail("the stick goes up, down, left or right, not \"" + action.name + "\"");
            }
        } else {
            // This cannot wrap below zero, because fewer than two words were refused above.
            size_t given = words.size() - 2;
            // The exact match is what makes the index words[2 + i] below valid. "1.0 down 100"
            // gives one number where two are needed and fails.
            if (given != static_cast<size_t>(grammar->numbers)) {
                fail(std::string(words[1]) + " takes " + std::to_string(grammar->numbers) +
                     " number(s), not " + std::to_string(given));
            }
            for (int i = 0; i < grammar->numbers; ++i) {
                double value = 0.0;
                if (!ParseNumber(words[2 + i], value)) {
                    fail("\"" + std::string(words[2 + i]) + "\" is not a number");
                }
                // Positions and tilts are floats: a larger number would not survive.
                if (std::fabs(value) > std::numeric_limits<float>::max()) {
                    fail("\"" + std::string(words[2 + i]) + "\" is out of range");
                }
                // Numbers fill x, y and z in order and the rest stay 0: "move 100 200" becomes
                // (100, 200, 0). The vector has three places, so no grammar row may ask for more.
                action.values[i] = static_cast<float>(value);
            }
            if (action.kind == Kind::Joystick && std::fabs(action.values.x) > 1.0f) {
                fail("the joystick deflection must lie in -1..1");
            }
        }
        actions.push_back(std::move(action));
    }
    return actions;
}

std::vector<ScriptAction> LoadInputScript(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw InputScriptError("cannot read the input script " + path.string());
    std::ostringstream text;
    // An empty file adds nothing to the text and yields an empty list of actions, not an error.
    text << file.rdbuf();
    return ParseInputScript(text.str(), path.string());
}

}  // namespace engine
