/*
 * Reads and raises the one stored progress number, comparing through the clamp: a save of 500
 * counts as 22, one of -4 as 0.
 */
#include "app/Progress.h"

#include <algorithm>
#include <cassert>

#include "app/GameState.h"
#include "app/Layout.h"
#include "engine/KeyValueStore.h"

namespace app {

std::int32_t storedProgress(const engine::KeyValueStore& store) {
    return std::clamp<std::int32_t>(store.getInt(kCompleteLevelKey), 0, kHighestProgress);
}

void recordSolvedCase(engine::KeyValueStore& store, std::int32_t caseNumber) {
    assert(caseNumber >= 1 && caseNumber <= kCaseCount && "recordSolvedCase: no such case");
    const std::int32_t before = storedProgress(store);
    // Uses the progress from before the write: solving case 21 from 20 sets the flag, replaying it
    // from 21 does not.
    if (before < kCaseCount && caseNumber >= kCaseCount) {
        allCasesJustClosed = true;
    }
    if (before < caseNumber) {
        store.setInt(kCompleteLevelKey, caseNumber);
    }
    store.flush();
}

bool closesMapRegion(std::int32_t caseNumber) { return caseNumber % 3 == 0 && caseNumber >= 3 && caseNumber <= 18; }

}  // namespace app
