// The Ogg Vorbis reader over the generated sounds: a tune or an effect streams the length and
// rate the generator wrote, block by block as a device asks, or decodes whole to the same
// frames, and bad or damaged files are refused naming the file and the fault.
#include <array>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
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

AudioClip Read(const std::string& where, const std::string& bytes) {
    return ReadOgg({bytes.begin(), bytes.end()}, "tune", where);
}

// Every frame of the stream, read in blocks of `frames` frames as a device would.
std::vector<int16_t> Stream(OggStream& stream, size_t frames) {
    std::vector<int16_t> all, block(frames * static_cast<size_t>(stream.Channels()));
    while (const size_t got = stream.Read(block)) {
        EXPECT_LE(got, frames);
        all.insert(all.end(), block.begin(), block.begin() + static_cast<long>(got));
    }
    return all;
}

std::vector<int16_t> Stream(const AudioClip& clip) {
    OggStream stream(clip.Ogg(), clip.Name());
    return Stream(stream, 4096);
}

TEST(Ogg, AGeneratedSoundStreamsOrDecodesWholeTheLengthAndRateItWasWrittenWith) {
    const nlohmann::json files = nlohmann::json::parse(Bytes(kAssets / "manifest.json"))["files"];
    int tunes = 0, effects = 0;
    for (const auto& [path, entry] : files.items()) {
        if (entry["kind"] != "music" && entry["kind"] != "sound") continue;
        SCOPED_TRACE(path);
        ++(entry["kind"] == "music" ? tunes : effects);
        const std::string bytes = Bytes(kAssets / path);
        const AudioClip clip = Read(path, bytes);
        EXPECT_EQ(clip.Name(), "tune");
        EXPECT_TRUE(clip.Streamed());
        EXPECT_TRUE(clip.Samples().empty());  // nothing decoded until it plays
        EXPECT_EQ(clip.Ogg().size(), bytes.size());
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_EQ(clip.SampleRate(), entry["sample_rate"].get<int>());
        EXPECT_NEAR(clip.Length(), entry["seconds"].get<double>(), 0.001);
        const std::vector<int16_t> frames = Stream(clip);
        EXPECT_EQ(frames.size(), clip.FrameCount());
        const AudioClip whole = DecodeOgg(clip.Ogg(), "effect", path);
        EXPECT_EQ(whole.Name(), "effect");
        EXPECT_FALSE(whole.Streamed());
        EXPECT_EQ(whole.SampleRate(), clip.SampleRate());
        EXPECT_EQ(whole.FrameCount(), clip.FrameCount());
        EXPECT_TRUE(whole.Samples() == frames);
    }
    EXPECT_EQ(tunes, 4);
    EXPECT_EQ(effects, 23);
}

// A device reads blocks of its own size; a loop starts the tune again.
TEST(Ogg, AnyBlockSizeGivesTheSameFramesAndRewindGivesThemAgain) {
    const std::string bytes = Bytes(kAssets / "music/run_0.ogg").substr(0, 40000);
    OggStream stream({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, "run_0");
    const std::vector<int16_t> blocks = Stream(stream, 4096);
    ASSERT_GT(blocks.size(), 44100u);
    EXPECT_EQ(blocks.size(), stream.FrameCount());
    EXPECT_EQ(stream.Left(), 0u);
    for (size_t frames : {1u, 441u, 8195u}) {
        SCOPED_TRACE(frames);
        stream.Rewind();
        EXPECT_EQ(stream.Left(), stream.FrameCount());
        EXPECT_EQ(Stream(stream, frames), blocks);
    }
    const std::vector<int16_t> distinct(blocks.begin(), blocks.begin() + 4096);
    EXPECT_GT(std::count_if(distinct.begin(), distinct.end(), [](int16_t s) { return s != 0; }),
              1000);
}

// The bytes with fields written from bit `at` on: (value, bits) pairs, lowest bit first, the
// way a Vorbis header packs them.
std::string WithBits(std::string bytes, size_t at,
                     std::initializer_list<std::pair<uint32_t, int>> fields) {
    for (const auto& [value, bits] : fields) {
        for (int i = 0; i < bits; ++i, ++at) {
            const auto mask = static_cast<uint8_t>(1u << (at % 8));
            const auto byte = static_cast<uint8_t>(bytes[at / 8]);
            bytes[at / 8] = static_cast<char>((value >> i & 1) ? byte | mask : byte & ~mask);
        }
    }
    return bytes;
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
    // A page holding no segments between the first page and the comments: stb_vorbis reads
    // it with the page before's segment table, so the comment header it would read is not the
    // one on the pages but whatever follows, here one whose vendor's name is a gigabyte long.
    const std::string emptyPage = std::string("OggS") + std::string(23, '\0');
    const std::string gigabyteVendor = good.substr(0, second) + emptyPage +
                                       std::string("\x03vorbis\x00\x00\x00\x40", 11) +
                                       good.substr(second);
    // The first codebook rewritten after its sync pattern; those after it are left out of step.
    // Its fields: dimensions, entries, ordered, the first code length less one, a run of entries
    // of that length, lookup type, least value, step, bits per value less one, values add up.
    const size_t codebook = good.find("\x05vorbis", second) + 8;
    ASSERT_EQ(good.substr(codebook, 3), "BCV");
    const auto firstCodebook = [&](std::initializer_list<std::pair<uint32_t, int>> fields) {
        return WithBits(good, (codebook + 3) * 8, fields);
    };
    // 16,777,215 entries in runs of one code length (all of them in one run), in a few bits:
    // far more decoder memory than a tune's whole set-up takes.
    const std::string hugeCodebook =
        firstCodebook({{1, 16}, {0xffffff, 24}, {1, 1}, {0, 5}, {0xffffff, 24}, {0, 4}});
    // 65,536 entries of 65,535 dimensions, each number its own value: a table whose size wraps
    // past the int stb_vorbis counts its memory in.
    const std::string wrappingTable = firstCodebook({{65535, 16},
                                                     {65536, 24},
                                                     {1, 1},
                                                     {15, 5},
                                                     {65536, 17},
                                                     {2, 4},
                                                     {0, 32},
                                                     {0, 32},
                                                     {0, 4},
                                                     {0, 1}});
    // 65,536 values of 16 bits (64 entries of 1024 dimensions) in a header of a few KB.
    const std::string valuesPast = firstCodebook(
        {{1024, 16}, {64, 24}, {1, 1}, {5, 5}, {64, 7}, {2, 4}, {0, 32}, {0, 32}, {15, 4}, {0, 1}});
    // A sample rate of 2 GHz in the identification header (after the packet type, "vorbis",
    // the version and the channel count). A clip's length is the frames its last page claims
    // over its rate, so a file at this rate claiming 10^10 frames is a 5 s effect, which the
    // game decodes whole as it loads: 20 GB of samples from a file of a few KB.
    std::string gigahertz = good;
    ASSERT_EQ(good.substr(29, 6), "vorbis");
    gigahertz.replace(28 + 12, 4, "\x00\x94\x35\x77", 4);
    const size_t last = good.rfind("OggS");
    const audio_test::BadFile cases[] = {
        {"empty.ogg", "", "not an Ogg file"},
        {"text.ogg", "this is not a sound at all, not even close", "not an Ogg file"},
        {"wav.ogg", audio_test::Wav({}, {0, 900, -900, 0}), "not an Ogg file"},
        {"headers-cut.ogg", good.substr(0, 60), "cut short"},
        {"audio-only.ogg", good.substr(second), "not a Vorbis stream"},
        {"no-setup.ogg", noSetup, "not a Vorbis stream"},
        {"many-comments.ogg", manyComments, "its comments run past their header"},
        {"long-vendor.ogg", longVendor, "its comments run past their header"},
        {"empty-page.ogg", gigabyteVendor, "its header pages are broken"},
        // The same empty page among the audio's, before the last: stb_vorbis would read it with
        // the segment table of the page before, which differs after a rewind.
        {"empty-audio-page.ogg", good.substr(0, last) + emptyPage + good.substr(last),
         "a page of its audio holds nothing"},
        {"huge-codebook.ogg", hugeCodebook, "needs more decoder memory than the game allows"},
        {"wrapping-table.ogg", wrappingTable, "needs more decoder memory than the game allows"},
        {"values-past.ogg", valuesPast, "its codebooks run past their header"},
        {"gigahertz.ogg", gigahertz, "sample rate 2000000000 is out of range"},
        // Cut inside the first page of audio: no whole page says how long it is.
        {"first-page-cut.ogg", good.substr(0, 5000), "no page gives its length"},
    };
    audio_test::ExpectRefused(cases, Read);
    audio_test::ExpectRefused(cases, [](const std::string& where, const std::string& bytes) {
        return DecodeOgg({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, "effect",
                         where);
    });
}

// A file cut short in its audio keeps the frames before the cut: the player hears the
// tune's start, up to the last whole page.
TEST(Ogg, AFileCutInItsAudioKeepsTheFramesBeforeTheCut) {
    const std::string good = Bytes(kAssets / "music/menu_0.ogg");
    const AudioClip whole = Read("menu_0.ogg", good);
    const AudioClip half = Read("half.ogg", good.substr(0, good.size() / 2));
    EXPECT_GT(half.Length(), whole.Length() * 0.3f);
    EXPECT_LT(half.Length(), whole.Length() * 0.7f);
    const std::vector<int16_t> wholeFrames = Stream(whole), halfFrames = Stream(half);
    ASSERT_EQ(halfFrames.size(), half.FrameCount());
    EXPECT_TRUE(std::equal(halfFrames.begin(), halfFrames.end(), wholeFrames.begin()));
}

// Ogg's page checksum: CRC-32, polynomial 0x04c11db7, not reflected, over the page with its
// own checksum field zeroed.
uint32_t PageCrc(const std::string& page) {
    uint32_t crc = 0;
    for (const char c : page) {
        crc ^= static_cast<uint32_t>(static_cast<uint8_t>(c)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// A last page that promises more frames than the audio holds: the stream still gives the
// promised length, every device ending the tune together, and what is missing is silence.
TEST(Ogg, FramesAPagePromisesButTheAudioLacksAreSilence) {
    const std::string good = Bytes(kAssets / "music/menu_1.ogg");
    const AudioClip whole = Read("menu_1.ogg", good);
    constexpr uint64_t kMore = 22050;
    std::string longer = good;
    const size_t last = good.rfind("OggS");
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i)
        granule = granule << 8 | static_cast<uint8_t>(good[last + 6 + static_cast<size_t>(i)]);
    ASSERT_EQ(granule, whole.FrameCount());
    granule += kMore;
    for (size_t i = 0; i < 8; ++i)
        longer[last + 6 + i] = static_cast<char>(granule >> (8 * i) & 0xff);
    longer.replace(last + 22, 4, 4, '\0');
    const uint32_t crc = PageCrc(longer.substr(last));
    for (size_t i = 0; i < 4; ++i)
        longer[last + 22 + i] = static_cast<char>(crc >> (8 * i) & 0xff);

    const AudioClip padded = Read("longer.ogg", longer);
    ASSERT_EQ(padded.FrameCount(), whole.FrameCount() + kMore);
    const std::vector<int16_t> wholeFrames = Stream(whole), paddedFrames = Stream(padded);
    ASSERT_EQ(paddedFrames.size(), padded.FrameCount());
    EXPECT_TRUE(std::equal(wholeFrames.begin(), wholeFrames.end(), paddedFrames.begin()));
    EXPECT_TRUE(std::all_of(paddedFrames.begin() + static_cast<long>(wholeFrames.size()),
                            paddedFrames.end(), [](int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace engine
