// The picture decoder the textures come from (engine/gl/PictureDecoder). Whatever the bytes, a
// picture decodes whole or not at all; the premultiplied decode the texture cache uploads is
// exactly the straight decode premultiplied; and a PNG that decodes has the size its header
// gives the sprites (engine/pack/PngHeaderPictures).

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "engine/gl/PictureDecoder.h"
#include "engine/pack/PngHeaderPictures.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::gl::DecodedPicture;
    using tests::require;
    const std::string bytes = tests::bytesOf(data, size);

    std::optional<DecodedPicture> straight = engine::gl::decodePicture(bytes);
    if (straight) {
        require(straight->width > 0 && straight->height > 0 && straight->width <= 16384 && straight->height <= 16384,
                "a decoded picture's sides are between 1 and 16384 pixels");
        require(straight->pixels.size() ==
                    static_cast<std::size_t>(straight->width) * static_cast<std::size_t>(straight->height) * 4u,
                "a decoded picture has four bytes for each of its pixels");
        if (const std::optional<engine::Size> header = engine::pack::pngSize(data, size)) {
            require(header->width == static_cast<float>(straight->width) &&
                        header->height == static_cast<float>(straight->height),
                    "a PNG decodes to the size its header gives");
        }
        engine::gl::premultiplyAlpha(*straight);
    }

    const std::optional<DecodedPicture> premultiplied = engine::gl::decodePremultiplied(bytes);
    require(premultiplied.has_value() == straight.has_value(),
            "the premultiplied decode takes exactly the pictures the straight one does");
    if (premultiplied) {
        require(premultiplied->width == straight->width && premultiplied->height == straight->height &&
                    premultiplied->pixels.size() == straight->pixels.size(),
                "both decodes give the same size");
        require(std::memcmp(premultiplied->pixels.data(), straight->pixels.data(), straight->pixels.size()) == 0,
                "the premultiplied decode is the straight one premultiplied");
        require(premultiplied->opaque == straight->opaque, "both decodes agree on whether the picture is opaque");
    }
    return 0;
}
