// Dragging the evidence pieces: picking up, the snap rule, letting go.

#include "tests/scenes/evidence/EvidenceFixture.h"

namespace tests {
namespace {

// The helpers run one step after each input, so that the scene has handled it before a test looks
// at the state. The id tells fingers apart.
class PuzzleTest : public EvidenceFixture {
protected:
    // Case 1 with the right suspect chosen, its five loose pieces out.
    void openCaseOne() {
        startEvidence(1);
        choose(2);
        // Gives the pieces time to come out; a press before that could find nothing to pick up.
        game->advance(0.5);
    }
    void press(engine::Point at, int id = 0) {
        game->press(at, id);
        game->step();
    }
    void moveTo(engine::Point at, int id = 0) {
        game->move(at, id);
        game->step();
    }
    void release(engine::Point at, int id = 0) {
        game->release(at, id);
        game->step();
    }
};

TEST_F(PuzzleTest, PicksUpTheHighestNumberedVisibleLoosePieceUnderTheTouch) {
    openCaseOne();
    PuzzleView& v = view();
    v.pieceItems[2]->setPosition(start(4));  // piece 2 now lies under piece 4
    // Counting from here leaves out the sounds of the hint and the choice, so exactly one new call
    // belongs to the pick-up.
    const std::size_t mark = game->audio().calls().size();
    press(start(4));
    EXPECT_TRUE(v.isDragging);
    EXPECT_EQ(v.dragIndex, 4);
    // The piece itself is hidden, and the drag sprite takes over its picture and position while it
    // is held.
    EXPECT_FALSE(v.pieceItems[4]->isVisible());
    EXPECT_TRUE(v.pieceItems[2]->isVisible());
    EXPECT_TRUE(v.dragSprite->isVisible());
    EXPECT_EQ(v.dragSprite->picture(), "Puzzle1Part4.png");
    EXPECT_EQ(v.dragSprite->position(), start(4));
    EXPECT_EQ(game->audio().calls().size(), mark + 1);
}

struct SnapCase {
    const char* name;
    engine::Point offset;
    bool snaps;
};

// The limit holds for each axis by itself, not for the distance: the corner at (-50, 50) is about
// 70.7 points away and still snaps, while (50, 51) fails on its height alone.
TEST_F(PuzzleTest, SnapsWithinFiftyWindowPointsOnEachAxisEdgesIncluded) {
    const SnapCase cases[] = {
        {"on the place", {0, 0}, true},
        {"50 to the right", {50, 0}, true},
        {"50 below", {0, -50}, true},
        {"the corner at 50 and 50", {-50, 50}, true},
        {"50.5 to the right", {50.5f, 0}, false},
        {"50.5 above", {0, 50.5f}, false},
        {"50 across and 51 up", {50, 51}, false},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for every row, so the count of placed pieces starts from 0 and can be
        // compared with 1 or 0.
        openCaseOne();
        PuzzleView& v = view();
        press(start(3));
        moveTo(target(3) + c.offset);
        // The snap happens during the move, with the finger still down: no release is needed to
        // end the drag.
        EXPECT_EQ(!v.isDragging, c.snaps);
        EXPECT_EQ(v.placedPieces[3]->isVisible(), c.snaps);
        EXPECT_EQ(v.placedCount, c.snaps ? 1 : 0);
        if (c.snaps) {
            EXPECT_EQ(v.placedPieces[3]->position(), target(3));
            // A placed piece is parked far outside the window, where no touch can pick it up
            // again.
            EXPECT_EQ(v.pieceItems[3]->position(), (engine::Point{100000, 10000}));
            EXPECT_FALSE(v.dragSprite->isVisible());
        }
    }
}

// Only the held piece's own target counts. Piece 1 on the place of piece 4 is 97.5 points too
// high, beyond the limit of 50, and it stays held so that it can still be brought home.
TEST_F(PuzzleTest, APieceOverAnotherPiecesPlaceDoesNotSnap) {
    openCaseOne();
    PuzzleView& v = view();
    press(start(1));
    moveTo(target(4));  // 97.5 points above piece 1's own place
    EXPECT_TRUE(v.isDragging);
    EXPECT_FALSE(v.placedPieces[4]->isVisible());
    EXPECT_FALSE(v.placedPieces[1]->isVisible());
    moveTo(target(1));
    EXPECT_TRUE(v.placedPieces[1]->isVisible());
}

TEST_F(PuzzleTest, APieceLetGoShortShowsAgainWhereTheTouchBegan) {
    openCaseOne();
    PuzzleView& v = view();
    // Off the piece's centre on purpose: with a grip at the start itself, a return to the start
    // and a return to the touch would look the same.
    const engine::Point grip = start(2) + engine::Point{10, -5};
    press(grip);
    moveTo({400, 500});
    release({400, 500});
    EXPECT_FALSE(v.isDragging);
    EXPECT_TRUE(v.pieceItems[2]->isVisible());
    EXPECT_EQ(v.pieceItems[2]->position(), grip) << "centred on the first touch, not the drop";
    EXPECT_FALSE(v.dragSprite->isVisible());
    EXPECT_EQ(v.dragSprite->position(), (engine::Point{100000, 10000}));
}

// The drag is not tied to the finger that began it. Finger 1 moves and then drops the piece that
// finger 0 picked up, although finger 0 is never released.
TEST_F(PuzzleTest, ATouchThatBeginsWhileAPieceIsHeldPicksUpNothingButDragsTheHeldPiece) {
    openCaseOne();
    PuzzleView& v = view();
    press(start(1), 0);
    press(start(2), 1);  // a second finger
    EXPECT_EQ(v.dragIndex, 1);
    EXPECT_TRUE(v.pieceItems[2]->isVisible());
    moveTo({300, 300}, 1);
    EXPECT_EQ(v.dragSprite->position(), (engine::Point{300, 300}));
    release({300, 300}, 1);
    EXPECT_FALSE(v.isDragging);
    EXPECT_TRUE(v.pieceItems[1]->isVisible());
}

// A cancel is not treated as a release: the piece neither returns to the table nor loses its place
// as the dragged one.
TEST_F(PuzzleTest, ACancelledTouchLeavesAHeldPieceHeld) {
    openCaseOne();
    PuzzleView& v = view();
    press(start(5));
    game->cancel(start(5));
    game->step();
    EXPECT_TRUE(v.isDragging);
    EXPECT_EQ(v.dragIndex, 5);
}

TEST_F(PuzzleTest, AWrongChoiceStillOpensThePuzzleAndEndsInTheFailedResultHalfASecondAfterTheLastPiece) {
    startEvidence(2, 6);
    choose(2);  // case 2: the left suspect is the criminal
    game->advance(0.5);
    PuzzleView& v = view();
    EXPECT_FALSE(v.isCorrectChoice);
    for (int i = 1; i <= 3; ++i) {
        placePiece(i);
    }
    // The last piece is moved by hand, one step per input, so that the step of the snap is known
    // exactly and the half second can be counted from it.
    game->press(v.pieceItems[4]->position());
    game->step();
    game->move(target(4));
    game->step();  // the snap: the last piece
    ASSERT_EQ(v.placedCount, 4);
    // Time runs at 60 steps a second. After the step that made the snap, 28 more fall just short
    // of the half second and the next one reaches it.
    game->step(28);
    EXPECT_FALSE(v.popupFail->isVisible());
    game->step(1);
    EXPECT_TRUE(v.popupFail->isVisible());
    EXPECT_EQ(v.policeman->runningActions(), 0) << "no arrest after a wrong choice";
    EXPECT_FALSE(isMapOpen);
    EXPECT_EQ(game->store().getInt(app::kCompleteLevelKey), 6);
}

}  // namespace
}  // namespace tests
