// casebook: the desktop host of the game. By default it opens a window and plays in real time,
// recording the session (in the data folder, or where --record says); with --script the script
// (or a recording) plays in the window on the virtual clock; with --headless too, it plays
// without a window. Exits 0 when the game ends itself, the window closes or the script ends.

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/posix/DataFolder.h"
#include "engine/posix/FileStore.h"
#include "host/AssetPack.h"
#include "host/DesktopHost.h"
#include "host/FrameLog.h"
#include "host/HeadlessRun.h"
#include "host/Options.h"
#include "host/Script.h"
#include "host/SessionFile.h"
#include "host/WindowScriptTarget.h"

namespace {

std::filesystem::path defaultAssets(const char* argv0) {
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ignored);
    return host::findAssetPack(self.empty() ? std::filesystem::path(argv0) : self, CASEBOOK_BUILD_ASSETS_DIR);
}

// The pack the game is to play from, or nothing after the message on standard error and, with a
// window, in a message box.
std::optional<std::filesystem::path> usablePack(const host::Options& options, const char* argv0, bool window) {
    const std::filesystem::path folder = options.assets.value_or(defaultAssets(argv0));
    const std::optional<std::string> message = host::reportUnusablePack(folder);
    if (!message) {
        return folder;
    }
    if (window) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Casebook", message->c_str(), nullptr);
    }
    return std::nullopt;
}

// Decoded pictures (up to megabytes each) come and go with every scene. glibc raises its mmap
// threshold after the first such buffer is freed and then keeps later ones in the heap,
// resident after they are freed; a fixed threshold hands each back to the system. In a window
// it is fixed once the first frame is shown: on the way there the GL driver allocates and frees
// many large buffers, and each would be a mapping of its own, faulted in page by page.
void handLargeBuffersBack() { mallopt(M_MMAP_THRESHOLD, 64 * 1024); }

// Where the session is recorded: the file --record names (an error when it cannot be written),
// else, when no script plays, last-session.script in the data folder (a log line when it cannot
// be written, and the game plays on). Null without a recording; false on the error.
bool openRecording(const host::Options& options, const std::filesystem::path& dataFolder,
                   std::unique_ptr<host::SessionFile>& recording) {
    std::string error;
    if (options.record) {
        recording = host::SessionFile::create(*options.record, true, error);
        if (!recording) {
            std::fprintf(stderr, "casebook: %s\n", error.c_str());
            return false;
        }
    } else if (!options.script) {
        const host::LastSessionFiles files =
            host::prepareLastSession(dataFolder, dataFolder / engine::posix::kSaveFileName);
        recording = host::SessionFile::create(files.script, false, error);
        if (!recording) {
            std::fprintf(stderr, "casebook: %s; this session is not recorded\n", error.c_str());
        }
    }
    return true;
}

int runWindow(const host::Options& options, const std::filesystem::path& pack) {
    const std::filesystem::path dataFolder = options.dataFolder.value_or(engine::posix::defaultDataFolder("casebook"));
    std::optional<host::ScriptFile> script;
    if (options.script) {
        script = host::readScript(*options.script);
        if (!script) {
            return host::kBadUsage;
        }
    }
    std::unique_ptr<host::FrameLog> frameLog;
    if (options.frameLog) {
        std::string error;
        frameLog = host::FrameLog::open(*options.frameLog, error);
        if (!frameLog) {
            std::fprintf(stderr, "casebook: %s\n", error.c_str());
            return host::kBadUsage;
        }
    }
    std::unique_ptr<host::SessionFile> recording;
    if (!openRecording(options, dataFolder, recording)) {
        return host::kBadUsage;
    }
    host::DesktopOptions desktop;
    desktop.assets = pack;
    desktop.dataFolder = dataFolder;
    desktop.seed =
        script ? host::replaySeed(options, *script, dataFolder / engine::posix::kSaveFileName) : options.seed;
    desktop.window.width = options.windowWidth;
    desktop.window.height = options.windowHeight;
    desktop.window.sizeGiven = options.windowGiven;
    desktop.window.fullscreen = options.fullscreen;
    desktop.pictureDensity = options.pictureDensity;
    // A script runs on the virtual clock: nothing to wait for between its frames.
    desktop.window.vsync = options.vsync && !script;
    desktop.rateUrl = options.rateUrl;
    desktop.moreAppsUrl = options.moreAppsUrl;
    desktop.frameLog = frameLog.get();
    desktop.firstFrameShown = handLargeBuffersBack;
    desktop.processEndsWithHost = true;
    if (recording != nullptr) {
        desktop.recordTo = [file = recording.get()](const std::string& lines) { file->write(lines); };
    }
    host::DesktopHost game(desktop);
    std::string error;
    if (!game.boot(error)) {
        std::fprintf(stderr, "casebook: %s\n", error.c_str());
        return host::kCannotStart;
    }
    if (script) {
        host::WindowScriptTarget target(game);
        host::runScript(script->commands, target);
        return 0;
    }
    return game.run();
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures are decoded on short-lived worker threads; each would otherwise leave its freed
    // buffers resident in an arena of its own, and the arenas add up scene after scene.
    mallopt(M_ARENA_MAX, 2);
    int status = 0;
    const auto options = host::optionsToPlay(std::vector<std::string>(argv + 1, argv + argc), "casebook", status);
    if (!options) {
        return status;
    }
    const std::optional<std::filesystem::path> pack = usablePack(*options, argv[0], !options->headless);
    if (!pack) {
        return host::kCannotStart;
    }
    if (options->headless) {
        handLargeBuffersBack();
        return host::runHeadless(*options, *pack);
    }
    return runWindow(*options, *pack);
}
