#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/SceneLayer.h"
#include "engine/Layer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"

namespace scenes {

// The level map between the menu and a case. The map view shows seven regions; the region view
// shows the three level buttons of one region. The stored progress, read at every build (brought
// into 0..22 by app::storedProgress, so any stored value is safe to compute with), decides what
// is open: level n when n <= progress + 1, region r when its first level is. Open things are
// drawn at opacity 255, locked ones at 150; opacity is the only mark of a lock, and a tap on a
// locked level or region does nothing. A solved level (n <= progress) carries a stamp, a child of
// its button that comes and goes with it.
//
// The first build after the last case was solved for the first time (app::allCasesJustClosed)
// shows allClosedBanner over the scene for a few seconds; any touch takes it away sooner and
// acts as it always does.
//
// mapLayer at scale 0 is the region view; at any other scale, the map view. While
// levelBackground runs an action (the 3.0 s selection lock) no level can be chosen.
//
// Arrays are indexed from 1; entry 0 stays empty.
class LevelScreen final : public app::SceneLayer<LevelScreen> {
public:
    // Every picture the level map shows.
    static std::vector<std::string> pictures();

    // Shows the three level buttons of map region r (1..7) and hides all others.
    void callMapLevel(std::int32_t region);
    // Starts the chosen case: the search scene of WhichLevel. Runs once, 1.0 s after a choice.
    void CallLevel();
    // Requests the "gameover" interstitial. Runs once, 2.0 s after the build.
    void CallAds();

    std::int32_t completeLevel = 0;
    engine::Point levelPositions[30]{};
    engine::Layer* levelLayer = nullptr;
    engine::Layer* mapLayer = nullptr;
    engine::Sprite* mapRegions[8]{};
    engine::Sprite* levelBackground = nullptr;
    engine::Sprite* homeButton = nullptr;
    engine::Sprite* levelButtons[22]{};
    engine::Sprite* mapBackground = nullptr;
    engine::ParticleEmitter* sparkles = nullptr;
    engine::Sprite* levelSolvedMarks[22]{};     // shown on solved levels
    engine::Sprite* allClosedBanner = nullptr;  // only in the build that marks all cases closed

private:
    friend class app::SceneLayer<LevelScreen>;
    LevelScreen() = default;

    // The build step, in the order it lays the scene out: the level buttons of every region
    // (opened and stamped by the progress), the map and its regions, the sparkles, which
    // regions are open, and the view the map opens on.
    bool build() override;
    void createLevelButtons(std::int32_t progress);
    void createMap();
    void createSparkles();
    void openReachedRegions();
    // The region view of the next case to play.
    void showRegionOfNextCase();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onBackKey() override;

    bool inRegionView() const { return mapLayer->scaleX() == 0.0f; }
    bool bannerShown() const;
    void showAllClosedBanner();
    void chooseLevel(std::int32_t level);
    void pressHome();
};

}  // namespace scenes
