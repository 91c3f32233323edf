/*
 * Finds the font in the shared set and leaves the drawing to it; a font that is not to be had
 * gives an empty bitmap.
 */
#include "engine/gl/FontRasterizer.h"

namespace engine::gl {

TextBitmap FontRasterizer::rasterize(const std::string& fontFile, float fontSize, const std::string& text,
                                     float pixelsPerPoint) {
    const text::TrueTypeFont* font = fonts_.font(fontFile);
    if (font == nullptr) {
        return {};
    }
    return font->rasterize(fontSize, text, pixelsPerPoint);
}

}  // namespace engine::gl
