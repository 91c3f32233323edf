/*
 * Shows one centred picture, has the scheduler replace it with the main menu after half a second,
 * and passes the menu's picture list to the engine in the meantime.
 */
#include "scenes/splash/SplashScreen.h"

#include "scenes/menu/MainScreen.h"

namespace scenes {
namespace {
constexpr double kSplashSeconds = 0.5;
constexpr const char* kSplashPicture = "SplashScreen.png";
}  // namespace

std::vector<std::string> SplashScreen::pictures() { return {kSplashPicture}; }

bool SplashScreen::build() {
    // A failed opening ends the build before a sprite or timer exists.
    if (!openBuild(app::BackKey::Ignored)) {
        return false;
    }
    splashSprite = addSprite(kSplashPicture, windowCentre());
    splashSprite->setScale(1.0f);

    scheduleOnce(&SplashScreen::CallMethod, kSplashSeconds);
    engine().showSoon(MainScreen::pictures());
    return true;
}

void SplashScreen::CallMethod() { engine().replaceScene(MainScreen::createScene(engine())); }

}  // namespace scenes
