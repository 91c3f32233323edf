// Picture sizes read from the headers of pictures that arrive in packages: a picture missing now
// may come with a later package, so only what was found is remembered.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/pack/AssetPictures.h"
#include "engine/pack/Package.h"
#include "engine/pack/PackageAssets.h"

namespace tests {
namespace {

// The first 24 bytes of a PNG of the given size: signature, IHDR length and type, width, height.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0d", 4);
    bytes += "IHDR";
    for (const std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xffu);
        }
    }
    return bytes;
}

void add(engine::pack::PackageAssets& assets, const std::string& name, const std::string& bytes) {
    std::string error;
    ASSERT_TRUE(assets.add(engine::pack::writePackage({{name, bytes}}), error)) << error;
}

TEST(AssetPictures, ReadsEachPicturesSizeFromItsHeader) {
    engine::pack::PackageAssets assets;
    add(assets, "wide.png", pngHeader(1024, 768));
    add(assets, "notes.txt", "not a picture at all, though long enough to have a header");
    add(assets, "short.png", "\x89PNG");
    engine::pack::AssetPictures pictures(assets);
    EXPECT_EQ(pictures.pictureSize("wide.png"), (engine::Size{1024.0f, 768.0f}));
    EXPECT_EQ(pictures.pictureSize("notes.txt"), std::nullopt);
    EXPECT_EQ(pictures.pictureSize("short.png"), std::nullopt);
}

TEST(AssetPictures, APictureMissingNowIsFoundOnceItsPackageArrives) {
    engine::pack::PackageAssets assets;
    engine::pack::AssetPictures pictures(assets);
    EXPECT_EQ(pictures.pictureSize("late.png"), std::nullopt);
    add(assets, "late.png", pngHeader(64, 32));
    EXPECT_EQ(pictures.pictureSize("late.png"), (engine::Size{64.0f, 32.0f}));
}

}  // namespace
}  // namespace tests
