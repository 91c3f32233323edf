#pragma once

#include "assets/src/Canvas.h"

// The scene painter: the rooms are put together in SceneRooms.cpp from the parts declared in
// SceneParts.h.

namespace assetgen {

// Paints the crime scene of case 1..21 onto a 1024 x 768 canvas: the place's walls and floor,
// its furniture, a clutter of odds and ends and the fall of its light.
void paintCrimeScene(Canvas& canvas, int caseNumber);

// The detective's own office at night, tidy and empty, behind the main menu.
void paintOfficeBackdrop(Canvas& canvas);

}  // namespace assetgen
