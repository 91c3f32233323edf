#pragma once

#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace engine {

// Where sprites learn the size of their picture files, in window points: a picture drawn for the
// design size has a pixel a point, a sharper one more (pack::DensityAssets), at the same size.
class Pictures {
public:
    virtual ~Pictures() = default;

    // The picture's size, or nothing when the file is missing or not a picture.
    virtual std::optional<Size> pictureSize(const std::string& file) = 0;
};

}  // namespace engine
