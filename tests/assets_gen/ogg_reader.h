#pragma once

#include <filesystem>

#include "wav_reader.h"

namespace assets_test {

// Reads an Ogg Vorbis file through stb_vorbis; throws naming the file when it is not one.
Sound read_ogg(const std::filesystem::path& path);

}  // namespace assets_test
