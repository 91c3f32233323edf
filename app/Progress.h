#pragma once

#include <cstdint>

#include "app/Layout.h"

namespace engine {
class KeyValueStore;
}

// The player's stored progress: the highest case solved, under the key "CompleteLevel" of the
// engine's store.

namespace app {

// The progress the game plays with: the stored value brought into 0..kCaseCount + 1, so that
// whatever a save holds (any 32-bit value loads), the game's arithmetic on it stays small. A
// value above kCaseCount opens every case, as it always did (and shows no region's buttons
// unasked); a negative one opens only the first, as 0 does. 0 for a new player.
inline constexpr std::int32_t kHighestProgress = kCaseCount + 1;
std::int32_t storedProgress(const engine::KeyValueStore& store);

// Records a solved case (1..kCaseCount) and writes the store at once. Progress never goes down:
// replaying and solving an earlier case keeps the later cases open, and a stored value above
// the case stays as it is in the file. The solve that brings it up to the last case sets
// allCasesJustClosed (GameState.h).
void recordSolvedCase(engine::KeyValueStore& store, std::int32_t caseNumber);

// Cases 3, 6, 9, 12, 15 and 18 close a region of the level map, which then opens on the map
// view to show the newly opened region. (Case 21 closes the last region; there is nothing new
// to show.)
bool closesMapRegion(std::int32_t caseNumber);

}  // namespace app
