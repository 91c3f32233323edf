#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Geometry.h"
#include "engine/gl/PartialRedraw.h"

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

    // A change of colour or opacity alone (an icon's fade, a blink) confined to this share of the
    // window, or less, is presented at most kSmallChangeRate times a second of the game's time:
    // the eye sees no steps in it at that rate. Anything that moves, and any larger change, is
    // presented at every frame.
    static constexpr float kSmallChangeShare = 1.0f / 16.0f;
    static constexpr double kSmallChangeRate = 20.0;
    // How many presents back the areas presented are kept, for a surface whose back buffer holds
    // an older picture than the last (EGL_EXT_buffer_age): older than that, the frame is whole.
    static constexpr int kAreasKept = 4;

    // The frame a host has prepared.
    struct Frame {
        // Of the prepared draw list (Renderer::prepare): equal lists draw equal pictures.
        std::uint64_t signature = 0;
        // Opacity of what the host lays over the whole frame (0: nothing).
        std::uint8_t cover = 0;
        // How many presents ago the picture the surface holds was presented: 1 the last one, 0
        // unknown (a surface that loses its picture at every present).
        int pictureAge = 0;
        // Where the prepared list differs from the one prepared before it (Renderer::changed),
        // and the window, in window points.
        engine::Rect changed;
        // Whether something in it moved, rather than only changing colour or opacity.
        bool moved = false;
        engine::Size window;
        // The game's time of the frame, in seconds.
        double time = 0.0;

        // The frame of a list prepared with `signature` and changed by `change` since the one
        // prepared before it, at `engine`'s window and time; no cover, its picture's age unknown.
        static Frame prepared(std::uint64_t signature, const engine::gl::ListChange& change,
                              const engine::Engine& engine);
    };

    enum class Draw {
        Nothing,  // the frame looks as the one on screen, or its small change waits a while
        Changed,  // only where it changed since the picture the surface holds (redrawArea)
        Whole,
    };
    // Whether a turn that stepped `steps` frames of the game may have anything new to show; when
    // not, the host need not even prepare a frame.
    bool mayShowNew(int steps) const { return steps > 0 || wholeOwed_; }

    // What to draw of `frame`, taking its change into what the screen is owed. Nothing when it
    // looks as the one on screen, unless `force`, or when it changes a small thing only and the
    // last present was less than 1 / kSmallChangeRate ago (held: restAfter comes back for it).
    // Only what changed when the surface holds a picture whose changes since are known and
    // nothing owes the whole: a cover spans every pixel, so while one is on screen, or was in
    // the last picture, it is the whole.
    Draw decide(const Frame& frame, bool force = false);
    // Where a Changed frame draws (window points): every change since the picture the surface
    // holds was presented, the frames not presented since included.
    engine::Rect redrawArea(const Frame& frame) const;

    // `frame` is on screen now, drawn within `drawn` (window points; the whole window for a
    // whole frame). True for the first frame the host has shown.
    bool presented(const Frame& frame, const engine::Rect& drawn);
    bool presented(const Frame& frame) { return presented(frame, {{0.0f, 0.0f}, frame.window}); }

    // The whole picture is owed at the next frame: the first, a new size, an exposed window,
    // back from the background, or a picture drawn outside the turn (a screenshot).
    void oweWholePicture() { wholeOwed_ = true; }
    bool owesWholePicture() const { return wholeOwed_; }
    std::uint64_t framesPresented() const { return presented_; }

    // Seconds the loop may rest after a turn that showed nothing new: up to the next frame while
    // something moves that the game's clock does not know of (`moving`: a scene waiting for its
    // pictures, the host's own fade); while a small change is held, or after one was shown, until
    // the next may be shown (the frames between are stepped together when the loop wakes: a
    // larger change that starts meanwhile waits at most 1 / kSmallChangeRate, input none, since
    // it wakes the loop); else until the game needs its
    // next frame, at most kLongestRest. After a turn that showed a frame, the next turn comes at
    // once.
    double restAfter(bool moving, const FramePacer& pacer, const engine::Engine& engine) const;
    // Whether the last decision held a small change back.
    bool holding() const { return held_; }

private:
    // Whether what `frame` owes the screen is a small change of colour alone (kSmallChangeShare),
    // and whether it comes too soon after the last present.
    bool small(const Frame& frame) const;
    bool holdsBack(const Frame& frame) const;
    // Seconds until a small change may be shown again.
    double due(const FramePacer& pacer, const engine::Engine& engine) const;

    bool wholeOwed_ = true;
    bool held_ = false;
    bool shownSmall_ = false;  // the last present showed a small change of colour alone
    std::optional<std::uint64_t> shownSignature_;
    std::optional<double> shownTime_;
    // What changed since the last present, whether any of it moved, and the areas of the last presents, the latest
    // first.
    engine::Rect owed_;
    bool owedMoved_ = false;
    std::array<std::optional<engine::Rect>, kAreasKept> drawn_{};
    std::uint8_t shownCover_ = 0;
    std::uint64_t presented_ = 0;
};

}  // namespace host
