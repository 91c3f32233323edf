// The view: what the game sees of the window under an exact fit, and where frame pixels land.

#include "tests/engine/EngineFixture.h"

namespace tests {
namespace {

using engine::Point;
using engine::Size;

using tests::PrintTo;

struct FramePixel {
    const char* name;
    Size frame;    // the surface in pixels
    Point pixel;   // origin top left, y down
    Point window;  // origin bottom left, y up, in the 1024 x 768 design space
};

const FramePixel kFramePixels[] = {
    {"TopLeftOfTheDesignSizedFrameIsTheWindowsTopLeft", {1024.0f, 768.0f}, {0.0f, 0.0f}, {0.0f, 768.0f}},
    {"BottomLeftOfTheFrameIsTheOrigin", {1024.0f, 768.0f}, {0.0f, 768.0f}, {0.0f, 0.0f}},
    {"APixelOfTheDesignSizedFrameIsAPointWithYFlipped", {1024.0f, 768.0f}, {100.0f, 600.0f}, {100.0f, 168.0f}},
    {"ADoubleDensityFrameHalvesEveryPixel", {2048.0f, 1536.0f}, {2048.0f, 0.0f}, {1024.0f, 768.0f}},
    {"ADoubleDensityFramesCentreIsTheWindowCentre", {2048.0f, 1536.0f}, {1024.0f, 768.0f}, {512.0f, 384.0f}},
    {"AWideFrameIsSqueezedOnEachAxisOnItsOwn", {1280.0f, 720.0f}, {640.0f, 180.0f}, {512.0f, 576.0f}},
};

class FramePixelTest : public EngineFixture, public ::testing::WithParamInterface<FramePixel> {};

TEST_P(FramePixelTest, MapsIntoTheDesignSpaceWithYUp) {
    engine.setFrameSize(GetParam().frame);

    EXPECT_EQ(engine.windowSize(), kWindow) << "an exact fit always shows the design size";
    EXPECT_EQ(engine.frameToWindow(GetParam().pixel), GetParam().window);
}

INSTANTIATE_TEST_SUITE_P(Frames, FramePixelTest, ::testing::ValuesIn(kFramePixels),
                         [](const ::testing::TestParamInfo<FramePixel>& info) { return info.param.name; });

TEST(View, WithoutADesignSizeTheWindowIsTheFrame) {
    engine::headless::HeadlessServices backends{CASEBOOK_ASSETS_DIR};
    engine::Engine bare{backends.services()};
    EXPECT_EQ(bare.windowSize(), (Size{0.0f, 0.0f})) << "no view yet";

    bare.createView({800.0f, 600.0f});

    EXPECT_EQ(bare.windowSize(), (Size{800.0f, 600.0f}));
    EXPECT_EQ(bare.frameToWindow({10.0f, 20.0f}), (Point{10.0f, 580.0f}));
}

TEST(View, ALayerCannotBeMadeBeforeTheViewExists) {
    engine::headless::HeadlessServices backends{CASEBOOK_ASSETS_DIR};
    engine::Engine bare{backends.services()};

    EXPECT_EQ(engine::Layer::create().get(), nullptr);
    EXPECT_EQ(backends.log().lines().size(), 1u);

    bare.createView(kWindow);
    bare.setDesignSize(kWindow, engine::Fit::Exact);
    const engine::Ptr<engine::Layer> layer = engine::Layer::create();
    ASSERT_NE(layer.get(), nullptr);
    EXPECT_EQ(layer->contentSize(), kWindow);
}

}  // namespace
}  // namespace tests
