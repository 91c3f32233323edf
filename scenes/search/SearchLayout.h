#pragma once

#include <array>

#include "app/Layout.h"

namespace scenes::search {

inline constexpr int kObjectsPerCase = 10;

// The design point of every layout table, under the name these tables (and the asset
// generator) use for it.
using app::DesignPoint;

// The score panel across the top of the scene, centred on the window's middle at this height,
// and the two buttons laid over it. The hidden objects are drawn to keep clear of all three.
inline constexpr float kScorePanelCentreY = 670.5f;
inline constexpr DesignPoint kPauseButtonPosition{980.0f, 664.0f};
inline constexpr DesignPoint kHintButtonPosition{86.0f, 666.5f};

// The item panel's entry 1..10, the same in every case.
DesignPoint panelPosition(int entry);
// Object 1..10 of case 1..21.
DesignPoint objectPosition(int caseNumber, int object);

}  // namespace scenes::search
