#pragma once

#include <cstdint>
#include <optional>

namespace engine {
class Engine;
}

namespace host {

class FramePacer;

// What every windowed host decides in each turn of its loop, whatever the platform: whether a
// frame is drawn, whole or only where it changed, and how long the loop may rest afterwards. The
// host keeps what is its platform's: how it waits (SDL's event wait, the browser's animation
// frames and timers), how it presents, and what it lays over the game (the screenshot flash).
class FrameTurn {
public:
    // Up to how many frames a new scene may keep the last picture on screen while its pictures
    // are decoded and uploaded: half a second at 60 Hz, in which the texture cache's own bound
    // has every picture of a scene uploaded, however slow the machine.
    static constexpr int kPictureWaitFrames = 30;
    // The longest the loop rests while the game does. Input wakes it sooner; this only bounds how
    // late anything outside the game and its input is seen (a signal, an offscreen window).
    static constexpr double kLongestRest = 0.5;

    // The frame a host has prepared.
    struct Frame {
        // Of the prepared draw list (Renderer::prepare): equal lists draw equal pictures.
        std::uint64_t signature = 0;
        // Opacity of what the host lays over the whole frame (0: nothing).
        std::uint8_t cover = 0;
        // Whether the surface keeps its last picture between presents, so that drawing only what
        // changed leaves the rest as it was.
        bool surfaceKeepsPicture = false;
    };

    enum class Draw {
        Nothing,  // the frame looks as the one on screen
        Changed,  // only where the draw list changed (Renderer::changed)
        Whole,
    };

    // Whether a turn that stepped `steps` frames of the game may have anything new to show; when
    // not, the host need not even prepare a frame.
    bool mayShowNew(int steps) const { return steps > 0 || wholeOwed_; }

    // What to draw of `frame`. Nothing when it looks as the one on screen, unless `force`. Only
    // what changed when the surface kept the last picture and nothing owes the whole: a cover
    // spans every pixel, so while one is on screen, or was in the last picture, it is the whole.
    Draw decide(const Frame& frame, bool force = false) const;

    // `frame` is on screen now. True for the first frame the host has shown.
    bool presented(const Frame& frame);

    // The whole picture is owed at the next frame: the first, a new size, an exposed window,
    // back from the background, or a picture drawn outside the turn (a screenshot).
    void oweWholePicture() { wholeOwed_ = true; }
    bool owesWholePicture() const { return wholeOwed_; }
    std::uint64_t framesPresented() const { return presented_; }

    // Seconds the loop may rest after a turn that showed nothing new: up to the next frame while
    // something moves that the game's clock does not know of (`moving`: a scene waiting for its
    // pictures, the host's own fade), else until the game needs its next frame, at most
    // kLongestRest. After a turn that showed a frame, the next turn comes at once.
    static double restAfter(bool moving, const FramePacer& pacer, const engine::Engine& engine);

private:
    bool wholeOwed_ = true;
    std::optional<std::uint64_t> shownSignature_;
    std::uint8_t shownCover_ = 0;
    std::uint64_t presented_ = 0;
};

}  // namespace host
