#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/SceneLayer.h"
#include "engine/Sprite.h"

namespace scenes {

// The evidence scene, the second phase of the case in WhichLevel. The hint grows in after a
// second; tapping it brings in the two suspects; the player taps one. In the ten puzzle cases
// the loose pieces then have to be dragged onto their places. A right choice ends in the arrest
// and the solved popup (and stores the progress), a wrong one in the failed popup.
//
// The hint card carries a small mark that it is to be tapped (hintTapMark, its child). In a
// puzzle case a faint outline (puzzleOutline, a child of charSelectBg, under everything else)
// shows where the picture assembles while the pieces are out.
//
// The scene keeps no phase variable: the phase follows from which sprites are visible and from
// criminal, isCorrectChoice, isDragging and placedCount. Arrays are indexed from 1.
class PuzzleView final : public app::SceneLayer<PuzzleView> {
public:
    // Every picture the evidence scene of a case shows, from the hint to the result.
    static std::vector<std::string> pictures(std::int32_t level);

    void createCharPanel();
    void createPuzzle();
    // The player's choice: 1 the left suspect, 2 the right one.
    void setPuzzle(std::int32_t choice);
    // The arrest; its argument is not used.
    void CheckCriminal(std::int32_t unused);
    // The result: clears the stage, shows the solved or failed popup, stores a solved case and
    // grows the Menu and Home buttons. Runs at most once per scene.
    void LevelComplete();

    bool isDragging = false;
    std::int32_t dragIndex = 0;
    bool hasShadow = false;
    std::int32_t placedCount = 0;
    std::int32_t criminal = 0;  // 1 the left suspect, 2 the right one; 0 until the hint is tapped
    bool isCorrectChoice = false;
    std::int32_t pieceCount[22]{};
    engine::Point pieceStartPositions[10]{};
    engine::Point pieceTargetPositions[10]{};
    engine::Sprite* background = nullptr;
    engine::Sprite* blackOverlay = nullptr;
    engine::Sprite* levelOverHint = nullptr;
    engine::Sprite* policeman = nullptr;
    engine::Sprite* jail = nullptr;
    engine::Sprite* dragSprite = nullptr;
    engine::Sprite* menuButton = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* charSelectBg = nullptr;
    engine::Sprite* suspectLeft = nullptr;
    engine::Sprite* suspectRight = nullptr;
    engine::Sprite* puzzleShadow = nullptr;
    engine::Sprite* pieceItems[15]{};
    engine::Sprite* placedPieces[15]{};
    engine::Sprite* popupComplete = nullptr;
    engine::Sprite* popupFail = nullptr;
    engine::Sprite* hintTapMark = nullptr;
    engine::Sprite* puzzleOutline = nullptr;  // puzzle cases only

private:
    friend class app::SceneLayer<PuzzleView>;
    PuzzleView() = default;

    bool build() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onBackKey() override;

    void tapHint();
    void chooseSuspect(std::int32_t choice);
    void pickUpPiece();
    void snapHeldPiece();
    void puzzleFinished();
    void levelCompleteLater() { LevelComplete(); }
    void checkCriminalLater() { CheckCriminal(0); }
    std::int32_t piecesOfThisCase() const;
};

}  // namespace scenes
