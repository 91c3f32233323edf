#pragma once

#include "app/GameApp.h"

// The application side of the game's library entry (game/LibraryEntry.h): the one GameApp of the
// process and the name every host agrees on.
namespace app {

// Creates the one GameApp of the process, running `firstScene` at launch; any earlier one is
// destroyed first, so at most one is ever alive. The library entry's work.
void createGameApp(GameApp::SceneFactory firstScene);

// The application object the entry made, or null before it ran.
GameApp* gameApp();

// The class of the host application whose static methods the game calls (share, rate, more
// apps); a fixed name agreed with every host.
inline constexpr const char* kHostActivityClass = "org/casebook/game/CasebookActivity";

}  // namespace app
