#pragma once

#include "assets/src/HidingPlan.h"
#include "assets/src/PackFolder.h"

namespace assetgen {

// One function per family of pack files; main() calls them all. A writer of pictures draws them
// at its folder's density (PackFolder::density()) and is called once for the pack and once for
// its twice() folder; the writers of other files are called for the pack alone.

// Full-window backdrops, the dimmer and the score panel.
void writeScreenArt(const PackFolder& pack);
// The main menu's title, "more apps" icons and caption.
void writeMenuArt(const PackFolder& pack);
// The installed game's icons, icon-16.png .. icon-512.png at the desktop's usual sizes and 192
// for the web app: not part of the pack.
void writeAppIcons(const PackFolder& folder);
// The window's icon, the 256 px one of those, under its pack name (app::kWindowIconFile).
void writeWindowIcon(const PackFolder& pack);
// Buttons: replay, menu, play, home, share, rate, pause and the sound toggle.
void writeButtonArt(const PackFolder& pack);
// The end-of-case popup and its titles.
void writePopupArt(const PackFolder& pack);
// The crime scenes, the hidden objects of every case, lit by their scene, and their smaller
// copies for the find-list panel, as the plan has them: into the pack and, drawn again at
// density 2 with every choice the first drawing made, into its twice() folder. The scenes
// read their own pixels to decide how to go on, so both densities are drawn together.
void writeHiddenObjectArt(const PackFolder& pack, const PackFolder& twice, const HidingPlan& plan);
// The credits of the drawings the pack was drawn from ("Credits.txt").
void writeCredits(const PackFolder& pack, const HidingPlan& plan);
// Case folders, map districts and clue cards.
void writeCaseArt(const PackFolder& pack);
// Suspects, the policeman and the jail.
void writeCharacterArt(const PackFolder& pack);
// Jigsaw pieces and shadow boards.
void writePuzzleArt(const PackFolder& pack);
// The particle textures and the three particle effect files.
void writeParticleTextures(const PackFolder& pack);
void writeParticleEffects(const PackFolder& pack);
// The level map's padlock, solved stamp and all-closed banner, the clue card's tap mark and the
// puzzles' outlines.
void writeProgressMarkArt(const PackFolder& pack);
// Music and sound effects.
void writeSounds(const PackFolder& pack);

}  // namespace assetgen
