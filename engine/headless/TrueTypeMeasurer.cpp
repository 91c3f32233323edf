/*
 * Turns a string into a size by summing glyph advances and kerning in font units and scaling the
 * total once. measure() gets its font from fontFor(), which loads a font file on first use and
 * keeps the outcome in fonts_, failures included. A null font leads to a rough estimate, not an
 * error.
 */
#include "engine/headless/TrueTypeMeasurer.h"

#include <stb_truetype.h>

#include <cmath>

#include "engine/AssetFiles.h"
#include "engine/Log.h"

namespace engine {

struct TrueTypeMeasurer::Font {
    std::string bytes;  // stb keeps pointers into these
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

TrueTypeMeasurer::TrueTypeMeasurer(const AssetFiles& assets) : assets_(assets) {}
TrueTypeMeasurer::~TrueTypeMeasurer() = default;

const TrueTypeMeasurer::Font* TrueTypeMeasurer::fontFor(const std::string& fontFile) {
    if (const auto found = fonts_.find(fontFile); found != fonts_.end()) {
        return found->second.get();
    }
    std::unique_ptr<Font> font;
    if (std::optional<std::string> bytes = assets_.read(fontFile)) {
        font = std::make_unique<Font>();
        // The bytes reach their final place before stb sees them; changing or moving the string
        // after stbtt_InitFont would leave `info` pointing at stale memory.
        font->bytes = std::move(*bytes);
        const auto* data = reinterpret_cast<const unsigned char*>(font->bytes.data());
        const int offset = stbtt_GetFontOffsetForIndex(data, 0);
        if (offset < 0 || stbtt_InitFont(&font->info, data, offset) == 0) {
            font.reset();
        } else {
            stbtt_GetFontVMetrics(&font->info, &font->ascent, &font->descent, &font->lineGap);
        }
    }
    if (!font) {
        log("Text: cannot read the font \"%s\"; text is measured roughly", fontFile.c_str());
    }
    // A null font is stored too, so a bad file is neither read nor logged again.
    return fonts_.emplace(fontFile, std::move(font)).first->second.get();
}

Size TrueTypeMeasurer::measure(const std::string& fontFile, float fontSize, const std::string& text) {
    const Font* font = fontFor(fontFile);
    if (font == nullptr) {
        // Ten bytes at size 20 give 100 by 20.
        return {0.5f * fontSize * static_cast<float>(text.size()), fontSize};
    }
    const float scale = stbtt_ScaleForPixelHeight(&font->info, fontSize);
    int advance = 0;
    // The game's texts are digits and punctuation; bytes are taken as Latin-1 code points.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int codepoint = static_cast<unsigned char>(text[i]);
        int glyphAdvance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font->info, codepoint, &glyphAdvance, &bearing);
        advance += glyphAdvance;
        // Kerning belongs to a pair, so the last character adds none.
        if (i + 1 < text.size()) {
            advance += stbtt_GetCodepointKernAdvance(&font->info, codepoint, static_cast<unsigned char>(text[i + 1]));
        }
    }
    // The descent is normally negative, so subtracting it adds the part below the baseline.
    const float height = static_cast<float>(font->ascent - font->descent) * scale;
    return {std::ceil(static_cast<float>(advance) * scale), std::ceil(height)};
}

}  // namespace engine
