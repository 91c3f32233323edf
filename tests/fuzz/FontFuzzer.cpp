// The font path of labels: a TrueType file loaded from its bytes with FreeType
// (engine/text/TrueTypeFont), a line measured (TrueTypeMeasurer) and drawn (engine/gl/
// FontRasterizer) with the one set of fonts the two share. Any bytes give either a font or a
// refusal with its reason, logged once; no font measures by the fallback and draws nothing; a
// font's drawn line has the size its measure gives. The reader's own checks of the table
// directory and the glyph offsets run instrumented here, so a read of theirs outside the bytes
// is a sanitizer report; FreeType itself is Debian's prebuilt library, whose reads ASan sees
// only where they go through memcpy and the like.
//
// The input is the font file, then the line's bytes, then three bytes: the pixels per point, the
// font size and the line's length (0 to 32), so a real font with three bytes after it is a seed.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/gl/FontRasterizer.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/text/TrueTypeMeasurer.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

constexpr std::size_t kTrailer = 3;
constexpr float kPixelsPerPoint[] = {0.5f, 1.0f, 1.5f, 2.0f, 3.0f};

bool sameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::text::TextBitmap;
    using tests::require;
    static tests::QuietLog log;
    log.clear();
    if (size < kTrailer) {
        return 0;
    }
    const float pixelsPerPoint = kPixelsPerPoint[data[size - 3] % std::size(kPixelsPerPoint)];
    const float fontSize = 4.0f + static_cast<float>(data[size - 2] % 125);
    const std::size_t textLength = std::min<std::size_t>(data[size - 1] % 33, size - kTrailer);
    const std::size_t fontLength = size - kTrailer - textLength;
    const std::string fontBytes = tests::bytesOf(data, fontLength);
    const std::string text = tests::bytesOf(data + fontLength, textLength);

    // The game's path: the measurer reads the font on first use, the renderer draws with it.
    tests::MemoryAssets assets;
    assets.files["font.ttf"] = fontBytes;
    engine::text::TrueTypeMeasurer measurer(assets);
    engine::gl::FontRasterizer rasterizer(measurer.fonts());
    const engine::Size measured = measurer.measure("font.ttf", fontSize, text);
    const TextBitmap bitmap = rasterizer.rasterize("font.ttf", fontSize, text, pixelsPerPoint);
    require(bitmap.coverage.size() == static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height),
            "a bitmap has one byte for each of its pixels");
    require(bitmap.width <= engine::text::kLargestTextSide && bitmap.height <= engine::text::kLargestTextSide,
            "no bitmap is larger than the largest line drawn");
    measurer.measure("font.ttf", fontSize, text);
    rasterizer.rasterize("font.ttf", fontSize, text, pixelsPerPoint);

    std::string why;
    const std::unique_ptr<engine::text::TrueTypeFont> font = engine::text::TrueTypeFont::fromBytes(fontBytes, &why);
    if (!font) {
        require(!why.empty(), "a refused font is refused with its reason");
        require(log.lines() == 1, "a font that cannot be read is logged once, for the measurer and renderer both");
        require(!rasterizer.readable("font.ttf"), "the renderer refuses the font the reader refuses");
        require(measured.width == 0.5f * fontSize * static_cast<float>(text.size()) && measured.height == fontSize,
                "no font measures by the fallback");
        require(bitmap.coverage.empty(), "no font draws nothing");
        return 0;
    }
    require(log.lines() == 0, "a font that loads is not logged");
    require(rasterizer.readable("font.ttf"), "the renderer takes the font the reader takes");
    require(font->ascent() > font->descent(), "a loaded font's line has a height");
    const engine::Size own = font->measure(fontSize, text);
    require(sameFloat(own.width, measured.width) && sameFloat(own.height, measured.height),
            "the measurer measures with the font");
    require(measured.width >= 0.0f && measured.height > 0.0f, "a measured line has no negative size");
    const TextBitmap again = font->rasterize(fontSize, text, pixelsPerPoint);
    require(again.width == bitmap.width && again.height == bitmap.height && again.coverage == bitmap.coverage,
            "the renderer draws with the font as it is");
    if (text.empty()) {
        require(bitmap.coverage.empty(), "an empty line draws nothing");
        return 0;
    }
    const float width = std::round(measured.width * pixelsPerPoint);
    const float height = std::round(measured.height * pixelsPerPoint);
    if (width <= static_cast<float>(engine::text::kLargestTextSide) &&
        height <= static_cast<float>(engine::text::kLargestTextSide)) {
        require(bitmap.width == std::max(1, static_cast<int>(width)) &&
                    bitmap.height == std::max(1, static_cast<int>(height)),
                "a drawn line has the size its measure gives");
    } else {
        require(bitmap.coverage.empty(), "a line too large to draw is not drawn");
    }
    return 0;
}
