#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "ads/RecordingAdPlugin.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessServices.h"
#include "engine/posix/FileStore.h"
#include "host/HostedGame.h"
#include "host/SessionRecording.h"

namespace host {

struct HeadlessOptions {
    std::filesystem::path assets;
    std::filesystem::path dataFolder;
    std::uint32_t seed = 1;
    // Copy every log line to standard error as it is written.
    bool echoLog = false;
    // The host's frame in pixels; the game still sees its design size, shown in the frame as
    // its fit says (the game's: whole, with bars where the frame has another shape).
    engine::Size frame{1024.0f, 768.0f};
    // The pictures' density (1 or 2): which of the pack's pictures give the sprites their sizes.
    int pictureDensity = 1;
    LibraryEntry libraryEntry = casebookLibraryEntry;
};

// Hosts the game on the headless backend through the boot path every host shares (HostedGame):
// loads it through its library entry, asks for the surface attributes, makes the view at the
// host's frame size and calls the launch hook. Time moves only when told, in whole frames of the
// frame interval. Touch points are window points.
class HeadlessHost {
public:
    explicit HeadlessHost(const HeadlessOptions& options);
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Loads and launches the game: library entry, surface attributes, view, launch hook. False,
    // with the reason in `error`, when the library entry made no application.
    bool boot(std::string& error);

    // --- time ------------------------------------------------------------------------------
    // Runs `frames` host frames. While the game's frame loop is stopped (in the background)
    // the host's time still passes but the game runs no frame.
    void step(std::int64_t frames = 1);
    // Runs the frames that make up `seconds`, to the nearest frame.
    void advance(double seconds);

    // --- input -----------------------------------------------------------------------------
    // Each queues one event, handled in the next frame.
    void press(engine::Point point, int touchId = 0);
    void move(engine::Point point, int touchId = 0);
    void release(engine::Point point, int touchId = 0);
    void cancel(engine::Point point, int touchId = 0);
    // Press and release at one point, handled in one frame.
    void tap(engine::Point point);
    // Press, a move every frame along the straight line, release: `seconds` long.
    void drag(engine::Point from, engine::Point to, double seconds);
    // The device back key, released; handled in one frame.
    void back();
    // The same, only queued: it is handled in the next frame.
    void queueBack() { engine().queueKeyRelease(engine::KeyCode::Back); }
    void releaseKey(engine::KeyCode key);
    // Reports the host going to the background and coming back, as a device does.
    void background();
    void foreground();

    // --- what can be looked at ---------------------------------------------------------------
    engine::Engine& engine() { return game_.engine(); }
    const engine::Engine& engine() const { return game_.engine(); }
    bool ended() const { return engine().ended(); }
    engine::Scene* runningScene() const { return engine().runningScene(); }
    // The running scene's layer as the scene class T, or null when another scene runs.
    template <class T>
    T* layer() const;
    engine::headless::RecordingAudio& audio() { return services_.audio(); }
    const engine::headless::RecordingAudio& audio() const { return services_.audio(); }
    engine::headless::RecordingHostCalls& hostCalls() { return services_.hostCalls(); }
    ads::RecordingAdPlugin& ads() { return ads_; }
    engine::headless::CapturedLog& log() { return services_.log(); }
    engine::posix::FileStore& store() { return store_; }
    const engine::SurfaceAttributes& surfaceAttributes() const { return surface_; }
    float frameInterval() const { return engine().frameInterval(); }

    // --- recording ----------------------------------------------------------------------------
    // From now on, each advance, tap, drag and back is also written to `script` as the script
    // line that plays it again (host/Script.h); null stops. Not owned.
    void recordScript(std::string* script) { recorded_ = script; }
    // From now on the session is recorded frame by frame as a recording (host/SessionRecording.h)
    // written to `write`, the trips to the background included, until stopRecording().
    void startRecording(SessionRecorder::Write write);
    void stopRecording() { recorder_.reset(); }

private:
    HostBackends backends(std::uint32_t seed);
    void record(const std::string& line) {
        if (recorded_ != nullptr) {
            *recorded_ += line;
            *recorded_ += '\n';
        }
    }
    void queueTouch(engine::TouchPhase phase, engine::Point point, int touchId);

    engine::headless::HeadlessServices services_;
    engine::posix::FileStore store_;
    ads::RecordingAdPlugin ads_;
    engine::Size frame_;
    engine::SurfaceAttributes surface_{};
    std::string* recorded_ = nullptr;
    std::uint32_t seed_;
    // Last, so that the engine goes before the backends it runs on; the recorder before it.
    HostedGame game_;
    std::unique_ptr<SessionRecorder> recorder_;
};

template <class T>
T* HeadlessHost::layer() const {
    engine::Scene* scene = runningScene();
    if (scene == nullptr || scene->children().empty()) {
        return nullptr;
    }
    return dynamic_cast<T*>(scene->children().front().get());
}

}  // namespace host
