/*
 * Walks a PNG chunk by chunk and rebuilds it with the pixel data compressed afresh. The header is
 * checked and copied, the IDAT payloads are gathered into one stream, and the first other chunk
 * after them triggers the inflate and deflate, so the new IDAT lands before it. This needs the
 * IDAT chunks to follow IHDR directly. Filter bytes and pixels pass through unchanged.
 */
#include "png_deflate.h"

#include <zlib.h>

#include <array>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG integers are big-endian. The caller makes sure that four bytes are there.
std::uint32_t read_u32(const std::vector<std::uint8_t>& bytes, size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 |
           static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The pointer must be at the four type letters with the data right behind them, while size counts
// the data alone. The checksum covers letters and data but not the length.
void put_chunk(std::vector<std::uint8_t>& out, const std::uint8_t* type_and_data, size_t size) {
    put_u32(out, static_cast<std::uint32_t>(size));
    out.insert(out.end(), type_and_data, type_and_data + 4 + size);
    put_u32(out, static_cast<std::uint32_t>(crc32(0, type_and_data, static_cast<uInt>(4 + size))));
}

}  // namespace

std::vector<std::uint8_t> deflate_png_again(const std::vector<std::uint8_t>& png) {
    auto fail = [](const std::string& why) {
        throw std::runtime_error("re-deflating a PNG: " + why);
    };
    if (png.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), png.begin()))
        fail("no PNG signature");
    // IHDR first, the image data in IDAT chunks after it, IEND last.
    std::vector<std::uint8_t> compressed;
    std::uint32_t width = 0, height = 0, channels = 0;
    std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
    size_t at = kSignature.size();
    bool data_written = false;
    // Twelve bytes is the smallest chunk: length, type and checksum of four each, with no data.
    while (at + 12 <= png.size()) {
        const std::uint32_t size = read_u32(png, at);
        if (at + 12 + size > png.size()) fail("a chunk runs past the end");
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        const std::uint8_t* chunk = png.data() + at + 4;
        if (type == "IHDR") {
            // Colour type 6 is RGBA, 0 grey.
            if (size != 13 || png[at + 16] != 8 || (png[at + 17] != 6 && png[at + 17] != 0))
                fail("not 8-bit RGBA or grey");
            channels = png[at + 17] == 6 ? 4 : 1;
            width = read_u32(png, at + 8);
            height = read_u32(png, at + 12);
            put_chunk(out, chunk, size);
        } else if (type == "IDAT") {
            // The chunks are pieces of a single zlib stream, which can only be inflated once they
            // are joined.
            compressed.insert(compressed.end(), chunk + 4, chunk + 4 + size);
        } else {
            if (!data_written) {
                // Rows of pixels, each after its filter byte.
                uLongf raw_size =
                    static_cast<uLongf>(height) * (1 + static_cast<uLongf>(width) * channels);
                // A 256 x 256 RGBA image needs 256 * (1 + 256 * 4) = 262400 bytes. Any other
                // inflated size is refused.
                std::vector<std::uint8_t> raw(raw_size);
                if (uncompress(raw.data(), &raw_size, compressed.data(), compressed.size()) !=
                        Z_OK ||
                    raw_size != raw.size())
                    fail("its image data does not inflate to its size");
                // compressBound gives the worst case to allocate. compress2 then lowers size_again
                // to the bytes really used, and only those go into the chunk.
                uLongf size_again = compressBound(raw.size());
                std::vector<std::uint8_t> data{'I', 'D', 'A', 'T'};
                data.resize(4 + size_again);
                if (compress2(data.data() + 4, &size_again, raw.data(), raw.size(),
                              Z_BEST_COMPRESSION) != Z_OK)
                    fail("zlib cannot deflate it");
                put_chunk(out, data.data(), size_again);
                data_written = true;
            }
            // Other chunks keep their bytes but get a newly computed checksum; the one in the
            // input is not compared.
            put_chunk(out, chunk, size);
            if (type == "IEND") return out;
        }
        at += 12 + size;
    }
    fail("no IEND chunk");
    return out;
}

}  // namespace assetgen
