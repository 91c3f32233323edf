// The header reading that gives sprites their sizes without decoding pixels: on bytes
// (engine/pack pictureFileSize, PNG or WebP), and through the pack at a density
// (engine/pack/DensityAssets) over a folder on disk and over files in memory (the browser's
// packages), at each density. All agree, a size is whole pixels, at least one, and a sharper
// picture's size in points is half its pixels.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/pack/DensityAssets.h"
#include "engine/pack/FolderAssets.h"
#include "engine/pack/PictureFileSize.h"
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
        std::filesystem::create_directories(folder.path() / "2x");
        for (const char* file : {"picture.png", "2x/picture.webp"}) {
            std::ofstream out(folder.path() / file, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            require(out.good(), "the fuzzer can write the picture");
        }
    }
    const std::optional<engine::Size> halved =
        fromBytes ? std::optional(engine::Size{fromBytes->width / 2.0f, fromBytes->height / 2.0f}) : std::nullopt;
    const engine::pack::FolderAssets files(folder.path());
    tests::MemoryAssets assets;
    assets.files["picture.png"] = bytes;
    assets.files["2x/picture.webp"] = bytes;
    for (const engine::AssetFiles* source :
         {static_cast<const engine::AssetFiles*>(&files), static_cast<const engine::AssetFiles*>(&assets)}) {
        engine::pack::DensityAssets designSize(*source, 1);
        require(sameSize(designSize.pictureSize("picture.png"), fromBytes), "a picture has its bytes' size");
        engine::pack::DensityAssets sharper(*source, 2);
        require(sameSize(sharper.pictureSize("picture.png"), halved), "a sharper picture has half its pixels' size");
    }
    return 0;
}
