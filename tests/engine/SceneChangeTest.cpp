// Scene changes: when a replacement takes effect, what the old scene still gets meanwhile, the
// shape and length of a fade, competing requests and refused ones.

#include <string>
#include <vector>

#include "engine/Action.h"
#include "tests/engine/EngineFixture.h"

namespace tests {
namespace {

using tests::PrintTo;

using engine::Ptr;
using engine::Scene;
namespace act = engine::act;

// Asks an engine for a new scene in different ways, steps it frame by frame and checks which scene
// runs afterwards and what the old one was still given. Probes note their calls and their own end
// in the journal, and the frame numbers there show when a scene lost its turn and when it was let
// go. A request only names the next scene; the change itself comes at the end of a frame, or for a
// fade once its time is up.
class SceneChangeTest : public EngineFixture {
protected:
    // A scene holding one probe, not yet shown.
    Ptr<Scene> sceneWithProbe(const std::string& name, Probe** probe = nullptr) {
        Ptr<Scene> made = Scene::create(engine);
        // The scene owns the probe, so the raw pointer handed back through `probe` is good only
        // while somebody holds the returned scene.
        Probe* added = add(Probe::create(engine, journal, name), 0, made.get());
        if (probe != nullptr) {
            *probe = added;
        }
        return made;
    }
};

// --- plain replacement -------------------------------------------------------------------

TEST_F(SceneChangeTest, AReplacementAskedForBetweenFramesTakesEffectAtTheEndOfTheNextFrame) {
    Scene* old = &scene();
    const std::uint64_t changes = engine.sceneChanges();
    Ptr<Scene> next = Scene::create(engine);

    engine.replaceScene(next);
    EXPECT_EQ(engine.runningScene(), old);
    engine.frame();

    EXPECT_EQ(engine.runningScene(), next.get());
    EXPECT_EQ(engine.sceneChanges(), changes + 1);
}

TEST_F(SceneChangeTest, AReplacementAskedForInAScheduledCallTakesEffectAtTheEndOfThatFrame) {
    Scene* old = &scene();
    Probe* probe = addProbe("old");
    Ptr<Scene> next = Scene::create(engine);
    bool oldStillRanDuringTheCall = false;
    probe->onTick = [&] {
        engine.replaceScene(next);
        oldStillRanDuringTheCall = engine.runningScene() == old;
    };
    probe->scheduleOnce(&Probe::tick, 0.1);

    runFrames(5);
    EXPECT_EQ(engine.runningScene(), old);
    engine.frame();

    EXPECT_TRUE(oldStillRanDuringTheCall);
    EXPECT_EQ(engine.runningScene(), next.get());
    EXPECT_EQ(journal.framesOf("old.gone"), std::vector<std::uint64_t>{6}) << "the old scene is let go with the change";
}

TEST_F(SceneChangeTest, AfterTheRequestTheOldScenesActionsAndFrameUpdatesStopWithinThatFrame) {
    Probe* probe = addProbe("old");
    Probe* other = addProbe("other");
    other->runAction(act::sequence(act::delay(0.1), act::callback([this] { journal.note("old action"); })));
    engine.addFrameUpdate(other, [this](double) { journal.note("old update"); });
    probe->onTick = [this] { engine.replaceScene(Scene::create(engine)); };
    probe->scheduleOnce(&Probe::tick, 0.1);

    runFrames(10);

    EXPECT_EQ(journal.count("old action"), 0);
    // The missing 6 shows the order within a frame: scheduled calls come before frame updates, so
    // the request made in the call already holds back the update of that same frame. The four
    // frames after it show that nothing comes late.
    EXPECT_EQ(journal.framesOf("old update"), (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
}

TEST_F(SceneChangeTest, AfterTheRequestTheOldScenesOtherActionsDoNotRunInThatFrame) {
    Probe* asker = addProbe("asker");
    Probe* other = addProbe("other");
    // Both delays end on frame 6. The asker starts its action first and is served first; the other
    // way round, the second callback would have run before anything was asked for.
    asker->runAction(
        act::sequence(act::delay(0.1), act::callback([this] { engine.replaceScene(Scene::create(engine)); })));
    other->runAction(act::sequence(act::delay(0.1), act::callback([this] { journal.note("other action"); })));

    runFrames(10);

    EXPECT_EQ(journal.count("other action"), 0);
    EXPECT_EQ(journal.framesOf("asker.gone"), std::vector<std::uint64_t>{6});
}

// Both calls fall due on frame 6; the first asks for a new scene, so the second, which belongs to
// the old scene, must not run.
TEST_F(SceneChangeTest, AfterTheRequestTheOldScenesCallsDueInTheSameFrameDoNotRun) {
    Probe* asker = addProbe("asker");
    Probe* other = addProbe("other");
    asker->onTick = [this] { engine.replaceScene(Scene::create(engine)); };
    // Calls due at the same time run in the order they were scheduled, so the asker has to be
    // scheduled first for its request to come before the other call.
    asker->scheduleOnce(&Probe::tick, 0.1);
    other->scheduleOnce(&Probe::tick, 0.1);

    runFrames(10);

    EXPECT_EQ(journal.framesOf("asker.tick"), std::vector<std::uint64_t>{6});
    EXPECT_EQ(journal.count("other.tick"), 0);
}

TEST_F(SceneChangeTest, ALaterRequestInTheSameFrameWins) {
    const std::uint64_t changes = engine.sceneChanges();
    // The engine is left as the only holder of this scene, so its probe goes once the request is
    // overruled. The second scene is also held by the test, to compare it later.
    engine.replaceScene(sceneWithProbe("first"));
    Ptr<Scene> second = sceneWithProbe("second");
    engine.replaceScene(second);

    engine.frame();

    EXPECT_EQ(engine.runningScene(), second.get());
    EXPECT_EQ(engine.sceneChanges(), changes + 1);
    EXPECT_EQ(journal.count("first.gone"), 1) << "the overruled scene is let go";
}

// --- refused requests --------------------------------------------------------------------

struct NullRequest {
    const char* name;
    std::function<void(engine::Engine&)> ask;
};

const NullRequest kNullRequests[] = {
    {"Replace", [](engine::Engine& e) { e.replaceScene(nullptr); }},
    {"ReplaceWithFade", [](engine::Engine& e) { e.replaceSceneWithFade(nullptr, 0.5); }},
    {"RunFirstWhileOneRuns", [](engine::Engine& e) { e.runFirstScene(nullptr); }},
};

class NullSceneTest : public EngineFixture, public ::testing::WithParamInterface<NullRequest> {};

TEST_P(NullSceneTest, IsRefusedWithOneLogLineAndTheRunningSceneStays) {
    Scene* running = &scene();
    const std::uint64_t changes = engine.sceneChanges();
    log.clear();

    GetParam().ask(engine);
    // Sixty frames are a second, twice the 0.5 s of the fade row: a fade started by mistake would
    // have changed the scene by frame 30. By now its `fade()` would be null again too, which is
    // why the change count is checked as well.
    runFrames(60);

    EXPECT_EQ(engine.runningScene(), running);
    EXPECT_EQ(engine.fade(), nullptr);
    EXPECT_EQ(engine.sceneChanges(), changes);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_P(NullSceneTest, DoesNotCancelAnEarlierRequestInTheSameFrame) {
    Ptr<Scene> next = Scene::create(engine);
    engine.replaceScene(next);

    // The null has to be turned away before the waiting request is touched; if it were stored like
    // any other, `next` would be lost and the old scene would stay.
    GetParam().ask(engine);
    engine.frame();

    EXPECT_EQ(engine.runningScene(), next.get());
}

INSTANTIATE_TEST_SUITE_P(Requests, NullSceneTest, ::testing::ValuesIn(kNullRequests),
                         [](const ::testing::TestParamInfo<NullRequest>& info) { return info.param.name; });

// --- fades -------------------------------------------------------------------------------

struct DarknessCase {
    const char* name;
    double elapsed;  // of a 2 s fade
    double darkness;
};

// With 2 s the darkness climbs for 1 s and falls for 1 s, in straight lines: at 1.5 s it is (2 -
// 1.5) / 1 = 0.5. At 2.5 s the same sum would give -0.5, so it has to be held at 0.
const DarknessCase kDarknessCases[] = {
    {"NoneAtTheStart", 0.0, 0.0},
    {"HalfAtAQuarter", 0.5, 0.5},
    {"FullAtHalfTime", 1.0, 1.0},
    {"HalfAtThreeQuarters", 1.5, 0.5},
    {"NoneAtTheEnd", 2.0, 0.0},
    {"NonePastTheEnd", 2.5, 0.0},
    {"AlmostNoneJustAfterTheStart", 0.02, 0.02},
};

class FadeDarknessTest : public ::testing::TestWithParam<DarknessCase> {};

TEST_P(FadeDarknessTest, RisesToFullAtHalfTimeAndFallsBackToNone) {
    engine::Fade fade;
    fade.duration = 2.0;
    fade.elapsed = GetParam().elapsed;

    EXPECT_NEAR(fade.darkness(), GetParam().darkness, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Times, FadeDarknessTest, ::testing::ValuesIn(kDarknessCases),
                         [](const ::testing::TestParamInfo<DarknessCase>& info) { return info.param.name; });

struct FadeLength {
    const char* name;
    double seconds;
    std::uint64_t changeFrame;  // the frame at whose end the new scene runs
};

// Seconds times 60 gives the frame. Each count is even, so half time falls on a frame and one
// reading can be expected to be fully dark.
const FadeLength kFadeLengths[] = {
    {"AFifthOfASecondTakes12Frames", 0.2, 12},
    {"HalfASecondTakes30Frames", 0.5, 30},
    {"OneSecondTakes60Frames", 1.0, 60},
    {"TwoSecondsTake120Frames", 2.0, 120},
};

class FadeLengthTest : public EngineFixture, public ::testing::WithParamInterface<FadeLength> {};

TEST_P(FadeLengthTest, TakesTheRequestedSecondsAndIsDarkestAtHalfTime) {
    Scene* old = &scene();
    Ptr<Scene> next = Scene::create(engine);
    const std::uint64_t changes = engine.sceneChanges();
    engine.replaceSceneWithFade(next, GetParam().seconds);
    ASSERT_NE(engine.fade(), nullptr);
    EXPECT_EQ(engine.fade()->darkness(), 0.0) << "no darkness before the first frame";

    const std::uint64_t half = GetParam().changeFrame / 2;
    // One reading after each frame that leaves the old scene running, so index i belongs to frame
    // i + 1.
    std::vector<double> darkness;
    std::uint64_t changedOn = 0;
    for (int frame = 1; frame <= 200 && changedOn == 0; ++frame) {
        engine.frame();
        if (engine.runningScene() != old) {
            changedOn = engine.frameCount();
            EXPECT_EQ(engine.fade(), nullptr) << "the fade is over once the new scene runs";
        } else {
            ASSERT_NE(engine.fade(), nullptr) << "frame " << frame;
            darkness.push_back(engine.fade()->darkness());
            // The fade was asked for at time 0, so engine time is also the time it has run. From
            // half time on it shows the new scene, although the old one still counts as the
            // running scene until the end.
            const bool firstHalf = engine.time() < GetParam().seconds / 2.0;
            EXPECT_EQ(engine.fade()->shown(), firstHalf ? old : next.get()) << "frame " << frame;
        }
    }

    EXPECT_EQ(changedOn, GetParam().changeFrame);
    EXPECT_EQ(engine.runningScene(), next.get());
    EXPECT_EQ(engine.sceneChanges(), changes + 1);
    ASSERT_EQ(darkness.size(), GetParam().changeFrame - 1);
    EXPECT_NEAR(darkness[half - 1], 1.0, 1e-6) << "darkest at half time";
    for (std::size_t i = 1; i < darkness.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        // With 12 frames the peak is index 5, so index 5 must still be above index 4 and index 6
        // already below index 5.
        if (i < half) {
            EXPECT_GT(darkness[i], darkness[i - 1]);
        } else {
            EXPECT_LT(darkness[i], darkness[i - 1]);
        }
    }
    // The last reading is taken one frame before the end, when one of the six frames of a 12-frame
    // fade's second half is left: 1/6, which is 2/12. The 1e-6 makes room for rounding under the
    // strict comparison.
    EXPECT_LT(darkness.back(), 2.0 / static_cast<double>(GetParam().changeFrame) + 1e-6) << "almost clear at the end";
}

INSTANTIATE_TEST_SUITE_P(Lengths, FadeLengthTest, ::testing::ValuesIn(kFadeLengths),
                         [](const ::testing::TestParamInfo<FadeLength>& info) { return info.param.name; });

// A fade and an action of the same length, started by the same call, end on the same frame:
// both count their time from the engine time of the request.
TEST_F(SceneChangeTest, AFadeAskedForInAScheduledCallLastsAsLongAsAnActionStartedWithIt) {
    Scene* old = &scene();
    Probe* probe = addProbe("old");
    Ptr<Scene> next = Scene::create(engine);
    // The clock lives in the new scene because the old scene's actions stop at the request; an
    // action on the old probe would have nothing left to measure.
    Probe* clock = add(Probe::create(engine, journal, "clock"), 0, next.get());
    probe->onTick = [&] {
        engine.replaceSceneWithFade(next, 0.5);
        clock->runAction(act::moveTo(0.5, {1.0f, 0.0f}));
    };
    probe->scheduleOnce(&Probe::tick, 10.0 / 60.0);

    runFrames(39);
    ASSERT_EQ(journal.framesOf("old.tick"), std::vector<std::uint64_t>{10});
    EXPECT_EQ(clock->runningActions(), 1) << "29 frames after the request, the action still runs";
    EXPECT_EQ(engine.runningScene(), old) << "29 frames after the request, the fade should still run";

    engine.frame();
    EXPECT_EQ(clock->runningActions(), 0) << "30 frames after the request, the action has ended";
    EXPECT_EQ(engine.runningScene(), next.get());
}

TEST_F(SceneChangeTest, DuringAFadeTheNewScenesCallsRunAndTheOldScenesDoNot) {
    Probe* old = addProbe("old");
    old->scheduleEvery(&Probe::tick, 0.1);
    Probe* incoming = nullptr;
    Ptr<Scene> next = sceneWithProbe("new", &incoming);
    incoming->scheduleEvery(&Probe::tick, 0.1);
    runFrames(6);

    engine.replaceSceneWithFade(next, 0.5);
    // The fade was asked for after frame 6 and lasts until frame 36, so frame 30 is still inside
    // it. The old probe would have been due on 12, 18, 24 and 30.
    runFrames(24);
    ASSERT_NE(engine.fade(), nullptr);

    EXPECT_EQ(journal.framesOf("old.tick"), std::vector<std::uint64_t>{6});
    // Built at time 0, the new scene's call was due at 0.1 s but waited, unshown, until the request;
    // then it ran at once and kept its rhythm.
    EXPECT_EQ(journal.framesOf("new.tick"), (std::vector<std::uint64_t>{7, 12, 18, 24, 30}));
}

TEST_F(SceneChangeTest, AReplacementAskedForDuringAFadeWinsAtTheEndOfTheFrame) {
    engine.replaceSceneWithFade(sceneWithProbe("faded to"), 1.0);
    runFrames(10);
    Ptr<Scene> winner = Scene::create(engine);

    engine.replaceScene(winner);
    engine.frame();

    EXPECT_EQ(engine.runningScene(), winner.get());
    EXPECT_EQ(engine.fade(), nullptr);
    EXPECT_EQ(journal.count("faded to.gone"), 1);
    // The dropped fade would have ended on frame 60. Running well past it shows that nothing of it
    // is left to change the scene.
    runFrames(120);
    EXPECT_EQ(engine.runningScene(), winner.get());
}

TEST_F(SceneChangeTest, AFadeAskedForDuringAFadeEndsOnItsNewScene) {
    const std::uint64_t changes = engine.sceneChanges();
    engine.replaceSceneWithFade(sceneWithProbe("faded to"), 1.0);
    runFrames(10);
    Ptr<Scene> winner = Scene::create(engine);

    engine.replaceSceneWithFade(winner, 1.0);
    const std::uint64_t changedOn = runUntil([this] { return engine.fade() == nullptr; }, 200);

    ASSERT_NE(changedOn, 0u);
    EXPECT_EQ(engine.runningScene(), winner.get());
    EXPECT_EQ(engine.sceneChanges(), changes + 1) << "the overruled scene never ran";
    EXPECT_EQ(journal.count("faded to.gone"), 1);
}

}  // namespace
}  // namespace tests
