// The pictures the game draws: an asset picture's bytes through decodeAssetPicture, as the
// texture cache's decoders take them, and what the cache does with the result: upload the
// picture's width x height x 4 bytes, or log why there is none (whyNoPicture). Whatever the
// bytes, a picture decodes whole or is refused with its reason; a refusal on the header comes
// before any decoder sees the bytes; what is uploaded is within the game's size limit,
// premultiplied, exactly the straight decode premultiplied, and of the size the header gives
// the sprites (engine/pack/PictureFileSize).

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/decode/PictureDecoder.h"
#include "engine/pack/PictureFileSize.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::decode::AssetPicture;
    using engine::decode::DecodedPicture;
    using engine::decode::PictureProblem;
    using tests::require;
    const std::string bytes = tests::bytesOf(data, size);

    const AssetPicture asset = engine::decode::decodeAssetPicture(bytes);
    require(asset.picture.has_value() == (asset.problem == PictureProblem::None),
            "an asset picture is decoded or has a problem, never both");
    require(asset.problem != PictureProblem::Missing, "bytes given are never a missing file");
    require(asset.picture.has_value() == asset.why.empty(), "a refused picture, and only one, has its reason");
    const char* headerProblem = engine::decode::pictureHeaderProblem(bytes);
    if (headerProblem != nullptr) {
        require(asset.problem == PictureProblem::Undecodable && asset.why == headerProblem,
                "bytes with no sound header are refused for it");
        require(!engine::decode::decodePicture(bytes) && !engine::decode::decodePremultiplied(bytes),
                "no decoder takes bytes with no sound header");
    }
    if (asset.problem == PictureProblem::TooLarge) {
        const auto largest = static_cast<std::uint32_t>(engine::decode::kLargestPictureSide);
        require(asset.declared.width > largest || asset.declared.height > largest,
                "a picture refused as too large declares more than the game draws");
    }

    // What the texture cache logs for a file that gave no picture.
    tests::MemoryAssets assets;
    assets.files["picture.png"] = bytes;
    const AssetPicture why = engine::decode::whyNoPicture(assets, "picture.png");
    require(why.problem == asset.problem && why.why == asset.why && !why.picture,
            "the log line gives the reason the decode gave");
    const std::optional<DecodedPicture> loaded = engine::decode::loadPicture(assets, "picture.png");
    require(loaded.has_value() == asset.picture.has_value(), "loading the file decodes it as its bytes decode");

    if (!asset.picture) {
        return 0;
    }
    const DecodedPicture& picture = *asset.picture;
    require(picture.width > 0 && picture.height > 0 && picture.width <= engine::decode::kLargestPictureSide &&
                picture.height <= engine::decode::kLargestPictureSide,
            "an uploaded picture's sides are between 1 and the largest the game draws");
    const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4u;
    require(picture.pixels.size() == count, "an uploaded picture has four bytes for each of its pixels");
    // The upload reads width x height x 4 bytes from the pixels: copied here, where ASan sees it.
    std::vector<std::uint8_t> uploaded(picture.pixels.data(), picture.pixels.data() + count);
    bool opaque = true;
    for (std::size_t i = 0; i < count; i += 4) {
        const std::uint8_t alpha = uploaded[i + 3];
        require(uploaded[i] <= alpha && uploaded[i + 1] <= alpha && uploaded[i + 2] <= alpha,
                "an uploaded picture is premultiplied");
        opaque = opaque && alpha == 255;
    }
    require(picture.opaque == opaque, "an uploaded picture is opaque exactly when every alpha is 255");
    require(loaded->pixels == picture.pixels, "loading the file gives the picture its bytes give");

    const std::optional<engine::Size> header = engine::pack::pictureFileSize(data, size);
    require(header && header->width == static_cast<float>(picture.width) &&
                header->height == static_cast<float>(picture.height),
            "a picture decodes to the size its header gives the sprites");

    std::optional<DecodedPicture> straight = engine::decode::decodePicture(bytes);
    require(straight && straight->width == picture.width && straight->height == picture.height,
            "the straight decode takes what the asset decode does, at its size");
    engine::decode::premultiplyAlpha(*straight);
    require(std::memcmp(straight->pixels.data(), picture.pixels.data(), count) == 0,
            "the uploaded picture is the straight decode premultiplied");
    require(straight->opaque == picture.opaque, "both decodes agree on whether the picture is opaque");
    return 0;
}
