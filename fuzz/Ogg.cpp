// Compressed music: any bytes decode into a clip of whole 16-bit frames or are refused naming
// the file.
#include "engine/audio/Ogg.h"
#include "engine/audio/AudioError.h"
#include "fuzz/Check.h"

// What the sanitizers are told of stb_vorbis (Debian's libstb, which this target reaches only
// through stb_vorbis). It asks malloc for whatever size a header says and refuses the
// stream when malloc gives nothing, so here malloc gives nothing rather than the sanitizer
// stopping. It loses the scratch buffers of a codebook it was reading when a stream's setup
// turns out broken partway; the game decodes each tune once and refuses a broken one, so
// that is a few allocations of a file it does not play. (Giving stb_vorbis memory of ours
// instead is worse: its allocator then wraps on hostile sizes and writes outside it.) The
// library has no frame pointers, so its frames are named only by its file.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libstb.so\n";
}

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
