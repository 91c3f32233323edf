#pragma once

#include "app/SceneLayer.h"
#include "engine/Sprite.h"

namespace scenes {

// The game's home scene. For now it shows its background and ends the app on the back key;
// the buttons, the music, the promotion cycle and the "home" ad come with the menu's own work.
class MainScreen final : public app::SceneLayer<MainScreen> {
public:
    engine::Sprite* menuBackground;

private:
    friend class app::SceneLayer<MainScreen>;
    MainScreen() = default;

    bool build() override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onBackKey() override;
};

}  // namespace scenes
