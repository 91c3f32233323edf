// Frames presented to a real X11 window, under each GL binding SDL can make its context with
// (GLX, SDL's default, and EGL), read back from the X server: what the window shows is what was
// drawn, when a frame is presented whole and when only the pixels it changed are.

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/sdl/FrameFence.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/VirtualXServer.h"
#include "tests/desktop/XWindowPixels.h"
#include "tests/support/ScopedEnvironment.h"

namespace tests {
namespace {

using engine::sdl::FramePresenter;

struct Binding {
    const char* name;
    const char* forceEgl;  // SDL_VIDEO_X11_FORCE_EGL
    FramePresenter::Binding binding;
    engine::sdl::FrameFence::Kind fence;
};

void PrintTo(const Binding& binding, std::ostream* out) { *out << binding.name; }

constexpr int kWidth = 96;
constexpr int kHeight = 64;

class X11PresentTest : public ::testing::TestWithParam<Binding> {
protected:
    void SetUp() override {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
        }
        keepGraphicsDriverLoaded();
        server_ = std::make_unique<VirtualXServer>("320x240x24");
        ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start";
        display_.emplace("DISPLAY", server_->display().c_str());
        driver_.emplace("SDL_VIDEODRIVER", "x11");
        force_.emplace("SDL_VIDEO_X11_FORCE_EGL", GetParam().forceEgl);
        video_ = std::make_unique<engine::sdl::SdlVideo>();
        ASSERT_TRUE(video_->ok()) << video_->error();
        engine::sdl::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.sizeGiven = true;
        settings.vsync = false;
        settings.surface = {8, 8, 8, 0, 0, 0};
        std::string error;
        window_ = engine::sdl::SdlWindow::open(settings, error);
        ASSERT_NE(window_, nullptr) << error;
        // The window is mapped once the server says so; drawing before that may be lost.
        SDL_ShowWindow(window_->handle());
        SDL_PumpEvents();
    }
    void TearDown() override {
        window_.reset();
        video_.reset();
    }

    // Fills `box` (GL's pixels, from the bottom left) with one colour.
    static void fill(const engine::sdl::PixelRect& box, float r, float g, float b) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    // What the X server shows at (x, y) of the window, y from the top, as 0xRRGGBB.
    std::uint32_t shown(int x, int y) { return xWindowPixel(window_->handle(), x, y); }

    std::unique_ptr<VirtualXServer> server_;
    std::optional<ScopedEnvironment> display_, driver_, force_;
    std::unique_ptr<engine::sdl::SdlVideo> video_;
    std::unique_ptr<engine::sdl::SdlWindow> window_;
};

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

TEST_P(X11PresentTest, TheWindowShowsWholeFramesAndTheChangedPixelsOfPartialOnes) {
    EXPECT_EQ(window_->presenter().binding(), GetParam().binding) << window_->presenter().describe();
    // The first frame at a size is swapped, and the one after it drawn whole too.
    for (int frame = 0; frame < 2; ++frame) {
        fill({0, 0, kWidth, kHeight}, 1.0f, 0.0f, 0.0f);
        window_->present();
    }
    ASSERT_GT(window_->pictureAge(), 0) << "a window that keeps its picture: " << window_->presenter().describe();
    EXPECT_EQ(shown(2, 2), kRed);
    EXPECT_EQ(shown(kWidth - 3, kHeight - 3), kRed);

    // A box of 32 x 24 pixels, 16 from the left and 8 from the bottom: rows 32 to 55 from the top.
    const engine::sdl::PixelRect box{16, 8, 32, 24};
    fill(box, 0.0f, 0.0f, 1.0f);
    window_->present(box);
    EXPECT_EQ(shown(16, 55), kBlue);
    EXPECT_EQ(shown(47, 32), kBlue);
    EXPECT_EQ(shown(15, 40), kRed) << "left of the box";
    EXPECT_EQ(shown(48, 40), kRed) << "right of the box";
    EXPECT_EQ(shown(20, 31), kRed) << "above the box";
    EXPECT_EQ(shown(20, 56), kRed) << "below the box";

    // The back buffer still holds the last picture: a second change drawn alone leaves the first.
    const engine::sdl::PixelRect corner{kWidth - 8, kHeight - 8, 8, 8};
    fill(corner, 0.0f, 1.0f, 0.0f);
    window_->present(corner);
    EXPECT_EQ(shown(kWidth - 1, 0), kGreen);
    EXPECT_EQ(shown(20, 40), kBlue);
    EXPECT_EQ(shown(2, 40), kRed);
}

// A window that changes size gets its first frames at the new size whole, and the changed pixels
// of the frames after them as before (GLX's software buffers follow the window only at a swap,
// and a copy at the new size before one would end the process with an X error).
TEST_P(X11PresentTest, AWindowOfANewSizeShowsItsFirstFrameWholeAndThenOnlyTheChanges) {
    fill({0, 0, kWidth, kHeight}, 1.0f, 0.0f, 0.0f);
    window_->present();
    constexpr int kWider = kWidth * 2, kTaller = kHeight * 2;
    SDL_SetWindowSize(window_->handle(), kWider, kTaller);
    for (int i = 0; i < 200 && window_->drawableSize() != engine::Size{kWider, kTaller}; ++i) {
        SDL_PumpEvents();
        SDL_Delay(5);
    }
    ASSERT_EQ(window_->drawableSize(), (engine::Size{kWider, kTaller}));
    const bool copies = window_->presenter().way() == FramePresenter::Way::CopyRegion;
    if (copies) {
        EXPECT_EQ(window_->pictureAge(), 0) << "nothing of the new size has been shown yet";
    }
    for (int frame = 0; frame < 2; ++frame) {
        fill({0, 0, kWider, kTaller}, 0.0f, 0.0f, 1.0f);
        window_->present();
        EXPECT_EQ(shown(kWider - 2, kTaller - 2), kBlue);
    }
    if (!copies) {
        return;  // a swap: the host knows what the back buffer holds as it did before
    }
    EXPECT_GT(window_->pictureAge(), 0);
    const engine::sdl::PixelRect corner{0, 0, 8, 8};
    fill(corner, 0.0f, 1.0f, 0.0f);
    window_->present(corner);
    EXPECT_EQ(shown(2, kTaller - 2), kGreen);
    EXPECT_EQ(shown(kWider - 2, 2), kBlue);
}

TEST_P(X11PresentTest, FramesAreFencedByTheBindingsOwnSyncObjects) {
    // The host's GLX window needs no fence (its present waits for the frame); the fence on a
    // GLX context is still GL's own.
    engine::sdl::FrameFence fence;
    EXPECT_EQ(fence.kind(), GetParam().fence);
    EXPECT_EQ(engine::sdl::FrameFence(window_->presenter().waitsForFrames()).kind(),
              GetParam().binding == FramePresenter::Binding::Glx ? engine::sdl::FrameFence::Kind::Present
                                                                 : engine::sdl::FrameFence::Kind::Egl);
    for (int frame = 0; frame < 3; ++frame) {
        fence.waitForPrevious();
        fill({0, 0, kWidth, kHeight}, frame % 2 == 0 ? 1.0f : 0.0f, 0.0f, frame % 2 == 0 ? 0.0f : 1.0f);
        fence.markSubmitted();
        window_->present();
    }
    fence.waitForPrevious();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(shown(5, 5), kRed);
}

INSTANTIATE_TEST_SUITE_P(
    Bindings, X11PresentTest,
    ::testing::Values(Binding{"Glx", "0", FramePresenter::Binding::Glx, engine::sdl::FrameFence::Kind::Gl},
                      Binding{"Egl", "1", FramePresenter::Binding::Egl, engine::sdl::FrameFence::Kind::Egl}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
