#pragma once

namespace scenes::levelmap {

inline constexpr int kLevelCount = 21;
inline constexpr int kRegionCount = 7;

// A position on the 1024 x 768 design space, origin bottom left.
struct DesignPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Level n belongs to region ceil(n / 3); region r holds levels 3r-2, 3r-1 and 3r.
constexpr int regionOfLevel(int level) { return (level + 2) / 3; }
// Every region shows its three levels in the same three slots.
constexpr int slotOfLevel(int level) { return (level - 1) % 3 + 1; }

// Where slot 1..3 shows its level button.
DesignPoint slotPosition(int slot);
// Where the picture of region 1..7 lies on the map.
DesignPoint regionPosition(int region);

}  // namespace scenes::levelmap
