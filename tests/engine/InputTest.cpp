// Input: which listeners see a touch or a key, in which order, and when input is held back.

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace tests {
namespace {

using engine::KeyCode;
using engine::Point;
using engine::Touch;
using engine::TouchPhase;
using Strings = std::vector<std::string>;

// Input is queued by the tests and reaches the listeners only when a frame runs. The listeners
// write each call to the journal, so comparing its entries checks at once who was called, in what
// order, and that nobody else was.
class InputTest : public EngineFixture {
protected:
    using Claim = std::function<bool(const Touch&)>;

    static bool claimAll(const Touch&) { return true; }
    static bool claimNone(const Touch&) { return false; }

    // A touch listener on `owner` that notes "<name> <phase> <id>" for every call it gets and
    // claims the touches `claim` accepts.
    void listen(engine::Node* owner, const std::string& name, Claim claim = claimAll) {
        engine::TouchHandlers handlers;
        // The handlers outlive this function, so they hold their own copies of the name and the
        // claim.
        handlers.began = [this, name, claim](const Touch& touch) {
            // Noted before the claim is decided, so a touch that the listener refuses leaves a
            // note as well.
            journal.note(name + " began " + std::to_string(touch.id));
            return claim(touch);
        };
        handlers.moved = [this, name](const Touch& touch) {
            journal.note(name + " moved " + std::to_string(touch.id));
        };
        handlers.ended = [this, name](const Touch& touch) {
            journal.note(name + " ended " + std::to_string(touch.id));
        };
        handlers.cancelled = [this, name](const Touch& touch) {
            journal.note(name + " cancelled " + std::to_string(touch.id));
        };
        engine.input().addTouchListener(owner, std::move(handlers));
    }

    // A key handler returns nothing, so unlike a touch a key cannot be claimed.
    void listenForKeys(engine::Node* owner, const std::string& name) {
        engine::KeyHandlers handlers;
        handlers.released = [this, name](KeyCode key) {
            journal.note(name + " key " + std::to_string(static_cast<int>(key)));
        };
        engine.input().addKeyListener(owner, std::move(handlers));
    }

    engine::Node* addNode(int zOrder = 0, engine::Node* parent = nullptr) {
        return add(engine::Node::create(engine), zOrder, parent);
    }

    void touch(TouchPhase phase, int id = 1, Point at = {100.0f, 100.0f}) { engine.queueTouch(phase, id, at); }
};

// Must build the same text as the handler in listenForKeys, or the expected entries would no
// longer match the notes.
std::string keyNote(const std::string& name, KeyCode key) {
    return name + " key " + std::to_string(static_cast<int>(key));
}

// --- claiming ----------------------------------------------------------------------------

TEST_F(InputTest, EveryListenerSeesBeganButOnlyTheClaimantGetsTheMovesAndTheEnd) {
    listen(addNode(), "claims", claimAll);
    // Added later at the same z-order, this node lies on top, so it is asked first; that is why
    // "refuses" leads the expected list.
    listen(addNode(), "refuses", claimNone);

    touch(TouchPhase::Began);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    engine.frame();

    EXPECT_EQ(journal.whats(),
              (Strings{"refuses began 1", "claims began 1", "claims moved 1", "claims moved 1", "claims ended 1"}));
}

TEST_F(InputTest, AnUnclaimedTouchGetsNoMovesEndOrCancellation) {
    listen(addNode(), "refuses", claimNone);

    // Touch 1 finishes with an end and touch 2 with a cancellation, so both ways of finishing are
    // tried without a claimant.
    touch(TouchPhase::Began, 1);
    touch(TouchPhase::Moved, 1);
    touch(TouchPhase::Ended, 1);
    touch(TouchPhase::Began, 2);
    touch(TouchPhase::Cancelled, 2);
    engine.frame();

    EXPECT_EQ(journal.whats(), (Strings{"refuses began 1", "refuses began 2"}));
}

TEST_F(InputTest, ACancelledTouchGoesToTheClaimantsCancelHandlerAndFreesTheClaim) {
    listen(addNode(), "claims", claimAll);

    touch(TouchPhase::Began);
    touch(TouchPhase::Cancelled);
    // The cancellation has already released the claim, so this move and the end after it have no
    // one to go to.
    touch(TouchPhase::Moved);
    touch(TouchPhase::Ended);
    engine.frame();

    EXPECT_EQ(journal.whats(), (Strings{"claims began 1", "claims cancelled 1"}));
}

TEST_F(InputTest, ASecondTouchIdIsDeliveredSeparately) {
    // Each listener claims one id but is asked about both, which gives four began notes. "second"
    // was added later and lies on top, so it comes first for either touch.
    listen(addNode(), "first", [](const Touch& t) { return t.id == 1; });
    listen(addNode(), "second", [](const Touch& t) { return t.id == 2; });

    touch(TouchPhase::Began, 1);
    touch(TouchPhase::Began, 2);
    // The moves are queued with touch 2 ahead of touch 1, so the expected notes show delivery in
    // queue order, not in order of id.
    touch(TouchPhase::Moved, 2);
    touch(TouchPhase::Moved, 1);
    touch(TouchPhase::Ended, 1);
    touch(TouchPhase::Moved, 1);  // ended already: nobody holds it
    touch(TouchPhase::Ended, 2);
    engine.frame();

    EXPECT_EQ(journal.whats(), (Strings{"second began 1", "first began 1", "second began 2", "first began 2",
                                        "second moved 2", "first moved 1", "first ended 1", "second ended 2"}));
}

TEST_F(InputTest, ATouchCarriesItsWindowLocationToTheHandler) {
    // Differs from the location sent below, so the check fails if the handler never runs. 321.5
    // and 654.25 are exact as floats, which allows an exact comparison.
    Point seen{-1.0f, -1.0f};
    engine::TouchHandlers handlers;
    handlers.began = [&seen](const Touch& t) {
        seen = t.location;
        return false;
    };
    engine.input().addTouchListener(addNode(), std::move(handlers));

    touch(TouchPhase::Began, 1, {321.5f, 654.25f});
    engine.frame();

    EXPECT_EQ(seen, (Point{321.5f, 654.25f}));
}

// --- order -------------------------------------------------------------------------------

TEST_F(InputTest, ListenersAreAskedTopmostFirst) {
    engine::Node* bottom = addNode(0);
    engine::Node* top = addNode(2);
    engine::Node* middle = addNode(1);
    engine::Node* onBottom = addNode(0, bottom);  // draws over its parent, under everything above
    engine::Node* laterBottom = addNode(0);       // same z as `bottom`, added later: draws over it
    // The listeners are added in an order unlike the drawing order, so the expected list cannot
    // come from the order of registration alone.
    listen(bottom, "bottom", claimNone);
    listen(top, "top", claimNone);
    listen(middle, "middle", claimNone);
    listen(onBottom, "onBottom", claimNone);
    listen(laterBottom, "laterBottom", claimNone);
    // A second listener on the same node: between the two, the one added first is called first,
    // and both come before any lower node.
    listen(top, "top again", claimNone);

    touch(TouchPhase::Began);
    engine.frame();

    EXPECT_EQ(journal.whats(), (Strings{"top began 1", "top again began 1", "middle began 1", "laterBottom began 1",
                                        "onBottom began 1", "bottom began 1"}));
}

// --- timing ------------------------------------------------------------------------------

TEST_F(InputTest, QueuedInputWaitsForTheStartOfTheNextFrame) {
    listen(addNode(), "l", claimNone);
    runFrames(3);
    const double timeBefore = engine.time();
    double timeSeen = -1.0;
    engine::TouchHandlers clock;
    // Reads the engine's time from inside the handler, the only place where it can be seen whether
    // input is delivered before or after the frame advances the time.
    clock.began = [this, &timeSeen](const Touch&) {
        timeSeen = engine.time();
        return false;
    };
    engine.input().addTouchListener(addNode(), std::move(clock));

    touch(TouchPhase::Began);
    EXPECT_EQ(journal.count("l began 1"), 0) << "delivered before any frame ran";
    engine.frame();

    EXPECT_EQ(journal.framesOf("l began 1"), std::vector<std::uint64_t>{4});
    EXPECT_EQ(timeSeen, timeBefore) << "input comes before the frame's time advances";
}

TEST_F(InputTest, InputQueuedByAHandlerWaitsForTheFollowingFrame) {
    engine::TouchHandlers handlers;
    handlers.began = [this](const Touch& t) {
        journal.note("began " + std::to_string(t.id));
        // Only touch 1 queues another; without this condition touch 2 would queue a further touch
        // in its turn, and so on each frame.
        if (t.id == 1) {
            engine.queueTouch(TouchPhase::Began, 2, t.location);
        }
        return false;
    };
    engine.input().addTouchListener(addNode(), std::move(handlers));

    touch(TouchPhase::Began, 1);
    runFrames(2);

    EXPECT_EQ(journal.framesOf("began 1"), std::vector<std::uint64_t>{1});
    EXPECT_EQ(journal.framesOf("began 2"), std::vector<std::uint64_t>{2});
}

TEST_F(InputTest, AListenerOfANodeOutsideTheSceneGetsNothingUntilItJoins) {
    engine::Ptr<engine::Node> loose = engine::Node::create(engine);
    listen(loose.get(), "loose");

    // This touch is used up by the frame below while the node is outside the scene. It is not kept
    // for later: after the node joins, only touch 2 is noted.
    touch(TouchPhase::Began, 1);
    engine.frame();
    EXPECT_TRUE(journal.entries.empty());

    scene().addChild(loose.get());
    touch(TouchPhase::Began, 2);
    engine.frame();
    EXPECT_EQ(journal.whats(), Strings{"loose began 2"});
}

// --- scene changes -----------------------------------------------------------------------

TEST_F(InputTest, TheOldScenesListenerGetsNothingOnceAReplacementIsPending) {
    // Holding the old scene keeps its nodes and their listeners alive after the change, so their
    // silence is not merely due to their having been destroyed.
    engine::Ptr<engine::Scene> old(&scene());
    listen(addNode(), "old");
    listenForKeys(addNode(), "old");
    touch(TouchPhase::Began, 1);
    engine.frame();
    ASSERT_EQ(journal.whats(), Strings{"old began 1"});

    engine::Ptr<engine::Scene> next = engine::Scene::create(engine);
    listen(add(engine::Node::create(engine), 0, next.get()), "new");
    engine.replaceScene(next);
    // Touch 1 was claimed in the old scene before the change was asked for, so its move and end
    // show that even a held touch is cut off. Touch 2 and the key are new input, dropped in the
    // same way.
    touch(TouchPhase::Moved, 1);
    touch(TouchPhase::Ended, 1);
    touch(TouchPhase::Began, 2);
    engine.queueKeyRelease(KeyCode::Back);
    engine.frame();
    EXPECT_EQ(journal.whats(), Strings{"old began 1"}) << "nothing while the change was pending";

    touch(TouchPhase::Began, 3);
    // The new scene has no key listener, so this key should leave no note; one from "old" would
    // mean that the replaced scene still hears keys.
    engine.queueKeyRelease(KeyCode::Back);
    engine.frame();
    EXPECT_EQ(journal.whats(), (Strings{"old began 1", "new began 3"}));
}

TEST_F(InputTest, EventsAfterTheOneThatAskedForANewSceneAreNotDelivered) {
    engine::TouchHandlers handlers;
    handlers.began = [this](const Touch& t) {
        journal.note("began " + std::to_string(t.id));
        engine.replaceScene(engine::Scene::create(engine));
        // Claims the touch, so the end queued next would normally come to this listener. Its
        // absence from the journal is then due to the scene change and not to an unclaimed touch.
        return true;
    };
    handlers.ended = [this](const Touch& t) { journal.note("ended " + std::to_string(t.id)); };
    engine.input().addTouchListener(addNode(), std::move(handlers));
    listenForKeys(addNode(), "old");

    // All three events are queued before a single frame, so the first is handled while the other
    // two are still waiting behind it.
    touch(TouchPhase::Began, 1);
    touch(TouchPhase::Ended, 1);
    engine.queueKeyRelease(KeyCode::Enter);
    engine.frame();

    EXPECT_EQ(journal.whats(), Strings{"began 1"});
}

// A listener's began handler that asks for a new scene ends the old scene's input at once,
// even for the listeners below it that have not seen that touch yet.
TEST_F(InputTest, ListenersBelowTheOneThatAskedForANewSceneGetNothingMore) {
    listen(addNode(0), "below");
    engine::TouchHandlers handlers;
    handlers.began = [this](const Touch&) {
        journal.note("top began");
        engine.replaceScene(engine::Scene::create(engine));
        // A claim alone does not keep other listeners from seeing a began, so the silence of
        // "below" must come from the request for a new scene.
        return true;
    };
    engine.input().addTouchListener(addNode(1), std::move(handlers));

    touch(TouchPhase::Began, 1);
    engine.frame();

    EXPECT_EQ(journal.whats(), Strings{"top began"});
}

TEST_F(InputTest, KeyListenersBelowTheOneThatAskedForANewSceneGetNothingMore) {
    listenForKeys(addNode(0), "below");
    engine::KeyHandlers handlers;
    // The node at z 1 is asked before the one at z 0, so the request is made while "below" is
    // still waiting for the same key.
    handlers.released = [this](KeyCode) {
        journal.note("top key");
        engine.replaceScene(engine::Scene::create(engine));
    };
    engine.input().addKeyListener(addNode(1), std::move(handlers));

    engine.queueKeyRelease(KeyCode::Back);
    engine.frame();

    EXPECT_EQ(journal.whats(), Strings{"top key"});
}

TEST_F(InputTest, NeitherSceneTakesInputDuringAFade) {
    engine::Ptr<engine::Scene> old(&scene());
    listen(addNode(), "old");
    listenForKeys(addNode(), "old");
    engine::Ptr<engine::Scene> next = engine::Scene::create(engine);
    listen(add(engine::Node::create(engine), 0, next.get()), "new");
    listenForKeys(add(engine::Node::create(engine), 0, next.get()), "new");

    engine.replaceSceneWithFade(next, 0.5);
    // Sends a new touch and key on every frame of the fade, so a single frame that let input
    // through would leave a note. Half a second is about 30 frames; the limit of 100 keeps a fade
    // that never ends from hanging the test.
    for (int frame = 1; engine.fade() != nullptr && frame <= 100; ++frame) {
        touch(TouchPhase::Began, frame);
        engine.queueKeyRelease(KeyCode::Space);
        engine.frame();
    }
    ASSERT_EQ(engine.runningScene(), next.get());
    EXPECT_EQ(journal.whats(), Strings{}) << "input reached a scene during the fade";

    // The id is above any the loop could have used, at most 100, so a leftover touch from the fade
    // could not pass for this one.
    touch(TouchPhase::Began, 1000);
    engine.queueKeyRelease(KeyCode::Space);
    engine.frame();
    EXPECT_EQ(journal.whats(), (Strings{"new began 1000", keyNote("new", KeyCode::Space)}));
}

TEST_F(InputTest, ListenersAreForgottenWithTheirNodes) {
    listen(addNode(), "old");
    listenForKeys(addNode(), "old");
    // One count covers both kinds, the touch listener and the key listener. Checking it first
    // shows that the 0 at the end is a real drop.
    ASSERT_EQ(engine.input().listenerCount(), 2u);

    // The test holds no pointer to the old scene here, so the change lets the scene go, and its
    // nodes and their listeners with it.
    engine.replaceScene(engine::Scene::create(engine));
    engine.frame();

    EXPECT_EQ(engine.input().listenerCount(), 0u);
}

// --- keys --------------------------------------------------------------------------------

TEST_F(InputTest, AKeyReleaseReachesEveryKeyListenerTopmostFirst) {
    listenForKeys(addNode(0), "low");
    listenForKeys(addNode(5), "high");
    // The topmost node of all listens for touches only, so any note from it would mean that a key
    // had reached a touch listener.
    listen(addNode(9), "touch only");

    engine.queueKeyRelease(KeyCode::Back);
    engine.queueKeyRelease(KeyCode::Enter);
    engine.frame();

    // The first key goes through all key listeners before the second is started, so the notes are
    // grouped by key and not by listener.
    EXPECT_EQ(journal.whats(), (Strings{keyNote("high", KeyCode::Back), keyNote("low", KeyCode::Back),
                                        keyNote("high", KeyCode::Enter), keyNote("low", KeyCode::Enter)}));
    for (const Journal::Entry& entry : journal.entries) {
        EXPECT_EQ(entry.frame, 1u) << entry.what;
    }
}

}  // namespace
}  // namespace tests
