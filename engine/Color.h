/*
 * Plain colour values with 8-bit or float channels, white unless set otherwise.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Rgb {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    friend bool operator==(Rgb, Rgb) = default;
};

struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

}  // namespace engine
