// The window's icon: the pack's picture as the SDL surface the window is given.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowIcon.h"
#include "engine/pack/FolderAssets.h"
#include "engine/sdl/RgbaSurface.h"
#include "host/WindowIcon.h"
#include "tests/desktop/DesktopFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

// Reads one pixel back as red, green, blue and alpha. The surface's own format unpacks the value,
// so a test sees the channels as SDL does, whatever the machine's byte order. It steps four bytes
// per pixel and checks no bounds, so the surface must be 32-bit with x and y inside it.
std::array<int, 4> surfacePixel(const SDL_Surface& surface, int x, int y) {
    // Rows are pitch bytes apart, which may be more than four times the width when SDL pads them.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + static_cast<std::size_t>(y) * surface.pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + static_cast<std::size_t>(x) * 4u, sizeof(value));
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRGBA(value, surface.format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// The blue pixel has alpha 0 and the green one 128: premultiplied colours would come back as 0 and
// 128 instead of 255.
TEST(RgbaSurface, HoldsEachPixelAsGivenWhateverItsAlpha) {
    // Two rows of two pixels, each channel apart from the others and from its neighbours'.
    const std::vector<std::uint8_t> rgba = {255, 0, 0,   255, 0,  255, 0,  128,  // top row
                                            0,   0, 255, 0,   10, 20,  30, 40};
    std::string error;
    const engine::sdl::SurfacePtr surface = engine::sdl::rgbaSurface(2, 2, rgba.data(), rgba.size(), error);
    ASSERT_TRUE(surface) << error;
    EXPECT_EQ(surface->w, 2);
    EXPECT_EQ(surface->h, 2);
    EXPECT_EQ(surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    const std::array<std::array<int, 4>, 4> expected = {
        {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}, {10, 20, 30, 40}}};
    for (int i = 0; i < 4; ++i) {
        // Row by row from the top: i = 2 is x 0, y 1, the transparent blue.
        EXPECT_EQ(surfacePixel(*surface, i % 2, i / 2), expected[static_cast<std::size_t>(i)]) << "pixel " << i;
    }
}

TEST(RgbaSurface, RefusesPixelsOfAnotherSize) {
    const std::vector<std::uint8_t> rgba(2 * 2 * 4, 255);
    struct Row {
        const char* name;
        int width;
        int height;
        std::size_t bytes;
    };
    // Two by two pixels need 16 bytes, so the first rows offer 15 and 20. NoWidth offers 0 bytes,
    // which matches its size of 0, so there only the width itself can be the reason to refuse.
    const std::vector<Row> rows = {
        {"ByteShort", 2, 2, rgba.size() - 1},
        {"PixelTooMany", 2, 2, rgba.size() + 4},
        {"NoWidth", 0, 2, 0},
        {"NegativeHeight", 2, -2, rgba.size()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string error;
        EXPECT_FALSE(engine::sdl::rgbaSurface(row.width, row.height, rgba.data(), row.bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(WindowIcon, IsThePacksIconPixelForPixelInStraightAlpha) {
    LogCapture capture;
    const engine::pack::FolderAssets pack(CASEBOOK_ASSETS_DIR);
    const engine::sdl::SurfacePtr icon = host::windowIcon(pack);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->w, app::kWindowIconSide);
    EXPECT_EQ(icon->h, app::kWindowIconSide);
    EXPECT_EQ(icon->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    const Image picture = assetPicture(app::kWindowIconFile);
    // Ends the test here when the widths differ, because the loop reads the icon at the picture's
    // coordinates.
    ASSERT_EQ(picture.width, icon->w);
    // Counted rather than expected one by one, so a wrong icon gives one failure with a total, not
    // one per pixel.
    std::size_t differing = 0;
    std::size_t translucent = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb8 c = picture.at(x, y);
            const int a = picture.alphaAt(x, y);
            differing += surfacePixel(*icon, x, y) != std::array<int, 4>{c.r, c.g, c.b, a} ? 1u : 0u;
            // Opaque pixels read the same in straight and premultiplied alpha; only the others can
            // tell the two apart.
            translucent += a > 0 && a < 255 ? 1u : 0u;
        }
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(translucent, 0u) << "the rounded corners' edges are partly transparent";
    EXPECT_EQ(surfacePixel(*icon, 0, 0)[3], 0) << "the corner outside the plaque";
    EXPECT_TRUE(capture.log().texts().empty());
}

TEST(WindowIcon, IsNoneWithOneLogLineWhenThePackHasNoIconOrABrokenOne) {
    struct Row {
        const char* name;
        std::optional<std::string> bytes;  // the file's; nothing writes none
    };
    // ACutPng passes its length, 8 + 4 + 4 = 16 bytes, because a string made from the bare literal
    // would stop at the first zero byte.
    const std::vector<Row> rows = {
        {"NoFile", std::nullopt},
        {"NoPicture", std::string("not a picture at all")},
        {"ACutPng", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder folder;
        if (row.bytes) {
            // The temporary stream closes at the end of this statement, so the bytes are on disk
            // before the pack reads them. Binary mode keeps line-end bytes unchanged.
            std::ofstream(folder.path() / app::kWindowIconFile, std::ios::binary) << *row.bytes;
        }
        LogCapture capture;
        const engine::pack::FolderAssets pack(folder.path());
        EXPECT_FALSE(host::windowIcon(pack));
        const std::vector<std::string> lines = capture.log().texts();
        // Must hold before lines[0] is read below.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(app::kWindowIconFile), std::string::npos) << lines[0];
    }
}

TEST(WindowIcon, TheDesktopWindowOpensWithThePacksIconAndNoComplaint) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    // The log is the evidence here: a line with these words counts as a complaint about the icon.
    for (const std::string& line : game.log().texts()) {
        EXPECT_EQ(line.find("window icon"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace tests
