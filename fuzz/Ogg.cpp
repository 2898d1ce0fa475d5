// Compressed music: any bytes decode into a clip of whole 16-bit frames or are refused naming
// the file.
#include "engine/audio/AudioError.h"
#include "engine/audio/Ogg.h"
#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const engine::AudioClip clip = engine::DecodeOgg(fuzz::Bytes(data, size), "fuzz", "fuzz");
        FUZZ_CHECK(clip.Channels() == 1 || clip.Channels() == 2);
        FUZZ_CHECK(clip.SampleRate() > 0);
        FUZZ_CHECK(clip.FrameCount() > 0);
        FUZZ_CHECK(clip.Samples().size() ==
                   clip.FrameCount() * static_cast<size_t>(clip.Channels()));
    } catch (const engine::AudioError&) {
    }
    return 0;
}
