// When the engine rests: frames that would change nothing but the clock, which a host may sleep
// through (still running each of them). Anything queued, moving or changing scene keeps it awake;
// otherwise the next scheduled call says how long the rest lasts.

#include <functional>
#include <limits>
#include <vector>

#include "engine/Action.h"
#include "tests/engine/EngineFixture.h"

namespace tests {
namespace {

using tests::PrintTo;

using engine::Point;
using engine::Ptr;
using engine::Scene;
using engine::TouchPhase;
namespace act = engine::act;

constexpr double kForever = std::numeric_limits<double>::infinity();

class RestingTest : public EngineFixture {};

TEST_F(RestingTest, AnEngineWithNothingToDoRestsForever) {
    EXPECT_EQ(engine.restingFor(), kForever);
    EXPECT_TRUE(engine.restsThroughNextFrame());
    runFrames(3);
    EXPECT_EQ(engine.restingFor(), kForever);
}

// Each row wakes the engine; once what woke it has run its course, the engine rests again.
struct WakeCase {
    const char* name;
    std::function<void(engine::Engine&, Scene&)> wake;
    int framesUntilRest;  // frames after which it rests again
};

const WakeCase kWakeCases[] = {
    {"AQueuedTouch",
     [](engine::Engine& e, Scene&) {
         e.queueTouch(TouchPhase::Began, 1, Point{10.0f, 10.0f});
     },
     1},
    {"AQueuedKey", [](engine::Engine& e, Scene&) { e.queueKeyRelease(engine::KeyCode::Back); }, 1},
    {"AnActionOfHalfASecond",
     [](engine::Engine& e, Scene& scene) {
         Ptr<engine::Sprite> sprite = engine::Sprite::create(e, kSquare.name);
         scene.addChild(sprite.get());
         sprite->runAction(act::moveTo(0.5, {100.0f, 0.0f}));
     },
     30},
    {"APendingSceneChange", [](engine::Engine& e, Scene&) { e.replaceScene(Scene::create(e)); }, 1},
    {"AFadeOfOneSecond", [](engine::Engine& e, Scene&) { e.replaceSceneWithFade(Scene::create(e), 1.0); }, 60},
};

class WakeTest : public EngineFixture, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WakeTest, KeepsTheEngineAwakeUntilItHasRunItsCourse) {
    GetParam().wake(engine, scene());
    for (int frame = 1; frame <= GetParam().framesUntilRest; ++frame) {
        ASSERT_EQ(engine.restingFor(), 0.0) << "before frame " << frame;
        ASSERT_FALSE(engine.restsThroughNextFrame());
        engine.frame();
    }
    EXPECT_EQ(engine.restingFor(), kForever);
}

INSTANTIATE_TEST_SUITE_P(Wakers, WakeTest, ::testing::ValuesIn(kWakeCases),
                         [](const ::testing::TestParamInfo<WakeCase>& info) { return info.param.name; });

TEST_F(RestingTest, ARestLastsUntilTheNextCallAndItsFrameIsNotARestingOne) {
    Probe* probe = addProbe("p");
    probe->scheduleOnce(&Probe::tick, 0.5);  // runs on frame 30
    EXPECT_NEAR(engine.restingFor(), 0.5, 1e-9);
    std::vector<std::uint64_t> awake;
    for (int i = 0; i < 40; ++i) {
        if (!engine.restsThroughNextFrame()) {
            awake.push_back(engine.frameCount() + 1);
        }
        engine.frame();
    }
    EXPECT_EQ(journal.framesOf("p.tick"), std::vector<std::uint64_t>{30});
    EXPECT_EQ(awake, std::vector<std::uint64_t>{30}) << "only the frame that runs the call is awake";
    EXPECT_EQ(engine.restingFor(), kForever);
}

TEST_F(RestingTest, ARepeatingCallGivesRestsUpToEachOfItsTimes) {
    Probe* probe = addProbe("p");
    probe->scheduleEvery(&Probe::tick, 1.0);
    runFrames(60);
    ASSERT_EQ(journal.count("p.tick"), 1);
    EXPECT_NEAR(engine.restingFor(), 1.0, 1e-4);
    runFrames(45);
    EXPECT_NEAR(engine.restingFor(), 0.25, 1e-4);
}

TEST_F(RestingTest, APausedEngineRestsForeverDespitePendingCalls) {
    Probe* probe = addProbe("p");
    probe->scheduleOnce(&Probe::tick, 0.5);
    engine.pause();
    EXPECT_EQ(engine.restingFor(), kForever);
    engine.resume();
    EXPECT_NEAR(engine.restingFor(), 0.5, 1e-9);
}

TEST_F(RestingTest, AnEndedEngineNeverRests) {
    engine.end();
    EXPECT_EQ(engine.restingFor(), 0.0);
}

}  // namespace
}  // namespace tests
