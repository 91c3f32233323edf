// What every scene class gets from the shared pattern: the factories, the build opening, touch
// location, the back key and the press guard. Driven through the harness's real input path with
// small scenes of the test's own.

#include <optional>

#include <gtest/gtest.h>

#include "app/SceneLayer.h"
#include "engine/Pictures.h"
#include "engine/Sprite.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/splash/SplashScreen.h"
#include "tests/support/GameHarness.h"

namespace tests {
namespace {

// A scene whose build always fails, with a count of destructions to show whether the factory frees
// the object it had made.
class FailingBuild final : public app::SceneLayer<FailingBuild> {
public:
    static inline int destroyed = 0;
    ~FailingBuild() override { ++destroyed; }

private:
    friend class app::SceneLayer<FailingBuild>;
    FailingBuild() = default;
    // The opening runs in full before `&& false` turns the result into a failure, so the object is
    // thrown away after set-up has begun, not before.
    bool build() override { return openBuild(app::BackKey::Handled) && false; }
};

// Members the build step leaves alone must come out of the factory as zero, even members
// without an initialiser of their own, as these are.
class UntouchedMembers final : public app::SceneLayer<UntouchedMembers> {
public:
    int counter;
    bool flag;
    engine::Sprite* sprite;
    engine::Point point;
    float values[4];

private:
    friend class app::SceneLayer<UntouchedMembers>;
    // Defaulted at its declaration, so value-initialising the object zeroes these members before
    // the constructor runs. A constructor with a hand-written body, even an empty one, would lose
    // that.
    UntouchedMembers() = default;
    bool build() override { return openBuild(app::BackKey::Ignored); }
};

// One guarded button at the menu's Play position, acting as the menu's buttons do.
class GuardedButton final : public app::SceneLayer<GuardedButton> {
public:
    engine::Sprite* button;
    // Neither counter has an initialiser: both rely on the zeroed start that UntouchedMembers
    // checks.
    int presses;
    int backKeys;

private:
    friend class app::SceneLayer<GuardedButton>;
    GuardedButton() = default;

    bool build() override {
        if (!openBuild(app::BackKey::Handled)) {
            return false;
        }
        engine::Ptr<engine::Sprite> made = engine::Sprite::create(engine(), "Hb_Play.png");
        made->setPosition(designPoint(317, 267));
        app::setRatioScale(*made);
        addChild(made.get());
        // A plain pointer is enough, because the layer keeps the sprite as its child after `made`
        // goes out of scope.
        button = made.get();
        return true;
    }
    bool onTouchBegan(const engine::Touch& touch) override {
        // Must come first, since the test below reads touchLocation and would otherwise judge the
        // previous touch.
        storeTouch(touch);
        if (pressable(button, touchLocation)) {
            ++presses;
            // The button refuses presses while an action runs on it. This 3 s delay outlasts the
            // pulse, so it decides when the button works again: a press at 0 s blocks one at 2.9 s
            // but not one at 3.1 s.
            holdBusy(button, 3.0);
            playTapSound();
            runPressPulse(button, 1.5);
        }
        return true;
    }
    void onBackKey() override { ++backKeys; }
};

// Two sprites through the shared helper: a picture of the pack, then one that is not there.
class HelperSprites final : public app::SceneLayer<HelperSprites> {
public:
    engine::Sprite* found = nullptr;
    engine::Sprite* missing = nullptr;

private:
    friend class app::SceneLayer<HelperSprites>;
    HelperSprites() = default;

    bool build() override {
        if (!openBuild(app::BackKey::Ignored)) {
            return false;
        }
        found = addSprite("Hb_Play.png", {300.0f, 200.0f});
        missing = addSprite("NoSuchPicture.png", {10.0f, 20.0f});
        // Succeeds although one picture is missing: a missing picture costs the scene its image,
        // not its build.
        return true;
    }
};

TEST(LayerFactory, AFailedBuildGivesNothingAndLeavesNoObjectBehind) {
    GameHarness game;
    // The count is static and other tests here also build this class, so it has to start from
    // zero.
    FailingBuild::destroyed = 0;
    EXPECT_EQ(FailingBuild::createLayer(game.engine()).get(), nullptr);
    // Exactly one destruction: the half-built object was neither leaked nor freed twice.
    EXPECT_EQ(FailingBuild::destroyed, 1);
}

TEST(LayerFactory, AFailedBuildLeavesTheSceneEmptyWithALogLine) {
    GameHarness game;
    const std::size_t before = game.log().lines().size();
    engine::Ptr<engine::Scene> scene = FailingBuild::createScene(game.engine());
    // Unlike createLayer, createScene still returns an object when the build fails, so a caller
    // can't detect the failure by testing for null.
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->children().empty());
    // One line for the whole failure, counted from the mark so that the start-up's own lines don't
    // matter.
    ASSERT_EQ(game.log().lines().size(), before + 1);
    EXPECT_NE(game.log().lines().back().text.find("FailingBuild"), std::string::npos) << "the line names the scene";
}

TEST(LayerFactory, GivesNothingWhenTheLayerBaseCannotInitialise) {
    HarnessOptions options;
    // A failed build is reached here without a class made to fail: the real scenes' own factories
    // must give null too.
    options.boot = false;  // no view yet, so a layer has no window to span
    GameHarness game(options);
    EXPECT_EQ(scenes::SplashScreen::createLayer(game.engine()).get(), nullptr);
    EXPECT_EQ(scenes::MainScreen::createLayer(game.engine()).get(), nullptr);
}

TEST(LayerFactory, MembersTheBuildLeavesAloneStartAtZero) {
    GameHarness game;
    engine::Ptr<UntouchedMembers> layer = UntouchedMembers::createLayer(game.engine());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->counter, 0);
    EXPECT_FALSE(layer->flag);
    EXPECT_EQ(layer->sprite, nullptr);
    EXPECT_EQ(layer->point, (engine::Point{0, 0}));
    EXPECT_EQ(layer->touchLocation, (engine::Point{0, 0}));
    for (float value : layer->values) {
        EXPECT_EQ(value, 0.0f);
    }
    // The layer spans the window with its corner at the origin.
    EXPECT_EQ(layer->contentSize(), (engine::Size{1024, 768}));
    EXPECT_EQ(layer->boundingBox().origin, (engine::Point{0, 0}));
}

TEST(AddSprite, PutsThePictureAtThePointAtZOrderZeroAboveWhatIsThere) {
    GameHarness game;
    engine::Ptr<HelperSprites> layer = HelperSprites::createLayer(game.engine());
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->children().size(), 2u);
    EXPECT_EQ(layer->children()[0].get(), layer->found);
    EXPECT_EQ(layer->children()[1].get(), layer->missing) << "added later, so drawn on top";
    const engine::Sprite& sprite = *layer->found;
    EXPECT_EQ(sprite.zOrder(), 0);
    EXPECT_EQ(sprite.picture(), "Hb_Play.png");
    EXPECT_EQ(sprite.position(), (engine::Point{300.0f, 200.0f}));
    EXPECT_EQ(sprite.anchor(), (engine::Point{0.5f, 0.5f}));
    EXPECT_EQ(sprite.scaleX(), 1.0f);
    EXPECT_EQ(sprite.scaleY(), 1.0f);
    // The size is read from the pictures themselves, so replacing the image doesn't break the
    // test.
    const std::optional<engine::Size> size = game.engine().pictures().pictureSize("Hb_Play.png");
    ASSERT_TRUE(size);
    EXPECT_EQ(sprite.contentSize(), *size);
}

TEST(AddSprite, AMissingPictureStillGivesASpriteOfSizeZeroWithALogLine) {
    GameHarness game;
    engine::Ptr<HelperSprites> layer = HelperSprites::createLayer(game.engine());
    ASSERT_TRUE(layer);
    ASSERT_NE(layer->missing, nullptr);
    EXPECT_EQ(layer->missing->contentSize(), (engine::Size{0.0f, 0.0f}));
    EXPECT_EQ(layer->missing->position(), (engine::Point{10.0f, 20.0f}));
    EXPECT_TRUE(game.log().contains("Sprite: missing picture \"NoSuchPicture.png\""));
}

TEST(SceneFactory, MakesASceneWhoseOnlyChildIsTheLayer) {
    GameHarness game;
    engine::Ptr<engine::Scene> scene = GuardedButton::createScene(game.engine());
    ASSERT_EQ(scene->children().size(), 1u);
    EXPECT_NE(dynamic_cast<GuardedButton*>(scene->children().front().get()), nullptr);
    EXPECT_EQ(scene->children().front()->zOrder(), 0);
}

TEST(PressGuard, TwoQuickTapsOnAGuardedButtonActOnce) {
    GameHarness game;
    GuardedButton& scene = game.show<GuardedButton>();
    game.tap({317, 267});
    game.advance(0.1);
    game.tap({317, 267});
    EXPECT_EQ(scene.presses, 1);
    // One sound for two taps shows that the refused tap skips the whole press, not just the
    // counter.
    EXPECT_EQ(game.audio().effectsPlayed(), (std::vector<std::string>{"Tap Button.mp3"}));
}

TEST(PressGuard, TheButtonActsAgainOnceEveryActionOnItHasEnded) {
    GameHarness game;
    GuardedButton& scene = game.show<GuardedButton>();
    game.tap({317, 267});
    // The wait falls just short of the 3 s hold; the further 0.2 s below goes past it. The refused
    // tap in between must not start the hold again, or the third tap would fail.
    game.advance(2.9);
    game.tap({317, 267});
    EXPECT_EQ(scene.presses, 1) << "the 3 s hold still runs";
    game.advance(0.2);
    game.tap({317, 267});
    EXPECT_EQ(scene.presses, 2);
}

TEST(PressGuard, APressIsDecidedOnTouchBeganEvenIfTheTouchIsDraggedOff) {
    GameHarness game;
    GuardedButton& scene = game.show<GuardedButton>();
    game.drag({317, 267}, {900, 700}, 0.3);
    EXPECT_EQ(scene.presses, 1);
    // Lets the hold of the first press run out. Without this wait the second drag would be refused
    // because the button is busy, and the test would prove nothing about where a touch begins.
    game.advance(4.0);
    game.drag({900, 700}, {317, 267}, 0.3);
    EXPECT_EQ(scene.presses, 1) << "a touch that only ends on the button does not press it";
}

TEST(PressGuard, TheBoxEdgesCountAndJustOutsideDoesNot) {
    GameHarness game;
    GuardedButton& scene = game.show<GuardedButton>();
    // Copied before the taps, because a press squeezes the button and its bounding box shrinks
    // with it.
    const engine::Rect box = scene.button->boundingBox();
    // Half a unit too far right, level with the top edge. A miss starts no hold, so the tap on the
    // exact corner right after it can still count.
    game.tap({box.maxX() + 0.5f, box.maxY()});
    EXPECT_EQ(scene.presses, 0);
    game.tap({box.maxX(), box.maxY()});
    EXPECT_EQ(scene.presses, 1);
}

TEST(PressPulse, SqueezesOverAFifthOfASecondAndIsBackAtRestAfterTwo) {
    GameHarness game;
    GuardedButton& scene = game.show<GuardedButton>();
    game.tap({317, 267});  // the frame of the tap is the pulse's first step
    // With the tap's own frame this makes 12 frames, or 0.2 s at sixty frames a second, which is
    // the pulse's smallest point. The 12 frames further down bring it back to full size at 0.4 s.
    game.step(11);
    EXPECT_EQ(scene.button->scaleX(), 0.9f);
    EXPECT_EQ(scene.button->scaleY(), 0.9f);
    game.step(12);
    EXPECT_EQ(scene.button->scaleX(), 1.0f);
    // Being back at full size doesn't free the button: both actions still count as running on it.
    EXPECT_EQ(scene.button->runningActions(), 2) << "the pulse's hold and the 3 s delay";
}

TEST(TouchLocation, IsTheTouchInTheLayersOwnSpace) {
    GameHarness game;
    GuardedButton& scene = game.show<GuardedButton>();
    game.press({100.25f, 200.5f});
    // Input is handled by a frame, so each event needs a step before the stored location is read.
    game.step();
    EXPECT_EQ(scene.touchLocation, (engine::Point{100.25f, 200.5f}));
    game.move({400, 300});
    game.step();
    EXPECT_EQ(scene.touchLocation, (engine::Point{400, 300}));
    game.release({410, 310});
    game.step();
    EXPECT_EQ(scene.touchLocation, (engine::Point{410, 310}));
}

TEST(TouchEnd, WritesThePointAsALineToPasteIntoCode) {
    GameHarness game;
    // Half a second is just enough for the splash to give way to the menu, whose touch end is
    // tested here.
    game.advance(0.5);
    ASSERT_NE(game.layer<scenes::MainScreen>(), nullptr);
    game.tap({12.5f, 700.25f});
    // Both coordinates are written with three decimals. 12.5 and 700.25 are exact in binary, so
    // the expected text has no rounding in it.
    EXPECT_TRUE(game.log().contains("Vec2(12.500*SCALE_RATIO_X,700.250*SCALE_RATIO_Y));"));
}

TEST(BackKey, ReachesTheSceneOnlyForTheBackKey) {
    GameHarness game;
    GuardedButton& scene = game.show<GuardedButton>();
    for (const engine::KeyCode other : {engine::KeyCode::Enter, engine::KeyCode::Space, engine::KeyCode::Other}) {
        game.releaseKey(other);
    }
    // Checked before the back key is sent, so a wrongly accepted key can't hide in the final
    // count.
    EXPECT_EQ(scene.backKeys, 0);
    game.back();
    EXPECT_EQ(scene.backKeys, 1);
}

TEST(BackKey, OnTheMainMenuEndsTheApplication) {
    GameHarness game;
    game.advance(0.5);
    ASSERT_NE(game.layer<scenes::MainScreen>(), nullptr);
    game.back();
    EXPECT_TRUE(game.ended());
    // Read after the end, so the frame that handled the back key is already included.
    const std::uint64_t frames = game.engine().frameCount();
    game.advance(1.0);
    EXPECT_EQ(game.engine().frameCount(), frames) << "no frame runs after the end";
}

}  // namespace
}  // namespace tests
