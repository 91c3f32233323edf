#include "engine/text/TrueTypeFont.h"

#include <stb_truetype.h>

#include <cmath>
#include <optional>

#include "engine/AssetFiles.h"
#include "engine/Log.h"

namespace engine::text {

TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::fromBytes(std::string bytes) {
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->bytes_ = std::move(bytes);
    font->info_ = std::make_unique<stbtt_fontinfo>();
    const auto* data = reinterpret_cast<const unsigned char*>(font->bytes_.data());
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || stbtt_InitFont(font->info_.get(), data, offset) == 0) {
        return nullptr;
    }
    int lineGap = 0;
    stbtt_GetFontVMetrics(font->info_.get(), &font->ascent_, &font->descent_, &lineGap);
    return font;
}

float TrueTypeFont::scaleFor(float fontSize) const { return stbtt_ScaleForPixelHeight(info_.get(), fontSize); }

int TrueTypeFont::advanceWithKerning(int codepoint, int next) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info_.get(), codepoint, &advance, &bearing);
    return next != 0 ? advance + stbtt_GetCodepointKernAdvance(info_.get(), codepoint, next) : advance;
}

Size TrueTypeFont::measure(float fontSize, const std::string& text) const {
    int advance = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        advance += advanceWithKerning(static_cast<unsigned char>(text[i]), next);
    }
    const float scale = scaleFor(fontSize);
    return {std::ceil(static_cast<float>(advance) * scale), std::ceil(static_cast<float>(ascent_ - descent_) * scale)};
}

const TrueTypeFont* TrueTypeFonts::font(const std::string& file) {
    if (const auto found = fonts_.find(file); found != fonts_.end()) {
        return found->second.get();
    }
    std::unique_ptr<TrueTypeFont> font;
    if (std::optional<std::string> bytes = assets_.read(file)) {
        font = TrueTypeFont::fromBytes(std::move(*bytes));
    }
    if (!font) {
        log("Text: cannot read the font \"%s\"", file.c_str());
    }
    return fonts_.emplace(file, std::move(font)).first->second.get();
}

}  // namespace engine::text
