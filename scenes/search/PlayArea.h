#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/SceneLayer.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"

namespace scenes {

// The search scene, the first phase of the case in WhichLevel: ten objects hidden in the case's
// crime-scene picture, an item panel of what is still to find, a countdown of 1:59, three hints,
// the score, and one popup for pause and time-up. The tenth find leads to the evidence scene.
//
// Locks live in the engine's action state, not in flags: while `background` runs an action no
// object can be found (the 0.8 s find lock, and the 2.0 s wait after the tenth find); while
// `hintsLabel` runs one the hint area is ignored (the 1.0 s cool-down). The popup is closed when
// `popupLayer` has scale exactly 0 and opening, open or closing above that.
//
// A pause opened during the wait after the tenth find holds the evidence scene back: when the
// wait ends with the pause popup up (isPaused), isEvidenceHeld is set and the scene stays; the
// play button then closes the popup and the evidence scene follows once it has closed. Replay,
// menu and the back key leave as they always do.
//
// Arrays are indexed 1..10; entry 0 and entries 11..19 stay empty.
class PlayArea final : public app::SceneLayer<PlayArea> {
public:
    // Every picture the search scene of a case shows, its time-up title included.
    static std::vector<std::string> pictures(std::int32_t level);

    // Counts down one second; at 0:00 opens the time-up popup. Called every 1.0 s.
    void setTimer();
    // kind 1: the pause popup; kind 2: the time-up popup (fail title, no play button, voices).
    void OpenPopup(std::int32_t kind);
    void ClosePopup();
    // Spends a hint and marks the lowest-numbered object not yet found.
    void setHint();
    // After a find: one chance in fifteen for each of six praise voices.
    void AppriciationVocal();

    std::int32_t logIndex = 0;        // the index in the touch-end log line; always 1
    std::int32_t lastFoundIndex = 0;  // object found last, 1..10; read by the find's end call-back
    bool isPaused = false;            // the countdown holds
    bool isEvidenceHeld = false;      // the search is complete, but a pause holds the evidence scene
    std::int32_t hintsLeft = 0;
    std::int32_t timerSeconds = 0;
    std::int32_t timerMinutes = 0;
    engine::EffectId voiceEffectId = 0;  // the last praise or time-up voice, stopped before the next
    std::int32_t foundCount = 0;         // finds in this search
    engine::Point pointPanelPos[20]{};
    engine::Sprite* panelSprites[20]{};
    bool isObjectFound[20]{};
    engine::Point pointObjectPos[20]{};
    engine::Sprite* background = nullptr;
    engine::Sprite* scorePanel = nullptr;
    engine::Sprite* objectSprites[20]{};
    engine::Sprite* pauseButton = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* hintButton = nullptr;  // never drawn: only the hint's touch area
    engine::Label* scoreLabel = nullptr;
    engine::Label* secondsLabel = nullptr;
    engine::Label* colonLabel = nullptr;
    engine::Label* minutesLabel = nullptr;
    engine::Label* hintsLabel = nullptr;
    engine::ParticleEmitter* starParticle = nullptr;
    engine::ParticleEmitter* hintParticle = nullptr;
    engine::Layer* popupLayer = nullptr;
    engine::Sprite* blackOverlay = nullptr;
    engine::Sprite* popupBackground = nullptr;
    engine::Sprite* popupTitle = nullptr;
    engine::Sprite* replayButton = nullptr;
    engine::Sprite* menuButton = nullptr;

private:
    friend class app::SceneLayer<PlayArea>;
    PlayArea() = default;

    bool build() override;
    void createPanel();
    void createObject();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onBackKey() override;

    void pressPause();
    void find(std::int32_t index);
    void onFindEnded();
    void completeSearch();
    void onSearchCompleted();
    // The popup's buttons, tested at a point in the popup's own space.
    void pressPopupButton(engine::Point popupPoint);
    void leaveForLevelMap();

    bool popupClosed() const { return popupLayer->scaleX() == 0.0f; }
    engine::Ptr<engine::Label> makeLabel(const char* text, float x, float y);
};

}  // namespace scenes
