// The lean pass on a folder of PNGs made here: each picture ends in one file, WebP when that is
// smaller and PNG when not, decoding to its size with its alpha exact; and the same PNGs give the
// same bytes on every run, however the files fall to the threads.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/src/LeanPictures.h"
#include "assets/src/PngFile.h"
#include "engine/decode/PictureDecoder.h"
#include "tests/support/PngWriter.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Flat colours with outlines, as the pack's drawings are, translucent or opaque.
assetgen::RgbaPicture drawing(int width, int height, bool translucent) {
    assetgen::RgbaPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool outline = x % 16 == 0 || y % 16 == 0;
            const bool inside =
                (x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2) < width * width / 9;
            const auto alpha = static_cast<std::uint8_t>(!translucent || inside ? 255 : (x % 5 == 0 ? 128 : 0));
            picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(outline ? 30 : 200),
                                                     static_cast<std::uint8_t>(outline ? 30 : 120 + y / 2),
                                                     static_cast<std::uint8_t>(inside ? 60 : 180), alpha});
        }
    }
    return picture;
}

// A PNG of one bit a pixel, black and white at random: eight pixels a byte, where a lossy WebP
// spends bits on every hard edge and a lossless one on its container and transforms.
std::string oneBitChecks() {
    std::uint32_t state = 12345;
    return png::encodePng(png::generated(24, 24, 1, png::kGrey, [&](int, int) {
        state = state * 1664525u + 1013904223u;
        return std::array<unsigned, 4>{state >> 31, 0u, 0u, 0u};
    }));
}

void writePng(const fs::path& file, const assetgen::RgbaPicture& picture) {
    assetgen::writeRgbaPng(file, picture.width, picture.height, picture.rgba);
}

void writeFixture(const fs::path& folder) {
    writePng(folder / "Opaque.png", drawing(160, 96, false));
    writePng(folder / "Cutout.png", drawing(128, 128, true));
    std::ofstream(folder / "Noise.png", std::ios::binary) << oneBitChecks();
}

TEST(LeanPictures, EachPictureEndsInOneFileDecodingToItsSizeWithItsAlphaExact) {
    const TempFolder folder;
    writeFixture(folder.path());
    const assetgen::RgbaPicture cutout = drawing(128, 128, true);
    // Left by an earlier run whose Noise was a WebP: the PNG kept now must be the only Noise.
    std::ofstream(folder.path() / "Noise.webp") << "stale";
    const assetgen::LeanReport report = assetgen::makeLean(folder.path());
    ASSERT_EQ(report.pictures.size(), 3u);
    EXPECT_EQ(report.pictures[0].stem, "Cutout");  // in name order
    for (const assetgen::LeanPicture& picture : report.pictures) {
        SCOPED_TRACE(picture.stem);
        const bool webp = picture.kept != assetgen::LeanFormat::Png;
        EXPECT_EQ(fs::exists(folder.path() / (picture.stem + ".webp")), webp);
        EXPECT_EQ(fs::exists(folder.path() / (picture.stem + ".png")), !webp);
        const fs::path file = folder.path() / (picture.stem + (webp ? ".webp" : ".png"));
        EXPECT_EQ(fs::file_size(file), picture.keptBytes);
        EXPECT_LE(picture.keptBytes, picture.pngBytes);
    }
    EXPECT_EQ(report.pictures[1].kept, assetgen::LeanFormat::Png) << "a one-bit PNG is smaller than its WebP";
    EXPECT_EQ(report.pictures[2].kept, assetgen::LeanFormat::Lossy) << "an opaque picture is lossy without alpha";
    EXPECT_NE(report.pictures[0].kept, assetgen::LeanFormat::Lossy);

    const auto opaque = engine::decode::decodePremultiplied(readFile(folder.path() / "Opaque.webp"));
    ASSERT_TRUE(opaque.has_value());
    EXPECT_EQ(opaque->width, 160);
    EXPECT_EQ(opaque->height, 96);
    EXPECT_TRUE(opaque->opaque);
    const auto decoded = engine::decode::decodePicture(readFile(folder.path() / "Cutout.webp"));
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->pixels.size(), cutout.rgba.size());
    for (std::size_t i = 3; i < cutout.rgba.size(); i += 4) {
        ASSERT_EQ(decoded->pixels[i], cutout.rgba[i]) << "alpha of pixel " << i / 4;
    }
}

TEST(LeanPictures, APngSmallerThanEveryWebpOfItIsKept) {
    const TempFolder folder;
    std::ofstream(folder.path() / "Noise.png", std::ios::binary) << oneBitChecks();
    const std::uintmax_t png = fs::file_size(folder.path() / "Noise.png");
    const assetgen::LeanEncoding webp =
        assetgen::encodeLean(assetgen::readRgbaPng(folder.path() / "Noise.png"), assetgen::LeanSettings{});
    ASSERT_FALSE(webp.bytes.empty());
    EXPECT_GE(webp.bytes.size(), png) << "the fixture's premise: its smallest WebP is no smaller";
    const assetgen::LeanReport report = assetgen::makeLean(folder.path());
    ASSERT_EQ(report.pictures.size(), 1u);
    EXPECT_EQ(report.pictures[0].kept, assetgen::LeanFormat::Png);
    EXPECT_TRUE(fs::exists(folder.path() / "Noise.png"));
}

TEST(LeanPictures, LosslessOnlyKeepsEveryPixelOfOpaqueAndTranslucentPicturesAlike) {
    assetgen::LeanSettings settings;
    settings.losslessOnly = true;
    for (const bool translucent : {false, true}) {
        SCOPED_TRACE(translucent ? "translucent" : "opaque");
        const assetgen::RgbaPicture picture = drawing(96, 64, translucent);
        const assetgen::LeanEncoding lean = assetgen::encodeLean(picture, settings);
        EXPECT_EQ(lean.format, assetgen::LeanFormat::Lossless);
        const auto decoded = engine::decode::decodePicture(lean.bytes);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->pixels.size(), picture.rgba.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
            // A fully transparent pixel's colour is nothing the picture shows.
            const bool shown = picture.rgba[i + 3] != 0;
            differing += shown && !std::equal(picture.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                                              picture.rgba.begin() + static_cast<std::ptrdiff_t>(i) + 4,
                                              decoded->pixels.begin() + static_cast<std::ptrdiff_t>(i))
                             ? 1u
                             : 0u;
        }
        EXPECT_EQ(differing, 0u);
    }
}

TEST(LeanPictures, TheSamePngsGiveTheSameBytesOnEveryRun) {
    const TempFolder first, second;
    writeFixture(first.path());
    writeFixture(second.path());
    // Many copies, so that the threads take the files in another order on each run.
    for (int i = 0; i < 12; ++i) {
        fs::copy_file(first.path() / "Cutout.png", first.path() / ("Copy" + std::to_string(i) + ".png"));
        fs::copy_file(second.path() / "Cutout.png", second.path() / ("Copy" + std::to_string(i) + ".png"));
    }
    assetgen::makeLean(first.path());
    assetgen::makeLean(second.path());
    int files = 0;
    for (const auto& entry : fs::directory_iterator(first.path())) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_TRUE(readFile(entry.path()) == readFile(second.path() / entry.path().filename()));
        EXPECT_TRUE(readFile(entry.path()) == readFile(first.path() / "Copy0.webp") ||
                    entry.path().filename().string().rfind("Copy", 0) != 0)
            << "copies of one picture are the same WebP";
        ++files;
    }
    EXPECT_EQ(files, 15);
}

}  // namespace
}  // namespace tests
