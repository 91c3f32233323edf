#include "app/Progress.h"

#include <algorithm>

#include "app/GameState.h"
#include "app/Layout.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"

namespace app {

std::int32_t storedProgress() { return engine::Engine::current().store().getInt(kCompleteLevelKey); }

void recordSolvedCase(std::int32_t caseNumber) {
    engine::KeyValueStore& store = engine::Engine::current().store();
    const std::int32_t before = store.getInt(kCompleteLevelKey);
    if (before < kCaseCount && caseNumber >= kCaseCount) {
        allCasesJustClosed = true;
    }
    store.setInt(kCompleteLevelKey, std::max(before, caseNumber));
    store.flush();
}

bool closesMapRegion(std::int32_t caseNumber) { return caseNumber % 3 == 0 && caseNumber >= 3 && caseNumber <= 18; }

}  // namespace app
