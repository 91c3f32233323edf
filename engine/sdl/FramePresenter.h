#pragma once

#include <SDL.h>

#include <optional>

namespace engine::sdl {

// Frame pixels from the bottom left, as GL and EGL count them.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// How a window's frames reach the screen, found once its context is current: through which GL
// binding, whether a frame need send only the pixels it changed, and what the back buffer holds
// when the next frame starts. In order of preference:
//
//   - GLX with GLX_MESA_copy_sub_buffer: a frame's pixels, all or only those it changed, are
//     copied to the window and the back buffer is never swapped, so it always holds the last
//     picture. On Mesa's software GL this goes through X's shared memory, never the socket.
//   - EGL with EGL_KHR_swap_buffers_with_damage (or the EXT one): the swap tells the window
//     system which pixels changed; what the back buffer then holds is told by EGL_EXT_buffer_age
//     or by a surface that preserves its buffer.
//   - A plain swap, the back buffer preserved (a pixel buffer, EGL_BUFFER_PRESERVED) or not.
//
// Copying to the window is not held to the display's refresh as a swap is; the host's loop
// paces its frames itself. Mesa's software GLX sizes its buffers anew only at a swap: a copy
// after the window changed size would send X a picture of the old size, which X refuses with
// an error that ends the process. So the first present at a new size is a swap, and the frame
// after it is drawn whole.
class FramePresenter {
public:
    enum class Binding { Egl, Glx, Other };
    enum class Way { CopyRegion, SwapWithDamage, Swap };

    // The way for the context current on `window` (this thread). `kept`: the surface keeps its
    // back buffer through a swap (a pixel buffer, or EGL asked to preserve it).
    static FramePresenter forCurrentContext(SDL_Window* window, bool kept);

    // Presents the frame drawn into the back buffer: only `changed` where the way allows it
    // (every pixel that differs from the picture on screen must lie in it), else all of it.
    void present(const std::optional<PixelRect>& changed);

    // How many presents ago the picture the back buffer now holds was presented, for the frame
    // about to be drawn: 1 the last one, so that drawing only what changed since is enough; 0
    // when it is unknown and the frame must be drawn whole. Asked before drawing each frame.
    int pictureAge() const;

    // Whether presenting waits until the frame is drawn, as copying its pixels out must: nothing
    // else need keep frames from queueing up (FrameFence).
    bool waitsForFrames() const { return way_ == Way::CopyRegion; }
    Binding binding() const { return binding_; }
    Way way() const { return way_; }
    // "GLX, copying only the changed pixels" and the like, for the log.
    const char* describe() const;

private:
    struct Glx {
        void* display = nullptr;
        unsigned long drawable = 0;
        void* copySubBuffer = nullptr;  // glXCopySubBufferMESA
    };
    struct Egl {
        void* display = nullptr;
        void* surface = nullptr;
        void* swapWithDamage = nullptr;  // eglSwapBuffersWithDamage{KHR,EXT}
        void* querySurface = nullptr;    // eglQuerySurface
        bool bufferAge = false;
    };
    static std::optional<Glx> glxCopyRegion();
    static std::optional<Egl> eglSurface();

    SDL_Window* window_ = nullptr;
    Binding binding_ = Binding::Other;
    Way way_ = Way::Swap;
    bool kept_ = false;
    // The drawable's size at the last present, and whether that present swapped for a new size.
    int presentedWidth_ = 0;
    int presentedHeight_ = 0;
    bool swappedForSize_ = false;
    Glx glx_;
    Egl egl_;
};

}  // namespace engine::sdl
