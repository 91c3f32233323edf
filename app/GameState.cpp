/*
 * Defines the values scenes share; restoreStartValues repeats each initialiser, so the two lists
 * must be changed together.
 */
#include "app/GameState.h"

std::int32_t WhichLevel = 1;
bool isMusic = true;
std::int32_t TotalPromotion = 3;
bool isMapOpen = true;
std::int32_t Score = 0;

namespace app {

bool allCasesJustClosed = false;

void restoreStartValues() {
    WhichLevel = 1;
    isMusic = true;
    TotalPromotion = 3;
    isMapOpen = true;
    Score = 0;
    allCasesJustClosed = false;
}

}  // namespace app
