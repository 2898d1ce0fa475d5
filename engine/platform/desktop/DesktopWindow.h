#pragma once

#include <optional>
#include <string>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "engine/assets/ImageDecode.h"

namespace engine {

struct WindowSettings {
    glm::ivec2 size{540, 960};  // in the desktop's points, portrait like a phone
    bool vsync = true;
    const Pixels* icon = nullptr;  // what the desktop shows for the window, if anything
};

// The game's SDL2 window, titled "Aerodash", resizable and high-DPI aware, with an
// OpenGL ES 3.0 context made current. SDL runs (video, game controllers, sensors) while it
// exists; one at a time.
class DesktopWindow {
public:
    // Throws std::runtime_error with SDL's reason when the window or context cannot open.
    explicit DesktopWindow(const WindowSettings& settings);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    glm::ivec2 Size() const;          // points, as SDL's mouse events count
    glm::ivec2 DrawableSize() const;  // pixels, as GL draws
    // Full screen is a borderless window over the whole display, not SDL's full-screen mode:
    // without a window manager (a bare X server, a kiosk) that mode is a request nobody
    // grants, and SDL then reports the display's size while the window keeps its own.
    bool Fullscreen() const { return m_windowed.has_value(); }
    // Back to the window's place and size from before; nothing when the display's size is
    // unknown.
    void ToggleFullscreen();
    // Shows the frame just drawn.
    void Present();

    SDL_Window* Handle() const { return m_window; }

private:
    // The player's own controller mappings; a file that cannot be read is logged and the
    // built-in mappings stay.
    void LoadPlayersMappings();

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    std::optional<SDL_Rect> m_windowed;  // where the window was before full screen
};

}  // namespace engine
