// The view: what the game sees of the window under an exact or a whole fit, where in the frame
// the window is drawn, where frame pixels land and which touches count.

#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace tests {
namespace {

using engine::Fit;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::TouchPhase;

using tests::PrintTo;

// One case of an exact fit, where each axis has its own scale: x is pixel.x * 1024 / frame.width,
// and y is 768 - pixel.y * 768 / frame.height. The subtraction turns the frame's downward axis
// into the window's upward one.
struct FramePixel {
    const char* name;
    Size frame;    // the surface in pixels
    Point pixel;   // origin top left, y down
    Point window;  // origin bottom left, y up, in the 1024 x 768 design space
};

// The last row tells the two scales apart: 640 * 1024 / 1280 = 512 across, and 768 - 180 * 768 /
// 720 = 576 up. One scale shared by both axes could not give both numbers.
const FramePixel kFramePixels[] = {
    {"TopLeftOfTheDesignSizedFrameIsTheWindowsTopLeft", {1024.0f, 768.0f}, {0.0f, 0.0f}, {0.0f, 768.0f}},
    {"BottomLeftOfTheFrameIsTheOrigin", {1024.0f, 768.0f}, {0.0f, 768.0f}, {0.0f, 0.0f}},
    {"APixelOfTheDesignSizedFrameIsAPointWithYFlipped", {1024.0f, 768.0f}, {100.0f, 600.0f}, {100.0f, 168.0f}},
    {"ADoubleDensityFrameHalvesEveryPixel", {2048.0f, 1536.0f}, {2048.0f, 0.0f}, {1024.0f, 768.0f}},
    {"ADoubleDensityFramesCentreIsTheWindowCentre", {2048.0f, 1536.0f}, {1024.0f, 768.0f}, {512.0f, 384.0f}},
    {"AWideFrameIsSqueezedOnEachAxisOnItsOwn", {1280.0f, 720.0f}, {640.0f, 180.0f}, {512.0f, 576.0f}},
};

class FramePixelTest : public EngineFixture, public ::testing::WithParamInterface<FramePixel> {};

// Sets nothing but the frame size, so it relies on the fixture having already put a 1024 x 768
// design under an exact fit.
TEST_P(FramePixelTest, MapsIntoTheDesignSpaceWithYUp) {
    engine.setFrameSize(GetParam().frame);

    EXPECT_EQ(engine.windowSize(), kWindow) << "an exact fit always shows the design size";
    EXPECT_EQ(engine.frameToWindow(GetParam().pixel), GetParam().window);
}

// Names each case after its table row. GoogleTest takes only letters, digits and underscores here
// and needs the names to be unique within the suite, so a new row must follow both rules.
INSTANTIATE_TEST_SUITE_P(Frames, FramePixelTest, ::testing::ValuesIn(kFramePixels),
                         [](const ::testing::TestParamInfo<FramePixel>& info) { return info.param.name; });

// One call of pictureArea. It gets the fit, window and frame as arguments, so these cases need no
// engine.
struct AreaCase {
    const char* name;
    Fit fit;
    Size window;
    Size frame;
    Rect area;  // frame pixels, origin bottom left
};

// A whole fit uses the smaller of the two axis scales and halves what is left over, rounding the
// lower or left bar down. For 900 x 1200 the scale is 900 / 1024, so the height is 675; of the 525
// rows left, 262 lie below and 263 above. For 2560 x 1600 the width is 2133.33, rounded to 2133,
// and the 427 columns left give a left bar of 213.
const AreaCase kAreas[] = {
    {"AWholeFitOfTheDesignSizedFrameIsAllPicture", Fit::Whole, kWindow, {1024.0f, 768.0f}, {{0, 0}, {1024, 768}}},
    {"AWholeFitOfADoubleDensityFrameIsAllPicture", Fit::Whole, kWindow, {2048.0f, 1536.0f}, {{0, 0}, {2048, 1536}}},
    {"AWideFrameHasEqualBarsLeftAndRight", Fit::Whole, kWindow, {1280.0f, 720.0f}, {{160, 0}, {960, 720}}},
    {"ATallFrameHasBarsBelowAndAbove", Fit::Whole, kWindow, {900.0f, 1200.0f}, {{0, 262}, {900, 675}}},
    {"AnOddPixelLeftOverGoesToTheRightBar", Fit::Whole, kWindow, {1025.0f, 768.0f}, {{0, 0}, {1024, 768}}},
    {"AnOddPixelLeftOverGoesToTheTopBar", Fit::Whole, kWindow, {1024.0f, 769.0f}, {{0, 0}, {1024, 768}}},
    {"TheShorterSideRoundsToTheNearestPixel", Fit::Whole, kWindow, {901.0f, 1200.0f}, {{0, 262}, {901, 676}}},
    {"AWideScreenOfOddShape", Fit::Whole, kWindow, {2560.0f, 1600.0f}, {{213, 0}, {2133, 1600}}},
    {"APortraitDesignOnALandscapeFrame", Fit::Whole, {768.0f, 1024.0f}, {1024.0f, 768.0f}, {{224, 0}, {576, 768}}},
    {"ATinyFrameStillShowsAPixel", Fit::Whole, kWindow, {1.0f, 1.0f}, {{0, 0}, {1, 1}}},
    {"AnEmptyFrameHasAnEmptyArea", Fit::Whole, kWindow, {0.0f, 0.0f}, {{0, 0}, {0, 0}}},
    {"AnExactFitStretchesOverTheWholeFrame", Fit::Exact, kWindow, {1280.0f, 720.0f}, {{0, 0}, {1280, 720}}},
    {"WithoutAFitTheWindowIsTheWholeFrame", Fit::None, {800.0f, 600.0f}, {800.0f, 600.0f}, {{0, 0}, {800, 600}}},
};

class PictureAreaTest : public ::testing::TestWithParam<AreaCase> {};

// The expected numbers are whole pixels, so plain equality is right here. Origin and size are
// checked apart, which shows whether the centring or the scale went wrong.
TEST_P(PictureAreaTest, IsTheLargestCentredAreaOfTheWindowsShapeInWholePixels) {
    const Rect got = engine::pictureArea(GetParam().fit, GetParam().window, GetParam().frame);
    const Rect& want = GetParam().area;
    EXPECT_EQ(got.origin, want.origin) << got.origin.x << "," << got.origin.y;
    EXPECT_EQ(got.size, want.size) << got.size.width << " x " << got.size.height;
}

INSTANTIATE_TEST_SUITE_P(Frames, PictureAreaTest, ::testing::ValuesIn(kAreas),
                         [](const ::testing::TestParamInfo<AreaCase>& info) { return info.param.name; });

// One case of a whole fit. Pixels on a bar are not clamped to the window: they map to points
// outside it, which may be negative.
struct WholeFitPixel {
    const char* name;
    Size frame;
    Point pixel;   // origin top left, y down
    Point window;  // origin bottom left, y up
};

// A 1280 x 720 frame shows the window in columns 160..1120, 15 pixels to 16 points; a 900 x 1200
// one in rows 263..938 from the top, 225 pixels to 256 points.
const WholeFitPixel kWholeFitPixels[] = {
    {"TheWideAreasTopLeftIsTheWindowsTopLeft", {1280.0f, 720.0f}, {160.0f, 0.0f}, {0.0f, 768.0f}},
    {"TheWideAreasBottomRightIsTheWindowsBottomRight", {1280.0f, 720.0f}, {1120.0f, 720.0f}, {1024.0f, 0.0f}},
    {"TheWideFramesCentreIsTheWindowCentre", {1280.0f, 720.0f}, {640.0f, 360.0f}, {512.0f, 384.0f}},
    {"APixelOnTheLeftBarLiesLeftOfTheWindow", {1280.0f, 720.0f}, {145.0f, 360.0f}, {-16.0f, 384.0f}},
    {"APixelOnTheRightBarLiesRightOfTheWindow", {1280.0f, 720.0f}, {1135.0f, 360.0f}, {1040.0f, 384.0f}},
    {"TheTallAreasTopLeftIsTheWindowsTopLeft", {900.0f, 1200.0f}, {0.0f, 263.0f}, {0.0f, 768.0f}},
    {"TheTallAreasBottomRightIsTheWindowsBottomRight", {900.0f, 1200.0f}, {900.0f, 938.0f}, {1024.0f, 0.0f}},
    {"APixelOnTheTopBarLiesAboveTheWindow", {900.0f, 1200.0f}, {450.0f, 38.0f}, {512.0f, 1024.0f}},
    {"APixelOnTheBottomBarLiesBelowTheWindow", {900.0f, 1200.0f}, {225.0f, 1163.0f}, {256.0f, -256.0f}},
    {"ADoubleDensityFrameHalvesEveryPixel", {2048.0f, 1536.0f}, {2048.0f, 0.0f}, {1024.0f, 768.0f}},
};

// Replaces the fixture's fit with a whole one, so that the mapping has to take off the bars before
// it scales.
class WholeFitPixelTest : public EngineFixture, public ::testing::WithParamInterface<WholeFitPixel> {
protected:
    // The row can be read in the constructor because GoogleTest sets the parameter before it
    // builds the fixture.
    WholeFitPixelTest() {
        engine.setDesignSize(kWindow, Fit::Whole);
        engine.setFrameSize(GetParam().frame);
    }
};

// Pixel 145 of the wide frame is 15 columns left of the picture, so x is -15 * 16 / 15 = -16. In
// the tall frame, row 1163 is 900 rows below the picture's top, so y is 768 - 900 * 256 / 225 =
// -256.
TEST_P(WholeFitPixelTest, MapsThroughThePictureAreaIntoTheDesignSpace) {
    EXPECT_EQ(engine.windowSize(), kWindow) << "a whole fit always shows the design size";
    const Point got = engine.frameToWindow(GetParam().pixel);
    // The offset and the fractional scale can leave a rounding error in the last bits, so these
    // compare as floats and not for exact equality.
    EXPECT_FLOAT_EQ(got.x, GetParam().window.x);
    EXPECT_FLOAT_EQ(got.y, GetParam().window.y);
}

INSTANTIATE_TEST_SUITE_P(Frames, WholeFitPixelTest, ::testing::ValuesIn(kWholeFitPixels),
                         [](const ::testing::TestParamInfo<WholeFitPixel>& info) { return info.param.name; });

struct TouchStep {
    TouchPhase phase;
    Point pixel;  // frame pixel, origin top left
};

// A whole touch sequence by one finger, with what should reach a listener. An empty `heard` means
// that even the moves and the end stay unheard.
struct BarTouch {
    const char* name;
    Size frame;
    std::vector<TouchStep> steps;
    // What the one listener hears: "began", "moved", "ended" or "cancelled", in order.
    std::vector<std::string> heard;
    // Where the last thing heard was, in window points (when anything was).
    Point last;
};

// Where a touch begins decides its whole course. Begun on a bar, it stays unheard even after it
// moves into the picture; begun in the picture, it is followed onto the bar with a location
// outside the window. The last row begins at pixel (160, 0), which maps to (0, 768), so the
// window's left and top edges count as inside.
const BarTouch kBarTouches[] = {
    {"ATapOnTheLeftBarReachesNothing",
     {1280.0f, 720.0f},
     {{TouchPhase::Began, {100.5f, 360.5f}}, {TouchPhase::Ended, {100.5f, 360.5f}}},
     {},
     {}},
    {"ATapOnTheTopBarReachesNothing",
     {900.0f, 1200.0f},
     {{TouchPhase::Began, {450.5f, 100.5f}}, {TouchPhase::Ended, {450.5f, 100.5f}}},
     {},
     {}},
    {"ADragFromABarIntoThePictureReachesNothing",
     {1280.0f, 720.0f},
     {{TouchPhase::Began, {1200.5f, 300.5f}},
      {TouchPhase::Moved, {640.0f, 360.0f}},
      {TouchPhase::Ended, {640.0f, 360.0f}}},
     {},
     {}},
    {"ADragFromThePictureOntoABarStillEnds",
     {1280.0f, 720.0f},
     {{TouchPhase::Began, {640.0f, 360.0f}},
      {TouchPhase::Moved, {145.0f, 360.0f}},
      {TouchPhase::Ended, {145.0f, 360.0f}}},
     {"began", "moved", "ended"},
     {-16.0f, 384.0f}},
    {"ATouchCancelledOnABarIsCancelled",
     {900.0f, 1200.0f},
     {{TouchPhase::Began, {450.0f, 600.0f}}, {TouchPhase::Cancelled, {450.0f, 38.0f}}},
     {"began", "cancelled"},
     {512.0f, 1024.0f}},
    {"ATapOnThePicturesEdgeCounts",
     {1280.0f, 720.0f},
     {{TouchPhase::Began, {160.0f, 0.0f}}, {TouchPhase::Ended, {160.0f, 0.0f}}},
     {"began", "ended"},
     {0.0f, 768.0f}},
};

// Records what one listener hears, so that a test can compare the order of the events and the
// final location with its row.
class BarTouchTest : public EngineFixture, public ::testing::WithParamInterface<BarTouch> {
protected:
    BarTouchTest() {
        engine.setDesignSize(kWindow, Fit::Whole);
        engine.setFrameSize(GetParam().frame);
        // A node that takes every touch it is offered, as a scene's full-window layer does.
        engine::Node* listener = add(engine::Node::create(engine));
        engine::TouchHandlers handlers;
        // Returning true claims the touch. The later phases are only expected by a listener that
        // has done so.
        handlers.began = [this](const engine::Touch& touch) {
            hear("began", touch);
            return true;
        };
        handlers.moved = [this](const engine::Touch& touch) { hear("moved", touch); };
        handlers.ended = [this](const engine::Touch& touch) { hear("ended", touch); };
        handlers.cancelled = [this](const engine::Touch& touch) { hear("cancelled", touch); };
        engine.input().addTouchListener(listener, std::move(handlers));
    }

    // Overwrites the location each time, so `last` belongs to the newest entry in `heard`.
    void hear(const char* what, const engine::Touch& touch) {
        heard.emplace_back(what);
        last = touch.location;
    }

    std::vector<std::string> heard;
    Point last;
};

// Every step uses touch id 1, which ties the phases together as one finger.
TEST_P(BarTouchTest, BeginsOnlyInThePictureAndIsFollowedOffIt) {
    // As the hosts do: each frame pixel through the picture area, one step a frame.
    for (const TouchStep& step : GetParam().steps) {
        engine.queueTouch(step.phase, 1, engine.frameToWindow(step.pixel));
        // Runs a frame after each step, so that the queued touch is handed out before the next one
        // is queued.
        engine.frame();
    }
    EXPECT_EQ(heard, GetParam().heard);
    // With nothing heard, `last` was never written and has no meaning to compare.
    if (!GetParam().heard.empty()) {
        EXPECT_FLOAT_EQ(last.x, GetParam().last.x);
        EXPECT_FLOAT_EQ(last.y, GetParam().last.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Touches, BarTouchTest, ::testing::ValuesIn(kBarTouches),
                         [](const ::testing::TestParamInfo<BarTouch>& info) { return info.param.name; });

using WholeFitTest = EngineFixture;

// The touch is turned away when it is queued and not later at dispatch. No frame runs in between,
// so the queue length shows this directly.
TEST_F(WholeFitTest, ATouchBeganOutsideTheWindowIsNotEvenQueued) {
    engine.setDesignSize(kWindow, Fit::Whole);
    engine.setFrameSize({1280.0f, 720.0f});
    engine.queueTouch(TouchPhase::Began, 1, engine.frameToWindow({10.0f, 10.0f}));
    EXPECT_EQ(engine.queuedEvents(), 0u) << "a touch on a bar leaves the game resting";
    // The frame's centre maps to (512, 384), inside the window, so the same call now adds one
    // event.
    engine.queueTouch(TouchPhase::Began, 1, engine.frameToWindow({640.0f, 360.0f}));
    EXPECT_EQ(engine.queuedEvents(), 1u);
}

// Builds its own engine, because the shared fixture comes with a design size.
TEST(View, WithoutADesignSizeTheWindowIsTheFrame) {
    // Declared before the engine that is built on its services, so it is destroyed after the
    // engine.
    engine::headless::HeadlessServices backends{CASEBOOK_ASSETS_DIR};
    engine::Engine bare{backends.services()};
    EXPECT_EQ(bare.windowSize(), (Size{0.0f, 0.0f})) << "no view yet";

    bare.createView({800.0f, 600.0f});

    EXPECT_EQ(bare.windowSize(), (Size{800.0f, 600.0f}));
    // With no design size one pixel is one point, and only y is flipped: 600 - 20 = 580.
    EXPECT_EQ(bare.frameToWindow({10.0f, 20.0f}), (Point{10.0f, 580.0f}));
}

// Making a layer too early gives a null pointer and one log line, not a crash; the same engine can
// make one once the view exists.
TEST(View, ALayerCannotBeMadeBeforeTheViewExists) {
    engine::headless::HeadlessServices backends{CASEBOOK_ASSETS_DIR};
    engine::Engine bare{backends.services()};

    EXPECT_EQ(engine::Layer::create(bare).get(), nullptr);
    EXPECT_EQ(backends.log().lines().size(), 1u);

    bare.createView(kWindow);
    bare.setDesignSize(kWindow, engine::Fit::Exact);
    const engine::Ptr<engine::Layer> layer = engine::Layer::create(bare);
    ASSERT_NE(layer.get(), nullptr);
    // The layer takes its size from the window, which is why it needs a view first.
    EXPECT_EQ(layer->contentSize(), kWindow);
}

}  // namespace
}  // namespace tests
