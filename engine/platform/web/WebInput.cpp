/*
 * Turns browser input events into the engine's per-frame input. The callbacks registered by the
 * constructor get the object through their data pointer, convert positions to drawable pixels and
 * push events onto a fixed queue. Sample replays that queue in order once a frame and empties it.
 * Motion bypasses the queue: only the latest gravity is kept, and each Sample copies it once
 * listening has begun.
 */
#include "engine/platform/web/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";

// The browser's key codes for the keys the game knows, by the engine's names.
struct KeyName {
    const char* code;
    const char* name;
};
constexpr KeyName kKeys[] = {
    {"Escape", "Escape"},  {"Enter", "Return"},     {"Space", "Space"},
    {"ArrowLeft", "Left"}, {"ArrowRight", "Right"}, {"ArrowUp", "Up"},
    {"ArrowDown", "Down"}, {"KeyP", "P"},           {"NumpadEnter", "Return"},
};

WebInput& Of(void* data) {
    return *static_cast<WebInput*>(data);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    WebInput& input = Of(data);
    // A cancelled touch also counts as FingerUp, so a finger the browser takes away does not stay
    // down.
    const WebInput::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebInput::Kind::FingerDown
                                : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebInput::Kind::FingerMove
                                                                     : WebInput::Kind::FingerUp;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The event lists the other fingers still on the screen too; only those that changed are
        // queued, or a second finger's press would press the first again.
        if (!t.isChanged) continue;
        input.Push({kind, t.identifier, input.FromCss(t.targetX, t.targetY)});
    }
    return EM_TRUE;  // no mouse copies of the fingers, no scrolling or zooming the page
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    // Only the main button presses or releases. Moves are let through first because button says
    // nothing useful for them.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    WebInput& input = Of(data);
    const WebInput::Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? WebInput::Kind::MouseDown
                                : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? WebInput::Kind::MouseMove
                                                                     : WebInput::Kind::MouseUp;
    input.Push({kind, 0, input.FromCss(event->targetX, event->targetY)});
    return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* event, void* data) {
    if (event->repeat) return EM_FALSE;
    for (const KeyName& key : kKeys) {
        if (std::strcmp(event->code, key.code) != 0) continue;
        // The queue keeps just the pointer, which stays valid because the names in kKeys are
        // string literals.
        Of(data).Push({WebInput::Kind::Key, 0, {}, key.name});
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* event, void* data) {
    // accelerationIncludingGravity points up when the device is at rest, in m/s²; the
    // engine's gravity points down, in g.
    constexpr double kG = 9.80665;
    // Lying flat with the screen up, a device reports about +9.80665 on z, which becomes -1 here.
    Of(data).SetGravity(glm::vec3(-event->accelerationIncludingGravityX / kG,
                                  -event->accelerationIncludingGravityY / kG,
                                  -event->accelerationIncludingGravityZ / kG));
    return EM_FALSE;
}

}  // namespace

WebInput::WebInput() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
    // On the window rather than the canvas, so a drag that ends outside the canvas still gets its
    // release.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

WebInput::~WebInput() {
    // Removes every listener set through html5.h, not just this object's, so no callback is left
    // holding a dangling pointer.
    emscripten_html5_remove_all_event_listeners();
}

// Positions are converted as events arrive, so those already queued keep the scale they came with.
void WebInput::SetScale(float pixelsPerCssPixel, glm::ivec2 drawable) {
    m_scale = pixelsPerCssPixel;
    m_drawable = drawable;
}

// CSS y grows downwards and is flipped: with a scale of 2 and a drawable 600 high, (10, 20)
// becomes (20, 560).
glm::vec2 WebInput::FromCss(double x, double y) const {
    // The centre of the pixel under the point, with the origin at the bottom-left corner.
    return {static_cast<float>(x) * m_scale,
            static_cast<float>(m_drawable.y) - static_cast<float>(y) * m_scale};
}

void WebInput::ListenToMotion() {
    if (m_motion) return;
    // Stays false if the browser refuses the callback, so a later call tries again.
    m_motion =
        emscripten_set_devicemotion_callback(this, EM_TRUE, OnMotion) == EMSCRIPTEN_RESULT_SUCCESS;
}

void WebInput::Push(const Event& event) {
    if (m_queued == m_queue.size() && event.kind != Kind::MouseMove &&
        event.kind != Kind::FingerMove) {
        // Make room by dropping the oldest move.
        for (size_t i = 0; i < m_queued; ++i) {
            if (m_queue[i].kind != Kind::MouseMove && m_queue[i].kind != Kind::FingerMove) continue;
            // Closes the gap and keeps the order: with 256 queued and the oldest move at 3,
            // entries 4 to 255 shift to 3 to 254 and the new event lands at 255.
            std::copy(m_queue.begin() + i + 1, m_queue.begin() + m_queued, m_queue.begin() + i);
            --m_queued;
            break;
        }
    }
    // A move that meets a full queue is dropped here.
    if (m_queued < m_queue.size()) m_queue[m_queued++] = event;
}

void WebInput::Sample(Input& input) {
    // Comes before the replay, so the queued events count towards the new frame.
    m_pointers.BeginFrame(input);
    for (size_t i = 0; i < m_queued; ++i) {
        const Event& e = m_queue[i];
        switch (e.kind) {
            case Kind::MouseDown:
                m_pointers.MouseDown(input, e.at);
                break;
            case Kind::MouseMove:
                m_pointers.MouseMove(input, e.at);
                break;
            case Kind::MouseUp:
                m_pointers.MouseUp(input, e.at);
                break;
            case Kind::FingerDown:
                m_pointers.FingerDown(input, e.finger, e.at);
                break;
            case Kind::FingerMove:
                m_pointers.FingerMove(input, e.finger, e.at);
                break;
            case Kind::FingerUp:
                m_pointers.FingerUp(input, e.finger);
                break;
            case Kind::Key:
                input.PressKey(e.key);
                break;
        }
    }
    m_queued = 0;
    // Until motion is on, the gravity already in input is left alone; after that, straight down
    // stands in until the first reading.
    if (m_motion) input.gravity = m_gravity;
}

}  // namespace engine
