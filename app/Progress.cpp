/*
 * Reads and raises a single stored number, clamping it at each read so that the comparisons work
 * on 0..22.
 */
#include "app/Progress.h"

#include <algorithm>
#include <cassert>

#include "app/GameState.h"
#include "app/Layout.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"

namespace app {

std::int32_t storedProgress() {
    return std::clamp<std::int32_t>(engine::Engine::current().store().getInt(kCompleteLevelKey), 0, kHighestProgress);
}

void recordSolvedCase(std::int32_t caseNumber) {
    assert(caseNumber >= 1 && caseNumber <= kCaseCount && "recordSolvedCase: no such case");
    engine::KeyValueStore& store = engine::Engine::current().store();
    const std::int32_t before = storedProgress();
    // Uses the progress from before the write: going from 20 to case 21 sets the flag, while
    // solving 21 again at 21 does not.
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
