/*
 * Carries out device requests with the browser's own calls, through small JavaScript functions.
 * The screen and safe area are values handed in by setters, while motion readings arrive through
 * the WebInput, which is held by reference and must outlive this object.
 */
#include "engine/platform/web/WebDeviceServices.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/platform/web/WebInput.h"

namespace engine {

namespace {

// clang-format off
EM_JS(void, KeepAwake, (int awake), {
    if (!navigator.wakeLock) return;
    if (awake) {
        // The lock arrives through a promise, after this call has returned; a refusal is ignored.
        navigator.wakeLock.request('screen').then(lock => { Module.wakeLock = lock; }, () => {});
    } else if (Module.wakeLock) {
        Module.wakeLock.release();
        Module.wakeLock = null;
    }
});

// With noopener the browser hands back no tab, so whether one opened cannot be known.
EM_JS(void, OpenTab, (const char* address), {
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
});

EM_JS(int, HasMotion, (), {
    return typeof DeviceMotionEvent !== 'undefined' && 'ontouchstart' in window;
});
// clang-format on

}  // namespace

WebDeviceServices::WebDeviceServices(WebInput& input, std::string packageIdentifier,
                                     bool reportGyroscope)
    : m_input(input), m_package(std::move(packageIdentifier)), m_reportGyroscope(reportGyroscope) {}

void WebDeviceServices::KeepScreenAwake(bool awake) {
    KeepAwake(awake ? 1 : 0);
}

bool WebDeviceServices::OpenAddress(std::string_view address) {
    // A string_view need not end in a zero, which UTF8ToString relies on, hence the copy.
    const std::string text(address);
    if (text.rfind("https://", 0) != 0 && text.rfind("http://", 0) != 0) return false;
    OpenTab(text.c_str());
    return true;
}

bool WebDeviceServices::GyroscopeSupported() const {
    return m_reportGyroscope || HasMotion() != 0;
}

bool WebDeviceServices::EnableGyroscope() {
    if (!GyroscopeSupported()) return false;
    m_input.ListenToMotion();
    return true;
}

}  // namespace engine
