#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

// Writes 8-bit RGBA rows (straight alpha, top row first, no padding) as a PNG of colour type 6.
// The file carries no time stamp, so equal pixels give equal bytes.
void writeRgbaPng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace assetgen
