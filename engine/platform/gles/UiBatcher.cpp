#include "engine/platform/gles/UiBatcher.h"

#include <algorithm>

#include <glm/common.hpp>

namespace engine {

namespace {

// Overlapping with some area: pieces that only touch along an edge share no pixel, since a
// pixel on a shared edge belongs to one triangle only.
bool Overlap(glm::vec2 minA, glm::vec2 maxA, glm::vec2 minB, glm::vec2 maxB) {
    return minA.x < maxB.x && minB.x < maxA.x && minA.y < maxB.y && minB.y < maxA.y;
}

}  // namespace

void UiBatcher::Begin(glm::vec2 screen) {
    m_screen = screen;
    m_pieceStart = 0;
    m_input.clear();
    m_pieces.clear();
}

void UiBatcher::EndPiece(uint32_t texture) {
    const int end = static_cast<int>(m_input.size());
    Piece piece{texture, m_pieceStart, end - m_pieceStart, glm::vec2(0.0f), glm::vec2(0.0f), 0};
    m_pieceStart = end;
    if (piece.count == 0) return;
    piece.min = piece.max = m_input[static_cast<size_t>(piece.first)].position;
    for (int i = piece.first; i < end; ++i) {
        piece.min = glm::min(piece.min, m_input[static_cast<size_t>(i)].position);
        piece.max = glm::max(piece.max, m_input[static_cast<size_t>(i)].position);
    }
    if (Shows(piece)) m_pieces.push_back(piece);
}

bool UiBatcher::Shows(const Piece& piece) const {
    if (!Overlap(piece.min, piece.max, piece.min, piece.max)) return false;  // no area
    if (!Overlap(piece.min, piece.max, glm::vec2(0.0f), m_screen)) return false;
    // The shader multiplies by the vertex colour: no alpha anywhere leaves the screen as it is.
    auto begin = m_input.begin() + piece.first;
    return std::any_of(begin, begin + piece.count,
                       [](const UiVertex& v) { return v.colour[3] != 0; });
}

void UiBatcher::Finish() {
    m_order.clear();
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        Piece& piece = m_pieces[i];
        for (size_t j = 0; j < i; ++j) {
            const Piece& below = m_pieces[j];
            if (!Overlap(piece.min, piece.max, below.min, below.max)) continue;
            const int above = below.layer + (below.texture == piece.texture ? 0 : 1);
            piece.layer = std::max(piece.layer, above);
        }
        m_order.push_back(&piece);
    }
    // Pieces are stored in painter's order, so their addresses break ties the same way.
    std::sort(m_order.begin(), m_order.end(), [](const Piece* a, const Piece* b) {
        if (a->layer != b->layer) return a->layer < b->layer;
        if (a->texture != b->texture) return a->texture < b->texture;
        return a < b;
    });
    m_ordered.clear();
    m_batches.clear();
    for (const Piece* piece : m_order) {
        const int first = static_cast<int>(m_ordered.size());
        auto begin = m_input.begin() + piece->first;
        m_ordered.insert(m_ordered.end(), begin, begin + piece->count);
        Batch* last = m_batches.empty() ? nullptr : &m_batches.back();
        if (last && last->texture == piece->texture) {
            last->count += piece->count;
        } else {
            m_batches.push_back({piece->texture, first, piece->count});
        }
    }
}

}  // namespace engine
