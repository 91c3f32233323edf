// The pacing every windowed host shares: fixed frames as wall time makes them due, every resting
// frame run however long the sleep, a busy backlog cut short after a stall.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "host/FramePacer.h"
#include "tests/engine/EngineFixture.h"

namespace tests {
namespace {

using Clock = host::FramePacer::Clock;

struct PacingCase {
    const char* name;
    bool busy;             // an action runs through every frame
    double framesElapsed;  // wall time since the last turn, in frame intervals
    int steps;             // frames the turn runs
    bool backlogLetGo;     // nothing owed afterwards, though more than a frame was due
};
void PrintTo(const PacingCase& row, std::ostream* out) { *out << row.name; }

const PacingCase kPacingCases[] = {
    {"LessThanAFrameRunsNone", false, 0.5, 0, false},
    {"ThreeBusyFramesRunAllThree", true, 3.2, 3, false},
    {"ABusyStallRunsFourAndLetsTheRestGo", true, 40.0, host::FramePacer::kMaxStepsPerTurn, true},
    {"ALongRestRunsEveryFrame", false, 250.0, 250, false},
    {"ARestLongerThanATurnIsCutAtItsBound", false, 2000.0, host::FramePacer::kMaxFramesPerTurn, true},
};

class PacingTest : public EngineFixture, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(PacingTest, RunsTheFramesWallTimeMadeDue) {
    const PacingCase& row = GetParam();
    if (row.busy) {
        engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(engine, kSquare.name);
        scene().addChild(sprite.get());
        sprite->runAction(engine::act::moveTo(1000.0, {100.0f, 0.0f}));
    }
    host::FramePacer pacer(kFrameInterval);
    const Clock::time_point start = Clock::now();
    pacer.restart(start);
    const auto elapsed = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(row.framesElapsed * static_cast<double>(kFrameInterval) + 1e-6));
    int stepped = 0;
    const int steps = pacer.catchUp(start + elapsed, engine, [&] {
        engine.frame();
        ++stepped;
    });
    EXPECT_EQ(steps, row.steps);
    EXPECT_EQ(stepped, row.steps);
    if (row.backlogLetGo) {
        EXPECT_EQ(pacer.owed(), 0.0);
    } else {
        EXPECT_LT(pacer.owed(), static_cast<double>(kFrameInterval));
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, PacingTest, ::testing::ValuesIn(kPacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PacerTest : public EngineFixture {};

TEST_F(PacerTest, WaitsAFrameWhileBusyAndUpToItsBoundWhileResting) {
    host::FramePacer pacer(kFrameInterval);
    const Clock::time_point start = Clock::now();
    pacer.restart(start);
    pacer.catchUp(start, engine, [this] { engine.frame(); });
    // Nothing moves and nothing is scheduled: the rest lasts, up to the bound given.
    EXPECT_DOUBLE_EQ(pacer.untilNeeded(engine, 0.5), 0.5);
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(engine, kSquare.name);
    scene().addChild(sprite.get());
    sprite->runAction(engine::act::moveTo(10.0, {100.0f, 0.0f}));
    EXPECT_NEAR(pacer.untilNeeded(engine, 0.5), static_cast<double>(kFrameInterval), 1e-9);
}

TEST_F(PacerTest, OwesNothingForTheTimeBeforeARestart) {
    host::FramePacer pacer(kFrameInterval);
    const Clock::time_point start = Clock::now();
    pacer.restart(start);
    pacer.restart(start + std::chrono::seconds(30));  // back from the background
    int stepped = 0;
    pacer.catchUp(start + std::chrono::seconds(30), engine, [&] { ++stepped; });
    EXPECT_EQ(stepped, 0);
}

}  // namespace
}  // namespace tests
