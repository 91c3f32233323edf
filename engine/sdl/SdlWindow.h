#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/Geometry.h"
#include "engine/SurfaceAttributes.h"
#include "engine/sdl/FramePresenter.h"

namespace engine::sdl {

// Keeps SDL's video and event subsystems up while it lives (sound is SdlAudio's own business).
class SdlVideo {
public:
    SdlVideo();
    // Quits them, unless left to the process's end.
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    // For a process that ends with its video: SDL's video stays up for the system to take down
    // with the process, so that a window left to it (SdlWindow::leaveToProcessEnd) is not
    // destroyed on the way out.
    void leaveToProcessEnd() { left_ = true; }

private:
    bool ok_ = false;
    bool left_ = false;
    std::string error_;
};

struct WindowSettings {
    std::string title = "Casebook";
    // Pixels; taken as they are when given, else the default shrunk to fit the screen.
    int width = 1024;
    int height = 768;
    bool sizeGiven = false;
    bool fullscreen = false;
    bool vsync = true;
    SurfaceAttributes surface;
};

// The default window for a screen whose usable area is `screen`: `preferred` when it fits,
// else the largest size of the same aspect that does (both sides whole pixels).
Size fitWindow(Size preferred, Size screen);

// The widest or tallest window the game opens, whatever the GL allows: a frame of 8192 x 8192
// is 256 MiB a buffer, and more than twice the width of a 4K screen.
inline constexpr int kLargestWindowSide = 8192;

// A window size asked for, shrunk to what can be shown and drawn.
struct WindowFit {
    Size size;
    // What it was shrunk for ("the display", "the renderer"), or null when it fits as asked.
    const char* shrunkFor = nullptr;
};

// `asked`, or when it is larger than `display` (ignored when empty) or than `limit` pixels a side,
// the largest size of the same aspect within both, the display checked first.
WindowFit fitAskedWindow(Size asked, Size display, int limit);

// A resizable window with an OpenGL ES 2.0 context of exactly the surface attributes asked for.
// The context stays current on the thread that opened it.
class SdlWindow {
public:
    // Null (and the reason in `error`) when SDL cannot make the window or the context.
    static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, std::string& error);
    // The size open() asks for, before any window exists: the settings' when given, else the
    // default, shrunk to fit the screen (a given size too, but for SDL's offscreen and dummy
    // drivers, whose screen is no real one). Needs SDL's video. What the window is granted may differ
    // (fullscreen, a high-density screen, a window manager's say).
    static Size plannedSize(const WindowSettings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    std::uint32_t id() const { return SDL_GetWindowID(window_); }
    // The drawable in pixels, as granted: a window surface's size as SDL reports it (from the
    // window manager's events, after a resize, fullscreen or a size it refused), or a pixel
    // buffer's own (the offscreen driver's), which keeps the size the window opened at. And the
    // window in SDL's window units (points on high-density screens).
    Size drawableSize() const;
    Size pointSize() const;
    void setSize(int width, int height);
    // The picture the window manager shows for the window (title bar, task switcher); SDL keeps
    // a copy of its own, so the surface may go afterwards.
    void setIcon(SDL_Surface& icon) { SDL_SetWindowIcon(window_, &icon); }
    bool fullscreen() const;
    void setFullscreen(bool on);
    // Presents the frame in the back buffer: only `changed` where the binding allows it (every
    // pixel that differs from the picture on screen must lie in it), else the whole frame.
    void present(const std::optional<PixelRect>& changed = std::nullopt) { presenter_.present(changed); }
    // How many presents ago the picture in the back buffer was presented, for the frame about
    // to be drawn: 1 when it holds the last one, so that a frame may draw only what changed; 0
    // when unknown (the frame is drawn whole). A pixel buffer, a surface that EGL was asked to
    // preserve, and a GLX window presented by copying keep the last picture.
    int pictureAge() const { return presenter_.pictureAge(); }
    const FramePresenter& presenter() const { return presenter_; }
    // What the context actually has, read back after creation.
    SurfaceAttributes actualAttributes() const;

    // For a process about to end: hides the window at once and leaves it and its context for
    // the system to take down with the process. Taking down a GL context and the driver behind
    // it costs milliseconds (a software GL's compiled shaders, the driver's unloading) that
    // leaving need not wait for. Nothing may be drawn afterwards; the destructor does nothing.
    void leaveToProcessEnd();

private:
    SdlWindow() = default;
    // Opens the window and its context at `size`, as open() does.
    static std::unique_ptr<SdlWindow> openAt(const WindowSettings& settings, Size size, std::string& error);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    FramePresenter presenter_;
    // The pixel buffer the context draws into, and its EGL display; null for a window surface.
    void* pixelBufferDisplay_ = nullptr;
    void* pixelBuffer_ = nullptr;
    bool left_ = false;
};

}  // namespace engine::sdl
