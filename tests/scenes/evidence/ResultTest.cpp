// The arrest, the result popups, the stored progress and the ways out.

#include "tests/scenes/evidence/EvidenceFixture.h"

#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"

namespace tests {
namespace {

using ResultTest = EvidenceFixture;

// Follows the arrest step by step from the tap: the policeman sets off at once, the jail starts to
// drop at 0.5 s and is fully down at 1.0 s.
TEST_F(ResultTest, TheArrestBringsThePolicemanDropsTheJailAndPutsTheCriminalUnderIt) {
    startEvidence(3);
    choose(2);  // right; no puzzle: the arrest starts at the tap
    PuzzleView& v = view();
    EXPECT_EQ(v.policeman->runningActions(), 1);
    game->step(28);
    EXPECT_EQ(v.jail->scaleY(), 0.0f) << "the jail waits half a second";
    // In a case without a puzzle the right suspect already stands where the jail comes down, so
    // being placed there changes nothing to see. The test with case 19 shows the move itself.
    EXPECT_EQ(v.suspectRight->position(), kRightSuspect);
    game->step(1);
    EXPECT_EQ(v.suspectRight->position(), kRightSuspect) << "placed under the jail at 0.5 s";
    game->step(1);
    // One step into the drop the jail is partly unrolled, which shows that it grows over time and
    // does not appear at full height.
    EXPECT_GT(v.jail->scaleY(), 0.0f);
    EXPECT_LT(v.jail->scaleY(), 1.0f);
    game->step(18);  // 0.8 s
    EXPECT_EQ(v.policeman->position(), (engine::Point{190.5f, 283.5f}));
    game->step(12);  // 1.0 s
    EXPECT_EQ(v.jail->scaleY(), 1.0f);
    EXPECT_TRUE(v.suspectRight->isVisible());
    EXPECT_FALSE(v.suspectLeft->isVisible());
    EXPECT_FALSE(v.popupComplete->isVisible());
}

TEST_F(ResultTest, ACriminalChosenInAPuzzleCaseMovesFromTheLeftToUnderTheJail) {
    startEvidence(19);
    choose(2);
    game->advance(0.5);
    PuzzleView& v = view();
    // While the pieces are out, the chosen suspect stands on the left, whichever side the choice
    // was made on; here the right one has moved over.
    EXPECT_EQ(v.suspectRight->position(), kLeftSuspect);
    for (int i = 1; i <= 4; ++i) {
        placePiece(i);
    }
    game->advance(0.5);  // the arrest begins; the finished puzzle vanishes
    EXPECT_FALSE(v.puzzleShadow->isVisible());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(v.placedPieces[i]->isVisible());
    }
    // 0.5 s into the arrest, 1.0 s after the last piece, the suspect is put back on the right,
    // under the jail.
    game->advance(0.5);
    EXPECT_EQ(v.suspectRight->position(), kRightSuspect);
}

TEST_F(ResultTest, TheResultComesOneAndAHalfSecondsAfterTheArrestAndTwoAfterTheLastPiece) {
    startEvidence(1);
    choose(2);
    game->advance(0.5);
    PuzzleView& v = view();
    for (int i = 1; i <= 4; ++i) {
        placePiece(i);
    }
    // Placed by hand instead of with placePiece, whose drag lasts 0.3 s and would blur the step
    // from which the two delays are counted.
    game->press(v.pieceItems[5]->position());
    game->step();
    game->move(target(5));
    game->step();  // frame 0: the last piece
    ASSERT_EQ(v.placedCount, 5);
    game->step(28);
    EXPECT_EQ(v.policeman->runningActions(), 0);
    game->step(1);  // 0.5 s
    EXPECT_EQ(v.policeman->runningActions(), 1) << "the arrest";
    // The arrest began in the step before, so 89 steps stop one short of its 1.5 s (90 steps).
    game->step(89);
    EXPECT_FALSE(v.popupComplete->isVisible());
    game->step(1);  // 2.0 s after the last piece, 1.5 s after the arrest
    EXPECT_TRUE(v.popupComplete->isVisible());
    EXPECT_FALSE(v.policeman->isVisible());
    EXPECT_FALSE(v.jail->isVisible());
    EXPECT_FALSE(v.suspectRight->isVisible());
    EXPECT_TRUE(v.charSelectBg->isVisible());
    // The progress is already stored when the popup shows; no button has to be pressed for it.
    EXPECT_EQ(game->store().getInt(app::kCompleteLevelKey), 1);
}

struct Completion {
    const char* name;
    int caseNumber;
    bool rightChoice;
    int progressBefore;
    int progressAfter;
    bool mapOpen;
};

// Solving case 3, 6 or 18, the last of its region, asks for the map view, but case 21 does not.
// The stored progress does not go down: solving case 2 with 10 stored leaves 10.
TEST_F(ResultTest, StoresTheProgressAndChoosesTheLevelMapsView) {
    const Completion cases[] = {
        {"case 3 closes a region", 3, true, 2, 3, true},
        {"case 4 does not", 4, true, 3, 4, false},
        {"case 21, the last", 21, true, 20, 21, false},
        {"case 18 closes the sixth region", 18, true, 17, 18, true},
        {"a wrong choice stores nothing", 4, false, 3, 3, false},
        {"replaying case 2 keeps progress 10", 2, true, 10, 10, false},
        {"replaying case 6 keeps progress 10 and still opens the map", 6, true, 10, 10, true},
    };
    for (const Completion& c : cases) {
        SCOPED_TRACE(c.name);
        startEvidence(c.caseNumber, c.progressBefore);
        // Starts from the opposite of the expected value, so the row passes only if the scene
        // writes the flag itself, to false as well as to true.
        isMapOpen = !c.mapOpen;
        const int right = criminalOf(c.caseNumber);
        choose(c.rightChoice ? right : 3 - right);
        game->advance(0.5);
        for (int i = 1; i <= view().pieceCount[c.caseNumber]; ++i) {
            placePiece(i);
        }
        // Long enough for both endings: 2.0 s after the last piece when the choice is right, 0.5 s
        // when it is wrong.
        game->advance(2.5);
        PuzzleView& v = view();
        EXPECT_EQ(v.popupComplete->isVisible(), c.rightChoice);
        EXPECT_EQ(v.popupFail->isVisible(), !c.rightChoice);
        EXPECT_EQ(game->store().getInt(app::kCompleteLevelKey), c.progressAfter);
        EXPECT_EQ(game->saveFileText(), "CompleteLevel=" + std::to_string(c.progressAfter) + "\n")
            << "flushed to the file at once";
        EXPECT_EQ(isMapOpen, c.mapOpen);
    }
}

TEST_F(ResultTest, TheBackKeyDuringTheArrestStoresNothing) {
    startEvidence(3);
    choose(2);
    // The result is due 1.5 s after the tap, so the back key comes in between. The second wait
    // below runs past that moment and shows that the pending result went with the scene.
    game->advance(1.0);
    game->back();
    EXPECT_NE(game->layer<scenes::LevelScreen>(), nullptr);
    game->advance(1.0);
    EXPECT_EQ(game->store().getInt(app::kCompleteLevelKey), 0);
    // Pending writes have to finish first, or the check for the file could run before a late write
    // created it.
    ASSERT_TRUE(game->store().waitUntilWritten());
    EXPECT_FALSE(std::filesystem::exists(game->saveFile()));
}

TEST_F(ResultTest, TheButtonsAreDeafUntilTheyHaveGrownThenMenuOpensTheLevelMap) {
    startEvidence(4);
    choose(1);
    game->advance(1.5);  // the result begins
    PuzzleView& v = view();
    ASSERT_TRUE(v.popupComplete->isVisible());
    game->advance(0.5);
    game->tap({355.5f, 300});
    // The same address means that the same scene is still running.
    EXPECT_EQ(&view(), &v) << "still growing";
    // The buttons need a full second from the start of the result; the first tap came halfway
    // through.
    game->advance(0.5);
    ASSERT_EQ(v.menuButton->scaleX(), 1.0f);
    const std::size_t mark = game->audio().calls().size();
    game->tap({355.5f, 300});
    EXPECT_NE(game->layer<scenes::LevelScreen>(), nullptr);
    EXPECT_EQ(game->audio().effectsPlayed().back(), "Tap Button.mp3");
    EXPECT_GT(game->audio().calls().size(), mark);
    EXPECT_FALSE(isMapOpen) << "case 4 leaves the level map on its region view";
}

TEST_F(ResultTest, HomeOpensTheMainMenu) {
    startEvidence(5);
    choose(1);  // wrong
    game->advance(0.5);
    for (int i = 1; i <= 4; ++i) {
        placePiece(i);
    }
    // Half a second until the failed result, then one second for its buttons to grow.
    game->advance(0.5 + 1.0);
    ASSERT_TRUE(view().popupFail->isVisible());
    ASSERT_EQ(view().homeButton->scaleX(), 1.0f);
    game->tap({651.5f, 300});
    EXPECT_NE(game->layer<scenes::MainScreen>(), nullptr);
}

}  // namespace
}  // namespace tests
