#pragma once

#include <stb_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tests {

// A picture of the built pack, decoded by the same library the game's renderer uses.
struct PackPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // straight alpha, top row first

    std::size_t pixelCount() const { return rgba.size() / 4u; }
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
    }
};

// Nothing when the file is missing or does not decode (stbi_failure_reason says why).
inline std::optional<PackPicture> loadPackPicture(const std::string& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const std::string path = (std::filesystem::path(CASEBOOK_ASSETS_DIR) / file).string();
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(path.c_str(), &width, &height, &channels, 4),
                                                   stbi_image_free);
    if (!data) {
        return std::nullopt;
    }
    PackPicture picture{width, height, {}};
    picture.rgba.assign(data.get(),
                        data.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    return picture;
}

}  // namespace tests
