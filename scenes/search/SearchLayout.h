#pragma once

#include <array>

#include "app/Layout.h"

namespace scenes::search {

inline constexpr int kObjectsPerCase = 10;

// The design point of every layout table, under the name these tables (and the asset
// generator) use for it.
using app::DesignPoint;

// The item panel's entry 1..10, the same in every case.
DesignPoint panelPosition(int entry);
// Object 1..10 of case 1..21.
DesignPoint objectPosition(int caseNumber, int object);

}  // namespace scenes::search
