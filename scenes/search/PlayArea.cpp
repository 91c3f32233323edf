/*
 * Runs one search case, from laying out the objects, panel and counters to handing over to the
 * evidence scene. onTouchBegan takes pause and hints; onTouchEnded takes finds, or the popup's
 * buttons while the popup is open. A find passes through find and, after its animation,
 * onFindEnded; the tenth goes on to completeSearch. setTimer counts down beside this and opens the
 * same popup when time runs out. isPaused stops the countdown and holds back the evidence scene,
 * while actions running on background and hintsLabel act as locks against further finds and hints.
 */
#include "scenes/search/PlayArea.h"

#include "app/GameState.h"
#include "app/Layout.h"
#include "engine/Random.h"
#include "scenes/evidence/PuzzleView.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/search/SearchLayout.h"

namespace scenes {
namespace {

namespace act = engine::act;

constexpr const char* kFont = "Marker Felt.ttf";
constexpr float kFontSize = 20.0f;
constexpr engine::Rgb kWhite{255, 255, 255};

constexpr double kFindLockSeconds = 0.8;  // as long as the find animation below
constexpr double kHintCoolDownSeconds = 1.0;
// Longer than the 0.8 s find animation, so the tenth object reaches the panel before the scene
// changes.
constexpr double kCompletionWaitSeconds = 2.0;
constexpr double kPopupSeconds = 0.5;

// One praise voice after a find, by the number drawn from 1..15; the others stay silent.
const char* praiseVoice(int drawn) {
    // Voices sit on the odd numbers from 1 to 11, so 6 of 15 draws, two finds in five on average,
    // are praised. The file numbers do not follow the draw: 7 gives appriciate5.mp3.
    switch (drawn) {
        case 1: return "appriciate1.mp3";
        case 3: return "appriciate2.mp3";
        case 5: return "appriciate3.mp3";
        case 7: return "appriciate5.mp3";
        case 9: return "appriciate7.mp3";
        case 11: return "appriciate9.mp3";
        default: return nullptr;
    }
}

}  // namespace

// level goes straight into the file names, so callers bring it into range first: LevelScreen
// clamps progress + 1, and build limits WhichLevel.
std::vector<std::string> PlayArea::pictures(std::int32_t level) {
    std::vector<std::string> files = {engine::format("Hb_Background%d.png", level), "Hb_ScorePanel.png", "Hb_Pause.png",
                                      "Ms_BlackBg.png", "Hb_PopupBG.png", "Hb_PopupCompete.png", "Hb_PopupFail.png",
                                      "Hb_Replay.png", "Hb_MEnu.png", "Hb_Play.png", "hintdummy.png",
                                      // the pictures of hint.plist and star.plist
                                      "ParticleGlow.png", "ParticleStar.png"};
    for (int i = 1; i <= search::kObjectsPerCase; ++i) {
        files.push_back(engine::format("HbPanel_Item%d_Number%d.png", level, i));
        files.push_back(engine::format("HbObject_Item%d_Number%d.png", level, i));
    }
    return files;
}

bool PlayArea::build() {
    if (!openBuild(app::BackKey::Handled)) {
        return false;
    }
    logIndex = 1;
    // Comes before anything that uses WhichLevel, since the file names, the object positions and
    // the evidence pictures all depend on it.
    if (WhichLevel > app::kCaseCount) {
        WhichLevel = app::kCaseCount;
    }
    hintsLeft = 3;

    background = addSprite(engine::format("Hb_Background%d.png", WhichLevel), windowCentre());
    background->setScale(1.0f);

    // Centred on the real window width; only the height is converted from design points.
    scorePanel = addSprite("Hb_ScorePanel.png", {engine().windowSize().width / 2.0f, 670.5f * SCALE_RATIO_Y()});
    app::setRatioScale(*scorePanel);

    createPanel();
    createObject();

    engine::Ptr<engine::Label> score = makeLabel("00", 889.5f, 664.0f);
    scoreLabel = score.get();
    scoreLabel->setText(engine::format("%d", Score));
    // makeLabel has already added the label to this layer, so the raw pointer stays good after the
    // returned Ptr is gone.
    minutesLabel = makeLabel("1", 784.5f, 662.5f).get();
    colonLabel = makeLabel(":", 800.0f, 664.0f).get();
    secondsLabel = makeLabel("59", 816.0f, 662.5f).get();

    pauseButton = addSprite("Hb_Pause.png", designPoint(980.0f, 664.0f));
    app::setRatioScale(*pauseButton);

    hintsLabel = makeLabel("3", 89.0f, 665.0f).get();
    hintsLabel->setText(engine::format("%d", hintsLeft));

    engine::Ptr<engine::Layer> popup = engine::Layer::create(engine());
    addChild(popup.get());
    // Starts closed. OpenPopup grows the layer to scale 1 and ClosePopup shrinks it to 0, carrying
    // along the sprites that popupSprite adds.
    popup->setScale(0.0f);
    popupLayer = popup.get();

    auto popupSprite = [this](const char* file, engine::Point at) {
        engine::Sprite* sprite = addSprite(*popupLayer, file, at);
        app::setRatioScale(*sprite);
        return sprite;
    };
    blackOverlay = popupSprite("Ms_BlackBg.png", windowCentre());
    popupBackground = popupSprite("Hb_PopupBG.png", windowCentre());
    popupTitle = popupSprite("Hb_PopupCompete.png", designPoint(522.0f, 471.0f));
    // Only the time-up popup shows a title, and OpenPopup changes its picture in the same call;
    // the pause popup has none.
    popupTitle->setVisible(false);
    replayButton = popupSprite("Hb_Replay.png", designPoint(326.5f, 270.5f));
    menuButton = popupSprite("Hb_MEnu.png", designPoint(694.5f, 271.5f));
    playButton = popupSprite("Hb_Play.png", designPoint(505.5f, 406.5f));

    hintButton = addSprite("hintdummy.png", designPoint(86.0f, 666.5f));
    hintButton->setScaleX(SCALE_RATIO_X());
    hintButton->setScaleY(SCALE_RATIO_Y());
    // Serves as an unseen touch area around the hint count: onTouchBegan tests it with hits and
    // does not ask whether it is visible.
    hintButton->setVisible(false);

    // Not the mean of the ratios: the particles are drawn at one and a half times their size.
    const float particleScale = SCALE_RATIO_X() + SCALE_RATIO_Y() / 2.0f;
    engine::Ptr<engine::ParticleEmitter> hint = engine::ParticleEmitter::create(engine(), "hint.plist");
    hint->setScale(particleScale);
    addChild(hint.get());
    hint->stop();
    hintParticle = hint.get();

    engine::Ptr<engine::ParticleEmitter> stars = engine::ParticleEmitter::create(engine(), "star.plist");
    stars->setScale(particleScale);
    stars->setPosition(scoreLabel->position());
    addChild(stars.get());
    stars->stop();
    starParticle = stars.get();

    // Must agree with the "1" and "59" the labels were created with, because setTimer first
    // rewrites them a second later.
    timerMinutes = 1;
    timerSeconds = 59;
    scheduleEvery(&PlayArea::setTimer, 1.0);
    // The time-up title, then the evidence scene the tenth find leads to.
    std::vector<std::string> soon = pictures(WhichLevel);
    const std::vector<std::string> evidence = PuzzleView::pictures(WhichLevel);
    soon.insert(soon.end(), evidence.begin(), evidence.end());
    engine().showSoon(std::move(soon));
    return true;
}

// Returns a label already placed, scaled and added to this layer; x and y are design points.
engine::Ptr<engine::Label> PlayArea::makeLabel(const char* text, float x, float y) {
    engine::Ptr<engine::Label> label = engine::Label::create(
        engine(), text, kFont, kFontSize, engine::HorizontalAlignment::Left, engine::VerticalAlignment::Top);
    label->setPosition(designPoint(x, y));
    app::setRatioScale(*label);
    addChild(label.get());
    label->setColor(kWhite);
    return label;
}

// The positions are kept after the build because find sends each object to its panel place. They
// do not depend on the case, whereas createObject looks its positions up by WhichLevel.
void PlayArea::createPanel() {
    for (int i = 1; i <= search::kObjectsPerCase; ++i) {
        const app::DesignPoint at = search::panelPosition(i);
        pointPanelPos[i] = designPoint(at.x, at.y);
    }
    for (int i = 1; i <= search::kObjectsPerCase; ++i) {
        panelSprites[i] = addSprite(engine::format("HbPanel_Item%d_Number%d.png", WhichLevel, i), pointPanelPos[i]);
        app::setRatioScale(*panelSprites[i]);
    }
}

void PlayArea::createObject() {
    for (int i = 1; i <= search::kObjectsPerCase; ++i) {
        const app::DesignPoint at = search::objectPosition(WhichLevel, i);
        pointObjectPos[i] = designPoint(at.x, at.y);
    }
    for (int i = 1; i <= search::kObjectsPerCase; ++i) {
        objectSprites[i] = addSprite(engine::format("HbObject_Item%d_Number%d.png", WhichLevel, i), pointObjectPos[i]);
        app::setRatioScale(*objectSprites[i]);
    }
}

// --- touches ----------------------------------------------------------------------------------

bool PlayArea::onTouchBegan(const engine::Touch& touch) {
    storeTouch(touch);
    if (popupClosed()) {
        if (hits(pauseButton, touchLocation)) {
            pressPause();
        } else if (hits(hintButton, touchLocation) && hintsLabel->runningActions() == 0 && hintsLeft != 0) {
            playTapSound();
            // The cool-down is an action on hintsLabel, which the condition above checks, so a
            // second tap within 1.0 s spends no further hint.
            holdBusy(hintsLabel, kHintCoolDownSeconds);
            setHint();
        }
    }
    return true;
}

void PlayArea::onTouchMoved(const engine::Touch& touch) { storeTouch(touch); }

void PlayArea::onTouchEnded(const engine::Touch& touch) {
    storeTouch(touch);
    const engine::Point popupPoint = popupLayer->toNodeSpace(toWindowSpace(touchLocation));
    engine::log("pointObjectPos[%d] = Vec2(%.3f*SCALE_RATIO_X,%.3f*SCALE_RATIO_Y);", logIndex,
                static_cast<double>(touchLocation.x), static_cast<double>(touchLocation.y));
    // While the popup is open the touch belongs to it alone; the return keeps the objects beneath
    // from being found.
    if (!popupClosed()) {
        pressPopupButton(popupPoint);
        return;
    }
    // The find lock taken by the first find refuses the rest, so one touch finds at most one
    // object: the lowest-numbered unfound one under the finger.
    for (int i = 1; i <= search::kObjectsPerCase; ++i) {
        if (hits(objectSprites[i], touchLocation) && background->runningActions() == 0 && !isObjectFound[i]) {
            find(i);
        }
    }
    // find has already raised the count within this same touch, so the tenth find is noticed here
    // at once.
    if (foundCount > 9) {
        completeSearch();
    }
}

void PlayArea::onBackKey() { leaveForLevelMap(); }

// --- finding ----------------------------------------------------------------------------------

void PlayArea::find(std::int32_t index) {
    holdBusy(background, kFindLockSeconds);
    lastFoundIndex = index;
    // Marked now rather than when the animation ends, so that setHint and the touch loop skip the
    // object while it is still moving.
    isObjectFound[index] = true;
    playEffect("ObjectTap.mp3");
    ++Score;
    ++foundCount;
    AppriciationVocal();
    scoreLabel->setText(engine::format("%d", Score));
    // 0.2 + 0.2 + 0.1 + 0.3 s: exactly the find lock, so no other find moves lastFoundIndex
    // before the end call-back reads it.
    objectSprites[index]->runAction(act::sequence(act::rotateTo(0.2, -5.0f), act::rotateTo(0.2, 5.0f),
                                                  act::rotateTo(0.1, 0.0f), act::moveTo(0.3, pointPanelPos[index]),
                                                  act::hide(), act::callback([this] { onFindEnded(); })));
}

void PlayArea::onFindEnded() {
    // The object has just arrived at this panel place and been hidden, so both pictures of the
    // item disappear together. The stars burst at the score label, where build put them.
    panelSprites[lastFoundIndex]->setVisible(false);
    starParticle->reset();
}

void PlayArea::AppriciationVocal() {
    const int drawn = engine().random().uniformInt(1, 15);
    if (const char* voice = praiseVoice(drawn)) {
        engine::Audio& audio = engine().audio();
        // The earlier voice is cut only when a new one follows; a silent draw leaves it playing.
        audio.stopEffect(voiceEffectId);
        voiceEffectId = audio.playEffect(voice, false, 1.0f, 0.0f, 1.0f);
    }
}

void PlayArea::setHint() {
    --hintsLeft;
    hintsLabel->setText(engine::format("%d", hintsLeft));
    // Picks the lowest-numbered object not found yet, so two hints with no find between them point
    // at the same one.
    for (int i = 1; i <= search::kObjectsPerCase; ++i) {
        if (!isObjectFound[i]) {
            hintParticle->setPosition(objectSprites[i]->position());
            hintParticle->reset();
            return;
        }
    }
}

void PlayArea::completeSearch() {
    // Zeroed so that another touch during the wait does not pass the foundCount > 9 test and start
    // the completion again.
    foundCount = 0;
    background->runAction(
        act::sequence(act::delay(kCompletionWaitSeconds), act::callback([this] { onSearchCompleted(); })));
    // Without this the clock could run out during the 2.0 s wait and open the time-up popup over a
    // finished case.
    unschedule(&PlayArea::setTimer);
}

void PlayArea::onSearchCompleted() {
    // The player may have paused during the wait. The flag then lets pressPopupButton schedule
    // this method again once play resumes.
    if (isPaused) {
        isEvidenceHeld = true;
        return;
    }
    engine().replaceScene(PuzzleView::createScene(engine()));
}

// --- countdown --------------------------------------------------------------------------------

void PlayArea::setTimer() {
    if (isPaused) {
        return;
    }
    // From 1:59, 58 ticks lead to 1:01, the next one shows 0:59, and 59 more reach 0:00: 118
    // unpaused ticks in all.
    --timerSeconds;
    if (timerSeconds == 0 && timerMinutes == 0) {
        // The schedule itself stays in place; the flag makes every later tick return at the top.
        isPaused = true;
        OpenPopup(2);
    } else if (timerSeconds == 0) {
        // A minute is used up: the seconds never show "00" while a minute is left.
        timerMinutes = 0;
        timerSeconds = 59;
    }
    minutesLabel->setText(engine::format("0%d", timerMinutes));
    // Pads single digits: 9 is shown as "09", 10 as "10".
    secondsLabel->setText(engine::format(timerSeconds <= 9 ? "0%d" : "%d", timerSeconds));
}

// --- popup ------------------------------------------------------------------------------------

void PlayArea::pressPause() {
    playTapSound();
    runPressPulse(pauseButton);
    isPaused = true;
    OpenPopup(1);
}

// kind is 1 for a pause and 2 for time up. The changes made for 2 need no undoing: with Play
// hidden, the buttons left on the popup both replace the scene.
void PlayArea::OpenPopup(std::int32_t kind) {
    blackOverlay->setVisible(true);
    popupLayer->runAction(act::sequence(act::easeBackOut(act::scaleTo(kPopupSeconds, 1.0f))));
    if (kind == 2) {
        popupTitle->setVisible(true);
        popupTitle->setPicture("Hb_PopupFail.png");
        playButton->setVisible(false);
        engine::Audio& audio = engine().audio();
        playEffect("wrong.mp3");
        // voiceEffectId is shared with AppriciationVocal, so a praise voice still sounding stops
        // before this one starts.
        audio.stopEffect(voiceEffectId);
        voiceEffectId = audio.playEffect("Try again.mp3", false, 1.0f, 0.0f, 1.0f);
    }
}

void PlayArea::ClosePopup() {
    // The overlay goes at once, while the rest of the popup takes 0.5 s to shrink.
    blackOverlay->setVisible(false);
    popupLayer->runAction(act::sequence(act::easeBackIn(act::scaleTo(kPopupSeconds, 0.0f))));
}

void PlayArea::pressPopupButton(engine::Point popupPoint) {
    // No press guard here: the menu and replay buttons leave the scene at once, and visibility
    // is what keeps the time-up popup's hidden play button from acting.
    if (hits(playButton, popupPoint) && playButton->isVisible()) {
        runPressPulse(playButton);
        playTapSound();
        // The countdown resumes from here, while the popup is still shrinking.
        isPaused = false;
        ClosePopup();
        if (isEvidenceHeld) {
            // Once the popup has shrunk away.
            scheduleOnce(&PlayArea::onSearchCompleted, kPopupSeconds);
        }
    } else if (hits(menuButton, popupPoint) && menuButton->isVisible()) {
        runPressPulse(menuButton);
        playTapSound();
        unschedule(&PlayArea::setTimer);
        leaveForLevelMap();
    } else if (hits(replayButton, popupPoint) && replayButton->isVisible()) {
        runPressPulse(replayButton);
        playTapSound();
        unschedule(&PlayArea::setTimer);
        // WhichLevel is unchanged, so the same case is built anew with three hints and the full
        // time.
        engine().replaceScene(PlayArea::createScene(engine()));
    }
}

void PlayArea::leaveForLevelMap() {
    // Makes the level map open on the region of the next case instead of the map view, both for
    // the popup's menu button and for the back key.
    isMapOpen = false;
    engine().replaceScene(LevelScreen::createScene(engine()));
}

}  // namespace scenes
