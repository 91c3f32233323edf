#pragma once

#include <string>
#include <vector>

#include "assets/src/Canvas.h"
#include "assets/src/HidingPlan.h"
#include "assets/src/Readings.h"

// The scene painter: the rooms are put together in SceneRooms.cpp from the parts declared in
// SceneParts.h.

namespace assetgen {

// The score panel laid across the top of every crime scene (Hb_ScorePanel.png), as wide as
// the window; the scene centres it kScorePanelCentreY design points up (SearchLayout.h).
inline constexpr int kScorePanelWidth = 1024;
inline constexpr int kScorePanelHeight = 190;

// One loose thing a scene's painter laid down, in picture points (y down).
struct PlacedThing {
    const Thing* thing = nullptr;
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};

// What the painter laid into a scene besides its furniture, for the review sheets and the tests.
struct SceneDressing {
    std::vector<PlacedThing> things;
};

// Paints the crime scene of case 1..21 onto a 1024 x 768 canvas: the place's walls and floor,
// its furniture, the things of its place around the spots where its objects hide (which are
// not painted: they are pictures of their own) and the fall of its light.
SceneDressing paintCrimeScene(Canvas& canvas, const HidingPlan& plan, int caseNumber);
// The same, with what it reads off the canvas to decide how to go on recorded in `readings`,
// or replayed from them when they are replaying: painted at density 1 first, then again at any
// other with the same readings, the two are the same scene.
SceneDressing paintCrimeScene(Canvas& canvas, const HidingPlan& plan, int caseNumber, Readings& readings);

// The detective's own office at night, tidy and empty, behind the main menu.
void paintOfficeBackdrop(Canvas& canvas);

}  // namespace assetgen
