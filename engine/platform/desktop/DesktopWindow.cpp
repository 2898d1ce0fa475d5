/*
 * Starts SDL, opens a window with an OpenGL ES context, and takes them down again in reverse
 * order. The constructor's steps build on each other: the hint precedes SDL's video, the GL
 * attributes precede the window, and the context needs the window. A failure on the way has to
 * clean up before it throws, since no destructor runs for an object whose constructor threw. Full
 * screen is a matter of remembered geometry: m_windowed holds the old rectangle while the window
 * covers the display and is empty otherwise.
 */
#include "engine/platform/desktop/DesktopWindow.h"

#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {

// SDL_GetError points into SDL's own buffer, so the text is copied before SDL_Quit can change it.
[[noreturn]] void Fail(const std::string& what) {
    std::string reason = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error(what + ": " + reason);
}

// The desktop's picture of the window.
void SetIcon(SDL_Window* window, const Pixels& icon) {
    // SDL only reads the pixels, though its signature asks for them writable.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(icon.rgba.data()), icon.size.x, icon.size.y, 32, icon.size.x * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;  // a window without its icon still plays
    SDL_SetWindowIcon(window, surface);
    // The surface only borrows icon.rgba, so freeing it leaves the caller's pixels alone; the
    // window keeps its own copy of the icon.
    SDL_FreeSurface(surface);
}

}  // namespace

void DesktopWindow::LoadPlayersMappings() {
    // SDL reads mappings written in SDL_GAMECONTROLLERCONFIG itself; a player may also name
    // a file of them there.
    const char* named = SDL_getenv("SDL_GAMECONTROLLERCONFIG");
    std::error_code error;
    // The variable may hold mapping text instead of a path. With the error_code overload such text
    // is simply not a file, where the other overload could throw, for instance on a name that is
    // too long.
    if (!named || !*named || !std::filesystem::is_regular_file(named, error)) return;
    const int added = SDL_GameControllerAddMappingsFromFile(named);
    if (added < 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_INPUT,
                    "the controller mappings in %s (SDL_GAMECONTROLLERCONFIG) cannot be read: %s",
                    named, SDL_GetError());
    }
}

DesktopWindow::DesktopWindow(const WindowSettings& settings) {
    // Mesa under Xvfb offers OpenGL ES only through EGL.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("SDL cannot start its video");
    // Controllers and motion sensors are extras: a machine without them still plays.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    LoadPlayersMappings();
    SDL_InitSubSystem(SDL_INIT_SENSOR);

    // SDL reads these attributes when it creates the window and the context, so setting them later
    // would change nothing. The colour and depth sizes are minimums.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    m_window = SDL_CreateWindow(
        "Aerodash", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.x,
        settings.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        Fail("the window (" + std::to_string(settings.size.x) + "x" +
             std::to_string(settings.size.y) + ") cannot open");
    }
    if (settings.icon) SetIcon(m_window, *settings.icon);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        SDL_DestroyWindow(m_window);
        Fail("the window has no OpenGL ES 3.0 context");
    }
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
}

DesktopWindow::~DesktopWindow() {
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_Quit();
}

glm::ivec2 DesktopWindow::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(m_window, &size.x, &size.y);
    return size;
}

glm::ivec2 DesktopWindow::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(m_window, &size.x, &size.y);
    return size;
}

void DesktopWindow::ToggleFullscreen() {
    if (m_windowed) {
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowSize(m_window, m_windowed->w, m_windowed->h);
        SDL_SetWindowPosition(m_window, m_windowed->x, m_windowed->y);
        m_windowed.reset();
        return;
    }
    const int display = SDL_GetWindowDisplayIndex(m_window);
    SDL_Rect bounds;
    // Returning before m_windowed is set leaves the window as it is and Fullscreen() false.
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
    SDL_Rect windowed;
    SDL_GetWindowPosition(m_window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(m_window, &windowed.w, &windowed.h);
    // Kept before the window moves, because afterwards SDL would report the display's rectangle. A
    // 540x960 window at (690, 60) is stored as those four numbers, and the next call puts them
    // back.
    m_windowed = windowed;
    SDL_SetWindowBordered(m_window, SDL_FALSE);
    SDL_SetWindowPosition(m_window, bounds.x, bounds.y);
    SDL_SetWindowSize(m_window, bounds.w, bounds.h);
    SDL_RaiseWindow(m_window);
}

void DesktopWindow::Present() {
    SDL_GL_SwapWindow(m_window);
}

}  // namespace engine
