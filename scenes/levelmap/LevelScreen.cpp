#include "scenes/levelmap/LevelScreen.h"

#include "scenes/menu/MainScreen.h"

namespace scenes {

bool LevelScreen::build() {
    if (!openBuild(app::BackKey::Handled)) {
        return false;
    }
    engine::Ptr<engine::Sprite> background = engine::Sprite::create("LevelBG.png");
    background->setPosition(app::windowCentre());
    addChild(background.get(), 0);
    levelBackground = background.get();
    return true;
}

void LevelScreen::onTouchEnded(const engine::Touch& touch) {
    storeTouch(touch);
    logTouchEnd();
}

void LevelScreen::onBackKey() { engine::Engine::current().replaceScene(MainScreen::createScene()); }

}  // namespace scenes
