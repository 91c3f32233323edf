#pragma once

#include <string>

#include "engine/text/TrueTypeFont.h"

namespace engine::gl {

using text::TextBitmap;

// Draws one line of text with the TrueType fonts of the asset pack. The bitmap has the size
// the engine's text measurer gives the label (advances and ascent-to-descent height, rounded up)
// times `pixelsPerPoint`, so that it lines up with the label's content box; ink that overhangs
// the box is cut off. The fonts are shared with the host's text measurer, so that a font that
// cannot be read is logged once for both.
class FontRasterizer {
public:
    explicit FontRasterizer(text::TrueTypeFonts& fonts) : fonts_(fonts) {}

    // An empty bitmap for empty text, an unreadable font or a line too large to draw
    // (text::kLargestTextSide).
    TextBitmap rasterize(const std::string& fontFile, float fontSize, const std::string& text, float pixelsPerPoint);
    // Whether the font file can be read (read, and logged if it cannot, on first use).
    bool readable(const std::string& fontFile) { return fonts_.font(fontFile) != nullptr; }

private:
    text::TrueTypeFonts& fonts_;
};

}  // namespace engine::gl
