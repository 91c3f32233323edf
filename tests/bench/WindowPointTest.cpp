// Design points as the window pixels xdotool is given: the game's 4:3 picture in the window,
// y flipped, and the pixel the point lies in.

#include <gtest/gtest.h>

#include <ostream>

#include "bench/WindowPoint.h"

namespace tests {
namespace {

struct PixelCase {
    const char* name;
    engine::Size window;
    engine::Point design;
    bench::WindowPixel pixel;
};
void PrintTo(const PixelCase& row, std::ostream* out) { *out << row.name; }

class WindowPointTest : public testing::TestWithParam<PixelCase> {};

TEST_P(WindowPointTest, LandsInThePixelThePointLiesIn) {
    const PixelCase& row = GetParam();
    const bench::WindowPixel pixel = bench::windowPixel(row.design, row.window);
    EXPECT_EQ(pixel.x, row.pixel.x);
    EXPECT_EQ(pixel.y, row.pixel.y);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowPointTest,
    testing::Values(
        // A pixel's middle is where the game reads the pointer: 272.5, 275.5 from the top.
        PixelCase{"DesignSizeFlipsYOnly", {1024, 768}, {272.5f, 492.5f}, {272, 275}},
        PixelCase{"APointOnAPixelEdgeTakesThePixelRightAndBelow", {1024, 768}, {317.0f, 267.0f}, {317, 501}},
        PixelCase{"TheTopLeftCorner", {1024, 768}, {0.0f, 768.0f}, {0, 0}},
        PixelCase{"TheBottomRightCornerStaysInTheWindow", {1024, 768}, {1024.0f, 0.0f}, {1023, 767}},
        PixelCase{"AWiderWindowHasBarsBesideThePicture", {1280, 768}, {0.0f, 0.0f}, {128, 767}},
        PixelCase{"ATallerWindowHasBarsAboveAndBelow", {1024, 1024}, {0.0f, 768.0f}, {0, 128}},
        PixelCase{"AHalfSizeWindowHalvesThePoint", {512, 384}, {317.0f, 267.0f}, {158, 250}},
        PixelCase{"APointOffThePictureTakesTheNearestPixel", {1024, 768}, {-50.0f, 900.0f}, {0, 0}}),
    [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
