// Compressed sound: any bytes are refused naming the file, or make a clip that streams, block
// by block as the sound card's device reads it, exactly the frames it claims, the same again
// after a rewind, and the same when a short one is decoded whole.
#include <algorithm>
#include <array>

#include "engine/audio/AudioError.h"
#include "engine/audio/Ogg.h"
#include "fuzz/Check.h"

// stb_vorbis decodes in the stream's own memory and allocates nothing itself, so no header
// may make this reader ask for much: an allocation past 256 MB is a finding, not a slow input.
// (This reader's largest is a copy of its input, a few hundred KB; libFuzzer's own, 20 MB.)
extern "C" const char* __asan_default_options() {
    return "max_allocation_size_mb=256";
}

// A tune may claim hours; this much of it shows the stream's blocks.
constexpr size_t kMostFrames = size_t{1} << 20;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const engine::AudioClip clip =
            engine::ReadOgg(std::vector<uint8_t>(data, data + size), "fuzz", "fuzz");
        FUZZ_CHECK(clip.Streamed());
        FUZZ_CHECK(clip.Channels() == 1 || clip.Channels() == 2);
        FUZZ_CHECK(clip.SampleRate() > 0);
        FUZZ_CHECK(clip.FrameCount() > 0);
        engine::OggStream stream(clip.Ogg(), "fuzz");
        FUZZ_CHECK(stream.FrameCount() == clip.FrameCount());
        FUZZ_CHECK(stream.Channels() == clip.Channels());
        // An odd block, so a stereo read must stop at a whole frame.
        std::array<int16_t, 2 * 1021 + 1> block{};
        const size_t room = block.size() / static_cast<size_t>(clip.Channels());
        std::array<int16_t, block.size()> first{};
        size_t frames = 0;
        while (frames < std::min(clip.FrameCount(), kMostFrames)) {
            const size_t got = stream.Read(block);
            FUZZ_CHECK(got == std::min(room, clip.FrameCount() - frames));
            if (frames == 0) first = block;
            frames += got;
            FUZZ_CHECK(stream.Left() == clip.FrameCount() - frames);
        }
        if (frames == clip.FrameCount()) FUZZ_CHECK(stream.Read(block) == 0);
        stream.Rewind();
        FUZZ_CHECK(stream.Left() == clip.FrameCount());
        const size_t again = stream.Read(block);
        FUZZ_CHECK(std::equal(
            block.begin(),
            block.begin() + static_cast<long>(again * static_cast<size_t>(clip.Channels())),
            first.begin()));
        // A clip this short may be an effect, which the game decodes whole: every frame it
        // claims, starting with the stream's.
        if (clip.FrameCount() <= kMostFrames) {
            const engine::AudioClip whole = engine::DecodeOgg(clip.Ogg(), "fuzz", "fuzz");
            FUZZ_CHECK(!whole.Streamed());
            FUZZ_CHECK(whole.FrameCount() == clip.FrameCount());
            FUZZ_CHECK(
                std::equal(whole.Samples().begin(),
                           whole.Samples().begin() +
                               static_cast<long>(again * static_cast<size_t>(clip.Channels())),
                           first.begin()));
        }
    } catch (const engine::AudioError&) {
    }
    return 0;
}
