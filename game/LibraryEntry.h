#pragma once

// What a host calls once, when it loads the game: creates the one GameApp of the process (which
// destroys any earlier one), to start with the splash scene. `hostEnvironment` is the host's own
// context; the game ignores it.
extern "C" void casebookLibraryEntry(void* hostEnvironment);

// The files the game's first screens (the splash and the main menu) cannot start without: their
// pictures and the font, one name a line, each line ended by '\n'. A host checks an asset pack
// against it before it boots the game. The text lives as long as the process.
extern "C" const char* casebookFirstScreenFiles();
