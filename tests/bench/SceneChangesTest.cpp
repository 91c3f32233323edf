// A frame log's frames shared out among its scene changes and its scenes at rest, from small
// logs in the frame log's own format and the engine times of the inputs that reached the game.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "bench/LoggedFrame.h"
#include "bench/SceneChanges.h"

namespace tests {
namespace {

// A change as "FROM>TO #N[ fade] input|timer: worst MS of FRAMES".
std::string describe(const bench::SceneChange& change) {
    char text[160];
    std::snprintf(text, sizeof(text), "%s>%s #%d%s %s: worst %.3f of %zu", bench::shortSceneName(change.from).c_str(),
                  bench::shortSceneName(change.to).c_str(), change.occurrence, change.faded ? " fade" : "",
                  change.byInput ? "input" : "timer", change.worst.totalMs, change.frames);
    return text;
}

// A scene as "NAME: worst MS of FRAMES", or "NAME: never at rest".
std::string describe(const bench::SteadyScene& scene) {
    char text[160];
    if (!scene.worst) {
        std::snprintf(text, sizeof(text), "%s: never at rest", bench::shortSceneName(scene.scene).c_str());
    } else {
        std::snprintf(text, sizeof(text), "%s: worst %.3f of %zu", bench::shortSceneName(scene.scene).c_str(),
                      scene.worst->totalMs, scene.frames);
    }
    return text;
}

struct PlayCase {
    const char* name;
    const char* log;  // after the header
    std::vector<double> inputs;
    std::vector<int> badLines;
    std::vector<std::string> changes;
    std::vector<std::string> scenes;
    std::size_t slowFrames;
};
void PrintTo(const PlayCase& row, std::ostream* out) { *out << row.name; }

class SceneChangesTest : public testing::TestWithParam<PlayCase> {};

TEST_P(SceneChangesTest, SharesOutTheFrames) {
    const PlayCase& row = GetParam();
    const bench::FrameLogText log =
        bench::readFrameLog(std::string("frame time step_ms draw_ms present_ms total_ms scene\n") + row.log);
    EXPECT_EQ(log.badLines, row.badLines);
    const bench::PlayFigures figures = bench::playFigures(log.frames, row.inputs);
    ASSERT_TRUE(figures.first.has_value());
    EXPECT_EQ(figures.first->frame, 0u);
    std::vector<std::string> changes, scenes;
    for (const bench::SceneChange& change : figures.changes) {
        changes.push_back(describe(change));
    }
    for (const bench::SteadyScene& scene : figures.scenes) {
        scenes.push_back(describe(scene));
    }
    EXPECT_EQ(changes, row.changes);
    EXPECT_EQ(scenes, row.scenes);
    EXPECT_EQ(figures.slowFrames, row.slowFrames);
}

// The menu taps its way to the map at 0.45 s; the frame at 0.467 handles the tap, the map shows
// from 0.483 and is at rest from 0.733.
constexpr const char* kTapToTheMap =
    "0 0.000 0.000 20.000 10.000 30.000 scenes::MainScreen\n"
    "6 0.100 0.010 1.000 1.990 3.000 scenes::MainScreen\n"
    "18 0.300 0.010 3.000 2.990 6.000 scenes::MainScreen\n"
    "24 0.400 0.010 2.000 2.990 5.000 scenes::MainScreen\n"
    "28 0.467 0.500 4.000 4.500 9.000 scenes::MainScreen\n"
    "29 0.483 0.020 6.000 5.980 12.000 scenes::LevelScreen\n"
    "30 0.500 0.020 15.000 4.980 20.000 scenes::LevelScreen\n"
    "36 0.600 0.010 2.000 1.990 4.000 scenes::LevelScreen\n"
    "45 0.750 0.010 30.000 9.990 40.000 scenes::LevelScreen\n";

// The same with a line of other output in it and its last line cut off mid-write.
constexpr const char* kTapToTheMapDamaged =
    "0 0.000 0.000 20.000 10.000 30.000 scenes::MainScreen\n"
    "6 0.100 0.010 1.000 1.990 3.000 scenes::MainScreen\n"
    "18 0.300 0.010 3.000 2.990 6.000 scenes::MainScreen\n"
    "24 0.400 0.010 2.000 2.990 5.000 scenes::MainScreen\n"
    "host: first frame shown\n"
    "28 0.467 0.500 4.000 4.500 9.000 scenes::MainScreen\n"
    "29 0.483 0.020 6.000 5.980 12.000 scenes::LevelScreen\n"
    "30 0.500 0.020 15.000 4.980 20.000 scenes::LevelScreen\n"
    "36 0.600 0.010 2.000 1.990 4.000 scenes::LevelScreen\n"
    "45 0.750 0.010 30.000 9.990 40.000 scenes::LevelScreen\n"
    "46 0.767 0.010 30.0";

INSTANTIATE_TEST_SUITE_P(
    Logs, SceneChangesTest,
    testing::Values(PlayCase{"AChangeWithoutAFadeRunsFromItsInputUntilTheNewSceneRests",
                             kTapToTheMap,
                             {0.45},
                             {},
                             {"MainScreen>LevelScreen #1 input: worst 20.000 of 4"},
                             {"MainScreen: worst 6.000 of 2", "LevelScreen: worst 40.000 of 1"},
                             2},
                    PlayCase{"ABadLineIsPassedOverAndCountedByItsNumber",
                             kTapToTheMapDamaged,
                             {0.45},
                             {6, 12},
                             {"MainScreen>LevelScreen #1 input: worst 20.000 of 4"},
                             {"MainScreen: worst 6.000 of 2", "LevelScreen: worst 40.000 of 1"},
                             2},
                    PlayCase{"AFadesFramesCountForItsChangeAndNoScene",
                             "0 0.000 0.000 3.000 2.000 5.000 scenes::LevelScreen\n"
                             "30 0.500 0.010 2.000 1.990 4.000 scenes::LevelScreen\n"
                             "31 0.517 0.400 4.000 3.600 8.000 scenes::LevelScreen>scenes::MainScreen\n"
                             "40 0.667 0.010 20.000 4.990 25.000 scenes::LevelScreen>scenes::MainScreen\n"
                             "60 1.000 0.010 3.000 2.990 6.000 scenes::LevelScreen>scenes::MainScreen\n"
                             "61 1.017 0.010 4.000 2.990 7.000 scenes::MainScreen\n"
                             "70 1.167 0.010 1.000 1.990 3.000 scenes::MainScreen\n"
                             "80 1.333 0.010 1.000 0.990 2.000 scenes::MainScreen\n",
                             {0.51},
                             {},
                             {"LevelScreen>MainScreen #1 fade input: worst 25.000 of 5"},
                             {"LevelScreen: worst 4.000 of 1", "MainScreen: worst 2.000 of 1"},
                             1},
                    // The tap that took the menu to the map does not count again for the map's own change,
                    // and neither the menu nor the search scene ever rests.
                    PlayCase{"AChangeWithNoInputSinceTheLastBeginsAtItsOwnFirstFrame",
                             "0 0.000 0.000 20.000 10.000 30.000 scenes::MainScreen\n"
                             "28 0.467 0.500 4.000 4.500 9.000 scenes::MainScreen\n"
                             "29 0.483 0.020 6.000 5.980 12.000 scenes::LevelScreen\n"
                             "60 1.000 0.010 2.000 0.990 3.000 scenes::LevelScreen\n"
                             "89 1.483 0.010 10.000 5.990 16.000 scenes::LevelScreen\n"
                             "90 1.500 0.010 9.000 4.990 14.000 scenes::PlayArea\n"
                             "91 1.517 0.010 2.000 2.990 5.000 scenes::PlayArea\n",
                             {0.45},
                             {},
                             {"MainScreen>LevelScreen #1 input: worst 12.000 of 2",
                              "LevelScreen>PlayArea #1 timer: worst 14.000 of 2"},
                             {"MainScreen: never at rest", "LevelScreen: worst 16.000 of 2", "PlayArea: never at rest"},
                             0},
                    // Its engine time is estimated from the wall clock, which the game's may trail; and it
                    // causes that change only, not the timer's that follows.
                    PlayCase{"AnInputJustAfterAChangesFirstFrameStillCausesIt",
                             "0 0.000 0.000 3.000 2.000 5.000 scenes::MainScreen\n"
                             "20 0.333 0.010 2.000 1.990 4.000 scenes::MainScreen\n"
                             "30 0.500 0.010 10.000 4.990 15.000 scenes::LevelScreen\n"
                             "31 0.517 0.010 3.000 2.990 6.000 scenes::LevelScreen\n"
                             "36 0.600 0.010 2.000 2.990 5.000 scenes::PlayArea\n",
                             {0.52},
                             {},
                             {"MainScreen>LevelScreen #1 input: worst 15.000 of 2",
                              "LevelScreen>PlayArea #1 timer: worst 5.000 of 1"},
                             {"MainScreen: worst 4.000 of 1", "LevelScreen: never at rest", "PlayArea: never at rest"},
                             0},
                    // Back out of the search scene before it rests, and in again: each change ends where
                    // the next one's input comes.
                    PlayCase{"TheSameChangeAgainIsCountedAndTheNextInputEndsAChange",
                             "0 0.000 0.000 3.000 2.000 5.000 scenes::LevelScreen\n"
                             "10 0.167 0.010 4.000 2.990 7.000 scenes::PlayArea\n"
                             "20 0.333 0.010 4.000 3.990 8.000 scenes::LevelScreen\n"
                             "30 0.500 0.010 5.000 3.990 9.000 scenes::PlayArea\n",
                             {0.16, 0.32, 0.49},
                             {},
                             {"LevelScreen>PlayArea #1 input: worst 7.000 of 1",
                              "PlayArea>LevelScreen #1 input: worst 8.000 of 1",
                              "LevelScreen>PlayArea #2 input: worst 9.000 of 1"},
                             {"LevelScreen: never at rest", "PlayArea: never at rest"},
                             0},
                    // The menu button on the solved popup, and a frame later a case on the map it opens;
                    // the map shows only after both, so that which tap it took in is not known: the first
                    // is the popup's change's, the second the map's.
                    PlayCase{"InputsAFrameApartAreTheChangeOfTheFirstAndMayStartTheNext",
                             "0 0.000 0.000 3.000 2.000 5.000 scenes::PuzzleView\n"
                             "20 0.333 0.010 2.000 1.990 4.000 scenes::PuzzleView\n"
                             "31 0.517 0.010 3.000 2.990 6.000 scenes::PuzzleView\n"
                             "32 0.533 0.010 10.000 4.990 15.000 scenes::LevelScreen\n"
                             "33 0.550 0.010 3.000 1.990 5.000 scenes::LevelScreen\n"
                             "60 1.000 0.010 2.000 1.990 4.000 scenes::LevelScreen\n"
                             "90 1.500 0.010 5.000 2.990 8.000 scenes::PlayArea\n",
                             {0.49, 0.514},
                             {},
                             {"PuzzleView>LevelScreen #1 input: worst 15.000 of 2",
                              "LevelScreen>PlayArea #1 input: worst 8.000 of 3"},
                             {"PuzzleView: worst 4.000 of 1", "LevelScreen: never at rest", "PlayArea: never at rest"},
                             0},
                    PlayCase{"AFadeThatEndsWhereItBeganChangesNothing",
                             "0 0.000 0.000 3.000 2.000 5.000 scenes::MainScreen\n"
                             "10 0.167 0.010 3.000 2.990 6.000 scenes::MainScreen>scenes::LevelScreen\n"
                             "20 0.333 0.010 4.000 2.990 7.000 scenes::MainScreen\n",
                             {0.1},
                             {},
                             {},
                             {"MainScreen: worst 7.000 of 1"},
                             0}),
    [](const testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

TEST(SceneChanges, AnEmptyLogHasNoFigures) {
    const bench::PlayFigures figures = bench::playFigures({}, {0.5});
    EXPECT_FALSE(figures.first.has_value());
    EXPECT_TRUE(figures.changes.empty());
    EXPECT_TRUE(figures.scenes.empty());
}

}  // namespace
}  // namespace tests
