#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The debug log of the game: every line goes to the listener (the event record of a
// headless run) and, when echoing, to standard error.
class Log {
public:
    void Print(std::string_view line);
    void SetListener(std::function<void(std::string_view)> listener) {
        m_listener = std::move(listener);
    }
    void SetEcho(bool echo) { m_echo = echo; }
    const std::string& Last() const { return m_last; }

private:
    std::function<void(std::string_view)> m_listener;
    std::string m_last;
    bool m_echo = false;
};

}  // namespace engine
