#pragma once

#include "app/Layout.h"

namespace scenes::levelmap {

// Level n is case n.
inline constexpr int kLevelCount = app::kCaseCount;
inline constexpr int kRegionCount = 7;

// The design point of every layout table, under the name these tables (and the asset
// generator) use for it.
using app::DesignPoint;

// Level n belongs to region ceil(n / 3); region r holds levels 3r-2, 3r-1 and 3r.
constexpr int regionOfLevel(int level) { return (level + 2) / 3; }
// Every region shows its three levels in the same three slots.
constexpr int slotOfLevel(int level) { return (level - 1) % 3 + 1; }

// Where slot 1..3 shows its level button.
DesignPoint slotPosition(int slot);
// Where the picture of region 1..7 lies on the map.
DesignPoint regionPosition(int region);

}  // namespace scenes::levelmap
