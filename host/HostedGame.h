#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Geometry.h"
#include "engine/Services.h"
#include "engine/SurfaceAttributes.h"
#include "game/LibraryEntry.h"

namespace ads {
class AdPlugin;
}

namespace engine {
class HostMethodTable;
}  // namespace engine

namespace host {

// How a host loads the game: casebookLibraryEntry, or a test's own.
using LibraryEntry = void (*)(void* hostEnvironment);

// What the game's host application does when the game calls one of its three methods. Each
// runs on the game's thread, inside the frame that called it.
struct HostMethods {
    std::function<void()> callShare;
    std::function<void()> openURL;
    std::function<void()> openMoreApps;
};

// What a host provides: the engine's services, the table the game's calls of the host
// application land in (the engine's host calls: it stands for `services.hostCalls`), the ad
// plug-in and the host methods. Nothing here is owned: the host keeps each backend alive for as
// long as the HostedGame made with it.
struct HostBackends {
    engine::Services services;
    engine::HostMethodTable* hostCalls = nullptr;
    // Null: the stand-in that never loads an ad.
    ads::AdPlugin* ads = nullptr;
    HostMethods methods;
};

// The game as every host runs it: the engine on the host's backends, the ad plug-in installed,
// the host methods offered on app::kHostActivityClass, and the boot sequence. A host adds only
// its backends, its surface and its loop.
//
// The engine routes the log to the host's sink from the moment this exists, so a host makes it
// before it starts anything that may log while starting (a sound device, the save): backends
// are made quietly, handed over here, and started after. Its engine is handed to the game's hooks
// (launch, background, foreground), and so to every scene the game makes. While it lives, its
// plug-in is the installed one; engine and plug-in go with it.
class HostedGame {
public:
    // Makes the host's drawing surface with the attributes the game asked for and gives the size
    // in pixels actually granted, or nothing with the reason in `error`. A host may make it once
    // the game has launched instead, giving here the size it will ask for and setting the
    // engine's frame size to what it is granted before the first frame (the desktop host does).
    using SurfaceMaker =
        std::function<std::optional<engine::Size>(const engine::SurfaceAttributes& attributes, std::string& error)>;

    explicit HostedGame(const HostBackends& backends, LibraryEntry entry = casebookLibraryEntry);
    // Waits until the save is on disk, then ends the game.
    ~HostedGame();
    HostedGame(const HostedGame&) = delete;
    HostedGame& operator=(const HostedGame&) = delete;

    // Loads and launches the game: the library entry, the surface attributes, `makeSurface` with
    // them, the view at the size it gives, the launch hook. False, with the reason in `error`,
    // when the entry made no application or there is no surface; nothing is launched then.
    // Called once.
    bool boot(const SurfaceMaker& makeSurface, std::string& error);
    bool booted() const { return booted_; }

    // One host frame: the engine runs a frame unless the game's frame loop is stopped (while it
    // is in the background).
    void step();
    // Report the host going to the background and coming back, as a device does. Going to the
    // background returns once the save is on disk: the process may not come back.
    void background();
    void foreground();

    engine::Engine& engine() { return *engine_; }
    const engine::Engine& engine() const { return *engine_; }

private:
    LibraryEntry entry_;
    // The host's, not owned; may be null. Waited for at background and at the end.
    engine::KeyValueStore* store_;
    std::unique_ptr<engine::Engine> engine_;
    bool booted_ = false;
};

}  // namespace host
