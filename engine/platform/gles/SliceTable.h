#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/gles/ImageGeometry.h"

namespace engine {

// The 9-slice borders the asset generator records in the asset folder's manifest.json:
// an entry "ui/button.png" with "slice": [left, top, right, bottom] in pixels gives the
// texture "ui/button" its border.
class SliceTable {
public:
    // Throws std::runtime_error naming the file, and the entry when one is malformed.
    static SliceTable Load(const std::filesystem::path& assetRoot);

    // No border for a texture the manifest gives none.
    SliceBorder Of(std::string_view texturePath) const;

private:
    std::map<std::string, SliceBorder, std::less<>> m_borders;
};

}  // namespace engine
