#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Geometry.h"

struct stbtt_fontinfo;

namespace engine {
class AssetFiles;
}  // namespace engine

namespace engine::text {

// One TrueType font file of the asset pack, read once. Text is one line; its bytes are taken as
// Latin-1 code points (the game's texts are digits and punctuation).
class TrueTypeFont {
public:
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // Null when the bytes are not a font.
    static std::unique_ptr<TrueTypeFont> fromBytes(std::string bytes);

    // Font units to points for a font size in points (the ascent-to-descent height).
    float scaleFor(float fontSize) const;
    // The line's box in points: its advances (kerning included) by ascent to descent, each
    // rounded up. Measuring and drawing both use this, so a drawn label fills its content box.
    Size measure(float fontSize, const std::string& text) const;
    // In font units.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    // The advance of `codepoint` plus its kerning towards `next` (0 for none), in font units.
    int advanceWithKerning(int codepoint, int next) const;

    const stbtt_fontinfo& info() const { return *info_; }

private:
    TrueTypeFont() = default;

    std::string bytes_;  // the font parser keeps pointers into these
    std::unique_ptr<stbtt_fontinfo> info_;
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
