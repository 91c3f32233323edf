/*
 * Checks frame fencing on a real GL context in a small offscreen window. The fixture opens the
 * window before each test body, and each test then makes its own fence, so a context exists by
 * then. Frames go through one helper that waits, clears to a flat colour and marks, and the tests
 * look at the fence's kind, the pixels read back and GL's error state.
 */
#include "engine/sdl/FrameFence.h"

#include <GLES2/gl2.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/gl/Screenshot.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/desktop/DesktopFixture.h"

namespace tests {
namespace {

class FrameFenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        useOffscreenDrivers();
        ASSERT_TRUE(video.ok()) << video.error();
        engine::sdl::WindowSettings settings;
        settings.width = 64;
        settings.height = 48;
        settings.sizeGiven = true;
        settings.vsync = false;
        settings.surface = {8, 8, 8, 8, 24, 8};
        std::string error;
        window = engine::sdl::SdlWindow::open(settings, error);
        ASSERT_NE(window, nullptr) << error;
    }

    // One frame of a flat colour, submitted and fenced as the host does.
    void drawFrame(engine::sdl::FrameFence& fence, float red, float green) {
        // The first frame waits with nothing marked yet, so a wait without a pending frame has to
        // be harmless.
        fence.waitForPrevious();
        glClearColor(red, green, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        fence.markSubmitted();
    }

    // Indexes the first pixel's bytes, 0 for red and 1 for green; one pixel is enough as the frame
    // is a flat colour.
    std::uint8_t pixel(int channel) { return engine::gl::readFramebuffer(64, 48)[static_cast<std::size_t>(channel)]; }

    // Declared before the window so that it is destroyed after it.
    engine::sdl::SdlVideo video;
    std::unique_ptr<engine::sdl::SdlWindow> window;
};

TEST_F(FrameFenceTest, MesasContextsFenceFramesInsteadOfFinishingThem) {
    engine::sdl::FrameFence fence;
    EXPECT_EQ(fence.kind(), engine::sdl::FrameFence::Kind::Egl)
        << "the offscreen driver's EGL context offers EGL_KHR_fence_sync";
}

TEST_F(FrameFenceTest, EachFrameWaitsForTheOneBeforeAndDrawsWhatItWasGiven) {
    engine::sdl::FrameFence fence;
    for (int frame = 0; frame < 5; ++frame) {
        // Frames 0, 2 and 4 are red, 1 and 3 green, so a picture left from the frame before fails
        // both colour checks.
        const bool red = frame % 2 == 0;
        drawFrame(fence, red ? 1.0f : 0.0f, red ? 0.0f : 1.0f);
        fence.waitForPrevious();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "frame " << frame;
        EXPECT_EQ(pixel(0), red ? 255 : 0) << "frame " << frame;
        EXPECT_EQ(pixel(1), red ? 0 : 255) << "frame " << frame;
    }
}

TEST_F(FrameFenceTest, AFenceLeftPendingIsReleasedWithTheFence) {
    // A frame marked and never waited for: the fence goes with its owner (the sanitizer build
    // and GL's own error state would show a misuse).
    {
        engine::sdl::FrameFence fence;
        drawFrame(fence, 1.0f, 1.0f);
        // This call waits for the first frame, so only the second is still pending when the scope
        // ends.
        drawFrame(fence, 0.0f, 1.0f);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace tests
