#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/gles/ImageGeometry.h"

namespace engine {

// The 9-slice borders the asset generator records in the asset folder's manifest.json:
// an entry "ui/button.png" with "slice": [left, top, right, bottom] in pixels gives the
// texture "ui/button" its border.
class AssetSource;

class SliceTable {
public:
    // Throws std::runtime_error naming the file, and the entry when one is malformed.
    static SliceTable Load(const AssetSource& source);
    // The same from the manifest's bytes; file names it in messages.
    static SliceTable Parse(std::span<const uint8_t> bytes, const std::string& file);

    // No border for a texture the manifest gives none.
    SliceBorder Of(std::string_view texturePath) const;

private:
    std::map<std::string, SliceBorder, std::less<>> m_borders;
};

}  // namespace engine
