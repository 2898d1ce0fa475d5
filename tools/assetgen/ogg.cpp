/*
 * Encodes mono float samples into a complete Ogg Vorbis file held in memory. Samples enter the
 * analysis state in blocks and leave it as packets, which the stream gathers into pages whose
 * bytes are appended to the result. The headers must go in before any audio. The library objects
 * build on one another, so they are cleared in the reverse order of their setup.
 */
#include "ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr int kSerial = 0x41455244;  // fixed, so the output does not change between runs
constexpr int kBlock = 4096;         // frames handed to the encoder at a time

// The page points into memory owned by the stream state, which the next page call may reuse, so
// its bytes are copied at once.
void append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> encode_ogg(const std::vector<float>& samples, int sample_rate,
                                     float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sample_rate, quality) != 0) {
        // Only the info exists at this point, so it is all there is to release before throwing.
        vorbis_info_clear(&info);
        throw std::runtime_error("libvorbis refuses mono at this rate and quality");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "aerodash assetgen");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);

    std::vector<std::uint8_t> out;
    ogg_page page;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // The headers end on a page of their own, as the format asks.
    while (ogg_stream_flush(&stream, &page) != 0)
        append(out, page);

    size_t at = 0;
    bool ended = false;
    while (!ended) {
        const size_t frames = std::min<size_t>(kBlock, samples.size() - at);
        if (frames == 0) {
            // A count of zero tells the encoder that no input follows. It then drains what it
            // still holds and marks the last packet, which sets the end flag that stops the outer
            // loop.
            vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(frames));
            for (size_t i = 0; i < frames; ++i)
                buffer[0][i] = std::clamp(samples[at + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp, static_cast<int>(frames));
            at += frames;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                // A page comes out only when enough data has gathered or the stream has ended, so
                // many packets pass without one.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(out, page);
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace assetgen
