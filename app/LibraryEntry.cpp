#include "app/LibraryEntry.h"

#include <memory>

#include "app/GameApp.h"
#include "engine/Log.h"

namespace app {
namespace {
// The process-wide owner: lives until the process ends and destroys the GameApp then.
std::unique_ptr<GameApp> theGameApp;
}  // namespace

GameApp* gameApp() { return theGameApp.get(); }

}  // namespace app

extern "C" void casebookLibraryEntry(void* hostEnvironment) {
    (void)hostEnvironment;
    engine::logTagged(engine::LogPriority::Debug, "main", "casebookLibraryEntry: creating the game");
    // The old object goes before the new one exists, so at most one is ever alive.
    app::theGameApp.reset();
    app::theGameApp = std::make_unique<app::GameApp>();
}
