#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AssetFiles;
}

namespace engine::gl {

// A decoded picture: rows top to bottom, four bytes a pixel (red, green, blue, alpha).
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    // Every alpha is 255: such a picture covers what is under it and needs no blend. Known
    // once premultiplyAlpha has looked at every pixel; false until then.
    bool opaque = false;
};

// Decodes PNG (or any format stb_image reads) bytes into straight-alpha RGBA; nothing when the
// bytes are no picture.
std::optional<DecodedPicture> decodePicture(const std::string& bytes);

// Multiplies each pixel's colour by its alpha, rounding to nearest: what the renderer's blend
// (source ONE, destination ONE_MINUS_SRC_ALPHA) expects. Notes whether the picture is opaque.
void premultiplyAlpha(DecodedPicture& picture);

// Reads, decodes and premultiplies an asset picture; nothing for a missing or broken file. Safe
// to call from several threads at once when `assets` reads are.
std::optional<DecodedPicture> loadPicture(const AssetFiles& assets, const std::string& file);

}  // namespace engine::gl
