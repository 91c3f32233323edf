#pragma once

#include "app/SceneLayer.h"
#include "engine/Sprite.h"

namespace scenes {

// The evidence scene of the case in WhichLevel. For now it shows the case's picture and goes to
// the level map on the back key; the hint, the suspects, the puzzle and the arrest come with the
// evidence scene's own work.
class PuzzleView final : public app::SceneLayer<PuzzleView> {
public:
    engine::Sprite* background;

private:
    friend class app::SceneLayer<PuzzleView>;
    PuzzleView() = default;

    bool build() override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onBackKey() override;
};

}  // namespace scenes
