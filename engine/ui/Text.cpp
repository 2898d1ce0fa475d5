/*
 * Refuses a bad font size before storing it, so a throw leaves the old size in place.
 */
#include "engine/ui/Text.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Object.h"

namespace engine {

void Text::SetFontSize(float size) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(size > 0.0f)) {
        throw std::invalid_argument(
            fmt::format("Text on \"{}\": font size {} must be positive", GetObject().Path(), size));
    }
    m_fontSize = size;
}

}  // namespace engine
