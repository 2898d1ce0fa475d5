/*
 * Checks reading asset bytes and decoding PNG images, with the weight on what the errors say. The
 * folder and memory sources run through the same checks, so they must behave alike for files,
 * missing names and folders. The PNG tests encode their own images in memory, then decode them
 * whole or damaged.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <memory>

#include "engine/assets/AssetError.h"
#include "engine/assets/ImageDecode.h"
#include "engine/assets/MemoryAssetSource.h"
#include "tests/assets/Files.h"
#include "tests/store/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Returns the AssetError's text, or a fixed string when nothing is thrown, so a missing error
// shows up as a failed text search. Other exceptions pass through.
std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const engine::AssetError& e) {
        return e.what();
    }
    return "no error";
}

TEST(AssetSourceTest, FolderAndMemoryGiveTheBytesOfAFileOrNameTheMissingOne) {
    store_test::TempDir dir;
    // The explicit length keeps the leading zero byte; a plain C string would end there and give
    // an empty file.
    assets_test::WriteBytes(dir.path() / "sounds/a.wav", std::string("\0ab", 3));
    engine::FolderAssetSource folder(dir.path());
    engine::MemoryAssetSource memory;
    memory.Put("sounds/a.wav", {0, 'a', 'b'});
    for (const engine::AssetSource* source :
         std::initializer_list<const engine::AssetSource*>{&folder, &memory}) {
        EXPECT_TRUE(source->Has("sounds/a.wav"));
        EXPECT_EQ(source->Read("sounds/a.wav"), Bytes({0, 'a', 'b'}));
        EXPECT_FALSE(source->Has("sounds/b.wav"));
        // "sounds" is a real folder on disk and only part of a name in memory, and neither counts
        // as a file.
        EXPECT_FALSE(source->Has("sounds"));
        const std::string where = source->Where("sounds/b.wav");
        EXPECT_NE(where.find("sounds/b.wav"), std::string::npos) << where;
        const std::string error = ErrorOf([&] { source->Read("sounds/b.wav"); });
        // The error must begin its complaint with the same location that Where reports, whichever
        // source is used.
        EXPECT_NE(error.find(where + ": cannot open"), std::string::npos) << error;
    }
    EXPECT_EQ(folder.Where("sounds/a.wav"), (dir.path() / "sounds/a.wav").string());
}

TEST(AssetSourceTest, FolderReadsAnEmptyFileAsNoBytesAndRefusesAFolderNamingIt) {
    store_test::TempDir dir;
    assets_test::WriteBytes(dir.path() / "sounds/empty.wav", "");
    engine::FolderAssetSource folder(dir.path());
    EXPECT_EQ(folder.Read("sounds/empty.wav"), Bytes());
    const std::string error = ErrorOf([&] { folder.Read("sounds"); });
    EXPECT_NE(error.find(folder.Where("sounds") + ": cannot read"), std::string::npos) << error;
}

// Encodes tightly packed RGBA rows, width * 4 bytes each, as a PNG in memory.
Bytes Png(int width, int height, const Bytes& rgba) {
    Bytes out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<Bytes*>(context);
            // Appending keeps the output whole even if the writer delivers it in several pieces.
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data),
                          static_cast<uint8_t*>(data) + size);
        },
        &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

TEST(DecodePngTest, GivesTheImagesPixelsRowByRowFromTheTop) {
    // All six pixels differ, so swapped rows or channels would show. The third is blue with alpha
    // 0, whose colour must survive decoding.
    const Bytes rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0,  255, 0,
                        1,   2, 3, 4,   5, 6,   7, 8,   9, 10, 11,  12};
    const engine::Pixels pixels = engine::DecodePng(Png(3, 2, rgba), "ui/a.png");
    EXPECT_EQ(pixels.size, glm::ivec2(3, 2));
    EXPECT_EQ(pixels.rgba, rgba);
}

TEST(DecodePngTest, RefusesWhatIsNotAWholePngOfATextureSizeNamingTheFile) {
    const Bytes good = Png(2, 2, Bytes(16, 7));
    struct Case {
        const char* name;
        Bytes bytes;
        const char* fault;
    };
    // The text is 9 bytes, longer than the 8-byte PNG signature, so its content and not its length
    // is at fault. The cut at 40 bytes keeps the signature and the 25-byte header chunk, 33 in
    // all, but loses image data. The wide image is a whole PNG one pixel over the limit.
    const Case cases[] = {
        {"empty", {}, "not a PNG image"},
        {"text", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, "not a PNG image"},
        {"cut", Bytes(good.begin(), good.begin() + 40), "not a readable PNG image"},
        {"wide", Png(engine::kMaxImageSide + 1, 1, Bytes(4 * (engine::kMaxImageSide + 1), 0)),
         "not a readable PNG image"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf([&] { engine::DecodePng(c.bytes, "ui/a.png"); });
        // Finding the prefix at position 0 means the message starts with the file's name.
        EXPECT_EQ(error.rfind("ui/a.png: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

}  // namespace
