// Actions: when each step of a sequence ends, what instant steps do and in which order, the
// overshoot of back easing, and how many actions a node counts as running.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "tests/engine/EngineFixture.h"

namespace tests {
namespace {

using tests::PrintTo;

using engine::Point;
namespace act = engine::act;

class ActionTest : public EngineFixture {};

// --- sequence timing ---------------------------------------------------------------------

struct SequenceTiming {
    const char* name;
    std::vector<double> steps;            // seconds of each step; 0 makes an instant step
    std::vector<std::uint64_t> stepEnds;  // the frame on which each step ends
};

// At 1/60 s a frame (as a float, a hair over 1/60), a step ends on the first frame at which its
// share of time has passed, and what is left of that frame goes on to the next step.
const SequenceTiming kSequenceTimings[] = {
    {"OneHalfSecondStepEndsOnFrame30", {0.5}, {30}},
    {"TwoHalfSecondStepsEndOnFrames30And60", {0.5, 0.5}, {30, 60}},
    {"ThreeTenthsEndOnFrames6And12And18", {0.1, 0.1, 0.1}, {6, 12, 18}},
    {"QuarterQuarterHalfEndOnFrames15And30And60", {0.25, 0.25, 0.5}, {15, 30, 60}},
    {"ThreeThirdsEndOnFrames20And40And60", {1.0 / 3.0, 1.0 / 3.0, 1.0 / 3.0}, {20, 40, 60}},
    {"PointSevenThenOneSecondEndOnFrames42And102", {0.7, 1.0}, {42, 102}},
    // 0.02 s ends on frame 2 with 0.013 s to spare: the next 0.02 s needs only one more frame.
    {"LeftoverTimeShortensTheNextStep", {0.02, 0.02, 0.02}, {2, 3, 4}},
    {"TwoStepsThatFitInOneFrameBothEndOnFrame1", {0.01, 0.005}, {1, 1}},
    {"TwoHundredthsEndOnFrames1And2", {0.01, 0.01}, {1, 2}},
    {"InstantStepsAroundATimedOneActOnItsFirstAndLastFrame", {0.0, 0.5, 0.0}, {1, 30, 30}},
};

// EngineFixture already derives from ::testing::Test, so the table row comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class SequenceTimingTest : public EngineFixture, public ::testing::WithParamInterface<SequenceTiming> {};

TEST_P(SequenceTimingTest, EachStepEndsOnTheFrameItsTimeIsUsedUpAndTheSequenceWithItsLast) {
    const SequenceTiming& timing = GetParam();
    engine::Sprite* sprite = addSprite(kSquare, {0.0f, 0.0f});

    // Each step moves the sprite one point further right; a marker after it notes the frame.
    std::vector<act::ActionPtr> steps;
    for (std::size_t i = 0; i < timing.steps.size(); ++i) {
        // Targets count up from x = 1, so three steps visit 1, 2 and 3. The final position
        // therefore equals the number of steps, which the last check relies on.
        const Point target{static_cast<float>(i + 1), 0.0f};
        steps.push_back(timing.steps[i] > 0.0 ? act::moveTo(timing.steps[i], target) : act::place(target));
        // The index is captured by value because the call-back runs frames later, when the loop
        // variable is gone. The marker is itself an instant step, so it takes no time from the
        // steps around it.
        steps.push_back(act::callback([this, i] { journal.note("step " + std::to_string(i)); }));
    }
    sprite->runAction(act::sequence(std::move(steps)));

    const std::uint64_t lastEnd = timing.stepEnds.back();
    std::uint64_t sequenceEnd = 0;
    // Stops on the first frame that leaves no running action. The five spare frames let a late end
    // be measured; if the sequence does not end within them, sequenceEnd stays 0 and the
    // comparison with lastEnd fails.
    for (std::uint64_t frame = 1; frame <= lastEnd + 5 && sequenceEnd == 0; ++frame) {
        engine.frame();
        if (sprite->runningActions() == 0) {
            sequenceEnd = engine.frameCount();
        }
    }

    for (std::size_t i = 0; i < timing.stepEnds.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        // Comparing the whole list of frames, not just its first entry, also fails a step whose
        // marker ran twice or not at all.
        EXPECT_EQ(journal.framesOf("step " + std::to_string(i)), std::vector<std::uint64_t>{timing.stepEnds[i]});
    }
    EXPECT_EQ(sequenceEnd, lastEnd);
    EXPECT_EQ(sprite->position(), (Point{static_cast<float>(timing.steps.size()), 0.0f}));
}

INSTANTIATE_TEST_SUITE_P(Timings, SequenceTimingTest, ::testing::ValuesIn(kSequenceTimings),
                         [](const ::testing::TestParamInfo<SequenceTiming>& info) { return info.param.name; });

// --- instant steps -----------------------------------------------------------------------

TEST_F(ActionTest, InstantStepsActInTheirOrderWithinOneFrame) {
    // The start differs from the place() target, so "placed" can only be noted if place() took
    // effect before the call-back that follows it.
    engine::Sprite* sprite = addSprite(kSquare, {10.0f, 10.0f});
    sprite->runAction(act::sequence(
        act::callback([this] { journal.note("first"); }), act::place({300.0f, 200.0f}), act::callback([this, sprite] {
            journal.note(sprite->position() == Point{300.0f, 200.0f} ? "placed" : "not placed");
        }),
        act::hide(),
        act::callback([this, sprite] { journal.note(sprite->isVisible() ? "still visible" : "hidden"); })));

    engine.frame();

    EXPECT_EQ(journal.whats(), (std::vector<std::string>{"first", "placed", "hidden"}));
    for (const Journal::Entry& entry : journal.entries) {
        EXPECT_EQ(entry.frame, 1u) << entry.what;
    }
    EXPECT_EQ(sprite->runningActions(), 0);
}

TEST_F(ActionTest, ACallBackAfterADelayRunsOnTheFrameTheDelayEndsAndOnlyOnce) {
    engine::Sprite* sprite = addSprite(kSquare, {0.0f, 0.0f});
    sprite->runAction(act::sequence(act::delay(0.5), act::callback([this] { journal.note("called"); })));

    // 29 frames are about 0.483 s, just short of the delay. The 31 frames after them go on to
    // frame 60, well past the end, so a repeated call would show up in the journal.
    runFrames(29);
    EXPECT_EQ(journal.count("called"), 0) << "called before half a second had passed";
    runFrames(31);

    EXPECT_EQ(journal.framesOf("called"), std::vector<std::uint64_t>{30});
}

TEST_F(ActionTest, AnActionStartedBetweenFramesTakesItsFirstStepOnTheNextFrame) {
    engine::Sprite* sprite = addSprite(kSquare, {0.0f, 0.0f});
    // Seven idle frames first move the engine's clock on, so an action that counted from the
    // engine's start instead of its own would be ahead of the positions checked below.
    runFrames(7);
    sprite->runAction(act::moveTo(1.0, {600.0f, 0.0f}));

    engine.frame();
    // 600 points in one second are 10 points a frame: one frame gives x = 10, and 29 more give 30
    // x 10 = 300.
    EXPECT_NEAR(sprite->position().x, 10.0f, 1e-3f) << "one frame of a one-second move over 600 points";
    runFrames(29);
    EXPECT_NEAR(sprite->position().x, 300.0f, 1e-3f) << "half-way after 30 frames";
}

// --- final values ------------------------------------------------------------------------

TEST_F(ActionTest, EveryKindOfTimedActionEndsExactlyOnItsTarget) {
    engine::Sprite* sprite = addSprite(kSquare, {0.1f, 0.2f});
    sprite->setOpacity(0);
    // Start and target values such as 0.1 and 1000.3 have no exact binary form, so adding up small
    // steps would probably miss them by a rounding error. The exact comparisons below need the end
    // value itself to be set.
    const Point target{1000.3f, 33.7f};
    sprite->runAction(act::moveTo(0.7, target));
    sprite->runAction(act::scaleTo(0.3, 1.7f, 0.3f));
    sprite->runAction(act::rotateTo(1.1, -37.3f));
    sprite->runAction(act::fadeIn(0.45));

    // The rotation is the longest action, 1.1 x 60 = 66 frames. The scale, fade and move are due
    // on frames 18, 27 and 42, so their end values must also stay put while the others go on.
    runFrames(66);  // 1.1 s

    EXPECT_EQ(sprite->position(), target);
    EXPECT_EQ(sprite->scaleX(), 1.7f);
    EXPECT_EQ(sprite->scaleY(), 0.3f);
    EXPECT_EQ(sprite->rotation(), -37.3f);
    EXPECT_EQ(sprite->opacity(), 255);
    EXPECT_EQ(sprite->runningActions(), 0);
}

TEST_F(ActionTest, AFadeOutEndsFullyTransparentAndPassesThroughTheMiddle) {
    engine::Sprite* sprite = addSprite(kSquare, {0.0f, 0.0f});
    sprite->runAction(act::fadeOut(1.0));

    runFrames(30);
    // Half of 255 is 127.5, so the tolerance of 1 accepts both 127 and 128, whichever way the
    // opacity is rounded.
    EXPECT_NEAR(sprite->opacity(), 127.5, 1.0);
    runFrames(30);
    EXPECT_EQ(sprite->opacity(), 0);
}

// --- back easing -------------------------------------------------------------------------

struct EaseCase {
    const char* name;
    bool easeIn;
};

class BackEaseTest : public EngineFixture, public ::testing::WithParamInterface<EaseCase> {};

// Back-in pulls back behind the start before it goes; back-out shoots past the target before
// it settles. Either way the last frame lands exactly on the target.
TEST_P(BackEaseTest, OvershootsOnItsSideAndEndsExactlyOnTheTarget) {
    const float start = 100.0f;
    const float end = 300.0f;
    engine::Sprite* sprite = addSprite(kSquare, {start, 50.0f});
    act::TimedPtr move = act::moveTo(1.0, {end, 50.0f});
    // The easing takes over the move, which is empty afterwards. Only the chosen branch of the
    // conditional runs, so the move is handed on once.
    sprite->runAction(GetParam().easeIn ? act::easeBackIn(std::move(move)) : act::easeBackOut(std::move(move)));

    // Both extremes begin at the start position, so they cover the whole path, including the point
    // before the first frame.
    float lowest = start;
    float highest = start;
    std::uint64_t endFrame = 0;
    // One second is 60 frames, and the ten extra leave room to see a late end. If the action
    // outlasts the loop, endFrame stays 0 and the check for 60 fails.
    for (int frame = 1; frame <= 70 && endFrame == 0; ++frame) {
        engine.frame();
        lowest = std::min(lowest, sprite->position().x);
        highest = std::max(highest, sprite->position().x);
        if (sprite->runningActions() == 0) {
            endFrame = engine.frameCount();
        }
    }

    if (GetParam().easeIn) {
        // The move covers 200 points, so an overshoot of about 10 % is some 20 points. Asking for
        // more than 10 proves a clear overshoot without fixing the exact curve.
        EXPECT_LT(lowest, start - 10.0f) << "back-in dips about 10 % of the way below its start";
        EXPECT_LE(highest, end);
    } else {
        EXPECT_GT(highest, end + 10.0f) << "back-out overshoots about 10 % of the way past its target";
        EXPECT_GE(lowest, start);
    }
    EXPECT_EQ(endFrame, 60u);
    EXPECT_EQ(sprite->position().x, end);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BackEaseTest, ::testing::Values(EaseCase{"BackIn", true}, EaseCase{"BackOut", false}),
                         [](const ::testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

// --- running-action counts ---------------------------------------------------------------

TEST_F(ActionTest, ASequenceCountsAsOneRunningActionUntilItsLastStepEnds) {
    engine::Sprite* sprite = addSprite(kSquare, {0.0f, 0.0f});
    sprite->runAction(
        act::sequence(act::moveTo(0.25, {10.0f, 0.0f}), act::scaleTo(0.25, 2.0f), act::rotateTo(0.5, 90.0f)));
    sprite->runAction(act::fadeOut(0.5));
    // Both actions count as soon as they are started, before a frame has run; the sequence's three
    // steps add one, not three.
    EXPECT_EQ(sprite->runningActions(), 2);

    std::vector<int> counts;
    for (int frame = 1; frame <= 61; ++frame) {
        engine.frame();
        counts.push_back(sprite->runningActions());
    }

    for (int frame = 1; frame <= 61; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The fade lasts 0.5 s and ends on frame 30; the sequence lasts 0.25 + 0.25 + 0.5 = 1 s
        // and ends on frame 60. That gives 2 on frames 1 to 29, 1 on frames 30 to 59, and 0 from
        // frame 60.
        const int expected = frame < 30 ? 2 : frame < 60 ? 1 : 0;
        EXPECT_EQ(counts[static_cast<std::size_t>(frame - 1)], expected);
    }
}

TEST_F(ActionTest, AnActionStartedInACallBackCountsAtOnceAndRunsFromTheNextFrame) {
    engine::Sprite* sprite = addSprite(kSquare, {0.0f, 0.0f});
    // No count can be -1, so this value surviving to the check means that the call-back never ran.
    int countInCallBack = -1;
    sprite->runAction(act::sequence(act::delay(0.5), act::callback([sprite, &countInCallBack] {
                                        sprite->runAction(act::moveTo(0.5, {300.0f, 0.0f}));
                                        countInCallBack = sprite->runningActions();
                                    })));

    runFrames(30);
    EXPECT_EQ(countInCallBack, 2) << "the sequence still runs while its call-back does";
    EXPECT_EQ(sprite->runningActions(), 1) << "the sequence ended on frame 30; the new move runs";
    EXPECT_EQ(sprite->position().x, 0.0f) << "the new move takes no step on the frame it was started";

    engine.frame();
    EXPECT_NEAR(sprite->position().x, 10.0f, 1e-3f);
    // The move was started on frame 30 and takes 30 frames of its own, 31 to 60. runUntil gives
    // the engine's frame number, not the number of frames it ran, hence 60 and not 29.
    const std::uint64_t moveEnd = runUntil([sprite] { return sprite->runningActions() == 0; }, 100);
    EXPECT_EQ(moveEnd, 60u);
    EXPECT_EQ(sprite->position().x, 300.0f);
}

TEST_F(ActionTest, ANodeOutsideTheRunningSceneKeepsItsActionWaitingUntilItJoins) {
    // No parent owns the node yet, so this pointer is what keeps it alive through the frames
    // before it joins the scene.
    engine::Ptr<engine::Sprite> loose = engine::Sprite::create(engine, kSquare.name);
    loose->runAction(act::moveTo(0.5, {300.0f, 0.0f}));

    // The move needs only 30 frames, so after 45 it would have finished had it been running
    // outside the scene.
    runFrames(45);
    EXPECT_EQ(loose->position().x, 0.0f);
    EXPECT_EQ(loose->runningActions(), 1);

    scene().addChild(loose.get());
    engine.frame();
    EXPECT_NEAR(loose->position().x, 10.0f, 1e-3f) << "the wait does not count towards the move";
    // The move's first frame is 46, the one after the node joined, so its 30 frames end on 45 + 30
    // = 75.
    EXPECT_EQ(runUntil([&loose] { return loose->runningActions() == 0; }, 100), 75u);
}

}  // namespace
}  // namespace tests
