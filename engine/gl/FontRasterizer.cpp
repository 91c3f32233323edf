#include "engine/gl/FontRasterizer.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace engine::gl {

TextBitmap FontRasterizer::rasterize(const std::string& fontFile, float fontSize, const std::string& text,
                                     float pixelsPerPoint) {
    TextBitmap bitmap;
    const text::TrueTypeFont* font = fonts_.font(fontFile);
    if (font == nullptr || text.empty() || fontSize <= 0.0f || pixelsPerPoint <= 0.0f) {
        return bitmap;
    }
    // The box in points, exactly as the measurer gives it to the label.
    const Size box = font->measure(fontSize, text);
    const float pointScale = font->scaleFor(fontSize);
    bitmap.width = std::max(1, static_cast<int>(std::lround(box.width * pixelsPerPoint)));
    bitmap.height = std::max(1, static_cast<int>(std::lround(box.height * pixelsPerPoint)));
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height), 0);

    const float scale = pointScale * pixelsPerPoint;
    const int baseline = static_cast<int>(std::lround(static_cast<float>(font->ascent()) * scale));
    float penX = 0.0f;
    std::vector<std::uint8_t> glyph;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int codepoint = static_cast<unsigned char>(text[i]);
        const float shiftX = penX - std::floor(penX);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&font->info(), codepoint, scale, scale, shiftX, 0.0f, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w > 0 && h > 0) {
            glyph.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
            stbtt_MakeCodepointBitmapSubpixel(&font->info(), glyph.data(), w, h, w, scale, scale, shiftX, 0.0f,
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
                    std::uint8_t& out =
                        bitmap.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                                        static_cast<std::size_t>(x)];
                    // Glyphs that touch (kerned pairs) add up, capped at full cover.
                    out = static_cast<std::uint8_t>(
                        std::min(255, out + glyph[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) +
                                                  static_cast<std::size_t>(col)]));
                }
            }
        }
        const int next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        penX += static_cast<float>(font->advanceWithKerning(codepoint, next)) * scale;
    }
    return bitmap;
}

}  // namespace engine::gl
