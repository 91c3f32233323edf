#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/TextMeasurer.h"

namespace engine {

class AssetFiles;

// Measures text with the metrics of the TrueType font files in the asset pack. A font that
// cannot be read is logged once and measured as half the font size per character.
class TrueTypeMeasurer final : public TextMeasurer {
public:
    explicit TrueTypeMeasurer(const AssetFiles& assets);
    ~TrueTypeMeasurer() override;

    Size measure(const std::string& fontFile, float fontSize, const std::string& text) override;

private:
    struct Font;
    const Font* fontFor(const std::string& fontFile);

    const AssetFiles& assets_;
    std::map<std::string, std::unique_ptr<Font>> fonts_;  // null entry: could not be read
};

}  // namespace engine
