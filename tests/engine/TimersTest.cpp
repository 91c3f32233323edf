// Scheduled calls: on which frame they run, the rhythm of repeating calls, unscheduling, and
// how pausing, stopping and scene changes hold them back.

#include <string>
#include <vector>

#include "engine/Action.h"
#include "tests/engine/EngineFixture.h"

namespace tests {
namespace {

using tests::PrintTo;

// Schedules calls on probes, runs frames by hand and compares the frame numbers the journal noted
// with those worked out from the delays. A frame is 1/60 s, and a call runs on the first frame at
// or after its due time, so 0.1 s means frame 6. A pending call is known by its node and its
// method together, and a scene that has been replaced gets no more of them. The running scene owns
// the probes, so after a replacement that lets them go the tests read the journal and leave the
// probe pointer alone.
class TimersTest : public EngineFixture {};

// --- one-shot calls ----------------------------------------------------------------------

struct OnceCase {
    const char* name;
    double delay;
    std::uint64_t frame;  // the first frame at which `delay` seconds have passed
};

// Delay times 60, rounded up: 0.02 s is 1.2 frames and so frame 2, while no delay still waits for
// frame 1. Times that fall exactly on a frame must not slip to the next through rounding in the
// engine's clock.
const OnceCase kOnceCases[] = {
    {"NoDelayRunsOnTheNextFrame", 0.0, 1},
    {"ExactlyOneFrameRunsOnFrame1", 1.0 / 60.0, 1},
    {"ATenthRunsOnFrame6", 0.1, 6},
    {"HalfASecondRunsOnFrame30Not29", 0.5, 30},
    {"OneSecondRunsOnFrame60", 1.0, 60},
    {"TwoSecondsRunOnFrame120", 2.0, 120},
    {"ALittleOverOneFrameRunsOnFrame2", 0.02, 2},
};

class OnceTest : public EngineFixture, public ::testing::WithParamInterface<OnceCase> {};

TEST_P(OnceTest, RunsOnceOnTheFirstFrameAtWhichItsDelayHasPassed) {
    Probe* probe = addProbe("p");
    probe->scheduleOnce(&Probe::tick, GetParam().delay);
    EXPECT_TRUE(probe->isScheduled(&Probe::tick));

    // The 120 extra frames would show a repeat even for the 2 s row, whose next turn would come on
    // frame 240.
    runFrames(static_cast<int>(GetParam().frame) + 120);

    EXPECT_EQ(journal.framesOf("p.tick"), std::vector<std::uint64_t>{GetParam().frame});
    EXPECT_FALSE(probe->isScheduled(&Probe::tick));
}

INSTANTIATE_TEST_SUITE_P(Delays, OnceTest, ::testing::ValuesIn(kOnceCases),
                         [](const ::testing::TestParamInfo<OnceCase>& info) { return info.param.name; });

TEST_F(TimersTest, ADelayCountsFromTheEngineTimeAtWhichTheCallWasScheduled) {
    Probe* probe = addProbe("p");
    runFrames(17);
    probe->scheduleOnce(&Probe::tick, 0.5);

    runFrames(60);

    EXPECT_EQ(journal.framesOf("p.tick"), std::vector<std::uint64_t>{47});
}

// --- repeating calls ---------------------------------------------------------------------

TEST_F(TimersTest, EverySecondKeepsItsRhythmOver118Calls) {
    Probe* probe = addProbe("p");
    probe->scheduleEvery(&Probe::tick, 1.0);

    runFrames(118 * 60 + 30);

    std::vector<std::uint64_t> expected;
    for (std::uint64_t k = 1; k <= 118; ++k) {
        expected.push_back(60 * k);
    }
    EXPECT_EQ(journal.framesOf("p.tick"), expected);
    EXPECT_TRUE(probe->isScheduled(&Probe::tick));
}

// 0.025 s is a frame and a half: the calls fall on frames 2, 3, 5, 6, 8, ... Counting each next
// time from when the call ran, rather than from when it was due, would give 2, 4, 6, ...
TEST_F(TimersTest, AnIntervalBetweenFramesCountsEachTimeFromWhenTheCallWasDue) {
    Probe* probe = addProbe("p");
    probe->scheduleEvery(&Probe::tick, 0.025);

    runFrames(60);

    std::vector<std::uint64_t> expected;
    // The whole-number division rounds 1.5 k up: k = 1 gives 2, k = 2 gives 7 / 2 = 3, k = 3 gives
    // 5. The last is k = 40 with frame 60, as 41 would give 62.
    for (std::uint64_t k = 1; (3 * k + 1) / 2 <= 60; ++k) {
        expected.push_back((3 * k + 1) / 2);  // the first frame at or after 1.5 k
    }
    EXPECT_EQ(journal.framesOf("p.tick"), expected);
}

TEST_F(TimersTest, AnIntervalShorterThanAFrameRunsAtMostOncePerFrame) {
    Probe* probe = addProbe("p");
    // About four intervals fit into one frame. The ones that were missed are not made up within
    // it, so each frame has one entry.
    probe->scheduleEvery(&Probe::tick, 0.004);

    runFrames(20);

    std::vector<std::uint64_t> expected;
    for (std::uint64_t frame = 1; frame <= 20; ++frame) {
        expected.push_back(frame);
    }
    EXPECT_EQ(journal.framesOf("p.tick"), expected);
}

// --- order -------------------------------------------------------------------------------

TEST_F(TimersTest, CallsDueOnTheSameFrameRunEarliestDueFirstThenInTheOrderScheduled) {
    Probe* late = addProbe("late");
    Probe* early = addProbe("early");
    Probe* tie = addProbe("tie");
    // Scheduled first but due after `early`, so that the order of scheduling alone would give
    // another result. 0.030 s and 0.020 s are 1.8 and 1.2 frames, and both round up to frame 2.
    late->scheduleOnce(&Probe::tick, 0.030);
    early->scheduleOnce(&Probe::tick, 0.020);
    tie->scheduleOnce(&Probe::tick, 0.030);

    runFrames(2);  // all three fall due by frame 2 (0.0333 s)

    EXPECT_EQ(journal.whats(), (std::vector<std::string>{"early.tick", "late.tick", "tie.tick"}));
    EXPECT_EQ(journal.framesOf("late.tick"), std::vector<std::uint64_t>{2});
}

TEST_F(TimersTest, ACallScheduledWhileCallsRunWaitsForTheNextFrameEvenWithoutDelay) {
    Probe* probe = addProbe("p");
    // With no delay the new call is due at once. Were it taken up in the same frame, a call that
    // kept scheduling itself this way would never let the frame end.
    probe->onTick = [probe] { probe->scheduleOnce(&Probe::tock, 0.0); };
    probe->scheduleOnce(&Probe::tick, 0.1);

    runFrames(10);

    EXPECT_EQ(journal.framesOf("p.tick"), std::vector<std::uint64_t>{6});
    EXPECT_EQ(journal.framesOf("p.tock"), std::vector<std::uint64_t>{7});
}

// --- unscheduling and duplicates ---------------------------------------------------------

TEST_F(TimersTest, AnUnscheduledRepeatingCallRunsNoMore) {
    Probe* probe = addProbe("p");
    probe->scheduleEvery(&Probe::tick, 0.5);
    runFrames(30);
    ASSERT_EQ(journal.count("p.tick"), 1);

    probe->unschedule(&Probe::tick);
    runFrames(120);

    EXPECT_EQ(journal.count("p.tick"), 1);
    EXPECT_FALSE(probe->isScheduled(&Probe::tick));
}

TEST_F(TimersTest, ARepeatingCallCanUnscheduleItselfFromItsOwnCall) {
    Probe* probe = addProbe("p");
    int calls = 0;
    probe->onTick = [probe, &calls] {
        if (++calls == 3) {
            probe->unschedule(&Probe::tick);
        }
    };
    probe->scheduleEvery(&Probe::tick, 0.1);

    runFrames(60);

    EXPECT_EQ(journal.framesOf("p.tick"), (std::vector<std::uint64_t>{6, 12, 18}));
}

TEST_F(TimersTest, UnschedulingOneMethodLeavesTheOthersOfTheNode) {
    Probe* probe = addProbe("p");
    probe->scheduleOnce(&Probe::tick, 0.1);
    probe->scheduleOnce(&Probe::tock, 0.1);
    probe->unschedule(&Probe::tick);

    runFrames(10);

    EXPECT_EQ(journal.whats(), std::vector<std::string>{"p.tock"});
}

TEST_F(TimersTest, SchedulingAPendingMethodAgainKeepsTheFirstRequestOnly) {
    Probe* probe = addProbe("p");
    probe->scheduleOnce(&Probe::tick, 0.5);
    probe->scheduleOnce(&Probe::tick, 0.25);
    // Taken up, the later requests would run on frame 15 or from frame 6 on. They neither shorten
    // the wait nor turn the call into a repeating one.
    probe->scheduleEvery(&Probe::tick, 0.1);
    EXPECT_EQ(engine.timers().pendingCount(), 1u);

    runFrames(120);

    EXPECT_EQ(journal.framesOf("p.tick"), std::vector<std::uint64_t>{30});
}

TEST_F(TimersTest, TheSameMethodOnTwoNodesIsTwoCalls) {
    Probe* first = addProbe("first");
    Probe* second = addProbe("second");
    first->scheduleOnce(&Probe::tick, 0.1);
    second->scheduleOnce(&Probe::tick, 0.2);

    runFrames(20);

    EXPECT_EQ(journal.framesOf("first.tick"), std::vector<std::uint64_t>{6});
    EXPECT_EQ(journal.framesOf("second.tick"), std::vector<std::uint64_t>{12});
}

TEST_F(TimersTest, AOneShotCallCanScheduleItselfAgainFromItsOwnCall) {
    Probe* probe = addProbe("p");
    // A request for a pending method is ignored, so the call must no longer count as pending when
    // it runs; otherwise this one would be dropped and frame 6 would stay the only entry.
    probe->onTick = [probe] { probe->scheduleOnce(&Probe::tick, 0.1); };
    probe->scheduleOnce(&Probe::tick, 0.1);

    runFrames(20);

    EXPECT_EQ(journal.framesOf("p.tick"), (std::vector<std::uint64_t>{6, 12, 18}));
}

// --- scene changes -----------------------------------------------------------------------

TEST_F(TimersTest, CallsAreDroppedWithTheirNodeWhenTheSceneIsReplaced) {
    Probe* probe = addProbe("old");
    probe->scheduleOnce(&Probe::tick, 0.5);
    probe->scheduleEvery(&Probe::tock, 0.1);
    runFrames(10);
    ASSERT_EQ(journal.count("old.tock"), 1);

    engine.replaceScene(engine::Scene::create(engine));
    engine.frame();

    EXPECT_EQ(journal.count("old.gone"), 1) << "the old scene and its nodes are let go";
    EXPECT_EQ(engine.timers().pendingCount(), 0u);
    runFrames(120);
    EXPECT_EQ(journal.count("old.tick"), 0);
    EXPECT_EQ(journal.count("old.tock"), 1);
}

TEST_F(TimersTest, AnOldSceneKeptAliveElsewhereStillGetsNoCalls) {
    // Holding the scene keeps its probe and the probe's call from going away with it, so what
    // stops the call here is that its scene no longer runs.
    engine::Ptr<engine::Scene> kept(engine.runningScene());
    Probe* probe = addProbe("old");
    probe->scheduleEvery(&Probe::tick, 0.1);

    engine.replaceScene(engine::Scene::create(engine));
    runFrames(60);

    EXPECT_EQ(journal.count("old.tick"), 0);
}

// --- pause, stop, end --------------------------------------------------------------------

TEST_F(TimersTest, APausedEngineFreezesCallsAndActionsWhichCompleteAfterResume) {
    Probe* probe = addProbe("p");
    probe->scheduleOnce(&Probe::tick, 0.5);
    probe->runAction(engine::act::moveTo(0.5, {300.0f, 0.0f}));
    runFrames(10);
    const double timeAtPause = engine.time();
    const float xAtPause = probe->position().x;

    engine.pause();
    runFrames(600);
    EXPECT_EQ(engine.time(), timeAtPause);
    EXPECT_EQ(probe->position().x, xAtPause);
    EXPECT_EQ(journal.count("p.tick"), 0);

    engine.resume();
    // Read after the resume, so that the check holds whether or not paused frames are counted. Ten
    // of the 30 frames were run before the pause, so 20 remain.
    const std::uint64_t resumedAt = engine.frameCount();
    runFrames(19);
    EXPECT_EQ(journal.count("p.tick"), 0) << "20 frames were still to run at the pause";
    EXPECT_EQ(probe->runningActions(), 1);
    engine.frame();
    EXPECT_EQ(journal.framesOf("p.tick"), std::vector<std::uint64_t>{resumedAt + 20});
    EXPECT_EQ(probe->runningActions(), 0);
    EXPECT_EQ(probe->position().x, 300.0f);
}

TEST_F(TimersTest, AStoppedLoopRunsNothingUntilItIsStartedAgain) {
    Probe* probe = addProbe("p");
    probe->scheduleOnce(&Probe::tick, 0.5);
    hostTurns(10);

    engine.stopLoop();
    hostTurns(600);
    EXPECT_EQ(engine.frameCount(), 10u);
    EXPECT_EQ(journal.count("p.tick"), 0);

    engine.startLoop();
    // The stopped turns add no frames: 10 before and 20 after make 30, the frame on which half a
    // second has passed.
    hostTurns(20);
    EXPECT_EQ(journal.framesOf("p.tick"), std::vector<std::uint64_t>{30});
}

TEST_F(TimersTest, AnEndedEngineRunsNoMoreFrames) {
    Probe* probe = addProbe("p");
    probe->scheduleOnce(&Probe::tick, 0.5);
    runFrames(10);

    engine.end();
    EXPECT_FALSE(engine.loopRunning());
    // The call would have been due on frame 30, well within these 60. The frame count staying at
    // 10 shows that the frames themselves are refused, not just the call.
    runFrames(60);

    EXPECT_EQ(engine.frameCount(), 10u);
    EXPECT_EQ(journal.count("p.tick"), 0);
}

}  // namespace
}  // namespace tests
