/*
 * Serialises a Glb into the binary glTF container, a 12-byte header followed by length-prefixed
 * chunks, and writes the result to disk.
 */
#include "tests/assets/Glb.h"

#include "tests/assets/Files.h"

namespace assets_test {

namespace {

void Put32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutChunk(std::string& out, std::string data, char pad, uint32_t type) {
    // The length written below counts the padding, so a 5-byte payload is stored as 8 and the next
    // chunk starts on a 4-byte boundary.
    while (data.size() % 4 != 0)
        data.push_back(pad);
    Put32(out, static_cast<uint32_t>(data.size()));
    Put32(out, type);
    out += data;
}

}  // namespace

std::string Glb::Bytes() const {
    std::string chunks;
    PutChunk(chunks, doc.dump(), ' ', 0x4E4F534A);                  // "JSON"
    if (!m_bin.empty()) PutChunk(chunks, m_bin, '\0', 0x004E4942);  // "BIN"
    std::string out = "glTF";
    Put32(out, 2);
    Put32(out, static_cast<uint32_t>(12 + chunks.size()));
    return out + chunks;
}

void Glb::Write(const std::filesystem::path& file) const {
    WriteBytes(file, Bytes());
}

}  // namespace assets_test
