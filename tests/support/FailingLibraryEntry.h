#pragma once

#include "app/GameApp.h"
#include "scenes/splash/SplashScreen.h"

namespace tests {

// A library entry to boot a host with in place of the game's own, one that fails half way: the
// application it made is gone again before it returns, so the host finds none.
inline void failingLibraryEntry(void*) { app::GameApp gone(scenes::SplashScreen::createScene); }

}  // namespace tests
