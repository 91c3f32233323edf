#include "scenes/menu/MainScreen.h"

namespace scenes {

bool MainScreen::build() {
    if (!openBuild(app::BackKey::Handled)) {
        return false;
    }
    engine::Ptr<engine::Sprite> background = engine::Sprite::create("MainBG.png");
    background->setPosition(app::windowCentre());
    addChild(background.get(), 0);
    menuBackground = background.get();
    return true;
}

void MainScreen::onTouchEnded(const engine::Touch& touch) {
    storeTouch(touch);
    logTouchEnd();
}

void MainScreen::onBackKey() { engine::Engine::current().end(); }

}  // namespace scenes
