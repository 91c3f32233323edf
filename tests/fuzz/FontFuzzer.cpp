// The font path of labels: a TrueType file loaded from its bytes (engine/text/TrueTypeFont), a
// line measured (TrueTypeMeasurer) and drawn (engine/gl/FontRasterizer). Any bytes give either
// no font, which measures by the fallback and draws nothing, or a font whose drawn line has the
// size its measure gives.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tests::require;
    static tests::QuietLog log;
    if (size < kTrailer) {
        return 0;
    }
    const float pixelsPerPoint = kPixelsPerPoint[data[size - 3] % std::size(kPixelsPerPoint)];
    const float fontSize = 4.0f + static_cast<float>(data[size - 2] % 125);
    const std::size_t textLength = std::min<std::size_t>(data[size - 1] % 33, size - kTrailer);
    const std::size_t fontLength = size - kTrailer - textLength;
    const std::string fontBytes = tests::bytesOf(data, fontLength);
    const std::string text = tests::bytesOf(data + fontLength, textLength);

    tests::MemoryAssets assets;
    assets.files["font.ttf"] = fontBytes;
    engine::text::TrueTypeMeasurer measurer(assets);
    engine::gl::FontRasterizer rasterizer(assets);
    const engine::Size measured = measurer.measure("font.ttf", fontSize, text);
    const engine::gl::TextBitmap bitmap = rasterizer.rasterize("font.ttf", fontSize, text, pixelsPerPoint);
    require(bitmap.coverage.size() == static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height),
            "a bitmap has one byte for each of its pixels");

    const std::unique_ptr<engine::text::TrueTypeFont> font = engine::text::TrueTypeFont::fromBytes(fontBytes);
    if (!font) {
        require(measured.width == 0.5f * fontSize * static_cast<float>(text.size()) && measured.height == fontSize,
                "no font measures by the fallback");
        require(bitmap.coverage.empty(), "no font draws nothing");
        return 0;
    }
    const engine::Size own = font->measure(fontSize, text);
    require((own.width == measured.width || (std::isnan(own.width) && std::isnan(measured.width))) &&
                (own.height == measured.height || (std::isnan(own.height) && std::isnan(measured.height))),
            "the measurer measures with the font");
    if (text.empty()) {
        require(bitmap.coverage.empty(), "an empty line draws nothing");
    } else if (std::isfinite(measured.width) && std::isfinite(measured.height)) {
        require(bitmap.width == std::max(1L, std::lround(measured.width * pixelsPerPoint)) &&
                    bitmap.height == std::max(1L, std::lround(measured.height * pixelsPerPoint)),
                "a drawn line has the size its measure gives");
    }
    return 0;
}
