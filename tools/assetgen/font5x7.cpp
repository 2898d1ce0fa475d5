/*
 * Turns a string of digits into one distance shape by testing the font cells around each sample
 * point. The work is done in units of one cell and scaled back to pixels at the end. digits_size()
 * and digits_shape() count columns by the same formula, so the size matches the drawn block.
 */
#include "font5x7.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

// Rows top to bottom; bit 4 is the leftmost column.
constexpr unsigned char kDigits[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
};

constexpr int kColumns = 5;
constexpr int kRows = 7;
constexpr int kAdvance = kColumns + 1;

}  // namespace

glm::vec2 digits_size(const std::string& text, float cell) {
    // The last digit has no blank column after it: two digits take 6 * 2 - 1 = 11 columns, 44 by
    // 28 pixels with a cell of 4. The text needs at least one digit.
    return {cell * static_cast<float>(kAdvance * static_cast<int>(text.size()) - 1),
            cell * static_cast<float>(kRows)};
}

Sdf digits_shape(const std::string& text, glm::vec2 origin, float cell) {
    // Checked before the shape exists, because lit() indexes the table by character without a
    // further test.
    for (char c : text) {
        if (c < '0' || c > '9') throw std::invalid_argument("the 5x7 font has digits only");
    }
    int columns = kAdvance * static_cast<int>(text.size()) - 1;
    auto lit = [text, columns](int col, int row) {
        if (col < 0 || row < 0 || col >= columns || row >= kRows) return false;
        // Column 7 is column 1 of the second digit; column 5 is the blank between them.
        int glyph = col / kAdvance, x = col % kAdvance;
        if (x >= kColumns) return false;
        return ((kDigits[text[glyph] - '0'][row] >> (kColumns - 1 - x)) & 1) != 0;
    };
    return [=](glm::vec2 p) {
        glm::vec2 q = (p - origin) / cell;
        // floor, not a plain cast, which would round -0.5 to 0 and put points left of the block in
        // its first column.
        int col = static_cast<int>(std::floor(q.x)), row = static_cast<int>(std::floor(q.y));
        // Beyond a cell's reach only the distance to the whole block matters.
        glm::vec2 outside = glm::max(glm::max(-q, q - glm::vec2(columns, kRows)), glm::vec2(0.0f));
        float far = glm::length(outside);
        if (far > 1.0f) return far * cell;
        // Stands when none of the nine cells is lit; the nearest lit cell is then at least one
        // cell away.
        float best = 2.0f;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!lit(col + dx, row + dy)) continue;
                glm::vec2 centre(static_cast<float>(col + dx) + 0.5f,
                                 static_cast<float>(row + dy) + 0.5f);
                glm::vec2 d = glm::abs(q - centre) - glm::vec2(0.5f);
                // Each lit cell is measured alone, even beside another lit one, so the value never
                // goes below -0.5.
                float dist =
                    glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
                best = std::min(best, dist);
            }
        }
        return best * cell;
    };
}

}  // namespace assetgen
