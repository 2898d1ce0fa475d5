#pragma once

#include <vector>

#include "engine/ui/RectFrame.h"

#include "engine/platform/gles/UiVertex.h"

namespace engine {

class FontGlyphs;
class Text;

// Appends one quad per visible glyph of a text in its rect: its lines stacked from one
// baseline to the next, the block placed by the text's alignment (upper, middle, lower;
// left, centre, right per line), glyphs taken from the font bucket that matches the
// text's size on screen. Text runs past its rect rather than being cut.
void AppendText(std::vector<UiVertex>& out, const Text& text, const RectFrame& frame,
                const FontGlyphs& font);
// Where a text's letters lie in its frame's own space: its widest line as drawn (after
// breaking at spaces) and its block of lines, placed by its alignment.
Bounds TextBlock(const Text& text, const RectFrame& frame, const FontGlyphs& font);

}  // namespace engine
