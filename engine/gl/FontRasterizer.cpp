#include "engine/gl/FontRasterizer.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/AssetFiles.h"
#include "engine/Log.h"

namespace engine::gl {

struct FontRasterizer::Font {
    std::string bytes;  // stb keeps pointers into these
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

FontRasterizer::FontRasterizer(const AssetFiles& assets) : assets_(assets) {}
FontRasterizer::~FontRasterizer() = default;

const FontRasterizer::Font* FontRasterizer::fontFor(const std::string& fontFile) {
    if (const auto found = fonts_.find(fontFile); found != fonts_.end()) {
        return found->second.get();
    }
    std::unique_ptr<Font> font;
    if (std::optional<std::string> bytes = assets_.read(fontFile)) {
        font = std::make_unique<Font>();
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
        log("Renderer: cannot read the font \"%s\"; its text is not drawn", fontFile.c_str());
    }
    return fonts_.emplace(fontFile, std::move(font)).first->second.get();
}

TextBitmap FontRasterizer::rasterize(const std::string& fontFile, float fontSize, const std::string& text,
                                     float pixelsPerPoint) {
    TextBitmap bitmap;
    const Font* font = fontFor(fontFile);
    if (font == nullptr || text.empty() || fontSize <= 0.0f || pixelsPerPoint <= 0.0f) {
        return bitmap;
    }
    // The box in points, exactly as the measurer computes it.
    const float pointScale = stbtt_ScaleForPixelHeight(&font->info, fontSize);
    int advanceUnits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int codepoint = static_cast<unsigned char>(text[i]);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font->info, codepoint, &advance, &bearing);
        advanceUnits += advance;
        if (i + 1 < text.size()) {
            advanceUnits += stbtt_GetCodepointKernAdvance(&font->info, codepoint, static_cast<unsigned char>(text[i + 1]));
        }
    }
    const float boxWidth = std::ceil(static_cast<float>(advanceUnits) * pointScale);
    const float boxHeight = std::ceil(static_cast<float>(font->ascent - font->descent) * pointScale);
    bitmap.width = std::max(1, static_cast<int>(std::lround(boxWidth * pixelsPerPoint)));
    bitmap.height = std::max(1, static_cast<int>(std::lround(boxHeight * pixelsPerPoint)));
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height), 0);

    const float scale = pointScale * pixelsPerPoint;
    const int baseline = static_cast<int>(std::lround(static_cast<float>(font->ascent) * scale));
    float penX = 0.0f;
    std::vector<std::uint8_t> glyph;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int codepoint = static_cast<unsigned char>(text[i]);
        const float shiftX = penX - std::floor(penX);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&font->info, codepoint, scale, scale, shiftX, 0.0f, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            glyph.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
            stbtt_MakeCodepointBitmapSubpixel(&font->info, glyph.data(), w, h, w, scale, scale, shiftX, 0.0f,
                                              codepoint);
            const int left = static_cast<int>(std::floor(penX)) + x0;
            const int top = baseline + y0;
            for (int row = 0; row < h; ++row) {
                const int y = top + row;
                if (y < 0 || y >= bitmap.height) {
                    continue;
                }
                for (int col = 0; col < w; ++col) {
                    const int x = left + col;
                    if (x < 0 || x >= bitmap.width) {
                        continue;
                    }
                    std::uint8_t& out = bitmap.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                                                        static_cast<std::size_t>(x)];
                    // Glyphs that touch (kerned pairs) add up, capped at full cover.
                    out = static_cast<std::uint8_t>(
                        std::min(255, out + glyph[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                                  static_cast<std::size_t>(col)]));
                }
            }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font->info, codepoint, &advance, &bearing);
        penX += static_cast<float>(advance) * scale;
        if (i + 1 < text.size()) {
            penX += static_cast<float>(
                        stbtt_GetCodepointKernAdvance(&font->info, codepoint, static_cast<unsigned char>(text[i + 1]))) *
                    scale;
        }
    }
    return bitmap;
}

}  // namespace engine::gl
