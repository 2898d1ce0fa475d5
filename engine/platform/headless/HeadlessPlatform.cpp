/*
 * Supplies the platform services for a run without a window. Run hands computed times to the given
 * step, without waiting on a real clock, and only the step's false return ends the loop, so any
 * limits have to live there.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/StorePath.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(const HeadlessSettings& settings)
    : m_fps(settings.fps),
      m_device(settings.screen, settings.gyroscope, settings.packageIdentifier, settings.safeArea) {
}

std::filesystem::path HeadlessPlatform::StorePath() const {
    return DefaultStorePath();
}

void HeadlessPlatform::Run(FrameStep& step) {
    const double delta = 1.0 / m_fps;
    // The clock counts frames in double, so long runs keep exact frame times.
    for (int64_t frame = 0;; ++frame) {
        // At 60 fps, frame 90 gets a time of about 1.5 s and a delta of 1/60 s.
        if (!step.Step({static_cast<double>(frame) * delta, static_cast<float>(delta)})) break;
    }
}

void HeadlessPlatform::Screenshot(const std::filesystem::path& file) {
    throw std::runtime_error(
        fmt::format("no screenshot \"{}\": a headless run has no window", file.string()));
}

}  // namespace engine
