#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "app/GameState.h"
#include "app/SceneLayer.h"
#include "host/HeadlessHost.h"
#include "tests/support/TempFolder.h"

namespace tests {

struct HarnessOptions {
    std::uint32_t seed = 1;
    // Start the game at once (library entry, surface attributes, view, launch hook).
    bool boot = true;
    // A save file to find in the data folder before the game starts; empty for a new player.
    std::string saveFile;
    engine::Size frame{1024.0f, 768.0f};
    // Keep the save in this folder instead of a temporary one of the harness's own, so that a
    // later harness (a restart of the game) finds it.
    std::filesystem::path dataFolder;
    host::LibraryEntry libraryEntry = casebookLibraryEntry;
    // Which of the pack's pictures give the sprites their sizes: the design-size ones (1) or
    // those of twice the pixels (2).
    int pictureDensity = 1;
};

// Holds the data folder so that it exists (with any save file in it) before the host that
// stores into it; and puts the shared state back to its start values, as a process start does.
struct HarnessData {
    explicit HarnessData(const HarnessOptions& options) {
        app::restoreStartValues();
        if (!options.saveFile.empty()) {
            const std::filesystem::path folder = options.dataFolder.empty() ? data.path() : options.dataFolder;
            std::ofstream(folder / "save.txt") << options.saveFile;
        }
    }
    TempFolder data;
};

// Thrown by expectScene when another scene runs. GoogleTest catches what a test throws and fails
// that test with this message; the other tests of the binary still run.
struct WrongScene : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game on the headless backend, started as a host starts it, in a data folder of its own
// that is removed afterwards. Each harness is a new process as far as the game can tell: the
// shared state starts from its start values.
class GameHarness : private HarnessData, public host::HeadlessHost {
public:
    explicit GameHarness(const HarnessOptions& options = {})
        : HarnessData(options),
          host::HeadlessHost(hostOptions(options.dataFolder.empty() ? data.path() : options.dataFolder, options)),
          folder_(options.dataFolder.empty() ? data.path() : options.dataFolder) {
        std::string error;
        if (options.boot && !boot(error)) {
            ADD_FAILURE() << "the game does not start: " << error;
        }
    }

    const std::filesystem::path& dataFolder() const { return folder_; }
    std::filesystem::path saveFile() const { return folder_ / "save.txt"; }
    // The save file's text on disk, or empty when there is none. Read once the store's writer
    // has written every flush so far, as a player's next start would find it.
    std::string saveFileText() {
        (void)store().waitUntilWritten();
        std::ifstream in(saveFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Replaces the running scene with a new scene of class T, as a scene change does, and runs
    // the frame in which it takes over.
    template <class T>
    T& show() {
        engine().replaceScene(T::createScene(engine()));
        step();
        return expectScene<T>();
    }

    // The running scene's layer as class T. When another scene runs, the test fails there and
    // goes no further (WrongScene), without stopping the rest of the binary.
    template <class T>
    T& expectScene() {
        T* found = layer<T>();
        if (found == nullptr) {
            throw WrongScene("the running scene is not a " + app::readableTypeName(typeid(T)));
        }
        return *found;
    }

private:
    std::filesystem::path folder_;

    static host::HeadlessOptions hostOptions(const std::filesystem::path& folder, const HarnessOptions& options) {
        host::HeadlessOptions made;
        made.assets = CASEBOOK_ASSETS_DIR;
        made.dataFolder = folder;
        made.seed = options.seed;
        made.frame = options.frame;
        made.libraryEntry = options.libraryEntry;
        made.pictureDensity = options.pictureDensity;
        return made;
    }
};

}  // namespace tests
