/*
 * Makes the caller wait until the GPU has finished the work marked earlier, with at most one mark
 * outstanding. markSubmitted() places a fence after the commands issued so far; waitForPrevious()
 * blocks on it and destroys it. Where the constructor finds no usable EGL fences, egl_ stays null
 * and a flag turns the wait into glFinish.
 */
#include "engine/sdl/FrameFence.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <SDL.h>

#include "engine/sdl/EglEntry.h"

namespace engine::sdl {

// The EGL entry points of the fences.
struct FrameFence::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    PFNEGLCREATESYNCKHRPROC createSync = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroySync = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC clientWaitSync = nullptr;
};

FrameFence::FrameFence() {
    const auto currentDisplay = eglEntry<PFNEGLGETCURRENTDISPLAYPROC>("eglGetCurrentDisplay");
    const auto queryString = eglEntry<PFNEGLQUERYSTRINGPROC>("eglQueryString");
    if (currentDisplay == nullptr || queryString == nullptr) {
        return;
    }
    const EGLDisplay display = currentDisplay();
    if (display == EGL_NO_DISPLAY || !hasExtension(queryString(display, EGL_EXTENSIONS), "EGL_KHR_fence_sync")) {
        return;
    }
    Egl egl;
    egl.display = display;
    egl.createSync = eglEntry<PFNEGLCREATESYNCKHRPROC>("eglCreateSyncKHR");
    egl.destroySync = eglEntry<PFNEGLDESTROYSYNCKHRPROC>("eglDestroySyncKHR");
    egl.clientWaitSync = eglEntry<PFNEGLCLIENTWAITSYNCKHRPROC>("eglClientWaitSyncKHR");
    // All three or none: the other methods test only egl_ before calling through these pointers.
    if (egl.createSync == nullptr || egl.destroySync == nullptr || egl.clientWaitSync == nullptr) {
        return;
    }
    egl_ = std::make_unique<Egl>(egl);
}

FrameFence::~FrameFence() {
    if (egl_ != nullptr && pending_ != nullptr) {
        egl_->destroySync(egl_->display, static_cast<EGLSyncKHR>(pending_));
    }
}

void FrameFence::waitForPrevious() {
    if (egl_ == nullptr) {
        // glFinish also waits for commands issued after the mark; the flag skips it when nothing
        // was marked since.
        if (finishPending_) {
            glFinish();
            finishPending_ = false;
        }
        return;
    }
    if (pending_ == nullptr) {
        return;
    }
    const auto sync = static_cast<EGLSyncKHR>(pending_);
    // The flush bit matters with an endless timeout: a fence still sitting in an unflushed command
    // queue might never signal.
    egl_->clientWaitSync(egl_->display, sync, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, EGL_FOREVER_KHR);
    egl_->destroySync(egl_->display, sync);
    pending_ = nullptr;
}

void FrameFence::markSubmitted() {
    if (egl_ == nullptr) {
        finishPending_ = true;
        return;
    }
    // Marking twice without a wait blocks here, since overwriting the one slot would leak the
    // older fence.
    if (pending_ != nullptr) {
        waitForPrevious();
    }
    const EGLSyncKHR sync = egl_->createSync(egl_->display, EGL_SYNC_FENCE_KHR, nullptr);
    pending_ = sync == EGL_NO_SYNC_KHR ? nullptr : sync;
}

}  // namespace engine::sdl
