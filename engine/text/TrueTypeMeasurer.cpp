/*
 * Sizes text by its font, or roughly without one.
 */
#include "engine/text/TrueTypeMeasurer.h"

namespace engine::text {

Size TrueTypeMeasurer::measure(const std::string& fontFile, float fontSize, const std::string& text) {
    if (const TrueTypeFont* font = fonts_.font(fontFile)) {
        return font->measure(fontSize, text);
    }
    // Counts bytes: 4 of them at size 20 give 40 by 20.
    return {0.5f * fontSize * static_cast<float>(text.size()), fontSize};
}

}  // namespace engine::text
