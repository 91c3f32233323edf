/*
 * Copies the current framebuffer into upright, opaque RGBA rows and saves such rows as a PNG. A
 * size that is not positive yields no pixels from the read and a refusal from the write.
 */
#include "engine/gl/Screenshot.h"

#include <GLES2/gl2.h>
#include <stb_image_write.h>

#include <algorithm>

namespace engine::gl {

std::vector<std::uint8_t> readFramebuffer(int width, int height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, output row 0 comes from GL row 2, and row 1 stays row 1.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    }
    for (std::size_t i = 3; i < topDown.size(); i += 4) {
        topDown[i] = 255;
    }
    return topDown;
}

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The encoder reads width * height * 4 bytes unchecked, so a shorter buffer would be overrun.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        return false;
    }
    return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace engine::gl
