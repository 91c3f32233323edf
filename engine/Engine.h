#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ActionRunner.h"
#include "engine/Counted.h"
#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Services.h"
#include "engine/SurfaceAttributes.h"
#include "engine/Timers.h"

namespace engine {

class Scene;

// How the design space is laid over the frame.
enum class Fit {
    // No design size set: the window is the frame itself.
    None,
    // The design space fills the whole frame, stretched on each axis on its own: no borders,
    // nothing cut off, and the game always sees a window of the design size.
    Exact,
    // The design space drawn whole and undistorted: scaled alike on both axes to the largest
    // area of its own shape that the frame holds, centred, with black bars beside it (a wider
    // frame) or above and below it (a taller one). The game always sees a window of the design
    // size; a frame pixel on a bar is a point outside the window, where no touch may begin.
    Whole,
};

// The part of a frame of `frame` pixels that a window of `window` points is drawn into under
// `fit`, in frame pixels with the origin at the frame's bottom left (y up, as GL's viewport
// has it). The whole frame, but under a whole fit: there whole pixels, so that the picture's
// edges are pixel edges, and centred, the odd pixel of a bar going to the right and the top.
// The whole frame too while either size is empty.
Rect pictureArea(Fit fit, Size window, Size frame);

// A scene change in progress through black: the old scene fades out over the first half, the new
// one in over the second.
struct Fade {
    Ptr<Scene> from;
    Ptr<Scene> to;
    double duration = 0.0;
    double elapsed = 0.0;
    // Engine time of the request: the fade counts from it, whichever phase of a frame asked.
    double startTime = 0.0;

    // 0 at the start, 1 at the end.
    double progress() const { return duration > 0.0 ? elapsed / duration : 1.0; }
    // How dark the screen is: 0 at both ends, 1 at half time.
    double darkness() const;
    // The scene to draw now: the old one during the first half, the new one after.
    Scene* shown() const;
};

// The engine: view, frame loop, running scene and the services of the backend. The host makes it
// and keeps it alive while the game runs, and hands it to the game (ApplicationBase's hooks),
// which hands it on to every scene and node it makes (their create functions take it). Nothing
// finds an engine by itself, so engines side by side (two in one test, say) never see each
// other's scenes, calls, actions, listeners or pictures. The one thing they share is the log,
// which is the process's (LogRouting.h): it goes to the sink of the engine made last, and to
// standard error once that engine is gone.
//
// One frame: queued input is dispatched to the running scene; engine time advances by the frame
// interval (unless paused); due scheduled calls run; actions and per-frame updates advance; a
// pending scene change or fade moves on. Drawing is the backend's business, after the frame.
class Engine {
public:
    explicit Engine(const Services& services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- services --------------------------------------------------------------------------
    Audio& audio() const;
    KeyValueStore& store() const;
    HostCalls& hostCalls() const;
    Pictures& pictures() const;
    AssetFiles& assets() const;
    TextMeasurer& text() const;
    Random& random() { return random_; }
    // A second stream for effects such as particles, so that how many particles were drawn
    // never changes what the game's own random numbers are.
    Random& effectsRandom() { return effectsRandom_; }

    // --- surface and view ------------------------------------------------------------------
    void setSurfaceAttributes(const SurfaceAttributes& attributes) { surfaceAttributes_ = attributes; }
    const SurfaceAttributes& surfaceAttributes() const { return surfaceAttributes_; }
    // The host makes the view once its surface exists; frameSize is in pixels.
    void createView(Size frameSize);
    bool hasView() const { return hasView_; }
    void setFrameSize(Size frameSize) { frameSize_ = frameSize; }
    Size frameSize() const { return frameSize_; }
    void setDesignSize(Size designSize, Fit fit);
    Fit fit() const { return fit_; }
    // What the game sees: the design size under an exact or whole fit, the frame size without one.
    Size windowSize() const;
    // Where in the frame the window is drawn (see pictureArea): frame pixels, origin bottom left.
    Rect pictureArea() const;
    // A frame pixel (origin top left, y down) as a window point (origin bottom left, y up),
    // through the picture area: a pixel on a bar lies outside the window.
    Point frameToWindow(Point framePixel) const;
    void setFrameInterval(float seconds) { frameInterval_ = seconds; }
    float frameInterval() const { return frameInterval_; }

    // --- scenes ----------------------------------------------------------------------------
    void runFirstScene(Ptr<Scene> scene);
    // The change happens at the end of the current frame; from now on the old scene takes no
    // input and its calls and actions stop. A later request in the same frame wins.
    void replaceScene(Ptr<Scene> scene);
    // The same through a fade of `seconds`. Neither scene takes input during the fade; the new
    // scene's calls and actions run from the moment it was built.
    void replaceSceneWithFade(Ptr<Scene> scene, double seconds);
    Scene* runningScene() const { return running_.get(); }
    const Fade* fade() const { return fade_ ? fade_.get() : nullptr; }
    // Counts scene changes that took effect, so a host can tell when a new scene shows.
    std::uint64_t sceneChanges() const { return sceneChanges_; }
    // Pictures the game is about to show: the next scene's, or ones a sprite will change to. A
    // host that draws may decode them ahead of need, in the background; the game's behaviour
    // is the same whether it does or not. Each call replaces the last list.
    void showSoon(std::vector<std::string> pictures) {
        picturesSoon_ = std::move(pictures);
        ++picturesSoonRevision_;
    }
    const std::vector<std::string>& picturesSoon() const { return picturesSoon_; }
    // Counts showSoon() calls, so a host can tell a new list.
    std::uint64_t picturesSoonRevision() const { return picturesSoonRevision_; }

    // --- loop ------------------------------------------------------------------------------
    void stopLoop() { loopRunning_ = false; }
    void startLoop() { loopRunning_ = true; }
    bool loopRunning() const { return loopRunning_ && !ended_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool paused() const { return paused_; }
    // Ends the application after the current frame; the host then exits normally.
    void end() { ended_ = true; }
    bool ended() const { return ended_; }

    // Runs one frame of the frame interval. Hosts call it only while loopRunning().
    void frame();
    // Engine time in seconds: frames that ran unpaused, times the frame interval.
    double time() const { return time_; }
    std::uint64_t frameCount() const { return frames_; }
    // Engine seconds through which frames would change nothing but the clock: no input queued,
    // no scene change or fade under way, no action running, every live frame update at rest;
    // then until the next call falls due, or forever when none is pending (or while paused).
    // 0 when the next frame may do something. A host may wake less often for such frames; it
    // still runs each of them, so time and calls stay exact.
    double restingFor() const;
    // Whether the next frame would change nothing but the clock.
    bool restsThroughNextFrame() const;

    // --- input -----------------------------------------------------------------------------
    // Queued now, dispatched at the start of the next frame. A touch that begins outside the
    // window (on a bar of a whole fit, say) is dropped: it reaches nothing, and since no listener
    // claimed it, neither do its moves and its end. A touch that began inside is followed
    // wherever it goes, so a drag that leaves the picture still ends.
    void queueTouch(TouchPhase phase, int id, Point windowPoint);
    void queueKeyRelease(KeyCode key);
    std::size_t queuedEvents() const { return queue_.size(); }
    // Called at the start of every frame, once the frame is counted (frameCount()) and before
    // anything of it runs, with the input it is about to dispatch (often none): what a recorder
    // needs to write the session down frame by frame. One watcher at a time; empty stops.
    using InputWatcher = std::function<void(const std::deque<InputEvent>& events)>;
    void watchInput(InputWatcher watcher) { inputWatcher_ = std::move(watcher); }

    // --- what nodes register ---------------------------------------------------------------
    Timers& timers() { return timers_; }
    ActionRunner& actions() { return actions_; }
    Input& input() { return input_; }
    // A call made every frame with the engine time that passed, while the owner is live.
    // `resting`, when given, says when the call would change nothing (see restingFor).
    void addFrameUpdate(Node* owner, std::function<void(double)> update, std::function<bool()> resting = {});
    // Forgets everything a node registered; nodes call it as they die.
    void forget(Node* node);

    // Whether a node's calls, actions and updates run: it belongs to the running scene and no
    // change away from it is pending, or to the scene that is coming in.
    bool isLive(const Node* node) const;

private:
    struct FrameUpdate {
        Node* owner = nullptr;
        std::function<void(double)> update;
        std::function<bool()> resting;
        bool dropped = false;
    };

    void dispatchInput();
    void runFrameUpdates(double dt);
    void settleSceneChange();
    void takeScene(Ptr<Scene> scene);

    Services services_;
    Random random_;
    Random effectsRandom_;
    SurfaceAttributes surfaceAttributes_;
    bool hasView_ = false;
    Size frameSize_;
    Size designSize_;
    Fit fit_ = Fit::None;
    float frameInterval_ = 1.0f / 60.0f;

    Ptr<Scene> running_;
    Ptr<Scene> pending_;
    std::unique_ptr<Fade> fade_;
    std::vector<Ptr<Scene>> retired_;
    std::uint64_t sceneChanges_ = 0;
    std::vector<std::string> picturesSoon_;
    std::uint64_t picturesSoonRevision_ = 0;

    bool loopRunning_ = true;
    bool paused_ = false;
    bool ended_ = false;
    double time_ = 0.0;
    std::uint64_t frames_ = 0;

    std::deque<InputEvent> queue_;
    InputWatcher inputWatcher_;
    Timers timers_;
    ActionRunner actions_;
    Input input_;
    std::vector<FrameUpdate> frameUpdates_;
    bool updating_ = false;
};

}  // namespace engine
