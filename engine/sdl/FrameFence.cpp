/*
 * Makes the CPU wait until the GPU has finished the frame last marked, so that frames do not pile
 * up. The constructor settles how for the object's life: nothing to do when presenting already
 * waits, else an EGL fence, else a GL sync object, with glFinish for a context that offers
 * neither. markSubmitted() sets a fence behind the commands issued so far; waitForPrevious()
 * blocks on it and destroys it, so at most one is outstanding. Entry points are looked up in the
 * constructor, which needs the GL context current.
 */
#include "engine/sdl/FrameFence.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdint>
#include <cstdio>

#include "engine/sdl/GlEntry.h"

namespace engine::sdl {

namespace {

// GL's sync objects as OpenGL ES 3.0 and GL_APPLE_sync declare them, with no ES 3 header.
using GlSync = struct GlSyncObject*;
using FenceSync = GlSync (*)(GLenum condition, GLbitfield flags);
using ClientWaitSync = GLenum (*)(GlSync sync, GLbitfield flags, std::uint64_t timeout);
using DeleteSync = void (*)(GlSync sync);
constexpr GLenum kSyncGpuCommandsComplete = 0x9117;
constexpr GLbitfield kSyncFlushCommands = 0x00000001;
// The timeout counts nanoseconds, so the largest 64-bit value comes to some 584 years.
constexpr std::uint64_t kWaitForever = ~std::uint64_t{0};

// The major version of an OpenGL ES context ("OpenGL ES 3.2 Mesa ..."), 0 for any other.
int esMajorVersion() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    // "OpenGL ES 3.2 Mesa" gives 3; a desktop "4.6.0 ..." fails at the first letter, so sscanf
    // converts nothing and the result is 0.
    if (version == nullptr || std::sscanf(version, "OpenGL ES %d.", &major) != 1) {
        return 0;
    }
    return major;
}

}  // namespace

// The entry points of the fences in use: EGL's or GL's.
struct FrameFence::Entries {
    // Either the EGL members or the three GL ones below them are filled, by egl() or gl().
    EGLDisplay display = EGL_NO_DISPLAY;
    PFNEGLCREATESYNCKHRPROC createSync = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroySync = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC clientWaitSync = nullptr;
    FenceSync fenceSync = nullptr;
    ClientWaitSync glClientWaitSync = nullptr;
    DeleteSync deleteSync = nullptr;

    // EGL's, when the context is an EGL one that has them.
    static std::unique_ptr<Entries> egl() {
        const auto currentDisplay = eglEntry<PFNEGLGETCURRENTDISPLAYPROC>("eglGetCurrentDisplay");
        const auto queryString = eglEntry<PFNEGLQUERYSTRINGPROC>("eglQueryString");
        if (currentDisplay == nullptr || queryString == nullptr) {
            return nullptr;
        }
        const EGLDisplay display = currentDisplay();
        // Asked before the look-up, since eglGetProcAddress may return a non-null pointer for a
        // function the display does not support.
        if (display == EGL_NO_DISPLAY || !hasExtension(queryString(display, EGL_EXTENSIONS), "EGL_KHR_fence_sync")) {
            return nullptr;
        }
        auto entries = std::make_unique<Entries>();
        entries->display = display;
        entries->createSync = eglEntry<PFNEGLCREATESYNCKHRPROC>("eglCreateSyncKHR");
        entries->destroySync = eglEntry<PFNEGLDESTROYSYNCKHRPROC>("eglDestroySyncKHR");
        entries->clientWaitSync = eglEntry<PFNEGLCLIENTWAITSYNCKHRPROC>("eglClientWaitSyncKHR");
        if (entries->createSync == nullptr || entries->destroySync == nullptr || entries->clientWaitSync == nullptr) {
            return nullptr;
        }
        return entries;
    }

    // GL's, by the names of ES 3.0 or of GL_APPLE_sync, when the context has either.
    static std::unique_ptr<Entries> gl() {
        const char* suffix = nullptr;
        if (esMajorVersion() >= 3) {
            suffix = "";
        } else if (hasExtension(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), "GL_APPLE_sync")) {
            suffix = "APPLE";
        } else {
            return nullptr;
        }
        auto entries = std::make_unique<Entries>();
        const auto entry = [suffix](const char* name) {
            // Room to spare: the longest name, glClientWaitSyncAPPLE, takes 21 characters and the
            // terminator.
            char full[48];
            std::snprintf(full, sizeof full, "%s%s", name, suffix);
            return SDL_GL_GetProcAddress(full);
        };
        entries->fenceSync = reinterpret_cast<FenceSync>(entry("glFenceSync"));
        entries->glClientWaitSync = reinterpret_cast<ClientWaitSync>(entry("glClientWaitSync"));
        entries->deleteSync = reinterpret_cast<DeleteSync>(entry("glDeleteSync"));
        // All three or none: a partial set would fail only later, at a wait or a delete.
        if (entries->fenceSync == nullptr || entries->glClientWaitSync == nullptr || entries->deleteSync == nullptr) {
            return nullptr;
        }
        return entries;
    }
};

FrameFence::FrameFence(bool presentWaits) {
    if (presentWaits) {
        kind_ = Kind::Present;
    } else if ((entries_ = Entries::egl()) != nullptr) {
        kind_ = Kind::Egl;
    } else if ((entries_ = Entries::gl()) != nullptr) {
        kind_ = Kind::Gl;
    }
}

FrameFence::~FrameFence() {
    // Only the Egl and Gl kinds ever set pending_, so entries_ is there whenever it is non-null.
    // The fence is dropped without waiting for it.
    if (pending_ == nullptr) {
        return;
    }
    if (kind_ == Kind::Egl) {
        entries_->destroySync(entries_->display, static_cast<EGLSyncKHR>(pending_));
    } else if (kind_ == Kind::Gl) {
        entries_->deleteSync(static_cast<GlSync>(pending_));
    }
}

void FrameFence::waitForPrevious() {
    if (kind_ == Kind::Present) {
        return;
    }
    if (kind_ == Kind::Finish) {
        // One glFinish for each mark at most; a second wait with no new mark returns at once.
        if (finishPending_) {
            glFinish();
            finishPending_ = false;
        }
        return;
    }
    if (pending_ == nullptr) {
        return;
    }
    if (kind_ == Kind::Egl) {
        const auto sync = static_cast<EGLSyncKHR>(pending_);
        // The flush bit sends the fence to the GPU; left in an unflushed queue, it might never
        // signal and this endless wait would hang.
        entries_->clientWaitSync(entries_->display, sync, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, EGL_FOREVER_KHR);
        entries_->destroySync(entries_->display, sync);
    } else {
        const auto sync = static_cast<GlSync>(pending_);
        entries_->glClientWaitSync(sync, kSyncFlushCommands, kWaitForever);
        entries_->deleteSync(sync);
    }
    // Cleared so that neither a repeated wait nor the destructor destroys the fence again.
    pending_ = nullptr;
}

void FrameFence::markSubmitted() {
    if (kind_ == Kind::Present) {
        return;
    }
    if (kind_ == Kind::Finish) {
        finishPending_ = true;
        return;
    }
    // Two marks without a wait between them: the older fence is waited for here, not overwritten
    // and leaked.
    if (pending_ != nullptr) {
        waitForPrevious();
    }
    if (kind_ == Kind::Egl) {
        const EGLSyncKHR sync = entries_->createSync(entries_->display, EGL_SYNC_FENCE_KHR, nullptr);
        // A fence that could not be made leaves null, and the next wait returns without blocking.
        pending_ = sync == EGL_NO_SYNC_KHR ? nullptr : sync;
    } else {
        pending_ = entries_->fenceSync(kSyncGpuCommandsComplete, 0);
    }
}

}  // namespace engine::sdl
