#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::gl {

// The current framebuffer as RGBA rows top to bottom (GL reads bottom up), alpha set to opaque.
std::vector<std::uint8_t> readFramebuffer(int width, int height);

// Writes RGBA rows (top first) as a PNG file; false when the file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine::gl
