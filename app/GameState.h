#pragma once

#include <cstdint>

// What passes from one scene to the next. Plain process-wide values: set to their start values
// when the process starts, never saved.

// The current case, 1..21.
extern std::int32_t WhichLevel;
// Sound on or off; on at every start.
extern bool isMusic;
// How many more-apps promotion pictures the menu cycles through. Never changed.
extern std::int32_t TotalPromotion;
// true: the level map opens on the whole map; false: on the region of the next case to play.
extern bool isMapOpen;
// Hidden objects found since the process started, over all cases and replays.
extern std::int32_t Score;

namespace app {

// The one stored value: the number of the case most recently solved (0 when absent).
inline constexpr const char* kCompleteLevelKey = "CompleteLevel";

// Set by the solve that closes the last case for the first time (the stored progress reaches
// the last case); the level map marks that moment the next time it is built, and clears it.
// Not saved: the progress only ever rises, so that solve happens once in a save's life.
extern bool allCasesJustClosed;

// Puts every value back to what a process start gives it. A host that starts the game anew
// inside one process (the test harness) calls it where a real process would simply begin.
void restoreStartValues();

}  // namespace app
