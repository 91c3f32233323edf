/*
 * Plays the evidence scene from hint card to result. build creates the sprites up front, hidden,
 * shrunk to nothing or outside the window, and touches then bring them on phase by phase. tapHint
 * settles who the criminal is, and chooseSuspect passes the player's pick to setPuzzle, which
 * keeps the verdict in isCorrectChoice. Without a puzzle the verdict plays out at once; with one
 * it waits until snapHeldPiece has counted the last piece and puzzleFinished schedules the ending.
 * A right choice goes through CheckCriminal to LevelComplete, a wrong one straight to
 * LevelComplete.
 */
#include "scenes/evidence/PuzzleView.h"

#include <cmath>

#include "app/GameState.h"
#include "app/Layout.h"
#include "app/Progress.h"
#include "scenes/evidence/PuzzleLayout.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"

namespace scenes {
namespace {

namespace act = engine::act;

// Where a sprite goes when it must be neither seen nor touched: far outside the window, in
// window points (not converted).
constexpr engine::Point kOffStage{100000.0f, 10000.0f};
// How near, in window points on each axis, a held piece's centre must come to its place's
// centre to snap (not converted by the ratios).
constexpr float kSnapDistance = 50.0f;

// The tap mark sits this far in from the hint card's lower right corner, in the card's points.
constexpr engine::Point kTapMarkInset{64.0f, 60.0f};

// Design points where the two suspects stand in the line-up. Each has a second use: the chosen
// suspect waits at the left one during a puzzle, and the arrest takes place at the right one,
// whose x of 781 is also that of the jail.
constexpr engine::Point kLeftHome{237.0f, 415.0f};
constexpr engine::Point kRightHome{781.0f, 415.0f};

}  // namespace

// Must name each picture that build, createCharPanel and createPuzzle use, and those pickUpPiece
// swaps in later; a sprite added there needs its file added here. It is static and works from its
// argument, so it can be asked before a scene exists.
std::vector<std::string> PuzzleView::pictures(std::int32_t level) {
    std::vector<std::string> files = {engine::format("Hb_Background%d.png", level),
                                      "Ms_BlackBg.png",
                                      engine::format("LevelOverHint%d.png", level),
                                      "LevelPoliceman.png",
                                      "Leveljail.png",
                                      "Hb_MEnu.png",
                                      "Hb_Home.png",
                                      "Hb_PopupCompete.png",
                                      "Hb_PopupFail.png",
                                      "CharSelectBG.png",
                                      "Puzzle1Part1.png",  // the dragged piece's picture until a drag
                                      engine::format("CrimeCharLeft%d.png", level),
                                      engine::format("CrimeCharRight%d.png", level),
                                      "LevelOverHintTap.png"};
    const evidence::PuzzleCase* puzzle = evidence::puzzleOf(level);
    if (puzzle != nullptr) {
        files.push_back(engine::format("PuzzleOutline%d.png", level));
    }
    if (puzzle != nullptr && puzzle->hasShadow) {
        files.push_back(engine::format("PuzzleShadow%d.png", level));
    }
    // Two pictures per piece, loose and placed; case 2 with its 4 pieces adds 8 files. The count
    // is 0 for a case without a puzzle, so nothing is added then.
    for (int i = 1; i <= evidence::pieceCountOf(level); ++i) {
        files.push_back(engine::format("PuzzleItem%dPart%d.png", level, i));
        files.push_back(engine::format("Puzzle%dPart%d.png", level, i));
    }
    return files;
}

bool PuzzleView::build() {
    if (!openBuild(app::BackKey::Handled)) {
        return false;
    }
    // Filled before anything below asks piecesOfThisCase. Entry 0 stays unused, and the array's 22
    // entries allow case numbers up to 21.
    for (int c = 1; c <= app::kCaseCount; ++c) {
        pieceCount[c] = evidence::pieceCountOf(c);
    }
    const float windowWidth = engine().windowSize().width;

    background = addSprite(engine::format("Hb_Background%d.png", WhichLevel), windowCentre());
    app::setRatioScale(*background);
    blackOverlay = addSprite("Ms_BlackBg.png", windowCentre());
    app::setRatioScale(*blackOverlay);

    levelOverHint = addSprite(engine::format("LevelOverHint%d.png", WhichLevel), windowCentre());
    // Zero scale also keeps the card from being tapped: onTouchBegan wants a scale above 0, so the
    // hint takes no touch during the one second delay.
    levelOverHint->setScale(0.0f, 0.0f);
    levelOverHint->runAction(
        act::sequence(act::delay(1.0), act::easeBackOut(act::scaleTo(0.8, SCALE_RATIO_X(), SCALE_RATIO_Y()))));
    // A child of the card: it grows in, and goes, with it.
    const engine::Size card = levelOverHint->contentSize();
    // Measured from the card's lower left corner: on a card 600 points wide the mark would lie at
    // 536, 60.
    hintTapMark = addSprite(*levelOverHint, "LevelOverHintTap.png", {card.width - kTapMarkInset.x, kTapMarkInset.y});

    createCharPanel();

    // Waits one window width to the left of its place, until CheckCriminal slides it in.
    policeman = addSprite("LevelPoliceman.png", {190.5f * SCALE_RATIO_X() - windowWidth, 283.5f * SCALE_RATIO_Y()});
    app::setRatioScale(*policeman);

    jail = addSprite("Leveljail.png", designPoint(781.0f, 527.0f));
    jail->setScale(SCALE_RATIO_X(), 0.0f);
    // Hung from the middle of its top edge, so that growing its height drops the bars.
    jail->setAnchor({0.5f, 1.0f});

    // The two buttons stay at scale 0, which onTouchBegan treats as absent, until LevelComplete
    // grows them.
    menuButton = addSprite("Hb_MEnu.png", designPoint(355.5f, 300.0f));
    menuButton->setScale(0.0f);
    homeButton = addSprite("Hb_Home.png", designPoint(651.5f, 300.0f));
    homeButton->setScale(0.0f);

    // Shows the held piece; its picture is replaced before it is first shown.
    engine::Ptr<engine::Sprite> drag = engine::Sprite::create(engine(), "Puzzle1Part1.png");
    drag->setPosition(kOffStage);
    drag->setScale(1.0f, 1.0f);
    addChild(drag.get(), 2);
    drag->setVisible(false);
    dragSprite = drag.get();

    // Both popups share one place, since LevelComplete shows just one of them.
    popupComplete = addSprite("Hb_PopupCompete.png", designPoint(519.0f, 534.0f));
    popupComplete->setScale(0.0f);
    popupComplete->setVisible(false);
    popupFail = addSprite("Hb_PopupFail.png", designPoint(519.0f, 534.0f));
    popupFail->setScale(0.0f);
    popupFail->setVisible(false);

    // Has to follow createCharPanel, because the puzzle's outline becomes a child of charSelectBg.
    if (piecesOfThisCase() > 0) {
        createPuzzle();
    }
    // The result leads to the level map (Menu) or the main menu (Home).
    std::vector<std::string> soon = LevelScreen::pictures();
    const std::vector<std::string> menu = MainScreen::pictures();
    soon.insert(soon.end(), menu.begin(), menu.end());
    engine().showSoon(std::move(soon));
    return true;
}

// 0 means a case without a puzzle, and the touch handling and the verdict branch on that. Right
// only once build has filled pieceCount.
std::int32_t PuzzleView::piecesOfThisCase() const { return pieceCount[WhichLevel]; }

void PuzzleView::createCharPanel() {
    const float windowWidth = engine().windowSize().width;
    charSelectBg = addSprite("CharSelectBG.png", windowCentre());
    app::setRatioScale(*charSelectBg);
    charSelectBg->setVisible(false);

    // Both wait one window width outside, left and right, until the hint is tapped.
    suspectLeft = addSprite(engine::format("CrimeCharLeft%d.png", WhichLevel), designPoint(kLeftHome.x, kLeftHome.y));
    app::setRatioScale(*suspectLeft);
    // Shifted by the same window width that tapHint adds back, so the slide ends exactly at home.
    // The suspect counts as visible all the while; being outside the window is what keeps it from
    // being tapped early.
    suspectLeft->setPosition(suspectLeft->position().x - windowWidth, suspectLeft->position().y);
    suspectRight =
        addSprite(engine::format("CrimeCharRight%d.png", WhichLevel), designPoint(kRightHome.x, kRightHome.y));
    app::setRatioScale(*suspectRight);
    suspectRight->setPosition(suspectRight->position().x + windowWidth, suspectRight->position().y);
}

// Called only for a case with pieces. Everything made here stays hidden until setPuzzle shows it,
// apart from the placed pieces, which snapHeldPiece shows one at a time.
void PuzzleView::createPuzzle() {
    for (int i = 1; i <= evidence::kMostPieces; ++i) {
        const app::DesignPoint at = evidence::pieceStart(i);
        pieceStartPositions[i] = designPoint(at.x, at.y);
    }
    const evidence::PuzzleCase* puzzle = evidence::puzzleOf(WhichLevel);
    if (puzzle != nullptr) {
        for (int i = 1; i <= puzzle->pieces; ++i) {
            // The table counts from 0, the scene's arrays from 1: piece 1 of case 2 takes entry 0,
            // which is 802.5, 449.5.
            const app::DesignPoint at = puzzle->targets[static_cast<std::size_t>(i - 1)];
            pieceTargetPositions[i] = designPoint(at.x, at.y);
        }
        hasShadow = puzzle->hasShadow;
        // On the line-up backdrop, whose points are design points (a full-window picture at the
        // ratio scale), so it draws under the suspects and the pieces.
        puzzleOutline = addSprite(*charSelectBg, engine::format("PuzzleOutline%d.png", WhichLevel),
                                  {evidence::kShadowPosition.x, evidence::kShadowPosition.y});
        puzzleOutline->setVisible(false);
    }
    if (hasShadow) {
        // Unlike the outline, this is a child of the layer, so its point is converted and it needs
        // the ratio scale itself. It is added before the pieces and so lies under them.
        puzzleShadow = addSprite(engine::format("PuzzleShadow%d.png", WhichLevel),
                                 designPoint(evidence::kShadowPosition.x, evidence::kShadowPosition.y));
        app::setRatioScale(*puzzleShadow);
        puzzleShadow->setVisible(false);
    }
    // Added in rising order, so a higher number draws above a lower one; pickUpPiece searches
    // downwards to match.
    for (int i = 1; i <= piecesOfThisCase(); ++i) {
        pieceItems[i] = addSprite(engine::format("PuzzleItem%dPart%d.png", WhichLevel, i), pieceStartPositions[i]);
        app::setRatioScale(*pieceItems[i]);
        pieceItems[i]->setVisible(false);
        placedPieces[i] = addSprite(engine::format("Puzzle%dPart%d.png", WhichLevel, i), pieceTargetPositions[i]);
        app::setRatioScale(*placedPieces[i]);
        // onTouchMoved compares this tag with dragIndex to confirm that the place belongs to the
        // held piece.
        placedPieces[i]->setTag(i);
        placedPieces[i]->setVisible(false);
    }
}

// --- touches ----------------------------------------------------------------------------------

bool PuzzleView::onTouchBegan(const engine::Touch& touch) {
    storeTouch(touch);
    // Turns false once chooseSuspect hides the suspect not chosen, so the choice can be made only
    // once. From then on a touch on the waiting suspect falls through to the pieces. The test for
    // running actions below refuses a tap while the suspects are still sliding in.
    const bool bothSuspectsShown = suspectLeft->isVisible() && suspectRight->isVisible();
    if (hits(levelOverHint, touchLocation) && levelOverHint->scaleX() > 0.0f && levelOverHint->isVisible()) {
        tapHint();
    } else if (hits(suspectLeft, touchLocation) && bothSuspectsShown && suspectLeft->runningActions() == 0) {
        chooseSuspect(1);
    } else if (hits(suspectRight, touchLocation) && bothSuspectsShown && suspectRight->runningActions() == 0) {
        chooseSuspect(2);
    } else if (pressable(menuButton, touchLocation) && menuButton->scaleX() > 0.0f) {
        playTapSound();
        runPressPulse(menuButton);
        engine().replaceScene(LevelScreen::createScene(engine()));
    } else if (pressable(homeButton, touchLocation) && homeButton->scaleX() > 0.0f) {
        playTapSound();
        runPressPulse(homeButton);
        engine().replaceScene(MainScreen::createScene(engine()));
    } else if (piecesOfThisCase() > 0 && !isDragging) {
        // Reached when nothing above took the touch. Before a suspect is chosen the pieces are
        // invisible, so the search finds none.
        pickUpPiece();
    }
    return true;
}

void PuzzleView::onTouchMoved(const engine::Touch& touch) {
    storeTouch(touch);
    if (!isDragging) {
        return;
    }
    // The piece snaps during the move, without waiting for the finger to lift. snapHeldPiece
    // clears isDragging, so the rest of the same touch does nothing.
    dragSprite->setPosition(touchLocation);
    const engine::Sprite* place = placedPieces[dragIndex];
    const engine::Point a = dragSprite->boundingBox().centre();
    const engine::Point b = place->boundingBox().centre();
    // The axes are tested apart, so the catching area is a square, not a circle. With the place's
    // centre at 400, 300, a piece at 450, 260 snaps and one at 451, 300 does not. The place is
    // still invisible here, but it has stood at its target since createPuzzle.
    if (place->tag() == dragIndex && std::abs(a.x - b.x) <= kSnapDistance && std::abs(a.y - b.y) <= kSnapDistance) {
        snapHeldPiece();
    }
}

void PuzzleView::onTouchEnded(const engine::Touch& touch) {
    storeTouch(touch);
    logTouchEnd();
    if (isDragging) {
        // Let go short of its place: the piece shows again where the touch began.
        isDragging = false;
        pieceItems[dragIndex]->setVisible(true);
        dragSprite->setVisible(false);
        dragSprite->setPosition(kOffStage);
    }
}

// Leaves in any phase. Progress is stored only in LevelComplete, so going back earlier records
// nothing for the case.
void PuzzleView::onBackKey() { engine().replaceScene(LevelScreen::createScene(engine())); }

// --- hint and suspects ------------------------------------------------------------------------

void PuzzleView::tapHint() {
    const float windowWidth = engine().windowSize().width;
    levelOverHint->setVisible(false);
    charSelectBg->setVisible(true);
    // The goal is worked out from the current position, so this may run only once; hiding the card
    // above sees to that, as onTouchBegan ignores a hidden one.
    suspectLeft->runAction(act::moveTo(0.5, {suspectLeft->position().x + windowWidth, suspectLeft->position().y}));
    suspectRight->runAction(act::moveTo(0.5, {suspectRight->position().x - windowWidth, suspectRight->position().y}));
    playTapSound();
    // No table: the left suspect is the criminal in even cases, the right one in odd cases.
    criminal = WhichLevel % 2 == 0 ? 1 : 2;
    engine::log("Criminal is = %d", criminal);
}

// The suspect left visible is the one that later stands under the jail, if the choice was right.
void PuzzleView::chooseSuspect(std::int32_t choice) {
    setPuzzle(choice);
    engine::Sprite* chosen = choice == 1 ? suspectLeft : suspectRight;
    engine::Sprite* other = choice == 1 ? suspectRight : suspectLeft;
    other->setVisible(false);
    playTapSound();
    runPressPulse(chosen);
}

// Needs criminal from tapHint; while that is still 0, neither choice can match. In case 2 the
// criminal is 1 and there are 4 pieces, so either choice brings out the puzzle and the verdict
// waits. Case 3 has no puzzle and its criminal is 2: choice 2 starts the arrest at once, choice 1
// the failed result.
void PuzzleView::setPuzzle(std::int32_t choice) {
    isCorrectChoice = criminal == choice;
    if (piecesOfThisCase() > 0) {
        if (puzzleOutline != nullptr) {
            puzzleOutline->setVisible(true);
        }
        if (hasShadow) {
            puzzleShadow->setVisible(true);
        }
        for (int i = 1; i <= piecesOfThisCase(); ++i) {
            pieceItems[i]->setVisible(true);
        }
        // The chosen suspect waits on the left during the puzzle (the caller hides the other).
        const engine::Point waiting = designPoint(kLeftHome.x, kLeftHome.y);
        suspectLeft->setPosition(waiting);
        suspectRight->setPosition(waiting);
    } else if (isCorrectChoice) {
        CheckCriminal(0);
    } else {
        LevelComplete();
    }
}

// --- puzzle -----------------------------------------------------------------------------------

void PuzzleView::pickUpPiece() {
    // The highest-numbered one draws on top, so it is the one under the finger.
    for (int i = piecesOfThisCase(); i >= 1; --i) {
        engine::Sprite* piece = pieceItems[i];
        // A placed piece is hidden, so it cannot be picked up and counted a second time.
        if (piece->isVisible() && hits(piece, touchLocation)) {
            playTapSound();
            isDragging = true;
            dragIndex = i;
            // Moved before it is hidden, since this is where onTouchEnded shows it again if it is
            // let go too early. It does not return to its starting place.
            piece->setPosition(touchLocation);
            piece->setVisible(false);
            dragSprite->setVisible(true);
            dragSprite->setPosition(touchLocation);
            // The held piece takes the picture of the placed one, not that of the loose one.
            dragSprite->setPicture(engine::format("Puzzle%dPart%d.png", WhichLevel, i));
            return;
        }
    }
}

void PuzzleView::snapHeldPiece() {
    isDragging = false;
    pieceItems[dragIndex]->setVisible(false);
    pieceItems[dragIndex]->setPosition(kOffStage);
    placedPieces[dragIndex]->setVisible(true);
    placedPieces[dragIndex]->setPosition(pieceTargetPositions[dragIndex]);
    dragSprite->setVisible(false);
    dragSprite->setPosition(kOffStage);
    // Goes up once per piece, so it equals the piece count exactly when the last one snaps: at the
    // fourth in case 2, at the fifth in case 1.
    ++placedCount;
    if (placedCount == piecesOfThisCase()) {
        puzzleFinished();
    }
}

// Either way the finished picture stays up for another half second. The verdict was fixed when the
// suspect was chosen; the puzzle only delays it.
void PuzzleView::puzzleFinished() {
    if (isCorrectChoice) {
        scheduleOnce(&PuzzleView::checkCriminalLater, 0.5);
    } else {
        scheduleOnce(&PuzzleView::levelCompleteLater, 0.5);
    }
}

// --- arrest and result ------------------------------------------------------------------------

void PuzzleView::CheckCriminal(std::int32_t unused) {
    (void)unused;
    if (hasShadow) {
        puzzleShadow->setVisible(false);
    }
    if (puzzleOutline != nullptr) {
        puzzleOutline->setVisible(false);
    }
    // Runs no rounds in a case without a puzzle, where setPuzzle calls this method directly.
    for (int i = 1; i <= piecesOfThisCase(); ++i) {
        pieceItems[i]->setVisible(false);
        placedPieces[i]->setVisible(false);
    }
    // The arrest overlaps by its delays: the policeman arrives at 0.8 seconds, the jail drops from
    // 0.5 to 1.0, and the result follows at 1.5.
    policeman->runAction(act::sequence(act::moveTo(0.8, designPoint(190.5f, 283.5f))));
    jail->runAction(act::sequence(act::delay(0.5), act::scaleTo(0.5, SCALE_RATIO_X(), SCALE_RATIO_Y())));
    // The suspect still shown, the criminal, stands under the jail from half a second on.
    const engine::Point underJail = designPoint(kRightHome.x, kRightHome.y);
    // Both are moved, which saves asking which one was chosen; the other is hidden and stays so.
    suspectLeft->runAction(act::sequence(act::delay(0.5), act::place(underJail)));
    suspectRight->runAction(act::sequence(act::delay(0.5), act::place(underJail)));
    scheduleOnce(&PuzzleView::levelCompleteLater, 1.5);
}

// Comes at once after a wrong choice without a puzzle, half a second after a puzzle solved for the
// wrong suspect, or at the end of the arrest. Only the arrest has cleared the puzzle already, so
// it is cleared here again.
void PuzzleView::LevelComplete() {
    for (int i = 1; i <= piecesOfThisCase(); ++i) {
        pieceItems[i]->setVisible(false);
        placedPieces[i]->setVisible(false);
    }
    if (hasShadow) {
        puzzleShadow->setVisible(false);
    }
    if (puzzleOutline != nullptr) {
        puzzleOutline->setVisible(false);
    }
    policeman->setVisible(false);
    jail->setVisible(false);
    suspectLeft->setVisible(false);
    suspectRight->setVisible(false);

    auto growIn = [this](engine::Sprite* popup) {
        popup->setVisible(true);
        popup->runAction(act::scaleTo(1.0, SCALE_RATIO_X(), SCALE_RATIO_Y()));
    };
    if (isCorrectChoice) {
        growIn(popupComplete);
        // Stored as the popup starts to grow, so leaving during the animation does not lose the
        // solved case.
        app::recordSolvedCase(engine().store(), WhichLevel);
        isMapOpen = app::closesMapRegion(WhichLevel);
    } else {
        isMapOpen = false;
        growIn(popupFail);
    }
    // Shown after either result. A button can be pressed as soon as its scale leaves 0, before it
    // is fully grown.
    homeButton->runAction(act::scaleTo(1.0, SCALE_RATIO_X(), SCALE_RATIO_Y()));
    menuButton->runAction(act::scaleTo(1.0, SCALE_RATIO_X(), SCALE_RATIO_Y()));
}

}  // namespace scenes
