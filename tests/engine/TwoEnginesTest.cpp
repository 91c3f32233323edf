// Two engines in one process, side by side: each node works with the engine it was made for, so
// neither engine sees the other's scenes, calls, actions, listeners, pictures or window.
//
// The second engine is always made after the first: were a node to find "the" engine by itself
// (the one made last, say), everything made for the first would land on the second.

#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "tests/engine/EngineFixture.h"

namespace tests {
namespace {

using engine::Point;
using engine::Ptr;
using engine::Size;

// One engine as a host sets it up, on headless services over a folder of its own: a window of its
// own size, running a scene, and one picture, Card.png, of a size of its own.
struct World {
    World(Size window, Size card) : folder({{"Card.png", card}}), backends(folder.path()), engine(backends.services()) {
        engine.createView(window);
        engine.setDesignSize(window, engine::Fit::Exact);
        engine.setFrameInterval(kFrameInterval);
        engine.runFirstScene(engine::Scene::create(engine));
        journal.clock = &engine;
    }

    engine::Scene& scene() const { return *engine.runningScene(); }

    Probe* addProbe(const std::string& name) {
        Ptr<Probe> probe = Probe::create(engine, journal, name);
        scene().addChild(probe.get());
        return probe.get();
    }

    // A node of this engine's scene that notes "<name> began" for every touch it is given.
    void listen(const std::string& name) {
        Ptr<engine::Node> node = engine::Node::create(engine);
        scene().addChild(node.get());
        engine::TouchHandlers handlers;
        handlers.began = [this, name](const engine::Touch&) {
            journal.note(name + " began");
            return true;
        };
        engine.input().addTouchListener(node.get(), std::move(handlers));
    }

    void runFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.frame();
        }
    }

    // Declared before the engine, so that it outlives every node the engine lets go.
    Journal journal;
    PictureFolder folder;
    engine::headless::HeadlessServices backends;
    engine::Engine engine;
};

constexpr Size kFirstWindow{1024.0f, 768.0f};
constexpr Size kSecondWindow{800.0f, 600.0f};
constexpr Size kFirstCard{200.0f, 90.0f};
constexpr Size kSecondCard{64.0f, 64.0f};

class TwoEnginesTest : public ::testing::Test {
protected:
    World first{kFirstWindow, kFirstCard};
    World second{kSecondWindow, kSecondCard};
};

TEST_F(TwoEnginesTest, EachSizesItsScenesLayersAndSpritesFromItsOwnWindowAndPictures) {
    struct Made {
        const char* name;
        World& world;
        Size window;
        Size card;
    };
    const Made rows[] = {
        {"first", first, kFirstWindow, kFirstCard},
        {"second", second, kSecondWindow, kSecondCard},
    };
    for (const Made& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(engine::Scene::create(row.world.engine)->contentSize(), row.window);
        const Ptr<engine::Layer> layer = engine::Layer::create(row.world.engine);
        ASSERT_NE(layer.get(), nullptr);
        EXPECT_EQ(layer->contentSize(), row.window);
        EXPECT_EQ(engine::Sprite::create(row.world.engine, "Card.png")->contentSize(), row.card);
    }
}

TEST_F(TwoEnginesTest, ACallRunsOnTheFramesOfItsNodesEngineAndChangesThatEnginesScene) {
    Probe* probe = first.addProbe("first");
    probe->onTick = [probe] { probe->engine().replaceScene(engine::Scene::create(probe->engine())); };
    probe->scheduleOnce(&Probe::tick, 0.5);
    EXPECT_EQ(first.engine.timers().pendingCount(), 1u);
    EXPECT_EQ(second.engine.timers().pendingCount(), 0u);

    second.runFrames(60);
    EXPECT_EQ(first.journal.count("first.tick"), 0) << "the other engine's frames run none of its calls";
    EXPECT_EQ(second.engine.sceneChanges(), 1u);

    first.runFrames(30);
    EXPECT_EQ(first.journal.framesOf("first.tick"), std::vector<std::uint64_t>{30});
    EXPECT_EQ(first.journal.count("first.gone"), 1) << "the scene it asked for replaced its own";
    EXPECT_EQ(first.engine.sceneChanges(), 2u);
    EXPECT_EQ(second.engine.sceneChanges(), 1u);
}

TEST_F(TwoEnginesTest, AnActionAdvancesOnlyWithItsNodesEngine) {
    const Ptr<engine::Sprite> card = engine::Sprite::create(first.engine, "Card.png");
    first.scene().addChild(card.get());
    card->runAction(engine::act::moveTo(0.5, {100.0f, 0.0f}));
    EXPECT_EQ(first.engine.actions().runningCount(), 1u);
    EXPECT_EQ(second.engine.actions().runningCount(), 0u);

    second.runFrames(60);
    EXPECT_EQ(card->position(), (Point{0.0f, 0.0f}));

    first.runFrames(30);
    EXPECT_EQ(card->position(), (Point{100.0f, 0.0f}));
    EXPECT_EQ(card->runningActions(), 0);
}

TEST_F(TwoEnginesTest, ATouchReachesOnlyTheListenersOfTheEngineItWasQueuedOn) {
    first.listen("first");
    second.listen("second");

    first.engine.queueTouch(engine::TouchPhase::Began, 1, {10.0f, 10.0f});
    first.runFrames(1);
    second.runFrames(1);

    EXPECT_EQ(first.journal.whats(), (std::vector<std::string>{"first began"}));
    EXPECT_TRUE(second.journal.entries.empty());
}

TEST(TwoEngines, WhenOneGoesTheOtherRunsOnAndItsNodesStillUnregisterFromIt) {
    World first{kFirstWindow, kFirstCard};
    Probe* probe = first.addProbe("first");
    probe->scheduleEvery(&Probe::tick, 0.1);
    {
        World second{kSecondWindow, kSecondCard};
        second.addProbe("second")->scheduleEvery(&Probe::tick, 0.1);
        second.runFrames(6);
        EXPECT_EQ(second.journal.count("second.tick"), 1);
    }

    first.runFrames(6);
    EXPECT_EQ(first.journal.framesOf("first.tick"), std::vector<std::uint64_t>{6});

    first.engine.replaceScene(engine::Scene::create(first.engine));
    first.runFrames(1);
    EXPECT_EQ(first.journal.count("first.gone"), 1);
    EXPECT_EQ(first.engine.timers().pendingCount(), 0u) << "the probe took its call with it";
}

}  // namespace
}  // namespace tests
