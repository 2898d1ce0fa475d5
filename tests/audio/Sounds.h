#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audio_test {

// A sine tone at `amplitude` of full scale, the same on every channel.
engine::AudioClip Tone(std::string name, float seconds, int rate = 22050, int channels = 1,
                       float hz = 440.0f, float amplitude = 0.5f);

// Pieces of RIFF WAVE files, put together by the tests, good and bad.
struct WavFormat {
    uint16_t format = 1;  // PCM
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    bool extensible = false;  // the 40-byte header whose sub-format carries `format`
};
std::string Le16(uint16_t v);
std::string Le32(uint32_t v);
std::string Samples(const std::vector<int16_t>& samples);
// Tag, size, body and the pad byte of an odd-sized body.
std::string Chunk(const std::string& tag, const std::string& body);
std::string FmtChunk(const WavFormat& format);
std::string Riff(const std::string& chunks);
std::string Wav(const WavFormat& format, const std::vector<int16_t>& samples);

// A file a reader must refuse, and the words its AudioError must hold besides the file's name.
struct BadFile {
    const char* file;
    std::string bytes;
    const char* fault;
};
// Runs each case through decode(file, bytes), which must throw AudioError naming the file
// and the fault.
void ExpectRefused(
    std::span<const BadFile> cases,
    const std::function<engine::AudioClip(const std::string&, const std::string&)>& decode);

// A fresh folder under the system's temporary folder, removed with its contents.
class ScratchDir {
public:
    ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir();

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

}  // namespace audio_test
