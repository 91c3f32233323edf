#pragma once

namespace app {
class GameApp;
}

// What a host calls once, when it loads the game: creates the one GameApp of the process (which
// destroys any earlier one). `hostEnvironment` is the host's own context; the game ignores it.
extern "C" void casebookLibraryEntry(void* hostEnvironment);

namespace app {

// The application object the entry made, or null before it ran.
GameApp* gameApp();

// The class of the host application whose static methods the game calls (share, rate, more
// apps); a fixed name agreed with every host.
inline constexpr const char* kHostActivityClass = "org/casebook/game/CasebookActivity";

}  // namespace app
