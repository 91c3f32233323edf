/*
 * Gives a host one C-linkage function that creates the game app, handing it the splash scene's
 * factory.
 */
#include "game/LibraryEntry.h"

#include "app/LibraryEntry.h"
#include "engine/Log.h"
#include "scenes/splash/SplashScreen.h"

extern "C" void casebookLibraryEntry(void* hostEnvironment) {
    (void)hostEnvironment;
    engine::logTagged(engine::LogPriority::Debug, "main", "casebookLibraryEntry: creating the game");
    app::createGameApp(scenes::SplashScreen::createScene);
}
