// The hint tap, the suspects and the order in which touch began tests its targets.

#include "tests/scenes/evidence/EvidenceFixture.h"

namespace tests {
namespace {

using SuspectsTest = EvidenceFixture;

TEST_F(SuspectsTest, AHintTapInTheFirstSecondDoesNothingAndOneWhileItGrowsIsAccepted) {
    startEvidence(4);
    PuzzleView& v = view();
    // The hint starts to grow one second in. This tap comes at 0.9 seconds and must leave criminal
    // at 0. The next one comes at 1.1 seconds, with the scale strictly between 0 and 1, and is
    // accepted.
    game->advance(0.9);
    game->tap(kHint);
    EXPECT_TRUE(v.levelOverHint->isVisible());
    EXPECT_EQ(v.criminal, 0);
    game->advance(0.2);
    ASSERT_GT(v.levelOverHint->scaleX(), 0.0f);
    ASSERT_LT(v.levelOverHint->scaleX(), 1.0f) << "still growing";
    // Counted just before the tap, so the last check sees only sound calls made from the tap on.
    const std::size_t mark = game->audio().calls().size();
    game->tap(kHint);
    EXPECT_FALSE(v.levelOverHint->isVisible());
    EXPECT_TRUE(v.charSelectBg->isVisible());
    EXPECT_EQ(game->audio().effectsPlayed().back(), "Tap Button.mp3");
    EXPECT_GT(game->audio().calls().size(), mark);
}

TEST_F(SuspectsTest, TheHintBringsBothSuspectsInToTheirHomesInHalfASecond) {
    startEvidence(7);
    tapHint();
    PuzzleView& v = view();
    // Pins the arrival to one frame: after 28 steps the left suspect is still short of home, and
    // the 29th puts both exactly there.
    game->step(28);
    EXPECT_NE(v.suspectLeft->position(), kLeftSuspect);
    game->step(1);
    EXPECT_EQ(v.suspectLeft->position(), kLeftSuspect);
    EXPECT_EQ(v.suspectRight->position(), kRightSuspect);
}

struct CriminalCase {
    int caseNumber;
    int criminal;
};

TEST_F(SuspectsTest, TheLogNamesTheLeftSuspectInEvenCasesAndTheRightOneInOddCases) {
    // criminal is 1 for the left suspect and 2 for the right: case 4 is even and gives 1, case 5
    // is odd and gives 2.
    const CriminalCase cases[] = {{1, 2}, {2, 1}, {4, 1}, {5, 2}, {20, 1}, {21, 2}};
    for (const CriminalCase& c : cases) {
        SCOPED_TRACE(c.caseNumber);
        startEvidence(c.caseNumber);
        tapHint();
        EXPECT_EQ(view().criminal, c.criminal);
        EXPECT_TRUE(game->log().contains("Criminal is = " + std::to_string(c.criminal)));
    }
}

TEST_F(SuspectsTest, AreDeafWhileSlidingInAndTheTouchFallsThrough) {
    startEvidence(4);
    tapHint();
    game->advance(0.25);
    PuzzleView& v = view();
    game->tap(kLeftSuspect);
    game->tap(kRightSuspect);
    EXPECT_TRUE(v.suspectLeft->isVisible());
    EXPECT_TRUE(v.suspectRight->isVisible());
    EXPECT_FALSE(v.popupComplete->isVisible());
    // The two waits of 0.25 seconds add up to the half second of the slide, so the same tap that
    // was ignored midway now counts.
    game->advance(0.25);
    game->tap(kLeftSuspect);
    EXPECT_TRUE(v.isCorrectChoice) << "case 4: the left suspect";
    EXPECT_FALSE(v.suspectRight->isVisible());
}

TEST_F(SuspectsTest, TheChosenSuspectPulsesAndTheOtherIsHidden) {
    startEvidence(1);
    // Case 1 is odd, so its criminal is 2, the right suspect, and this choice is correct.
    choose(2);
    PuzzleView& v = view();
    EXPECT_TRUE(v.isCorrectChoice);
    EXPECT_FALSE(v.suspectLeft->isVisible());
    EXPECT_TRUE(v.suspectRight->isVisible());
    EXPECT_EQ(v.suspectRight->runningActions(), 1);
    // A puzzle case: both wait on the left during the puzzle, and the pieces show.
    EXPECT_EQ(v.suspectRight->position(), kLeftSuspect);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(v.pieceItems[i]->isVisible());
    }
    game->advance(0.4);
    game->tap(kLeftSuspect);  // the chosen suspect, now on the left: a second choice is refused
    EXPECT_TRUE(v.isCorrectChoice);
}

TEST_F(SuspectsTest, AWrongChoiceWithoutAPuzzleShowsTheFailedResultAtOnce) {
    startEvidence(3);
    // Case 3 is odd too, so suspect 1 is the wrong one. It also has no pieces, so the result comes
    // with no puzzle before it.
    choose(1);
    PuzzleView& v = view();
    EXPECT_FALSE(v.isCorrectChoice);
    EXPECT_FALSE(v.suspectLeft->isVisible());
    EXPECT_FALSE(v.suspectRight->isVisible());
    EXPECT_TRUE(v.popupFail->isVisible());
    EXPECT_FALSE(v.popupComplete->isVisible());
    EXPECT_EQ(v.policeman->runningActions(), 0) << "no arrest";
}

}  // namespace
}  // namespace tests
