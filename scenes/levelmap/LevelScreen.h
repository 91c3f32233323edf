#pragma once

#include "app/SceneLayer.h"
#include "engine/Sprite.h"

namespace scenes {

// The level map. For now it shows its background and goes back to the main menu on the back key;
// the map regions, the level buttons and the start of a case come with the level map's own work.
class LevelScreen final : public app::SceneLayer<LevelScreen> {
public:
    engine::Sprite* levelBackground;

private:
    friend class app::SceneLayer<LevelScreen>;
    LevelScreen() = default;

    bool build() override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onBackKey() override;
};

}  // namespace scenes
