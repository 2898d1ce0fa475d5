#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// What is wrong, in the player's words, with the comment and setup headers of an Ogg Vorbis
// file, read from its pages the way stb_vorbis reads them; nothing when they are fit for it.
// stb_vorbis trusts the lengths and counts these headers hold, and in memory of its own
// (`memory` bytes, the stream's whole allocation) it takes a size that wraps past its int for
// a small one and writes outside. So the pages that carry the headers must be whole and in
// order, the comments and the codebooks must lie inside their header, and no codebook's table
// may be larger than that memory. Nor may a page of the audio after them be empty: stb_vorbis
// would read it with another page's segment table. A file whose first page is not a Vorbis
// stream's gets nothing here: stb_vorbis refuses it before it allocates anything.
std::optional<std::string> VorbisHeaderFault(std::span<const uint8_t> bytes, size_t memory);

}  // namespace engine
