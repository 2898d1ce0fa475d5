#include "engine/platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/platform/ProgramPath.h"
#include "engine/platform/StorePath.h"
#include "engine/platform/gles/GlesRenderer.h"
#include "engine/platform/gles/Screenshot.h"
#include "engine/platform/openal/OpenAlAudioDevice.h"
#include "engine/platform/web/LocalStorageItems.h"
#include "engine/store/ItemStore.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

constexpr const char* kCanvas = "#canvas";
// A frame longer than this (a stall, a tab coming back) counts as this long.
constexpr float kMaxFrameTime = 0.1f;
// Drawing-buffer pixels per CSS pixel at most: 3 fills 2.25x the pixels of 2, unseen on a phone.
constexpr double kMaxPixelRatio = 2.0;

// clang-format off
// CSS pixels the page's env(safe-area-inset-*) gives, top, right, bottom, left (0 to 3): the
// page keeps them in Module.aerodashSafeArea as they change.
EM_JS(double, SafeAreaSide, (int side), {
    return Module.aerodashSafeArea ? Module.aerodashSafeArea[side] : 0;
});
// clang-format on

}  // namespace

WebPlatform::WebPlatform(const WindowPlatformSettings& settings)
    : m_device(m_input, settings.packageIdentifier, settings.reportGyroscope),
      // The browser's OpenAL plays through WebAudio, whose context the browser holds
      // suspended until the player's first touch, click or key; emscripten resumes it then.
      m_audio(MakeOpenAlAudioDevice(m_silenceReason)) {
    if (!m_audio) m_audio = std::make_unique<SilentAudioDevice>();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    // No multisampling, as the desktop window has none: the same look, and a software
    // rasteriser would store and resolve four samples a pixel.
    attributes.antialias = EM_FALSE;
    attributes.depth = EM_TRUE;
    // The browser may take the frame as it is rather than copy it for the next: a screenshot
    // reads the frame before it ends (WriteScreenshot), and the page shows the last one shown.
    attributes.preserveDrawingBuffer = EM_FALSE;
    // The renderer needs nothing beyond WebGL2 itself, and enabling every extension the
    // browser offers costs a wait on its GPU process for each one as the page starts.
    attributes.enableExtensionsByDefault = EM_FALSE;
    m_context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (m_context <= 0 ||
        emscripten_webgl_make_context_current(m_context) != EMSCRIPTEN_RESULT_SUCCESS) {
        throw std::runtime_error("this browser gives the page no WebGL2");
    }
    Measure();
}

WebPlatform::~WebPlatform() {
    m_renderer.reset();
    if (m_context > 0) emscripten_webgl_destroy_context(m_context);
}

std::filesystem::path WebPlatform::StorePath() const {
    return DefaultStorePath();
}

std::unique_ptr<Store> WebPlatform::OpenStore(std::vector<std::string>& warnings) {
    ItemOpenResult opened = ItemStore::Open(std::make_unique<LocalStorageItems>());
    warnings = std::move(opened.warnings);
    return std::move(opened.store);
}

void WebPlatform::Measure() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    // Touches, the safe area and the drawing buffer all go by it.
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    const glm::ivec2 drawable(std::max(1, static_cast<int>(cssWidth * ratio + 0.5)),
                              std::max(1, static_cast<int>(cssHeight * ratio + 0.5)));
    if (drawable != m_drawable) {
        emscripten_set_canvas_element_size(kCanvas, drawable.x, drawable.y);
        m_drawable = drawable;
    }
    m_input.SetScale(static_cast<float>(ratio), m_drawable);
    m_device.SetScreenSize(m_drawable);
    // Rounded out, so a control is never left a pixel under the notch.
    auto side = [&](int which) { return static_cast<int>(std::ceil(SafeAreaSide(which) * ratio)); };
    m_device.SetSafeArea({side(0), side(1), side(2), side(3)});
}

void WebPlatform::Attach(Engine& engine, UiSystem& ui) {
    m_engine = &engine;
    m_ui = &ui;
    m_renderer = std::make_unique<GlesRenderer>(engine.GetAssets());
    engine.AddSystem(*m_renderer);
}

using PageCallback = void (*)(void*);

// clang-format off
// iOS sends pagehide where it sends no beforeunload, and neither when it drops a hidden tab.
EM_JS(void, ListenForPageHide, (PageCallback leaving, void* platform), {
    addEventListener('pagehide', () => getWasmTableEntry(leaving)(platform));
});
// clang-format on

void WebPlatform::Run(FrameStep& step) {
    if (!m_engine) throw std::logic_error("WebPlatform::Run before Attach");
    m_step = &step;
    m_start = m_previous = emscripten_get_now() / 1000.0;
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebPlatform::VisibilityChanged);
    ListenForPageHide(&WebPlatform::Leaving, this);
    // The browser calls a frame at each of its animation frames from now on (none while the
    // page is hidden). This call does not return: the stack it came from is dropped.
    emscripten_set_main_loop_arg(&WebPlatform::OnFrame, this, 0, EM_TRUE);
}

void WebPlatform::OnFrame(void* platform) {
    try {
        if (!static_cast<WebPlatform*>(platform)->Frame()) emscripten_cancel_main_loop();
    } catch (const std::exception& e) {
        // No caller is left to tell: the game stops and says why, as main would.
        std::fprintf(stderr, "aerodash: %s\n", e.what());
        emscripten_cancel_main_loop();
    }
}

bool WebPlatform::Frame() {
    const double now = emscripten_get_now() / 1000.0;
    const float frameTime = std::min(static_cast<float>(now - m_previous), kMaxFrameTime);
    m_previous = now;
    // A hidden page gets no frames: the first one back still sees the background, so a run
    // that was left pauses and waits for its player.
    m_engine->SetInBackground(m_hidden || m_wasHidden);
    m_wasHidden = false;
    Measure();
    m_input.Sample(m_engine->GetInput());
    m_ui->SetScreenSize(m_drawable.x, m_drawable.y);
    m_renderer->SetViewport(m_drawable);
    return m_step->Step({now - m_start, frameTime});
}

EM_BOOL WebPlatform::VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event,
                                       void* data) {
    WebPlatform& platform = *static_cast<WebPlatform*>(data);
    platform.m_hidden = event->hidden;
    if (!event->hidden) return EM_FALSE;
    // At once, not at the next frame, which may never come: the sound stops and the progress
    // is made durable.
    platform.m_wasHidden = true;
    platform.m_engine->SetInBackground(true);
    platform.m_engine->GetStore().DurablePoint();
    return EM_FALSE;
}

void WebPlatform::Leaving(void* platform) {
    static_cast<WebPlatform*>(platform)->m_engine->GetStore().DurablePoint();
}

void WebPlatform::Screenshot(const std::filesystem::path& file) {
    WriteScreenshot(file, m_drawable);
}

// A page has no program file: its assets are found through AERODASH_ASSETS.
std::filesystem::path ProgramPath(const char* argv0) {
    return argv0;
}

std::unique_ptr<Platform> MakeWindowPlatform(const WindowPlatformSettings& settings) {
    return std::make_unique<WebPlatform>(settings);
}

}  // namespace engine
