// WebP files, as the decoder and the header readers take them: our own reader of the chunks
// (engine/WebpHeader) on the opening bytes and on the whole file, the sprites' size from the
// header (engine/pack pictureFileSize), libwebp's own reading of the same header, and the asset
// decode. Whatever the bytes: every reader keeps within them (ASan), the opening bytes and the
// whole file agree on the size, libwebp reads the size ours does wherever both take the file, a
// file declaring more than the game draws is never decoded, and a decoded picture has its
// header's size, is premultiplied and knows whether it is opaque.

#include <webp/decode.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/WebpHeader.h"
#include "engine/decode/PictureDecoder.h"
#include "engine/pack/PictureFileSize.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tests::require;
    const std::string bytes = tests::bytesOf(data, size);
    // The readers are given exactly the bytes they may read, in a buffer of their own size.
    const std::vector<unsigned char> exact(data, data + size);

    const engine::WebpHeader opening = engine::readWebpHeader(exact.data(), exact.size());
    const std::size_t prefix = std::min(size, engine::kWebpHeaderBytes);
    const std::vector<unsigned char> first(data, data + prefix);
    const engine::WebpHeader fromPrefix = engine::readWebpHeader(first.data(), first.size());
    require((opening.problem == nullptr) == (fromPrefix.problem == nullptr) && opening.width == fromPrefix.width &&
                opening.height == fromPrefix.height,
            "a WebP's opening bytes say what the whole file's do");
    const engine::WebpHeader whole = engine::checkWebpFile(exact.data(), exact.size());
    if (whole.problem == nullptr) {
        require(opening.problem == nullptr && whole.width == opening.width && whole.height == opening.height,
                "a sound file has the size its opening bytes declare");
        require(whole.width >= 1 && whole.height >= 1, "a sound file declares pixels");
    }
    const std::optional<engine::Size> sprite = engine::pack::pictureFileSize(first.data(), first.size());
    if (engine::isWebp(first.data(), first.size())) {
        require(sprite.has_value() == (opening.problem == nullptr), "a sprite has a size when the header does");
        require(!sprite || (sprite->width == static_cast<float>(opening.width) &&
                            sprite->height == static_cast<float>(opening.height)),
                "a sprite's size is its header's");
    }

    WebPBitstreamFeatures features;
    if (engine::isWebp(exact.data(), exact.size()) && whole.problem == nullptr &&
        WebPGetFeatures(exact.data(), exact.size(), &features) == VP8_STATUS_OK && !features.has_animation) {
        require(static_cast<std::uint32_t>(features.width) == whole.width &&
                    static_cast<std::uint32_t>(features.height) == whole.height,
                "libwebp reads the size our reader does");
    }

    const engine::decode::AssetPicture asset = engine::decode::decodeAssetPicture(bytes);
    require(asset.picture.has_value() == (asset.problem == engine::decode::PictureProblem::None),
            "an asset picture is decoded or has a problem, never both");
    if (engine::isWebp(exact.data(), exact.size()) && whole.problem != nullptr) {
        require(asset.why == whole.problem, "a WebP with a broken header is refused for it");
    }
    if (!asset.picture) {
        return 0;
    }
    const engine::decode::DecodedPicture& picture = *asset.picture;
    require(engine::isWebp(exact.data(), exact.size()) ? whole.problem == nullptr : true,
            "only a sound header is decoded");
    require(
        picture.width <= engine::decode::kLargestPictureSide && picture.height <= engine::decode::kLargestPictureSide,
        "nothing larger than the game draws is decoded");
    if (engine::isWebp(exact.data(), exact.size())) {
        require(static_cast<std::uint32_t>(picture.width) == whole.width &&
                    static_cast<std::uint32_t>(picture.height) == whole.height,
                "a picture decodes to its header's size");
    }
    const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4u;
    require(picture.pixels.size() == count, "four bytes a pixel");
    bool opaque = true;
    for (std::size_t i = 0; i < count; i += 4) {
        const std::uint8_t alpha = picture.pixels[i + 3];
        require(picture.pixels[i] <= alpha && picture.pixels[i + 1] <= alpha && picture.pixels[i + 2] <= alpha,
                "the uploaded picture is premultiplied");
        opaque = opaque && alpha == 255;
    }
    require(picture.opaque == opaque, "a picture is opaque exactly when every alpha is 255");
    std::optional<engine::decode::DecodedPicture> straight = engine::decode::decodePicture(bytes);
    require(straight && straight->width == picture.width && straight->height == picture.height,
            "the straight decode takes what the asset decode does");
    engine::decode::premultiplyAlpha(*straight);
    require(std::memcmp(straight->pixels.data(), picture.pixels.data(), count) == 0,
            "the uploaded picture is the straight decode premultiplied");
    return 0;
}
