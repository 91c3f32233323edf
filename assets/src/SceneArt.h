#pragma once

#include "assets/src/Canvas.h"

// The scene painter: the rooms are put together in SceneRooms.cpp from the parts declared in
// SceneParts.h.

namespace assetgen {

// The score panel laid across the top of every crime scene (Hb_ScorePanel.png), as wide as
// the window; the scene centres it kScorePanelCentreY design points up (SearchLayout.h).
inline constexpr int kScorePanelWidth = 1024;
inline constexpr int kScorePanelHeight = 190;

// Paints the crime scene of case 1..21 onto a 1024 x 768 canvas: the place's walls and floor,
// its furniture, a clutter of odds and ends and the fall of its light.
void paintCrimeScene(Canvas& canvas, int caseNumber);

// The detective's own office at night, tidy and empty, behind the main menu.
void paintOfficeBackdrop(Canvas& canvas);

}  // namespace assetgen
