#pragma once

#include <cstdint>

// The player's stored progress: the highest case solved, under the key "CompleteLevel".

namespace app {

// The stored value, 0 for a new player.
std::int32_t storedProgress();

// Records a solved case and writes the store at once. Progress never goes down: replaying and
// solving an earlier case keeps the later cases open. The solve that brings it up to the last
// case sets allCasesJustClosed (GameState.h).
void recordSolvedCase(std::int32_t caseNumber);

// Cases 3, 6, 9, 12, 15 and 18 close a region of the level map, which then opens on the map
// view to show the newly opened region. (Case 21 closes the last region; there is nothing new
// to show.)
bool closesMapRegion(std::int32_t caseNumber);

}  // namespace app
