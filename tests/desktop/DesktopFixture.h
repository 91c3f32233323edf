#pragma once

#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameState.h"
#include "engine/Scene.h"
#include "engine/decode/PictureDecoder.h"
#include "engine/headless/CapturedLog.h"
#include "engine/headless/VirtualClock.h"
#include "host/DesktopHost.h"
#include "tests/support/TempFolder.h"

namespace tests {

// Mesa's GL driver is loaded by SDL and unloaded again before the process exits, and a leak
// report cannot name the frames of a library no longer loaded. Kept loaded, its leaks show by
// name and tests/lsan.supp can match them narrowly. Nothing happens where a library is missing.
inline void keepGraphicsDriverLoaded() {
    static const bool kept = [] {
        for (const char* library :
             {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            ::dlopen(library, RTLD_LAZY | RTLD_NODELETE);
        }
        return true;
    }();
    (void)kept;
}

// SDL reads these when its subsystems start: a window without a display, sound without a card
// (or through the sound driver given).
inline void useOffscreenDrivers(const char* audioDriver = "dummy", const char* videoDriver = "offscreen") {
    keepGraphicsDriverLoaded();
    ::setenv("SDL_VIDEODRIVER", videoDriver, 1);
    ::setenv("SDL_AUDIODRIVER", audioDriver, 1);
}

struct Rgb8 {
    int r = 0, g = 0, b = 0;
    int luminance() const { return (r * 299 + g * 587 + b * 114) / 1000; }
    int distance(const Rgb8& other) const {
        return std::max({std::abs(r - other.r), std::abs(g - other.g), std::abs(b - other.b)});
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb8& c) {
    return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// RGBA rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Rgb8 at(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    int alphaAt(int x, int y) const {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                    3];
    }
    // Mean luminance over a box of pixels, edges clipped to the image.
    double meanLuminance(int x0, int y0, int x1, int y1) const {
        double sum = 0.0;
        int count = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                sum += at(x, y).luminance();
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    }
};

// An asset picture as the decoder gives it, straight alpha.
inline Image assetPicture(const std::string& file) {
    std::ifstream in(std::filesystem::path(CASEBOOK_ASSETS_DIR) / file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto decoded = engine::decode::decodePicture(bytes);
    if (!decoded) {
        ADD_FAILURE() << "cannot decode " << file;
        return {};
    }
    return {decoded->width, decoded->height, {decoded->pixels.begin(), decoded->pixels.end()}};
}

struct GameOptions {
    int width = 1024;
    int height = 768;
    // A save file to find in the data folder; empty for a new player.
    std::string saveFile;
    std::function<bool(const std::string&)> openUrl;
    std::function<bool(const std::string&)> setClipboard;
    std::string rateUrl = "https://casebook.example/rate";
    std::string moreAppsUrl = "https://casebook.example/more-games";
    // SDL's sound driver; one that does not exist leaves the game without a sound device.
    const char* audioDriver = "dummy";
    // SDL's video driver: "x11" for a window whose size can change (on the X server DISPLAY
    // names), which the offscreen one's cannot.
    const char* videoDriver = "offscreen";
    // Where timed turns are written; none when null. Must outlive the game.
    host::FrameLog* frameLog = nullptr;
    // What writes the save file (a tests::SlowDisk's, say); the real disk when empty.
    engine::posix::ReplaceFile replaceFile;
    // Whether the host is the last of its process, as the program's is (DesktopOptions).
    bool processEndsWithHost = false;
    // Where the session is recorded; nothing is when empty.
    host::SessionRecorder::Write recordTo;
};

inline GameOptions sized(int width, int height) {
    GameOptions options;
    options.width = width;
    options.height = height;
    return options;
}

// Holds the data folder and the game's shared state at their start values before the host
// exists, as a new process has them.
struct GameData {
    explicit GameData(const GameOptions& options) {
        useOffscreenDrivers(options.audioDriver, options.videoDriver);
        app::restoreStartValues();
        if (!options.saveFile.empty()) {
            std::ofstream(data.path() / "save.txt") << options.saveFile;
        }
    }
    TempFolder data;
    engine::headless::CapturedLog captured;
};

// The game in an offscreen window of its own, booted, on the virtual clock: time moves only in
// step() and advance(), and each frame is drawn as the script target draws it.
class DesktopGame : private GameData {
public:
    explicit DesktopGame(const GameOptions& options = {}) : GameData(options), host_(hostOptions(options)) {
        std::string error;
        booted_ = host_.boot(error);
        if (!booted_) {
            ADD_FAILURE() << "no window: " << error;
        }
    }

    bool booted() const { return booted_; }
    host::DesktopHost& host() { return host_; }
    engine::Engine& engine() { return host_.engine(); }
    engine::headless::CapturedLog& log() { return captured; }

    void advance(double seconds) {
        frames(engine::headless::VirtualClock::framesIn(seconds, engine().frameInterval()));
    }
    void frames(std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i) {
            host_.step();
            host_.draw(true);
        }
    }
    // Frames at the display's pace, a frame interval of wall time each, as the real-time loop
    // runs them: for tests of what worker threads get done meanwhile, whatever the machine's
    // speed.
    void advanceInRealTime(double seconds) {
        const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(engine().frameInterval()));
        auto next = std::chrono::steady_clock::now();
        for (std::int64_t i = 0; i < engine::headless::VirtualClock::framesIn(seconds, engine().frameInterval()); ++i) {
            frames(1);
            next += interval;
            std::this_thread::sleep_until(next);
        }
    }
    // Frames until a scene changed to has all its pictures on screen (a busy machine may take a
    // few frames more to decode them); at most a second of them.
    void settle() {
        for (int i = 0; i < 60 && host_.renderer().awaitingPictures(); ++i) {
            frames(1);
        }
    }
    // Press and release at a design point, handled in one frame.
    void tap(engine::Point at) {
        engine().queueTouch(engine::TouchPhase::Began, 0, at);
        engine().queueTouch(engine::TouchPhase::Ended, 0, at);
        frames(1);
    }
    // The window's picture as drawn now.
    Image picture() {
        host_.render();
        const engine::Size frame = host_.framePixels();
        return {static_cast<int>(frame.width), static_cast<int>(frame.height), host_.capture()};
    }
    // The frame pixel (top-down rows) that shows a design point (y up), the picture shown whole.
    static void pixelOf(const Image& image, engine::Point design, int& x, int& y) {
        const engine::Rect area = engine::pictureArea(
            engine::Fit::Whole, {1024.0f, 768.0f}, {static_cast<float>(image.width), static_cast<float>(image.height)});
        x = static_cast<int>(area.minX() + design.x * area.size.width / 1024.0f);
        y = static_cast<int>(static_cast<float>(image.height) - area.minY() - design.y * area.size.height / 768.0f);
    }

    // The layer of the running scene, as the scene class T; null when another runs.
    template <class T>
    T* layer() {
        engine::Scene* scene = engine().runningScene();
        if (scene == nullptr || scene->children().empty()) {
            return nullptr;
        }
        return dynamic_cast<T*>(scene->children().front().get());
    }

private:
    host::DesktopOptions hostOptions(const GameOptions& options) {
        host::DesktopOptions made;
        made.assets = CASEBOOK_ASSETS_DIR;
        made.dataFolder = data.path();
        made.window.width = options.width;
        made.window.height = options.height;
        made.window.sizeGiven = true;
        made.window.vsync = false;
        made.log = &captured;
        made.openUrl = options.openUrl;
        made.setClipboard = options.setClipboard;
        made.rateUrl = options.rateUrl;
        made.moreAppsUrl = options.moreAppsUrl;
        made.frameLog = options.frameLog;
        made.replaceFile = options.replaceFile;
        made.processEndsWithHost = options.processEndsWithHost;
        made.recordTo = options.recordTo;
        return made;
    }

    host::DesktopHost host_;
    bool booted_ = false;
};

// Design points of the first case, as a new player reaches it.
inline constexpr engine::Point kMenuPlay{317.0f, 267.0f};
inline constexpr engine::Point kRegion1{854.5f, 206.0f};
inline constexpr engine::Point kCase1{272.5f, 492.5f};
inline constexpr engine::Point kHome{79.5f, 703.0f};

// From the splash to the search scene of case 1, as the whole-game script goes, its pictures on
// screen.
inline void openCaseOne(DesktopGame& game) {
    game.advance(0.6);
    game.tap(kMenuPlay);
    game.advance(0.6);
    game.tap(kRegion1);
    game.tap(kCase1);
    game.advance(1.1);
    game.settle();
}

}  // namespace tests
