/*
 * Runs the asset source of a headless platform against a real folder on disk: a file is written
 * into a temporary folder, then found, read and located through the source that OpenAssets returns
 * for it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetSource.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path = fs::temp_directory_path() /
                    ("aerodash-platform-assets-" + std::to_string(std::random_device{}()));
    Folder() { fs::create_directories(path / "sounds"); }
    ~Folder() { fs::remove_all(path); }
};

// A platform that keeps no assets of its own reads them as the files of the asset folder.
TEST(PlatformAssets, APlatformWithoutAssetsOfItsOwnReadsTheFolderFound) {
    Folder folder;
    // The length of 3 keeps the leading zero byte, at which a plain literal would end as an empty
    // string. The unnamed stream closes with the statement, so the bytes are on disk before the
    // read.
    std::ofstream(folder.path / "sounds/a.wav", std::ios::binary) << std::string("\0ab", 3);
    engine::HeadlessPlatform platform({});
    const std::unique_ptr<engine::AssetSource> source = platform.OpenAssets(folder.path);
    EXPECT_TRUE(source->Has("sounds/a.wav"));
    EXPECT_EQ(source->Read("sounds/a.wav"), std::vector<uint8_t>({0, 'a', 'b'}));
    EXPECT_EQ(source->Where("sounds/a.wav"), (folder.path / "sounds/a.wav").string());
    EXPECT_FALSE(source->Has("sounds/b.wav"));
    EXPECT_THROW(source->Read("sounds/b.wav"), engine::AssetError);
    EXPECT_THROW(source->Read("../outside.wav"), engine::AssetError);
}

}  // namespace
