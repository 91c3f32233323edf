#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/TrueTypeFont.h"

namespace engine::gl {

// A line of text as coverage: rows top to bottom, one byte a pixel (0 empty, 255 covered).
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// Draws one line of text with the TrueType fonts of the asset pack. The bitmap has the size
// the engine's text measurer gives the label (advances and ascent-to-descent height, rounded up)
// times `pixelsPerPoint`, so that it lines up with the label's content box; ink that overhangs
// the box is cut off.
class FontRasterizer {
public:
    explicit FontRasterizer(const AssetFiles& assets) : fonts_(assets) {}

    // An empty bitmap for empty text or an unreadable font (logged once per font).
    TextBitmap rasterize(const std::string& fontFile, float fontSize, const std::string& text, float pixelsPerPoint);

private:
    text::TrueTypeFonts fonts_;
};

}  // namespace engine::gl
