/*
 * Gives a host two C-linkage calls: one creates the game from the splash scene's factory, the
 * other joins two screens' picture names and the font into one text.
 */
#include "game/LibraryEntry.h"

#include <string>
#include <vector>

#include "app/LibraryEntry.h"
#include "engine/Log.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/splash/SplashScreen.h"

extern "C" void casebookLibraryEntry(void* hostEnvironment) {
    (void)hostEnvironment;
    engine::logTagged(engine::LogPriority::Debug, "main", "casebookLibraryEntry: creating the game");
    app::createGameApp(scenes::SplashScreen::createScene);
}

extern "C" const char* casebookFirstScreenFiles() {
    // Built on the first call and kept in a static, so the returned pointer outlives the call.
    static const std::string files = [] {
        std::string text;
        for (const std::vector<std::string>& screen :
             {scenes::SplashScreen::pictures(), scenes::MainScreen::pictures()}) {
            for (const std::string& picture : screen) {
                // Names are not deduplicated: a picture in both lists appears twice.
                text += picture + '\n';
            }
        }
        // The game's one font: the scenes' labels are drawn with it.
        return text + "Marker Felt.ttf\n";
    }();
    return files.c_str();
}
