#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

// Writes 8-bit RGBA rows (straight alpha, top row first, no padding) as a PNG of colour type 6.
// The file carries no time stamp, so equal pixels give equal bytes.
void writeRgbaPng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

// A PNG read back as 8-bit straight RGBA, whatever its colour type.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first, no padding
};
RgbaPicture readRgbaPng(const std::filesystem::path& file);

}  // namespace assetgen
