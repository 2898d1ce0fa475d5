/*
 * Checks how slice borders are read from an asset folder's manifest. Each test writes its own
 * manifest.json into a temporary folder, loads a table from it and looks at the borders or at the
 * error message. The folder is made before each test and removed after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/assets/AssetSource.h"
#include "engine/platform/gles/SliceTable.h"

namespace {

namespace fs = std::filesystem;

class SliceTableTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root); }
    void TearDown() override { fs::remove_all(root); }
    // The stream is a temporary, so the text is flushed and the file closed by the end of the
    // statement, before anything loads it.
    void WriteManifest(const std::string& text) { std::ofstream(root / "manifest.json") << text; }
    // An empty result means the table loaded, which matches none of the expected texts.
    std::string LoadError() {
        try {
            engine::SliceTable::Load(engine::FolderAssetSource(root));
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }

    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("aerodash-slices-" + std::to_string(getpid()));
};

TEST_F(SliceTableTest, BordersComeFromTheManifestByTexturePath) {
    WriteManifest(R"({"files": {
        "ui/button.png": {"kind": "ui", "slice": [48, 40, 32, 24]},
        "ui/star.png": {"kind": "ui", "slice": [0, 0, 0, 0]},
        "sounds/boost.wav": {"kind": "sound"}}})");
    engine::SliceTable table = engine::SliceTable::Load(engine::FolderAssetSource(root));
    // Looked up without the extension, with the four numbers in manifest order.
    EXPECT_EQ(table.Of("ui/button").pixels, glm::vec4(48, 40, 32, 24));
    // A border of zeros, an unknown path and an entry with no slice all count as no border.
    EXPECT_FALSE(table.Of("ui/star").Any());
    EXPECT_FALSE(table.Of("ui/missing").Any());
    EXPECT_FALSE(table.Of("sounds/boost").Any());
}

TEST_F(SliceTableTest, UnreadableManifestOrBadBorderIsNamed) {
    struct Case {
        const char* manifest;  // nullptr: no file
        const char* named;
    };
    for (const Case& c : {
             Case{nullptr, "manifest.json cannot be read"},
             Case{"{not json", "is not JSON"},
             Case{R"({"files": {"ui/a.png": {"slice": [1, 2, 3]}}})", "\"ui/a.png\""},
             Case{R"({"files": {"ui/b.png": {"slice": [1, -2, 3, 4]}}})", "\"ui/b.png\""},
             Case{R"({"files": {"ui/c.jpg": {"slice": [1, 2, 3, 4]}}})", "\"ui/c.jpg\""},
         }) {
        // Clears the manifest of the case before; removing one that does not exist is no error.
        fs::remove(root / "manifest.json");
        if (c.manifest) WriteManifest(c.manifest);
        EXPECT_NE(LoadError().find(c.named), std::string::npos) << LoadError();
    }
}

}  // namespace
