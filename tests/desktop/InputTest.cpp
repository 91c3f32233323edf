// SDL's mouse, finger and key events as the game's touches and keys.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessServices.h"
#include "engine/sdl/SdlInput.h"

namespace tests {
namespace {

// Turns hand-made SDL events into game input and checks what a listening node receives. The
// fixture builds an engine with a one-node scene whose handlers append to two vectors. Its tests
// make events with the static helpers and pass them one by one through feed, which also runs an
// engine frame, then compare the vectors with what was expected. The translator remembers the
// touch in progress from one event to the next, so the order of events within a test is part of
// what it tests. The key table at the end is checked directly, without an engine.
struct Seen {
    engine::TouchPhase phase;
    int id;
    engine::Point at;
};

// An engine with a 1024 x 768 design space over a frame of the given pixels, running a scene
// whose one node records every touch and key it gets.
class WindowInputTest : public testing::Test {
protected:
    // The default frame is exactly twice the design size on both sides, so one design point covers
    // two pixels and the expected positions below are easy to work out by hand.
    explicit WindowInputTest(engine::Size frame = {2048.0f, 1536.0f})
        : backends(CASEBOOK_ASSETS_DIR), engine(backends.services()) {
        engine.createView(frame);
        engine.setDesignSize({1024.0f, 768.0f}, engine::Fit::Exact);
        scene = engine::Scene::create(engine);
        listener = engine::Node::create(engine);
        scene->addChild(listener.get());
        engine::TouchHandlers touches;
        touches.began = [this](const engine::Touch& t) {
            seen.push_back({engine::TouchPhase::Began, t.id, t.location});
            return true;
        };
        touches.moved = [this](const engine::Touch& t) {
            seen.push_back({engine::TouchPhase::Moved, t.id, t.location});
        };
        touches.ended = [this](const engine::Touch& t) {
            seen.push_back({engine::TouchPhase::Ended, t.id, t.location});
        };
        touches.cancelled = [this](const engine::Touch& t) {
            seen.push_back({engine::TouchPhase::Cancelled, t.id, t.location});
        };
        engine.input().addTouchListener(listener.get(), touches);
        engine::KeyHandlers keyHandlers;
        keyHandlers.released = [this](engine::KeyCode key) { keys.push_back(key); };
        engine.input().addKeyListener(listener.get(), keyHandlers);
        engine.runFirstScene(scene);
    }

    // A frame is run after each event, so a test can read the recorded touches and keys as soon as
    // feed returns, whether the engine hands them over at once or in its next frame.
    void feed(const SDL_Event& event) {
        input.handle(event, engine, metrics);
        engine.frame();
    }

    // Positions are in window units, not pixels. SDL sets which to SDL_TOUCH_MOUSEID on the mouse
    // events it makes from a finger, and passing that value here imitates them.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1 with y growing downwards,
    // unlike the window units of the mouse. The finger id tells fingers apart; the device id is
    // the same for all of them here.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }

    // Must be declared before the engine: members are built in declaration order, and the engine's
    // constructor takes this object's services.
    engine::headless::HeadlessServices backends;
    engine::Engine engine;
    engine::Ptr<engine::Scene> scene;
    engine::Ptr<engine::Node> listener;
    engine::sdl::SdlInput input;
    // A high-density window: 1024 x 768 window units over 2048 x 1536 pixels.
    engine::sdl::WindowMetrics metrics{{1024.0f, 768.0f}, {2048.0f, 1536.0f}};
    std::vector<Seen> seen;
    std::vector<engine::KeyCode> keys;
};

TEST_F(WindowInputTest, TheLeftButtonIsATouchInDesignPointsYUp) {
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 0, 0));
    // Counts as a move only because the left button is still down from the event before.
    feed(mouseMotion(511, 383));
    feed(mouseButton(SDL_MOUSEBUTTONUP, 1023, 767));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(seen[2].phase, engine::TouchPhase::Ended);
    // The middle of each window unit's pixels; the top of the window is the top of the design.
    EXPECT_FLOAT_EQ(seen[0].at.x, 0.5f);
    // Window unit 0 covers the pixels from 0 to 2, whose middle is 1, or 0.5 in design points.
    // Measured from the bottom that is 768 - 0.5 = 767.5.
    EXPECT_FLOAT_EQ(seen[0].at.y, 767.5f);
    EXPECT_FLOAT_EQ(seen[1].at.x, 511.5f);
    // 383 becomes 383.5 from the top, and 768 - 383.5 = 384.5.
    EXPECT_FLOAT_EQ(seen[1].at.y, 384.5f);
    EXPECT_FLOAT_EQ(seen[2].at.x, 1023.5f);
    EXPECT_FLOAT_EQ(seen[2].at.y, 0.5f);
}

TEST_F(WindowInputTest, EventsThatAreNoTouchOfTheGameAreIgnored) {
    const std::pair<const char*, std::vector<SDL_Event>> cases[] = {
        {"right button",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT)}},
        {"motion with no button down", {mouseMotion(100, 100)}},
        {"mouse made from a finger",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouseMotion(6, 6, SDL_TOUCH_MOUSEID),
          mouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}},
        {"finger moving that never went down", {finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f)}},
        {"key presses (keys count on release)", {key(SDL_KEYDOWN, SDLK_ESCAPE)}},
        {"keys the game does not know", {key(SDL_KEYUP, SDLK_a), key(SDL_KEYUP, SDLK_F11)}},
    };
    // The cases run one after another on the same fixture and nothing is cleared in between, so a
    // case that leaves a touch behind makes the later ones fail as well.
    for (const auto& [name, events] : cases) {
        SCOPED_TRACE(name);
        for (const SDL_Event& event : events) {
            feed(event);
        }
        EXPECT_TRUE(seen.empty());
        EXPECT_TRUE(keys.empty());
        EXPECT_FALSE(input.touching());
    }
}

TEST_F(WindowInputTest, AFingerCountsOnceThoughSdlAlsoMakesMouseEventsOfIt) {
    feed(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 256, 576, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    feed(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    feed(mouseMotion(512, 384, SDL_TOUCH_MOUSEID));
    feed(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    feed(mouseButton(SDL_MOUSEBUTTONUP, 512, 384, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    // Six events went in, but the three marked as made from the finger add nothing.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].phase, engine::TouchPhase::Began);
    EXPECT_FLOAT_EQ(seen[0].at.x, 256.0f);
    // A fraction of 0.75 down the window is 576 of 768 points from the top, so 192 from the
    // bottom.
    EXPECT_FLOAT_EQ(seen[0].at.y, 192.0f);
    EXPECT_EQ(seen[2].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(seen[0].id, seen[2].id);
}

TEST_F(WindowInputTest, OneTouchAtATime) {
    feed(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
    feed(finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));     // a second finger: ignored
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));  // the mouse too, while a finger is down
    feed(finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f));
    feed(finger(SDL_FINGERUP, 2, 0.8f, 0.8f));
    feed(finger(SDL_FINGERUP, 1, 0.1f, 0.1f));
    // Only the down and up of the first finger come through. The second finger's up must not end
    // the first one's touch.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, engine::TouchPhase::Ended);
    // Free again: the next finger is a touch of its own.
    feed(finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[2].id, seen[0].id);
}

TEST_F(WindowInputTest, LosingTheTouchCancelsItWhereItLastWas) {
    feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    input.cancel(engine);
    // The cancellation takes no position and does not go through feed, so the frame is run by hand
    // here.
    engine.frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].phase, engine::TouchPhase::Cancelled);
    EXPECT_FLOAT_EQ(seen[1].at.x, seen[0].at.x);
    // The button really comes up later. By then no touch is in progress, so it must not be
    // reported.
    feed(mouseButton(SDL_MOUSEBUTTONUP, 100, 100));
    EXPECT_EQ(seen.size(), 2u) << "the cancelled touch has no end";
}

TEST_F(WindowInputTest, BackKeysOnRelease) {
    for (const SDL_Keycode back : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        feed(key(SDL_KEYDOWN, back));
        feed(key(SDL_KEYUP, back));
    }
    // Three keys were pressed and released; exactly three entries show that the presses added
    // none.
    EXPECT_EQ(keys, (std::vector<engine::KeyCode>(3, engine::KeyCode::Back)));
}

TEST(GameKey, MapsEveryKeyTheGameKnows) {
    const std::pair<SDL_Keycode, std::optional<engine::KeyCode>> table[] = {
        {SDLK_ESCAPE, engine::KeyCode::Back},
        {SDLK_BACKSPACE, engine::KeyCode::Back},
        {SDLK_AC_BACK, engine::KeyCode::Back},
        {SDLK_RETURN, engine::KeyCode::Enter},
        {SDLK_KP_ENTER, engine::KeyCode::Enter},
        {SDLK_SPACE, engine::KeyCode::Space},
        {SDLK_F12, std::nullopt},
        {SDLK_q, std::nullopt},
    };
    // An empty optional stands for a key the game has no use for.
    for (const auto& [sym, expected] : table) {
        EXPECT_EQ(engine::sdl::gameKey(sym), expected) << SDL_GetKeyName(sym);
    }
}

}  // namespace
}  // namespace tests
