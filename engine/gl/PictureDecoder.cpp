#include "engine/gl/PictureDecoder.h"

#include <stb_image.h>

#include <cstring>
#include <limits>

#include "engine/AssetFiles.h"

namespace engine::gl {

std::optional<DecodedPicture> decodePicture(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (data == nullptr) {
        return std::nullopt;
    }
    DecodedPicture picture;
    picture.width = width;
    picture.height = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    picture.pixels.resize(count);
    std::memcpy(picture.pixels.data(), data, count);
    stbi_image_free(data);
    return picture;
}

void premultiplyAlpha(DecodedPicture& picture) {
    std::uint8_t* p = picture.pixels.data();
    const std::size_t count = picture.pixels.size();
    bool opaque = true;
    for (std::size_t i = 0; i + 3 < count; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255u) {
            continue;
        }
        opaque = false;
        // (c * a + 127) / 255 without a division: exact for every c, a in 0..255.
        for (std::size_t k = 0; k < 3; ++k) {
            const unsigned t = p[i + k] * a + 128u;
            p[i + k] = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        }
    }
    picture.opaque = opaque;
}

std::optional<DecodedPicture> loadPicture(const AssetFiles& assets, const std::string& file) {
    std::optional<std::string> bytes = assets.read(file);
    if (!bytes) {
        return std::nullopt;
    }
    std::optional<DecodedPicture> picture = decodePicture(*bytes);
    if (picture) {
        premultiplyAlpha(*picture);
    }
    return picture;
}

}  // namespace engine::gl
