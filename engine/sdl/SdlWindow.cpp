#include "engine/sdl/SdlWindow.h"

#include <EGL/egl.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/sdl/GlEntry.h"

namespace engine::sdl {

namespace {

// The surface the context draws into now, and the kinds of surface its config can make.
struct CurrentSurface {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLint types = 0;

    // A pixel buffer: what it holds stays through a swap, and its size is the one it was made
    // at, whatever the window it stands for is told.
    bool pixelBuffer() const { return (types & EGL_PBUFFER_BIT) != 0 && (types & EGL_WINDOW_BIT) == 0; }
};

CurrentSurface currentSurface() {
    const auto currentDisplay = eglEntry<PFNEGLGETCURRENTDISPLAYPROC>("eglGetCurrentDisplay");
    const auto currentSurface = eglEntry<PFNEGLGETCURRENTSURFACEPROC>("eglGetCurrentSurface");
    const auto querySurface = eglEntry<PFNEGLQUERYSURFACEPROC>("eglQuerySurface");
    const auto chooseConfig = eglEntry<PFNEGLCHOOSECONFIGPROC>("eglChooseConfig");
    const auto configAttrib = eglEntry<PFNEGLGETCONFIGATTRIBPROC>("eglGetConfigAttrib");
    CurrentSurface current;
    if (currentDisplay == nullptr || currentSurface == nullptr || querySurface == nullptr || chooseConfig == nullptr ||
        configAttrib == nullptr) {
        return current;
    }
    current.display = currentDisplay();
    current.surface = currentSurface(EGL_DRAW);
    if (current.display == EGL_NO_DISPLAY || current.surface == EGL_NO_SURFACE) {
        return current;
    }
    EGLint id = 0;
    EGLint found = 0;
    EGLConfig config = nullptr;
    if (querySurface(current.display, current.surface, EGL_CONFIG_ID, &id) == EGL_TRUE) {
        const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
        if (chooseConfig(current.display, wanted, &config, 1, &found) == EGL_TRUE && found == 1) {
            configAttrib(current.display, config, EGL_SURFACE_TYPE, &current.types);
        }
    }
    return current;
}

// Asks EGL to keep the surface's back buffer across swaps; whether it does.
bool keepPictureAcrossSwaps(const CurrentSurface& current) {
    if (current.pixelBuffer()) {
        return true;  // swapping it does nothing
    }
    const auto querySurface = eglEntry<PFNEGLQUERYSURFACEPROC>("eglQuerySurface");
    const auto surfaceAttrib = eglEntry<PFNEGLSURFACEATTRIBPROC>("eglSurfaceAttrib");
    if (current.surface == EGL_NO_SURFACE || querySurface == nullptr || surfaceAttrib == nullptr ||
        (current.types & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) == 0 ||
        surfaceAttrib(current.display, current.surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) != EGL_TRUE) {
        return false;
    }
    EGLint behaviour = 0;
    return querySurface(current.display, current.surface, EGL_SWAP_BEHAVIOR, &behaviour) == EGL_TRUE &&
           behaviour == EGL_BUFFER_PRESERVED;
}

}  // namespace

SdlVideo::SdlVideo() {
    // Under X11 SDL makes the context through GLX unless told otherwise (SDL_VIDEO_X11_FORCE_EGL=1):
    // GLX presents a frame's changed pixels alone (FramePresenter), and on a software GL through
    // X's shared memory, where EGL on X11 sends every pixel of every frame through the socket.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = SDL_GetError();
        return;
    }
    ok_ = true;
}

SdlVideo::~SdlVideo() {
    if (left_) {
        return;
    }
    if (ok_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (SDL_WasInit(0) == 0) {
        SDL_Quit();
    }
}

Size fitWindow(Size preferred, Size screen) {
    if (preferred.width <= 0.0f || preferred.height <= 0.0f || screen.width <= 0.0f || screen.height <= 0.0f ||
        (preferred.width <= screen.width && preferred.height <= screen.height)) {
        return preferred;
    }
    const float scale = std::min(screen.width / preferred.width, screen.height / preferred.height);
    // Width first, height from it, so the aspect holds to the pixel where it can.
    const float width = std::floor(preferred.width * scale);
    const float height = std::min(std::floor(width * preferred.height / preferred.width), screen.height);
    return {width, height};
}

WindowFit fitAskedWindow(Size asked, Size display, int limit) {
    WindowFit fit{asked};
    if (display.width > 0.0f && display.height > 0.0f &&
        (asked.width > display.width || asked.height > display.height)) {
        fit = {fitWindow(asked, display), "the display"};
    }
    const auto side = static_cast<float>(std::max(limit, 1));
    if (fit.size.width > side || fit.size.height > side) {
        fit = {fitWindow(fit.size, {side, side}), "the renderer"};
    }
    return fit;
}

namespace {

// Whether SDL's video driver shows windows on a screen: the offscreen and dummy drivers have a
// made-up one, which a window asked for is not held to.
bool onARealScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// The largest window side the current context draws: its viewport's and renderbuffers' limits,
// and the game's own.
int rendererLimit() {
    GLint viewport[2] = {0, 0};
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    int limit = kLargestWindowSide;
    for (const GLint side : {viewport[0], viewport[1], renderbuffer}) {
        if (side > 0) {
            limit = std::min(limit, static_cast<int>(side));
        }
    }
    return limit;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& settings, std::string& error) {
    Size size = plannedSize(settings);
    if (settings.sizeGiven) {
        const Size asked{static_cast<float>(settings.width), static_cast<float>(settings.height)};
        if (size != asked) {
            log("window: %dx%d is larger than the display; opened at %dx%d", settings.width, settings.height,
                static_cast<int>(size.width), static_cast<int>(size.height));
        }
    }
    std::unique_ptr<SdlWindow> window = openAt(settings, size, error);
    if (!window || settings.fullscreen) {
        return window;
    }
    // What GL draws is known only once there is a context; a window too large for it is made
    // anew, since an offscreen window's pixel buffer keeps the size it was made with.
    const WindowFit fit = fitAskedWindow(size, {}, rendererLimit());
    if (fit.shrunkFor == nullptr) {
        return window;
    }
    log("window: %dx%d is larger than the renderer draws (%d a side); opened at %dx%d", static_cast<int>(size.width),
        static_cast<int>(size.height), rendererLimit(), static_cast<int>(fit.size.width),
        static_cast<int>(fit.size.height));
    window.reset();
    return openAt(settings, fit.size, error);
}

std::unique_ptr<SdlWindow> SdlWindow::openAt(const WindowSettings& settings, Size size, std::string& error) {
    const SurfaceAttributes& s = settings.surface;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, s.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, s.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, s.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, s.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, s.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, s.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);

    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        error = std::string("cannot make an OpenGL ES 2.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // Adaptive sync first, plain sync when the driver has no such thing.
    if (settings.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) {
            SDL_GL_SetSwapInterval(1);
        }
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    const CurrentSurface surface = currentSurface();
    window->presenter_ = FramePresenter::forCurrentContext(window->window_, keepPictureAcrossSwaps(surface));
    if (surface.pixelBuffer()) {
        window->pixelBufferDisplay_ = surface.display;
        window->pixelBuffer_ = surface.surface;
    }
    return window;
}

Size SdlWindow::plannedSize(const WindowSettings& settings) {
    const Size asked{static_cast<float>(settings.width), static_cast<float>(settings.height)};
    SDL_Rect usable{};
    if ((settings.sizeGiven && !onARealScreen()) || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return asked;
    }
    return fitWindow(asked, {static_cast<float>(usable.w), static_cast<float>(usable.h)});
}

void SdlWindow::leaveToProcessEnd() {
    SDL_HideWindow(window_);
    left_ = true;
}

SdlWindow::~SdlWindow() {
    if (left_) {
        return;
    }
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

Size SdlWindow::drawableSize() const {
    if (pixelBuffer_ != nullptr) {
        // SDL gives the window's size here, which a pixel buffer does not follow: GL draws into,
        // and reads from, the buffer as it was made.
        const auto querySurface = eglEntry<PFNEGLQUERYSURFACEPROC>("eglQuerySurface");
        EGLint w = 0, h = 0;
        if (querySurface != nullptr && querySurface(pixelBufferDisplay_, pixelBuffer_, EGL_WIDTH, &w) == EGL_TRUE &&
            querySurface(pixelBufferDisplay_, pixelBuffer_, EGL_HEIGHT, &h) == EGL_TRUE && w > 0 && h > 0) {
            return {static_cast<float>(w), static_cast<float>(h)};
        }
    }
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Size SdlWindow::pointSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::setSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

bool SdlWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

SurfaceAttributes SdlWindow::actualAttributes() const {
    SurfaceAttributes got{};
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &got.red);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &got.green);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &got.blue);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &got.alpha);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &got.depth);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &got.stencil);
    return got;
}

}  // namespace engine::sdl
