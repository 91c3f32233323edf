#pragma once

#include <memory>

namespace engine::sdl {

// Keeps at most one frame in flight on the GPU without stopping the processor: the commands of
// frame N are fenced when they are submitted, and frame N + 1 waits for that fence just before
// it submits its own. The game steps and builds frame N + 1's draw list while frame N is still
// being drawn. A software GL (and a pbuffer's swap, which waits for nothing) would otherwise
// queue frame after frame of binned commands, each with its own memory, whenever frames come
// faster than it rasterises them.
//
// Uses the EGL fences of an EGL context (EGL_KHR_fence_sync), else GL's own sync objects (OpenGL
// ES 3.0, or GL_APPLE_sync on ES 2.0), which a GLX context has. Where there are none, it falls
// back to finishing each frame before the next one submits, which bounds the frames in flight
// the same way at the cost of the overlap.
//
// A present that itself waits for the frame (FramePresenter::waitsForFrames) bounds the frames in
// flight already: given `presentWaits`, the fence does nothing.
//
// Needs the context current for every call and for its destruction.
class FrameFence {
public:
    explicit FrameFence(bool presentWaits = false);
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // Before a frame's commands are submitted: waits until the previous frame's are done.
    void waitForPrevious();
    // After a frame's commands are submitted: fences them.
    void markSubmitted();

    // Which fences are in use.
    enum class Kind { Egl, Gl, Finish, Present };
    Kind kind() const { return kind_; }

private:
    struct Entries;
    std::unique_ptr<Entries> entries_;  // null: the finishing fallback
    Kind kind_ = Kind::Finish;
    void* pending_ = nullptr;  // the last frame's fence, or null
    bool finishPending_ = false;
};

}  // namespace engine::sdl
