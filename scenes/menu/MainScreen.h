#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/SceneLayer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"

namespace scenes {

// The game's home: background music, the "home" interstitial, and five buttons. Play opens the
// level map; Sound turns all sound on or off; Share, Rate Us and the cycling More Apps icon call
// the host application. The back key ends the application.
//
// Play, Share, Rate Us and More Apps act half a second after the press (the deferred action), so
// that their pulse and tap sound are seen and heard first; the last press before then wins.
class MainScreen final : public app::SceneLayer<MainScreen> {
public:
    // Every picture the menu shows, the promotion icons it cycles through and both sound
    // switches included.
    static std::vector<std::string> pictures();

    // The promotion cycle, every 3.0 s: fades the icon out, swaps in the next picture, fades in.
    void setMoreButton();
    // The deferred action of the last press: 1 Play, 2 Share, 3 Rate Us, 4 More Apps.
    void CallAction();

    engine::Sprite* menuBackground = nullptr;
    engine::Sprite* menuTitle = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::Sprite* soundButton = nullptr;
    engine::Sprite* shareButton = nullptr;
    engine::Sprite* rateButton = nullptr;
    std::int32_t moreIndex = 0;  // the promotion picture shown or about to show, 1..TotalPromotion
    engine::Sprite* moreButton = nullptr;
    engine::Sprite* moreLabel = nullptr;
    engine::ParticleEmitter* sparkles = nullptr;
    std::int32_t pendingAction = 0;

private:
    friend class app::SceneLayer<MainScreen>;
    MainScreen() = default;

    bool build() override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onBackKey() override;

    engine::Sprite* addButton(const char* file, float x, float y, double scale = 1.0);
    void pressPlay();
    void pressSound();
    void pressHostButton(engine::Sprite* button, std::int32_t action);
    void pressMore();
    void callHost(const char* method);
};

}  // namespace scenes
