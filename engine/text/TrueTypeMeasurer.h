#pragma once

#include <string>

#include "engine/TextMeasurer.h"
#include "engine/text/TrueTypeFont.h"

namespace engine::text {

// Measures text with the metrics of the TrueType font files in the asset pack. A font that
// cannot be read is logged once and measured as half the font size per character.
class TrueTypeMeasurer final : public TextMeasurer {
public:
    explicit TrueTypeMeasurer(const AssetFiles& assets) : fonts_(assets) {}

    Size measure(const std::string& fontFile, float fontSize, const std::string& text) override;

    // The fonts read so far, for a renderer that draws with the same ones.
    TrueTypeFonts& fonts() { return fonts_; }

private:
    TrueTypeFonts fonts_;
};

}  // namespace engine::text
