/*
 * Finds how finished frames can reach the window and then presents them that way. The set-up
 * probes GLX first and EGL only if no GLX context answers, and stores the handles and entry points
 * it found as untyped pointers, which are cast back to their real signatures where they are
 * called. Presenting and asking the picture's age share the size recorded at the last present, so
 * for each frame the age is asked before drawing and the present comes after. Whatever the chosen
 * way cannot do in part ends in SDL's plain swap.
 */
#include "engine/sdl/FramePresenter.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/sdl/GlEntry.h"

namespace engine::sdl {

namespace {

// GLX, declared as far as is used here, so that no X header is needed: the display and context
// are opaque pointers, a drawable an XID.
using GlxDisplay = void*;
using GlxContext = void*;
using GlxDrawable = unsigned long;
using GetCurrentContext = GlxContext (*)();
using GetCurrentDisplay = GlxDisplay (*)();
using GetCurrentDrawable = GlxDrawable (*)();
using QueryContext = int (*)(GlxDisplay, GlxContext, int, int*);
using QueryExtensions = const char* (*)(GlxDisplay, int);
using CopySubBuffer = void (*)(GlxDisplay, GlxDrawable, int, int, int, int);
constexpr int kGlxScreen = 0x800C;

using SwapWithDamage = EGLBoolean (*)(EGLDisplay, EGLSurface, const EGLint*, EGLint);

}  // namespace

// The result has three outcomes: nullopt means no usable GLX context, so the caller goes on to
// EGL; an empty Glx means GLX is current but cannot copy, so frames are swapped; a filled one
// allows copying.
std::optional<FramePresenter::Glx> FramePresenter::glxCopyRegion() {
    const auto currentContext = glxEntry<GetCurrentContext>("glXGetCurrentContext");
    const auto currentDisplay = glxEntry<GetCurrentDisplay>("glXGetCurrentDisplay");
    const auto currentDrawable = glxEntry<GetCurrentDrawable>("glXGetCurrentDrawable");
    const auto queryContext = glxEntry<QueryContext>("glXQueryContext");
    const auto queryExtensions = glxEntry<QueryExtensions>("glXQueryExtensionsString");
    // The null checks come first, so currentContext is called only once every entry point has been
    // found.
    if (currentContext == nullptr || currentDisplay == nullptr || currentDrawable == nullptr ||
        queryContext == nullptr || queryExtensions == nullptr || currentContext() == nullptr) {
        return std::nullopt;
    }
    Glx glx{.display = currentDisplay(), .drawable = currentDrawable()};
    int screen = 0;
    // glXQueryContext returns 0 on success. The context's own screen is needed because extensions
    // are listed per screen.
    if (glx.display == nullptr || glx.drawable == 0 ||
        queryContext(glx.display, currentContext(), kGlxScreen, &screen) != 0) {
        return std::nullopt;
    }
    // The look-up gives an entry for any name; the extension string says whether it works.
    if (!hasExtension(queryExtensions(glx.display, screen), "GLX_MESA_copy_sub_buffer")) {
        return Glx{};
    }
    glx.copySubBuffer = glxEntry<void*>("glXCopySubBufferMESA");
    return glx;
}

// As with GLX, nullopt means no EGL context is current, while an empty Egl still marks the binding
// as EGL but leaves a plain swap and an unknown buffer age.
std::optional<FramePresenter::Egl> FramePresenter::eglSurface() {
    const auto currentContext = eglEntry<PFNEGLGETCURRENTCONTEXTPROC>("eglGetCurrentContext");
    const auto currentDisplay = eglEntry<PFNEGLGETCURRENTDISPLAYPROC>("eglGetCurrentDisplay");
    const auto currentSurface = eglEntry<PFNEGLGETCURRENTSURFACEPROC>("eglGetCurrentSurface");
    const auto queryString = eglEntry<PFNEGLQUERYSTRINGPROC>("eglQueryString");
    if (currentContext == nullptr || currentDisplay == nullptr || currentSurface == nullptr || queryString == nullptr ||
        currentContext() == EGL_NO_CONTEXT) {
        return std::nullopt;
    }
    Egl egl{.display = currentDisplay(), .surface = currentSurface(EGL_DRAW)};
    if (egl.display == EGL_NO_DISPLAY || egl.surface == EGL_NO_SURFACE) {
        return Egl{};
    }
    const char* extensions = queryString(egl.display, EGL_EXTENSIONS);
    for (const auto& [extension, entry] :
         {std::pair{"EGL_KHR_swap_buffers_with_damage", "eglSwapBuffersWithDamageKHR"},
          std::pair{"EGL_EXT_swap_buffers_with_damage", "eglSwapBuffersWithDamageEXT"}}) {
        // The KHR entry is tried first; the EXT one is looked up only while the pointer is still
        // null, and both take the same arguments.
        if (egl.swapWithDamage == nullptr && hasExtension(extensions, extension)) {
            egl.swapWithDamage = eglEntry<void*>(entry);
        }
    }
    egl.bufferAge = hasExtension(extensions, "EGL_EXT_buffer_age");
    egl.querySurface = eglEntry<void*>("eglQuerySurface");
    return egl;
}

FramePresenter FramePresenter::forCurrentContext(SDL_Window* window, bool kept) {
    FramePresenter presenter;
    presenter.window_ = window;
    presenter.kept_ = kept;
    if (const std::optional<Glx> glx = glxCopyRegion()) {
        presenter.binding_ = Binding::Glx;
        presenter.glx_ = *glx;
        if (glx->copySubBuffer != nullptr) {
            presenter.way_ = Way::CopyRegion;
        }
    } else if (const std::optional<Egl> egl = eglSurface()) {
        presenter.binding_ = Binding::Egl;
        presenter.egl_ = *egl;
        // A pixel buffer shows nothing: its swap is no present at all.
        if (egl->swapWithDamage != nullptr && (kept || egl->bufferAge)) {
            presenter.way_ = Way::SwapWithDamage;
        }
    }
    return presenter;
}

void FramePresenter::present(const std::optional<PixelRect>& changed) {
    switch (way_) {
        case Way::CopyRegion: {
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(window_, &width, &height);
            // The recorded size starts at 0 x 0, so the first present at 800 x 600 counts as a new
            // size and swaps. The second, at the same size, clears the flag and copies.
            swappedForSize_ = width != presentedWidth_ || height != presentedHeight_;
            presentedWidth_ = width;
            presentedHeight_ = height;
            if (swappedForSize_) {
                break;
            }
            const PixelRect all{0, 0, width, height};
            const PixelRect& rect = changed.value_or(all);
            // An empty rectangle sends nothing and does not swap, so the picture in the back
            // buffer stays the current one.
            if (rect.width > 0 && rect.height > 0) {
                reinterpret_cast<CopySubBuffer>(glx_.copySubBuffer)(glx_.display, glx_.drawable, rect.x, rect.y,
                                                                    rect.width, rect.height);
            }
            return;
        }
        case Way::SwapWithDamage:
            if (changed) {
                const EGLint rect[4] = {changed->x, changed->y, changed->width, changed->height};
                reinterpret_cast<SwapWithDamage>(egl_.swapWithDamage)(egl_.display, egl_.surface, rect, 1);
                return;
            }
            // Without a changed rectangle the whole frame goes out through the plain swap below.
            break;
        case Way::Swap: break;
    }
    SDL_GL_SwapWindow(window_);
}

int FramePresenter::pictureAge() const {
    if (way_ == Way::CopyRegion) {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        // The size is read again because the window may have changed since the last present. After
        // a resize two frames are drawn whole: the one that will be swapped, and the next, since
        // the swap left the back buffer unknown.
        return swappedForSize_ || width != presentedWidth_ || height != presentedHeight_ ? 0 : 1;
    }
    if (kept_) {
        return 1;
    }
    if (binding_ == Binding::Egl && egl_.bufferAge && egl_.querySurface != nullptr) {
        EGLint age = 0;
        const auto query = reinterpret_cast<PFNEGLQUERYSURFACEPROC>(egl_.querySurface);
        // EGL reports age 0 for undefined content, which falls through to a whole redraw just as a
        // failed query does. With two buffers taking turns the age is 2: what changed in the last
        // two frames must be drawn again.
        if (query(egl_.display, egl_.surface, EGL_BUFFER_AGE_EXT, &age) == EGL_TRUE && age > 0) {
            return age;
        }
    }
    return 0;
}

const char* FramePresenter::describe() const {
    switch (way_) {
        case Way::CopyRegion: return "GLX, copying only the changed pixels to the window";
        case Way::SwapWithDamage: return "EGL, swapping with the changed pixels named";
        case Way::Swap: break;
    }
    switch (binding_) {
        case Binding::Glx:
            return kept_ ? "GLX, swapping whole frames, the back buffer kept" : "GLX, swapping whole frames";
        case Binding::Egl:
            return kept_ ? "EGL, swapping whole frames, the back buffer kept" : "EGL, swapping whole frames";
        case Binding::Other: break;
    }
    return "swapping whole frames";
}

}  // namespace engine::sdl
