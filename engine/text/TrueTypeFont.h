#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class AssetFiles;
}  // namespace engine

namespace engine::text {

// A line of text as coverage: rows top to bottom, one byte a pixel (0 empty, 255 covered).
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// The widest or tallest line of text drawn, in pixels: the side of the largest texture every
// GL ES 2 device and WebGL 1 browser takes. A longer line is not drawn.
inline constexpr int kLargestTextSide = 4096;

// One TrueType font file, read once with FreeType, which checks every offset and length in the
// file against its size. Text is one line; its bytes are taken as Latin-1 code points (the
// game's texts are digits and punctuation). Measuring uses the font's own units throughout
// (hhea ascent and descent, hmtx advances, kern pairs), so a size does not depend on hinting or
// on the rasteriser. Not for use from two threads at once.
class TrueTypeFont {
public:
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // Null when the bytes are no TrueType font, or one whose metrics are out of all proportion or
    // one of whose Latin-1 glyphs cannot be read; `why`, when given, then says which.
    static std::unique_ptr<TrueTypeFont> fromBytes(std::string bytes, std::string* why = nullptr);

    // Font units to points for a font size in points (the ascent-to-descent height).
    float scaleFor(float fontSize) const;
    // The line's box in points: its advances (kerning included) by ascent to descent, each
    // rounded up. Measuring and drawing both use this, so a drawn label fills its content box.
    Size measure(float fontSize, const std::string& text) const;
    // The line drawn at `pixelsPerPoint`: a bitmap of measure()'s box times `pixelsPerPoint`,
    // rounded, so that it lines up with the label's content box; ink that overhangs the box is
    // cut off. Empty for empty text, a size or density of zero or less, or a bitmap wider or
    // taller than kLargestTextSide.
    TextBitmap rasterize(float fontSize, const std::string& text, float pixelsPerPoint) const;
    // In font units.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // The advance of `codepoint` plus its kerning towards `next` (0 for none), in font units.
    int advanceWithKerning(int codepoint, int next) const;

private:
    struct Face;

    TrueTypeFont();
    // Draws one glyph's outline into `bitmap` with its origin `penX` pixels from the left edge
    // on the row `baseline`; ink outside the bitmap is left out.
    void drawGlyph(unsigned glyph, float scale, float penX, int baseline, TextBitmap& bitmap) const;

    std::string bytes_;  // FreeType reads the face from these while it lives
    std::unique_ptr<Face> face_;
    std::array<unsigned, 256> glyphs_{};  // glyph index of each Latin-1 code point
    std::array<int, 256> advances_{};     // and its advance, in font units
    bool kerning_ = false;                // whether the font has kern pairs
    int ascent_ = 0;
    int descent_ = 0;
};

// The fonts of the asset pack by file name, each read on first use. A file that cannot be read
// as a font is logged once and stays missing.
class TrueTypeFonts {
public:
    explicit TrueTypeFonts(const AssetFiles& assets) : assets_(assets) {}

    // Null for a missing or unreadable font.
    const TrueTypeFont* font(const std::string& file);

private:
    const AssetFiles& assets_;
    std::map<std::string, std::unique_ptr<TrueTypeFont>> fonts_;  // null entry: could not be read
};

}  // namespace engine::text
