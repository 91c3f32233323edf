#pragma once

#include <string>

#include "engine/Geometry.h"

namespace engine {

// Measures a line of text in a TrueType font, in window points.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    virtual Size measure(const std::string& fontFile, float fontSize, const std::string& text) = 0;
};

}  // namespace engine
