// The PNG header reading that gives sprites their sizes without decoding pixels: on bytes
// (engine/pack pictureFileSize, PNG or WebP), from a pack folder on disk (PngHeaderPictures) and from any asset source
// (AssetPictures, the browser's). All three agree, and a size is whole pixels, at least one.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "engine/pack/AssetPictures.h"
#include "engine/pack/PictureFileSize.h"
#include "engine/pack/PngHeaderPictures.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/TempFolder.h"

namespace {

bool sameSize(const std::optional<engine::Size>& a, const std::optional<engine::Size>& b) {
    return a.has_value() == b.has_value() && (!a || (a->width == b->width && a->height == b->height));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tests::require;
    static const tests::TempFolder folder;
    const std::string bytes = tests::bytesOf(data, size);

    const std::optional<engine::Size> fromBytes = engine::pack::pictureFileSize(data, size);
    if (fromBytes) {
        require(fromBytes->width >= 1.0f && fromBytes->height >= 1.0f &&
                    std::floor(fromBytes->width) == fromBytes->width &&
                    std::floor(fromBytes->height) == fromBytes->height,
                "a picture's size is whole pixels, at least one each way");
    }

    {
        std::ofstream out(folder.path() / "picture.png", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        require(out.good(), "the fuzzer can write the picture");
    }
    engine::pack::PngHeaderPictures onDisk(folder.path());
    require(sameSize(onDisk.pictureSize("picture.png"), fromBytes), "a folder's picture has its bytes' size");

    tests::MemoryAssets assets;
    assets.files["picture.png"] = bytes;
    engine::pack::AssetPictures inMemory(assets);
    require(sameSize(inMemory.pictureSize("picture.png"), fromBytes), "an asset source's picture has its bytes' size");
    return 0;
}
