#pragma once

#include <string>
#include <vector>

#include "app/SceneLayer.h"
#include "engine/Sprite.h"

namespace scenes {

// The first scene of every run: one full-window picture, replaced by the main menu half a second
// later. No sound, no back key, nothing to tap.
class SplashScreen final : public app::SceneLayer<SplashScreen> {
public:
    // Every picture the scene shows.
    static std::vector<std::string> pictures();

    // Shows the main menu, at once and without a transition. Runs once, from the scheduler.
    void CallMethod();

    engine::Sprite* splashSprite = nullptr;

private:
    friend class app::SceneLayer<SplashScreen>;
    SplashScreen() = default;

    bool build() override;
};

}  // namespace scenes
