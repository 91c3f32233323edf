#include "host/HostedGame.h"

#include <cassert>

#include "ads/AdPlugin.h"
#include "app/LibraryEntry.h"
#include "engine/ApplicationBase.h"
#include "engine/HostMethodTable.h"
#include "engine/KeyValueStore.h"

namespace host {
namespace {

void offer(engine::HostMethodTable& table, const char* method, const std::function<void()>& action) {
    table.offer(app::kHostActivityClass, method, "()V", action);
}

}  // namespace

HostedGame::HostedGame(const HostBackends& backends, LibraryEntry entry)
    : entry_(entry), store_(backends.services.store) {
    assert(backends.hostCalls != nullptr && "HostedGame::HostedGame: the host gave no host calls");
    assert(entry_ != nullptr && "HostedGame::HostedGame: no library entry");
    engine::Services services = backends.services;
    services.hostCalls = backends.hostCalls;
    engine_ = std::make_unique<engine::Engine>(services);
    ads::installAdPlugin(backends.ads);
    offer(*backends.hostCalls, "callShare", backends.methods.callShare);
    offer(*backends.hostCalls, "openURL", backends.methods.openURL);
    offer(*backends.hostCalls, "openMoreApps", backends.methods.openMoreApps);
}

HostedGame::~HostedGame() {
    // While the engine still routes the log to the host, so that a failed last write is told
    // where the game's other lines go.
    if (store_ != nullptr) {
        (void)store_->waitUntilWritten();
    }
    // The engine, and the game's scenes with it, goes first: while they go, the plug-in they
    // were given is still the installed one.
    engine_.reset();
    ads::installAdPlugin(nullptr);
}

bool HostedGame::boot(const SurfaceMaker& makeSurface, std::string& error) {
    assert(!booted_ && "HostedGame::boot: the game is booted once");
    entry_(nullptr);
    engine::ApplicationBase* app = engine::ApplicationBase::current();
    if (app == nullptr) {
        error = "the library entry made no application";
        return false;
    }
    app->onSurfaceAttributes(*engine_);
    const std::optional<engine::Size> frame = makeSurface(engine_->surfaceAttributes(), error);
    if (!frame) {
        return false;
    }
    engine_->createView(*frame);
    booted_ = true;
    app->onLaunch(*engine_);
    return true;
}

void HostedGame::step() {
    if (engine_->loopRunning()) {
        engine_->frame();
    }
}

void HostedGame::background() {
    if (engine::ApplicationBase* app = engine::ApplicationBase::current()) {
        app->onEnterBackground(*engine_);
    }
    // A device may end a process in the background without a word; whatever the game has
    // flushed, including in its own background hook, must be on disk by then.
    if (store_ != nullptr) {
        (void)store_->waitUntilWritten();
    }
}

void HostedGame::foreground() {
    if (engine::ApplicationBase* app = engine::ApplicationBase::current()) {
        app->onEnterForeground(*engine_);
    }
}

}  // namespace host
