// Finding hidden objects: where a touch counts, the find lock, the animation and the hand-over
// to the evidence scene.

#include "tests/scenes/search/SearchFixture.h"

#include "scenes/evidence/PuzzleView.h"

namespace tests {
namespace {

using FindingTest = SearchFixture;

TEST_F(FindingTest, OnlyTheReleasePointCounts) {
    startSearch(1);
    const engine::Point object = objectAt(1);
    game.drag(object, {900, 500}, 0.2);
    EXPECT_FALSE(search().isObjectFound[1]) << "started on the object, ended elsewhere";
    game.drag({900, 500}, object, 0.2);
    EXPECT_TRUE(search().isObjectFound[1]) << "started elsewhere, ended on the object";
    EXPECT_EQ(Score, 1);
}

TEST_F(FindingTest, TwoUnfoundObjectsUnderThePointFindTheLowerNumberedOne) {
    startSearch(1);
    PlayArea& s = search();
    // Stack object 7 on top of object 3: 7 draws above, yet 3 is found first.
    s.objectSprites[7]->setPosition(s.objectSprites[3]->position());
    // Both objects lie under this point. The search goes by number and not by drawing order, and
    // one touch finds one object at most. After 0.8 s the same point finds 7, as 3 is already
    // found.
    game.tap(objectAt(3));
    EXPECT_TRUE(s.isObjectFound[3]);
    EXPECT_FALSE(s.isObjectFound[7]);
    EXPECT_EQ(s.foundCount, 1);
    game.advance(0.8);
    game.tap(objectAt(3));
    EXPECT_TRUE(s.isObjectFound[7]);
}

TEST_F(FindingTest, ASecondTapWithinTheFindLockDoesNothingAndAfterItFinds) {
    startSearch(1);
    game.tap(objectAt(1));
    // The find lock lasts 0.8 s: the second tap comes about 0.77 s after the first, the third
    // about 0.88 s. A dropped tap makes no sound and does not extend the lock.
    game.advance(0.75);
    // The length of the call list marks a point in time, so that effectsSince(mark) returns only
    // later effects.
    const std::size_t mark = game.audio().calls().size();
    game.tap(objectAt(2));
    EXPECT_FALSE(search().isObjectFound[2]);
    EXPECT_TRUE(effectsSince(mark).empty());
    game.advance(0.1);
    game.tap(objectAt(2));
    EXPECT_TRUE(search().isObjectFound[2]);
    EXPECT_EQ(Score, 2);
}

TEST_F(FindingTest, AFoundObjectsPanelPlaceFindsNothing) {
    startSearch(1);
    findObject(1);
    // The object must have reached its panel place by now. Without this check the tap below could
    // miss it and prove nothing.
    ASSERT_EQ(search().objectSprites[1]->position(), search().pointPanelPos[1]);
    const std::size_t mark = game.audio().calls().size();
    game.tap(search().pointPanelPos[1]);
    EXPECT_EQ(search().foundCount, 1);
    EXPECT_EQ(Score, 1);
    EXPECT_TRUE(effectsSince(mark).empty());
}

TEST_F(FindingTest, ATouchOnNothingOnlyWritesItsLogLine) {
    startSearch(1);
    const std::size_t mark = game.audio().calls().size();
    game.tap({700.25f, 500.5f});
    EXPECT_TRUE(game.log().contains("pointObjectPos[1] = Vec2(700.250*SCALE_RATIO_X,500.500*SCALE_RATIO_Y);"));
    EXPECT_TRUE(effectsSince(mark).empty());
    EXPECT_EQ(search().hintsLeft, 3);
    EXPECT_EQ(Score, 0);
}

TEST_F(FindingTest, TheObjectWigglesFliesToItsPanelEntryAndBothDisappearWithAStarBurst) {
    startSearch(1);
    PlayArea& s = search();
    const std::size_t mark = game.audio().calls().size();
    game.tap(objectAt(4));  // the find's frame is the animation's first step
    EXPECT_EQ(effectsSince(mark).front(), "ObjectTap.mp3");
    EXPECT_EQ(s.scoreLabel->text(), "1") << "the score shows at once";
    EXPECT_EQ(s.lastFoundIndex, 4);

    // Each step ends on its frame and hands the sliver of time left over to the next one, so
    // the values at the turns are within a hair of the targets.
    constexpr float kHair = 1e-3f;
    // The tap's frame counts as the first, so this is frame 12, 0.2 s. Frames 24 and 30 end the
    // swing to the other side and the return to zero; the flight then takes 18 frames up to frame
    // 48, which is 0.8 s.
    game.step(11);
    EXPECT_NEAR(s.objectSprites[4]->rotation(), -5.0f, kHair);
    game.step(12);
    EXPECT_NEAR(s.objectSprites[4]->rotation(), 5.0f, kHair);
    game.step(6);
    EXPECT_NEAR(s.objectSprites[4]->rotation(), 0.0f, kHair);
    EXPECT_NEAR(s.objectSprites[4]->position().x, objectAt(4).x, kHair) << "the flight starts after the wiggle";
    EXPECT_NEAR(s.objectSprites[4]->position().y, objectAt(4).y, kHair);
    EXPECT_TRUE(s.objectSprites[4]->isVisible());
    game.step(17);
    EXPECT_TRUE(s.panelSprites[4]->isVisible());
    EXPECT_FALSE(s.starParticle->isActive());
    EXPECT_EQ(s.background->runningActions(), 1) << "the find lock still holds";

    game.step(1);  // 0.8 s after the find
    // The landing is compared without the tolerance: the last step must put the object exactly on
    // its place.
    EXPECT_EQ(s.objectSprites[4]->position(), s.pointPanelPos[4]);
    EXPECT_FALSE(s.objectSprites[4]->isVisible());
    EXPECT_FALSE(s.panelSprites[4]->isVisible());
    EXPECT_TRUE(s.starParticle->isActive());
    EXPECT_EQ(s.background->runningActions(), 0);
    EXPECT_EQ(s.objectSprites[4]->runningActions(), 0);
}

TEST_F(FindingTest, TheScoreGrowsByOnePerFindAcrossCasesAndReplays) {
    // The second argument is the score at the start. Score is global, so case 2 can go on from 35
    // and not from 0.
    startSearch(1, 25);
    for (int i = 1; i <= 10; ++i) {
        findObject(i);
        EXPECT_EQ(Score, 25 + i);
        EXPECT_EQ(search().scoreLabel->text(), std::to_string(25 + i));
    }
    EXPECT_EQ(Score, 35);
    startSearch(2, Score);
    EXPECT_EQ(search().scoreLabel->text(), "35");
    findObject(1);
    EXPECT_EQ(Score, 36);
}

TEST_F(FindingTest, TheTenthFindStopsTheCountdownAndTheEvidenceSceneFollowsTwoSecondsLater) {
    startSearch(6);
    for (int i = 1; i <= 9; ++i) {
        findObject(i);
    }
    // A plain tap, not findObject, because the frame of the tenth find is the first of the 120
    // that are counted below: 1 + 118 + 1.
    game.tap(objectAt(10));
    PlayArea& s = search();
    EXPECT_EQ(s.foundCount, 0) << "completion happens once";
    const std::string minutes = s.minutesLabel->text();
    const std::string seconds = s.secondsLabel->text();
    // 118 frames always contain a tick of the 60-frame countdown, so unchanged labels prove that
    // it has stopped.
    game.step(118);
    EXPECT_EQ(&search(), &s);
    EXPECT_EQ(s.minutesLabel->text(), minutes);
    EXPECT_EQ(s.secondsLabel->text(), seconds);
    game.step(1);
    EXPECT_NE(game.layer<scenes::PuzzleView>(), nullptr) << "2.0 s after the tenth find";
    EXPECT_EQ(WhichLevel, 6);
    EXPECT_EQ(game.engine().fade(), nullptr);
}

TEST_F(FindingTest, NoObjectCanBeFoundDuringTheCompletionWait) {
    startSearch(1);
    for (int i = 1; i <= 10; ++i) {
        findObject(i);
    }
    // The wait holds the find lock; a hint is still spent in it, without a mark.
    PlayArea& s = search();
    EXPECT_EQ(s.background->runningActions(), 1);
    // This is the hint area. All ten objects are found, so there is nothing left to mark.
    game.tap({86, 666.5f});
    EXPECT_EQ(s.hintsLeft, 2);
    EXPECT_FALSE(s.hintParticle->isActive());
}

}  // namespace
}  // namespace tests
