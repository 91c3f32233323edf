/*
 * Turns slot and region numbers, both counted from 1, into design points from two constant tables,
 * asserting the range before the lookup.
 */
#include "scenes/levelmap/LevelMapLayout.h"

#include <array>
#include <cassert>

namespace scenes::levelmap {
namespace {

// Level 5 falls in slot 2, so its button lies at 721, 496.5, as does that of level 2.
constexpr std::array<DesignPoint, 3> kSlots = {{{272.5f, 492.5f}, {721.0f, 496.5f}, {506.5f, 231.0f}}};

constexpr std::array<DesignPoint, kRegionCount> kRegions = {{
    {854.5f, 206.0f},
    {524.0f, 399.5f},
    {526.5f, 569.5f},
    {254.5f, 639.5f},
    {90.0f, 499.0f},
    {142.5f, 363.5f},
    {219.0f, 168.0f},
}};

}  // namespace

DesignPoint slotPosition(int slot) {
    assert(slot >= 1 && slot <= 3 && "slotPosition: slots are 1..3");
    return kSlots[static_cast<std::size_t>(slot - 1)];
}

DesignPoint regionPosition(int region) {
    assert(region >= 1 && region <= kRegionCount && "regionPosition: regions are 1..7");
    return kRegions[static_cast<std::size_t>(region - 1)];
}

}  // namespace scenes::levelmap
