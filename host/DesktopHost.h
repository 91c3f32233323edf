#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/NoAdsPlugin.h"
#include "engine/Engine.h"
#include "engine/LogRouting.h"
#include "engine/MethodTable.h"
#include "engine/gl/Renderer.h"
#include "engine/pack/DensityAssets.h"
#include "engine/pack/FolderAssets.h"
#include "engine/posix/FileStore.h"
#include "engine/sdl/FrameFence.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlHostCalls.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/text/TrueTypeMeasurer.h"
#include "host/FrameLog.h"
#include "host/FramePacer.h"
#include "host/FrameTimer.h"
#include "host/FrameTurn.h"
#include "host/HostedGame.h"
#include "host/Options.h"
#include "host/ScreenFlash.h"
#include "host/SessionRecording.h"

namespace host {

struct DesktopOptions {
    std::filesystem::path assets;
    std::filesystem::path dataFolder;
    std::uint32_t seed = 1;
    engine::sdl::WindowSettings window;
    std::string rateUrl = kDefaultRateUrl;
    std::string moreAppsUrl = kDefaultMoreAppsUrl;
    // Where log lines go; standard error when null. Not owned.
    engine::LogSink* log = nullptr;
    // What opening an address and filling the clipboard do; SDL_OpenURL and SDL_SetClipboardText
    // when empty. Each gives true on success.
    std::function<bool(const std::string&)> openUrl;
    std::function<bool(const std::string&)> setClipboard;
    int audioChannels = 16;
    // The pictures' density, 1 or 2, whatever the window; when not given the window picks by
    // its pixels a design point (engine::pack::pictureDensityFor), again whenever its drawable
    // changes, taking a new density on at the next scene change.
    std::optional<int> pictureDensity;
    // Where every timed turn that draws is written; none when null. Not owned.
    FrameLog* frameLog = nullptr;
    // Called once the first frame has been presented, on the game's thread; nothing when empty.
    std::function<void()> firstFrameShown;
    // The process ends when the host goes (the casebook program): the sound device, the window
    // and SDL itself are then silenced or hidden and left for the system to take down with the
    // process (engine::sdl::AudioSettings, SdlWindow::leaveToProcessEnd), so that leaving waits
    // for nothing but the save. One such host a process, and no SDL after it.
    bool processEndsWithHost = false;
    // What writes the save file; engine::posix::replaceAtomically when empty.
    engine::posix::ReplaceFile replaceFile;
    LibraryEntry libraryEntry = casebookLibraryEntry;
    // Where the session is recorded as it is played (host/SessionRecording.h), whole lines at a
    // time, from the launch on; nothing is recorded when empty.
    SessionRecorder::Write recordTo;
};

// Hosts the game in a desktop window: SDL for the window, input and sound, the GL renderer for
// the picture. Boots the game the way every host does (HostedGame: library entry, surface
// attributes, view, launch hook), with the view at the size the window is to have; then opens
// the window with those attributes while the first scene's pictures decode, and the sound once
// the first frame is shown. Leaving stops the sound and closes the window first, then waits for
// the save.
//
// Frames are stepped by the caller (tests, the script target) or by run(), the real-time loop.
class DesktopHost {
public:
    explicit DesktopHost(const DesktopOptions& options);
    // Leaves (leave()), then ends the game once its last save is on disk.
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Loads and launches the game, then opens its window; false with the reason when the library
    // entry made no application (no window opens then) or there is no window.
    bool boot(std::string& error);

    // Plays in real time until the game ends itself or the window is closed (or `seconds` of
    // wall time pass, when given). Gives the program's exit status.
    int run(std::optional<double> seconds = std::nullopt);

    // --- one step at a time ----------------------------------------------------------------
    // Handles every event waiting; with `playerInput` false, mouse, finger and game keys are
    // dropped (a script is playing) while window, lifecycle and host keys still count.
    void pumpEvents(bool playerInput = true);
    void handleEvent(const SDL_Event& event, bool playerInput = true);
    // Runs `frames` engine frames (none while the game's loop is stopped); the screenshot's
    // flash fades a frame interval each.
    void step(std::int64_t frames = 1);
    // Draws and presents when the picture differs from the one on screen, or always when forced,
    // with the screenshot's flash over it while that lasts. True when it presented.
    bool draw(bool force = false);
    // Draws into the back buffer without presenting, so that capture() can read it: the game's
    // picture alone, without the flash.
    void render();
    // The back buffer as RGBA rows top to bottom, the drawable's size.
    std::vector<std::uint8_t> capture();
    // Draws and saves the window's picture as a PNG of the drawable's size.
    bool screenshot(const std::filesystem::path& file);
    // The F12 picture: casebook-YYYYmmdd-HHMMSS.png (-2, -3, ... after it when that is taken) in
    // the folder Casebook of the user's pictures folder (engine::posix::picturesFolder), made
    // when missing. Nothing, after a log line, when the folder or the file cannot be written.
    std::optional<std::filesystem::path> screenshotNow();

    // --- timed turns -----------------------------------------------------------------------
    // A loop that draws (run(), the script target, a benchmark) brackets each of its turns with
    // these. step() and draw() time their own phases in the turn; endTurn() gives the turn's
    // times when it presented, and writes its line to the frame log if there is one.
    void beginTurn();
    std::optional<TurnTimes> endTurn();
    // For work of the loop's own to be counted in a phase of the turn.
    FrameTimer& frameTimer() { return timer_; }

    void background();
    void foreground();
    // The first step of leaving, taken at once when the host goes: the sound stops and the
    // window closes. Nothing is drawn after it; the game itself ends with the host, which waits
    // for its last save. A second call does nothing more.
    void leave();
    void toggleFullscreen();
    // Asks for a window of the size and takes on the drawable it is granted, which may be
    // another (SdlWindow::drawableSize); a size granted later comes as a window event.
    void resize(int width, int height);

    // --- what can be looked at ---------------------------------------------------------------
    engine::Engine& engine() { return game_->engine(); }
    engine::gl::Renderer& renderer() { return *renderer_; }
    // Whether a frame draws only what changed since the last one, where the window keeps its
    // picture (the default); off, every frame is drawn whole.
    void setPartialRedraw(bool on) { partialRedraw_ = on; }
    bool drawsOnlyChanges() const { return window_ != nullptr && window_->pictureAge() > 0 && partialRedraw_; }
    engine::sdl::SdlAudio& audio() { return audio_; }
    engine::sdl::SdlWindow& window() { return *window_; }
    bool hasWindow() const { return window_ != nullptr; }
    // The pictures' density in use (1 or 2).
    int pictureDensity() const { return pictures_.density(); }
    engine::posix::FileStore& store() { return store_; }
    bool quitRequested() const { return quit_; }
    bool inBackground() const { return background_; }
    // Frames presented since boot.
    std::uint64_t presented() const { return turn_.framesPresented(); }
    // Turns of run()'s loop, each one wake-up, since boot.
    std::uint64_t loopTurns() const { return loopTurns_; }
    engine::Size framePixels() const { return game_->engine().frameSize(); }

private:
    HostMethods hostMethods();
    std::optional<engine::Size> planWindow(const engine::SurfaceAttributes& surface, std::string& error);
    bool openWindow(std::string& error);
    void takeFrameSize();
    // The density the drawable asks for (or the one given), and taking it on: at once before the
    // first frame, later when the scene has changed since the last frame drawn.
    int wantedDensity() const;
    void takeDensity(bool now);
    engine::sdl::WindowMetrics metrics() const;
    void onKeyDown(const SDL_KeyboardEvent& key);
    void setWindowIcon();
    void onFirstFrameShown();

    DesktopOptions options_;
    engine::sdl::SdlVideo video_;
    engine::StderrLog stderrLog_;
    engine::LogSink* log_;
    engine::pack::FolderAssets assets_;
    // The pack at the pictures' density: the sprites' sizes, and the files the renderer draws.
    engine::pack::DensityAssets pictures_;
    engine::text::TrueTypeMeasurer text_;
    engine::sdl::SdlAudio audio_;
    engine::MethodTable hostCalls_;
    engine::posix::FileStore store_;
    ads::NoAdsPlugin ads_;
    std::unique_ptr<HostedGame> game_;
    // Made once the game has launched; goes before the game.
    std::unique_ptr<SessionRecorder> recorder_;
    std::string saveAtStart_;
    engine::sdl::WindowSettings plannedWindow_;
    std::unique_ptr<engine::sdl::SdlWindow> window_;
    std::unique_ptr<engine::gl::Renderer> renderer_;
    std::unique_ptr<engine::sdl::FrameFence> fence_;
    engine::sdl::SdlInput input_;

    bool quit_ = false;
    bool left_ = false;
    bool background_ = false;
    bool partialRedraw_ = true;
    FrameTurn turn_;
    ScreenFlash flash_;
    std::uint64_t loopTurns_ = 0;
    FrameTimer timer_;
    std::uint64_t presentedBeforeTurn_ = 0;
    std::uint64_t sceneChangesDrawn_ = 0;
};

}  // namespace host
