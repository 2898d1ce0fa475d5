/*
 * Decodes an Ogg Vorbis file to 16-bit samples with stb_vorbis and rescales them to floats,
 * channels interleaved.
 */
#include "ogg_reader.h"

#include <cstdlib>
#include <stdexcept>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace assets_test {

Sound read_ogg(const std::filesystem::path& path) {
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &decoded);
    if (frames < 0) throw std::runtime_error(path.string() + ": not an Ogg Vorbis file");
    Sound sound;
    sound.rate = rate;
    sound.channels = channels;
    sound.bits = 16;
    // The decoder counts frames per channel, so a stereo file holds twice as many samples.
    sound.samples.reserve(static_cast<size_t>(frames) * channels);
    for (long i = 0; i < static_cast<long>(frames) * channels; ++i)
        sound.samples.push_back(decoded[i] / 32768.0f);
    // The decoder allocates this buffer with malloc and leaves it to the caller.
    std::free(decoded);
    return sound;
}

}  // namespace assets_test
