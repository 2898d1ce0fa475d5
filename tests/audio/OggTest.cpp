// The Ogg Vorbis reader over the generated music: a tune decodes to the length and rate the
// generator wrote, and bad or damaged files are refused naming the file and the fault.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioError.h"
#include "engine/audio/Ogg.h"
#include "tests/audio/Sounds.h"

namespace engine {
namespace {

const std::filesystem::path kAssets = AERODASH_ASSET_DIR;

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

AudioClip Decode(const std::string& where, const std::string& bytes) {
    return DecodeOgg({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, "tune", where);
}

TEST(Ogg, AGeneratedTuneDecodesToTheLengthAndRateItWasWrittenWith) {
    const nlohmann::json files = nlohmann::json::parse(Bytes(kAssets / "manifest.json"))["files"];
    int tunes = 0;
    for (const auto& [path, entry] : files.items()) {
        if (entry["kind"] != "music") continue;
        SCOPED_TRACE(path);
        ++tunes;
        const AudioClip clip = Decode(path, Bytes(kAssets / path));
        EXPECT_EQ(clip.Name(), "tune");
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_EQ(clip.SampleRate(), entry["sample_rate"].get<int>());
        EXPECT_NEAR(clip.Length(), entry["seconds"].get<double>(), 0.001);
    }
    EXPECT_EQ(tunes, 4);
}

TEST(Ogg, BadFilesAreRejectedNamingTheFileAndTheFault) {
    const std::string good = Bytes(kAssets / "music/menu_0.ogg");
    ASSERT_GT(good.size(), 10000u);
    std::string noSetup = good;
    // The third header (the codebooks) starts on the second page: spoil its packet type.
    const size_t second = good.find("OggS", 4);
    ASSERT_NE(second, std::string::npos);
    noSetup[noSetup.find("vorbis", second) - 1] = 9;
    // The comment header's count of comments (after the vendor's name) made far larger than
    // the header: stb_vorbis would allocate that many and free what it never filled.
    std::string manyComments = good;
    const size_t comments = good.find("\x03vorbis", second) + 7;
    const size_t vendor = static_cast<uint8_t>(good[comments]);
    ASSERT_LT(vendor, 200u);
    manyComments.replace(comments + 4 + vendor, 4, "\x00\x00\x00\x7f", 4);
    // A vendor's name longer than the header.
    std::string longVendor = good;
    longVendor.replace(comments, 4, "\xf0\xff\xff\x7f", 4);
    const audio_test::BadFile cases[] = {
        {"empty.ogg", "", "not an Ogg file"},
        {"text.ogg", "this is not a sound at all, not even close", "not an Ogg file"},
        {"wav.ogg", Bytes(kAssets / "sounds/click.wav"), "not an Ogg file"},
        {"headers-cut.ogg", good.substr(0, 60), "cut short"},
        {"audio-only.ogg", good.substr(second), "not a Vorbis stream"},
        {"no-setup.ogg", noSetup, "not a Vorbis stream"},
        {"many-comments.ogg", manyComments, "its comments run past their header"},
        {"long-vendor.ogg", longVendor, "its comments run past their header"},
    };
    audio_test::ExpectRefused(cases, Decode);
}

// A file cut short in its audio keeps what it holds: the player hears the tune's start.
TEST(Ogg, AFileCutInItsAudioKeepsTheFramesBeforeTheCut) {
    const std::string good = Bytes(kAssets / "music/menu_0.ogg");
    const AudioClip whole = Decode("menu_0.ogg", good);
    const AudioClip half = Decode("half.ogg", good.substr(0, good.size() / 2));
    EXPECT_GT(half.Length(), whole.Length() * 0.3f);
    EXPECT_LT(half.Length(), whole.Length() * 0.7f);
    ASSERT_LE(half.Samples().size(), whole.Samples().size());
    const auto [differs, _] =
        std::mismatch(half.Samples().begin(), half.Samples().end(), whole.Samples().begin());
    // All but the last block, which lacks the next one to overlap with (2048 is Vorbis's
    // longest block).
    EXPECT_GE(differs - half.Samples().begin(), static_cast<long>(half.Samples().size()) - 2048)
        << "differs from frame " << (differs - half.Samples().begin()) << " of "
        << half.Samples().size();
}

}  // namespace
}  // namespace engine
