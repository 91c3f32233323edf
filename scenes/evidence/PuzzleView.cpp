#include "scenes/evidence/PuzzleView.h"

#include "app/GameState.h"
#include "scenes/levelmap/LevelScreen.h"

namespace scenes {

bool PuzzleView::build() {
    if (!openBuild(app::BackKey::Handled)) {
        return false;
    }
    engine::Ptr<engine::Sprite> picture = engine::Sprite::create(engine::format("Hb_Background%d.png", WhichLevel));
    picture->setPosition(app::windowCentre());
    app::setRatioScale(*picture);
    addChild(picture.get(), 0);
    background = picture.get();
    return true;
}

void PuzzleView::onTouchEnded(const engine::Touch& touch) {
    storeTouch(touch);
    logTouchEnd();
}

void PuzzleView::onBackKey() { engine::Engine::current().replaceScene(LevelScreen::createScene()); }

}  // namespace scenes
