/*
 * Checks the WAV decoder on files built in memory. Good files must give back exactly the samples,
 * rate and channels written into them, and the clip's length must follow from its frames. Bad
 * files must be refused with an error that names both the file and its fault.
 */
#include <gtest/gtest.h>

#include "Sounds.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/Wav.h"

using audio_test::Chunk;
using audio_test::FmtChunk;
using audio_test::Riff;
using audio_test::Samples;
using audio_test::Wav;
using audio_test::WavFormat;
using engine::AudioClip;
using engine::AudioError;

namespace {

// Fits DecodeWav to the signature ExpectRefused calls; the clip name is fixed, since only the file
// name matters in the errors.
AudioClip Decode(const std::string& file, const std::string& bytes) {
    return engine::DecodeWav({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, "clip",
                             file);
}

// Holds both ends of the 16-bit range and small values of either sign, so a swapped byte or a lost
// sign shows.
const std::vector<int16_t> kMono = {0, 1, -1, 32767, -32768, 12345, -4321};
const std::vector<int16_t> kStereo = {0, 32767, -32768, 1, 300, -300, 7, 8};

TEST(Wav, LoadsTheSamplesRateAndChannelsWritten) {
    struct Case {
        const char* file;
        std::string bytes;
        int rate;
        int channels;
        std::vector<int16_t> samples;
    };
    const Case cases[] = {
        {"mono.wav", Wav({.rate = 22050}, kMono), 22050, 1, kMono},
        {"stereo.wav", Wav({.channels = 2, .rate = 44100}, kStereo), 44100, 2, kStereo},
        {"extensible.wav", Wav({.channels = 2, .rate = 48000, .extensible = true}, kStereo), 48000,
         2, kStereo},
        // Chunks in another order, and an odd-sized one with its pad byte between them.
        {"chunks.wav",
         Riff(Chunk("data", Samples(kMono)) + Chunk("LIST", "abc") + FmtChunk({.rate = 8000})),
         8000, 1, kMono},
        {"empty.wav", Wav({}, {}), 22050, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        AudioClip clip = Decode(c.file, c.bytes);
        EXPECT_EQ(clip.SampleRate(), c.rate);
        EXPECT_EQ(clip.Channels(), c.channels);
        EXPECT_EQ(clip.Samples(), c.samples);
    }
}

TEST(Wav, ClipLengthIsItsFramesOverItsRate) {
    // 11025 frames at 44100 Hz last 0.25 s; counting samples in place of frames would give 0.5 s.
    std::vector<int16_t> samples(2 * 11025, 100);  // 11025 stereo frames
    AudioClip clip = Decode("quarter.wav", Wav({.channels = 2, .rate = 44100}, samples));
    EXPECT_FLOAT_EQ(clip.Length(), 0.25f);
}

TEST(Wav, BadFilesAreRejectedNamingTheFileAndTheFault) {
    std::string good = Wav({.channels = 2}, kStereo);
    // Each file is meant to break one rule. The cut data chunk still declares 16 bytes but has 13,
    // three samples make one and a half stereo frames, and "abcd" is one whole 32-bit frame, so
    // there only the format is at fault. Format 0x55 is reported in decimal, as 85. The short
    // format chunk has 4 bytes of body where a plain one has 16.
    const audio_test::BadFile cases[] = {
        {"text.wav", "this is not a sound at all", "not a RIFF WAVE file"},
        {"tiny.wav", "RIFF", "not a RIFF WAVE file"},
        {"avi.wav", "RIFF" + audio_test::Le32(4) + "AVI ", "not a RIFF WAVE file"},
        {"cut-data.wav", good.substr(0, good.size() - 3), "truncated"},
        {"cut-header.wav", Riff(FmtChunk({})) + "dat", "truncated"},
        {"half-frame.wav", Riff(FmtChunk({.channels = 2}) + Chunk("data", Samples({1, 2, 3}))),
         "not whole frames"},
        {"8bit.wav", Riff(FmtChunk({.bits = 8}) + Chunk("data", "\x80\x81")), "8-bit samples"},
        {"float.wav", Riff(FmtChunk({.format = 3, .bits = 32}) + Chunk("data", "abcd")),
         "sample format 3 is not PCM"},
        {"mp3.wav", Riff(FmtChunk({.format = 0x55}) + Chunk("data", "ab")),
         "sample format 85 is not PCM"},
        {"ext-float.wav",
         Riff(FmtChunk({.format = 3, .bits = 32, .extensible = true}) + Chunk("data", "abcd")),
         "sample format 3 is not PCM"},
        {"surround.wav", Wav({.channels = 3}, {1, 2, 3}), "3 channels"},
        {"no-rate.wav", Wav({.rate = 0}, kMono), "sample rate 0"},
        {"no-data.wav", Riff(FmtChunk({})), "no \"data\" chunk"},
        {"no-fmt.wav", Riff(Chunk("data", Samples(kMono))), "no \"fmt \" chunk"},
        {"short-fmt.wav",
         Riff(Chunk("fmt ", std::string("\x01\x00\x01\x00", 4)) + Chunk("data", "")), "too short"},
    };
    audio_test::ExpectRefused(cases, Decode);
}

}  // namespace
