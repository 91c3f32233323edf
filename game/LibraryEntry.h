#pragma once

// What a host calls once, when it loads the game: creates the one GameApp of the process (which
// destroys any earlier one), to start with the splash scene. `hostEnvironment` is the host's own
// context; the game ignores it.
extern "C" void casebookLibraryEntry(void* hostEnvironment);
