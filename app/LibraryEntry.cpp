#include "app/LibraryEntry.h"

#include <memory>

namespace app {
namespace {
// The process-wide owner: lives until the process ends and destroys the GameApp then.
std::unique_ptr<GameApp> theGameApp;
}  // namespace

void createGameApp(GameApp::SceneFactory firstScene) {
    // The old object goes before the new one exists, so at most one is ever alive.
    theGameApp.reset();
    theGameApp = std::make_unique<GameApp>(firstScene);
}

GameApp* gameApp() { return theGameApp.get(); }

}  // namespace app
