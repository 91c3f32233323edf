#include "scenes/levelmap/LevelScreen.h"

#include <algorithm>

#include "ads/IMListener.h"
#include "app/GameState.h"
#include "app/Progress.h"
#include "scenes/levelmap/LevelMapLayout.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"

namespace scenes {
namespace {

namespace act = engine::act;

constexpr std::uint8_t kOpen = 255;
constexpr std::uint8_t kLocked = 150;
constexpr double kSelectionLockSeconds = 3.0;
constexpr double kCaseStartSeconds = 1.0;

// Where the solved stamp sits on a level button, in the button's own points (its picture is
// 180 x 180, origin bottom left): over the upper right corner, clear of the case number.
constexpr engine::Point kSolvedOnButton{124.0f, 158.0f};

// The all-cases-closed banner: grows in, stays, shrinks away.
constexpr double kBannerInSeconds = 0.6;
constexpr double kBannerStaySeconds = 2.6;
constexpr double kBannerOutSeconds = 0.3;

}  // namespace

std::vector<std::string> LevelScreen::pictures() {
    // ParticleSpark.png: the picture of sparkles.plist.
    std::vector<std::string> files = {"LevelBG.png",       "Level_MapBg.png", "Hb_Home.png",
                                      "ParticleSpark.png", "LevelSolved.png", "LevelAllClosed.png"};
    for (int n = 1; n <= levelmap::kLevelCount; ++n) {
        files.push_back(engine::format("Level%d.png", n));
    }
    for (int r = 1; r <= levelmap::kRegionCount; ++r) {
        files.push_back(engine::format("LevelMap%d.png", r));
    }
    return files;
}

bool LevelScreen::build() {
    if (!openBuild(app::BackKey::Handled)) {
        return false;
    }
    const std::int32_t progress = app::storedProgress(engine().store());

    levelBackground = addSprite("LevelBG.png", windowCentre());
    levelBackground->setScale(1.0f);
    createLevelButtons(progress);
    createMap();

    homeButton = addSprite("Hb_Home.png", designPoint(79.5f, 703.0f));
    homeButton->setScaleX(SCALE_RATIO_X());
    homeButton->setScaleY(SCALE_RATIO_Y());
    createSparkles();

    completeLevel = progress;
    openReachedRegions();
    if (!isMapOpen) {
        showRegionOfNextCase();
    }
    if (app::allCasesJustClosed) {
        app::allCasesJustClosed = false;
        showAllClosedBanner();
    }

    scheduleOnce(&LevelScreen::CallAds, 2.0);
    // The first case not solved yet is the likeliest next; a tap on another asks for its own.
    engine().showSoon(PlayArea::pictures(std::clamp(progress + 1, 1, levelmap::kLevelCount)));
    return true;
}

void LevelScreen::createLevelButtons(std::int32_t progress) {
    engine::Ptr<engine::Layer> levels = engine::Layer::create(engine());
    addChild(levels.get());
    levelLayer = levels.get();

    for (int n = 1; n <= levelmap::kLevelCount; ++n) {
        const app::DesignPoint slot = levelmap::slotPosition(levelmap::slotOfLevel(n));
        levelPositions[n] = designPoint(slot.x, slot.y);
    }
    for (int n = 1; n <= levelmap::kLevelCount; ++n) {
        levelButtons[n] = addSprite(*levelLayer, engine::format("Level%d.png", n), levelPositions[n]);
        levelButtons[n]->setScaleX(0.0f);
        levelButtons[n]->setScaleY(0.0f);
        levelButtons[n]->setOpacity(kLocked);
    }
    levelButtons[1]->setOpacity(kOpen);
    for (int n = 1; n <= levelmap::kLevelCount; ++n) {
        if (progress + 1 >= n) {
            levelButtons[n]->setOpacity(kOpen);
        }
    }
    for (int n = 1; n <= levelmap::kLevelCount; ++n) {
        levelSolvedMarks[n] = addSprite(*levelButtons[n], "LevelSolved.png", kSolvedOnButton);
        levelSolvedMarks[n]->setVisible(n <= progress);
    }
}

void LevelScreen::createMap() {
    engine::Ptr<engine::Layer> map = engine::Layer::create(engine());
    addChild(map.get());
    mapLayer = map.get();

    mapBackground = addSprite(*mapLayer, "Level_MapBg.png", windowCentre());
    app::setRatioScale(*mapBackground);

    for (int r = 1; r <= levelmap::kRegionCount; ++r) {
        engine::Ptr<engine::Sprite> region = engine::Sprite::create(engine(), engine::format("LevelMap%d.png", r));
        region->setOpacity(kLocked);
        mapLayer->addChild(region.get());
        mapRegions[r] = region.get();
    }
    mapRegions[1]->setOpacity(kOpen);
    for (int r = 1; r <= levelmap::kRegionCount; ++r) {
        // The region pictures keep scale 1; only their places are converted.
        const app::DesignPoint at = levelmap::regionPosition(r);
        mapRegions[r]->setPosition(designPoint(at.x, at.y));
    }
}

void LevelScreen::createSparkles() {
    engine::Ptr<engine::ParticleEmitter> burst = engine::ParticleEmitter::create(engine(), "sparkles.plist");
    burst->setScaleX(SCALE_RATIO_X());
    burst->setScaleY(SCALE_RATIO_Y());
    burst->setPosition(0.0f, 0.0f);
    levelLayer->addChild(burst.get());
    burst->stop();
    sparkles = burst.get();
}

void LevelScreen::openReachedRegions() {
    // Each test on its own: region r opens once its first level has.
    for (int r = 2; r <= levelmap::kRegionCount; ++r) {
        if (completeLevel > 3 * r - 4) {
            mapRegions[r]->setOpacity(kOpen);
        }
    }
}

void LevelScreen::showRegionOfNextCase() {
    mapLayer->setScale(0.0f);
    // The region of the next case to play; the last one when all are solved, none beyond.
    for (int r = 1; r <= levelmap::kRegionCount; ++r) {
        if (completeLevel <= 3 * r - 1 || (r == levelmap::kRegionCount && completeLevel <= levelmap::kLevelCount)) {
            for (int n = 3 * r - 2; n <= 3 * r; ++n) {
                levelButtons[n]->setScale(1.0f, 1.0f);
            }
            break;
        }
    }
}

void LevelScreen::showAllClosedBanner() {
    allClosedBanner = addSprite("LevelAllClosed.png", windowCentre());
    allClosedBanner->setScale(0.0f);
    allClosedBanner->runAction(
        act::sequence(act::callback([this] { playEffect("tool_particle.mp3"); }),
                      act::easeBackOut(act::scaleTo(kBannerInSeconds, SCALE_RATIO_X(), SCALE_RATIO_Y())),
                      act::delay(kBannerStaySeconds), act::scaleTo(kBannerOutSeconds, 0.0f), act::hide()));
}

bool LevelScreen::bannerShown() const {
    return allClosedBanner != nullptr && allClosedBanner->isVisible() && allClosedBanner->runningActions() > 0;
}

bool LevelScreen::onTouchBegan(const engine::Touch& touch) {
    storeTouch(touch);
    if (bannerShown()) {
        // Any touch takes the banner away sooner, and acts as it always does; the action still
        // running on the banner is harmless.
        allClosedBanner->setVisible(false);
    }
    const engine::Point window = toWindowSpace(touchLocation);
    if (inRegionView()) {
        const engine::Point inLevels = levelLayer->toNodeSpace(window);
        // The selection lock taken by a choice refuses every later button of this touch.
        for (int n = 1; n <= levelmap::kLevelCount; ++n) {
            const engine::Sprite* button = levelButtons[n];
            // A hidden button (scale 0) shrinks to the point of its slot; it must not take the
            // touch meant for the shown button of the same slot.
            const bool shown = button->scaleX() > 0.0f && button->scaleY() > 0.0f;
            if (shown && hits(button, inLevels) && levelBackground->runningActions() == 0 &&
                button->opacity() == kOpen) {
                chooseLevel(n);
            }
        }
    } else {
        const engine::Point inMap = mapLayer->toNodeSpace(window);
        for (int r = 1; r <= levelmap::kRegionCount; ++r) {
            if (hits(mapRegions[r], inMap) && mapRegions[r]->opacity() == kOpen) {
                callMapLevel(r);
                mapLayer->setScale(0.0f);
                break;
            }
        }
    }
    if (pressable(homeButton, touchLocation)) {
        pressHome();
    }
    return true;
}

void LevelScreen::chooseLevel(std::int32_t level) {
    holdBusy(levelBackground, kSelectionLockSeconds);
    playEffect("tool_particle.mp3");
    sparkles->reset();
    sparkles->setPosition(levelButtons[level]->position());
    WhichLevel = level;
    engine().showSoon(PlayArea::pictures(level));
    // Ends at the ratio scale, not at the 1.0 the button was shown with.
    runPressPulse(levelButtons[level], 1.5);
    defer(&LevelScreen::CallLevel, kCaseStartSeconds);
}

void LevelScreen::pressHome() {
    if (inRegionView()) {
        mapLayer->setScale(1.0f);
        return;
    }
    homeButton->runAction(
        act::sequence(act::scaleTo(0.2, app::ratioTimes(0.8, SCALE_RATIO_X()), app::ratioTimes(0.8, SCALE_RATIO_Y())),
                      act::scaleTo(0.2, app::ratioTimes(0.9, SCALE_RATIO_X()), app::ratioTimes(0.9, SCALE_RATIO_Y())),
                      act::delay(0.5)));
    engine().replaceSceneWithFade(MainScreen::createScene(engine()), 1.0);
}

void LevelScreen::callMapLevel(std::int32_t region) {
    for (int n = 1; n <= levelmap::kLevelCount; ++n) {
        levelButtons[n]->setScale(0.0f);
    }
    if (region >= 1 && region <= levelmap::kRegionCount) {
        for (int n = 3 * region - 2; n <= 3 * region; ++n) {
            levelButtons[n]->setScale(1.0f, 1.0f);
        }
    }
}

void LevelScreen::CallLevel() { engine().replaceScene(PlayArea::createScene(engine())); }

void LevelScreen::CallAds() { ads::requestInterstitial(ads::kGameOverPlacement); }

void LevelScreen::onTouchEnded(const engine::Touch& touch) {
    storeTouch(touch);
    logTouchEnd();
}

void LevelScreen::onBackKey() { engine().replaceScene(MainScreen::createScene(engine())); }

}  // namespace scenes
