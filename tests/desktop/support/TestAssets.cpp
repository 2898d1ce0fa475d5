/*
 * Writes a small asset folder of computed pictures, the copied font files and a manifest, and
 * hands out its path. The first call of TestAssetRoot does the work through a static object; later
 * calls return the same path.
 */
#include "tests/desktop/support/TestAssets.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>
#include <unistd.h>

namespace desktop_testing {

namespace {

namespace fs = std::filesystem;

// Calls pixelAt for each pixel, row by row from the top, and expects four bytes back. The parent
// folder is made first because stb does not create folders.
void WritePng(const fs::path& file, int size, auto&& pixelAt) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            auto rgba = pixelAt(x, y);
            pixels.insert(pixels.end(), rgba.begin(), rgba.end());
        }
    }
    fs::create_directories(file.parent_path());
    if (!stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

fs::path Make() {
    // The process id keeps test programs running at the same time out of each other's folders.
    // Files left under a reused id are overwritten.
    fs::path root =
        fs::temp_directory_path() / ("aerodash-desktop-assets-" + std::to_string(getpid()));
    fs::create_directories(root / "fonts");
    for (const char* file : {"interface.glyphs", "interface.png"}) {
        fs::copy_file(fs::path(AERODASH_ASSET_DIR) / "fonts" / file, root / "fonts" / file,
                      fs::copy_options::overwrite_existing);
    }
    WritePng(root / "ui/panel.png", 64, [](int x, int y) {
        // The rim covers 0 to 15 and 48 to 63, leaving a middle of 32 pixels. Its width has to
        // agree with the slice of 16 in the manifest below.
        bool rim = x < 16 || y < 16 || x >= 48 || y >= 48;
        uint8_t v = rim ? 40 : 255;
        return std::array<uint8_t, 4>{v, v, v, 255};
    });
    WritePng(root / "textures/stripes.png", 32, [](int x, int) {
        return x < 16 ? std::array<uint8_t, 4>{255, 255, 255, 255}
                      : std::array<uint8_t, 4>{255, 220, 0, 255};
    });
    WritePng(root / "textures/grey.png", 4, [](int, int) {
        return std::array<uint8_t, 4>{128, 128, 128, 255};
    });
    // Normal maps: one bending nothing, one turned 53 degrees about the v axis (x 0.8, z 0.6).
    WritePng(root / "textures/flat_normal.png", 4, [](int, int) {
        return std::array<uint8_t, 4>{128, 128, 255, 255};
    });
    // A byte b stands for b / 255 * 2 - 1: 230 gives about 0.8, 128 about 0 and 204 gives 0.6.
    WritePng(root / "textures/tilted_normal.png", 4, [](int, int) {
        return std::array<uint8_t, 4>{230, 128, 204, 255};
    });
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anyone gets the path.
    std::ofstream(root / "manifest.json")
        << R"({"files": {"ui/panel.png": {"kind": "ui", "slice": [16, 16, 16, 16]},
                         "textures/stripes.png": {"kind": "texture"},
                         "textures/grey.png": {"kind": "texture"},
                         "textures/flat_normal.png": {"kind": "texture"},
                         "textures/tilted_normal.png": {"kind": "texture"}}})";
    return root;
}

}  // namespace

std::filesystem::path TestAssetRoot() {
    // Removed when the process ends.
    static const struct Folder {
        // If Make throws, the static does not count as initialised, and the next call tries again.
        fs::path path = Make();
        ~Folder() {
            // With an error code remove_all reports failure without throwing a filesystem error,
            // which must not leave a destructor at exit.
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

}  // namespace desktop_testing
