// Frames presented to a real X11 window, under each GL binding SDL can make its context with
// (GLX, SDL's default, and EGL), read back from the X server: what the window shows is what was
// drawn, when a frame is presented whole and when only the pixels it changed are.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/sdl/FrameFence.h"
#include "engine/sdl/SdlWindow.h"
#include "tests/desktop/DesktopFixture.h"
#include "tests/desktop/XWindowPixels.h"
#include "tests/support/ScopedEnvironment.h"

extern char** environ;

namespace tests {
namespace {

using engine::sdl::FramePresenter;

// An X server of the test's own (Xvfb), so that no desktop is touched: started, and its display
// number read from it once it listens; ended with the test.
class VirtualXServer {
public:
    VirtualXServer() {
        int ready[2];
        if (::pipe(ready) != 0) {
            return;
        }
        const std::string fd = std::to_string(ready[1]);
        const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",
                              "320x240x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        if (spawned != 0) {
            pid_ = -1;
            ::close(ready[0]);
            return;
        }
        // The server writes its display number once it accepts connections; nothing if it fails.
        char number[16] = {};
        std::size_t got = 0;
        while (got + 1 < sizeof number) {
            const ssize_t n = ::read(ready[0], number + got, 1);
            if (n <= 0 || number[got] == '\n') {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        ::close(ready[0]);
        if (got > 0) {
            display_ = ":" + std::string(number, got);
        }
    }
    ~VirtualXServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    VirtualXServer(const VirtualXServer&) = delete;
    VirtualXServer& operator=(const VirtualXServer&) = delete;

    // ":N", or empty when no server could be started.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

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
        server_ = std::make_unique<VirtualXServer>();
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
    ASSERT_GT(window_->pictureAge(), 0) << "a window that keeps its picture: " << window_->presenter().describe();
    fill({0, 0, kWidth, kHeight}, 1.0f, 0.0f, 0.0f);
    window_->present();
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
