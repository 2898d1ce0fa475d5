#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/gles/UiVertex.h"

namespace engine {

// Turns the interface's pieces, given in painter's order (each a run of triangles drawn
// from one texture), into few draw calls that paint exactly the same pixels. A piece only
// has to stay after the earlier pieces it overlaps, so each goes to the lowest layer above
// every overlapping piece of another texture (and no lower than an overlapping piece of its
// own); a layer is drawn texture by texture, in painter's order within a texture. Pieces
// that show nothing (wholly off screen or wholly transparent) are dropped. Works in place
// in buffers it keeps, so a warm frame allocates nothing.
class UiBatcher {
public:
    struct Batch {
        uint32_t texture;
        int first;
        int count;
    };

    // Starts a frame on a screen of this many pixels.
    void Begin(glm::vec2 screen);
    // Where the next piece's triangles go, appended by the caller.
    std::vector<UiVertex>& Vertices() { return m_input; }
    // Ends the piece made of what was appended since the last call.
    void EndPiece(uint32_t texture);
    // Orders the pieces; the result is Ordered() and Batches().
    void Finish();

    const std::vector<UiVertex>& Ordered() const { return m_ordered; }
    const std::vector<Batch>& Batches() const { return m_batches; }

private:
    struct Piece {
        uint32_t texture;
        int first;
        int count;
        glm::vec2 min;
        glm::vec2 max;
        int layer;
    };

    bool Shows(const Piece& piece) const;

    glm::vec2 m_screen{0.0f};
    int m_pieceStart = 0;
    std::vector<UiVertex> m_input;
    std::vector<Piece> m_pieces;
    std::vector<const Piece*> m_order;
    std::vector<UiVertex> m_ordered;
    std::vector<Batch> m_batches;
};

}  // namespace engine
