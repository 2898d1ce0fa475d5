/*
 * Checks and stores the fill settings of an image. Both setters test their arguments before they
 * write, so a throw leaves the earlier fill in place, and the helpers decide which origins a
 * method accepts and word the error.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Object.h"

namespace engine {

namespace {

// A straight fill starts only from an edge on its own axis, so Horizontal with Top is refused,
// while Radial360 takes all four. A value outside the enum fits nothing.
bool Fits(FillMethod method, FillOrigin origin) {
    switch (method) {
        case FillMethod::Horizontal:
            return origin == FillOrigin::Left || origin == FillOrigin::Right;
        case FillMethod::Vertical:
            return origin == FillOrigin::Bottom || origin == FillOrigin::Top;
        case FillMethod::Radial360:
            return true;
    }
    return false;
}

std::string_view NameOf(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal:
            return "horizontal";
        case FillMethod::Vertical:
            return "vertical";
        case FillMethod::Radial360:
            return "radial";
    }
    return "unknown";
}

std::string_view NameOf(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Left:
            return "left";
        case FillOrigin::Right:
            return "right";
        case FillOrigin::Bottom:
            return "bottom";
        case FillOrigin::Top:
            return "top";
    }
    return "unknown";
}

}  // namespace

void Image::SetFill(FillMethod method, FillOrigin origin) {
    if (!Fits(method, origin)) {
        throw std::invalid_argument(fmt::format("Image on \"{}\": a {} fill cannot start at the {}",
                                                GetObject().Path(), NameOf(method),
                                                NameOf(origin)));
    }
    m_fillMethod = method;
    m_fillOrigin = origin;
}

void Image::SetFillAmount(float amount) {
    // NaN has to be caught before the clamp: its comparisons are all false, so std::clamp would
    // hand it back unchanged. Infinities need no such test and end up at 0 or 1.
    if (std::isnan(amount)) {
        throw std::invalid_argument(
            fmt::format("Image on \"{}\": fill amount is not a number", GetObject().Path()));
    }
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
