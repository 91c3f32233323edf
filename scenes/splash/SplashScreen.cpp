#include "scenes/splash/SplashScreen.h"

#include "scenes/menu/MainScreen.h"

namespace scenes {
namespace {
constexpr double kSplashSeconds = 0.5;
}

bool SplashScreen::build() {
    if (!openBuild(app::BackKey::Ignored)) {
        return false;
    }
    engine::Ptr<engine::Sprite> splash = engine::Sprite::create("SplashScreen.png");
    splash->setPosition(app::windowCentre());
    splash->setScale(1.0f);
    addChild(splash.get(), 0);
    splashSprite = splash.get();

    scheduleOnce(&SplashScreen::CallMethod, kSplashSeconds);
    return true;
}

void SplashScreen::CallMethod() { engine::Engine::current().replaceScene(MainScreen::createScene()); }

}  // namespace scenes
