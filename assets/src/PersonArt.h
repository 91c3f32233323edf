#pragma once

#include <cairo.h>

#include "assets/src/Lineup.h"

namespace assetgen {

// People are drawn in a 280 x 460 box, feet on its bottom edge, the head at the top.
inline constexpr double kPersonWidth = 280.0;
inline constexpr double kPersonHeight = 460.0;

void drawPerson(cairo_t* cr, const SuspectLook& look);

}  // namespace assetgen
