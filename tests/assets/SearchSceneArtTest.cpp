// The hidden objects as the search scene shows them: the game itself, on the harness, lays out
// each case's scene with the pack's pictures, and the objects' drawn pixels are checked against
// the boxes of the score panel and the buttons over them, wherever the game put those.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "engine/Geometry.h"
#include "scenes/search/PlayArea.h"
#include "scenes/search/SearchLayout.h"
#include "tests/assets/PackPicture.h"
#include "tests/support/GameHarness.h"

namespace tests {
namespace {

using scenes::PlayArea;

struct Cover {
    std::string name;
    engine::Rect box;
};

// Whether the window area of pixel (x, y) of a picture laid on `box` (y up, top row first)
// reaches into `cover`; touching its edge is not reaching in.
bool underCover(const engine::Rect& box, int x, int y, const engine::Rect& cover) {
    const double left = box.minX() + x;
    const double top = box.maxY() - y;
    return left + 1.0 > cover.minX() && left < cover.maxX() && top > cover.minY() && top - 1.0 < cover.maxY();
}

class SearchSceneArt : public testing::Test {
protected:
    PlayArea& openCase(int caseNumber) {
        game.advance(0.5);
        WhichLevel = caseNumber;
        game.engine().replaceScene(PlayArea::createScene());
        game.step();
        return game.expectScene<PlayArea>();
    }

    GameHarness game;
};

// Every case: no pixel of any hidden object that shows at all lies under the score panel, the
// pause button or the hint button. Where an object's place leaves it less than its whole box,
// its drawing still reaches the free part's edge (within a few pixels and the gap it keeps), so
// the box the game hit-tests stays filled where it can be seen.
TEST_F(SearchSceneArt, HiddenObjectsLieClearOfThePanelAndTheButtons) {
    constexpr int kMaxMargin = 3;
    constexpr int kPanelGap = 2;
    for (int c = 1; c <= app::kCaseCount; ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        PlayArea& search = openCase(c);
        const std::vector<Cover> covers{{"the score panel", search.scorePanel->boundingBox()},
                                        {"the pause button", search.pauseButton->boundingBox()},
                                        {"the hint button", search.hintButton->boundingBox()}};
        for (const Cover& cover : covers) {
            ASSERT_GT(cover.box.size.width * cover.box.size.height, 0.0f) << cover.name << " has no size";
        }
        for (int i = 1; i <= scenes::search::kObjectsPerCase; ++i) {
            const engine::Sprite& object = *search.objectSprites[i];
            const std::optional<PackPicture> picture = loadPackPicture(object.picture());
            ASSERT_TRUE(picture.has_value()) << object.picture();
            const engine::Rect box = object.boundingBox();
            ASSERT_EQ(box.size.width, static_cast<float>(picture->width)) << object.picture();
            ASSERT_EQ(box.size.height, static_cast<float>(picture->height)) << object.picture();
            int covered = 0;
            int firstFreeRow = 0;  // the first row no cover reaches
            int topInk = picture->height;
            for (int y = 0; y < picture->height; ++y) {
                for (int x = 0; x < picture->width; ++x) {
                    const bool shows = picture->at(x, y)[3] > 0;
                    for (const Cover& cover : covers) {
                        if (underCover(box, x, y, cover.box)) {
                            covered += shows ? 1 : 0;
                            firstFreeRow = std::max(firstFreeRow, y + 1);
                        }
                    }
                    if (picture->at(x, y)[3] >= 128) {
                        topInk = std::min(topInk, y);
                    }
                }
            }
            EXPECT_EQ(covered, 0) << object.picture() << ": pixels under the panel or a button";
            const int topMargin = firstFreeRow == 0 ? kMaxMargin : firstFreeRow + kPanelGap + kMaxMargin;
            EXPECT_LE(topInk, topMargin) << object.picture() << " leaves more of its box empty than the panel takes";
        }
    }
}

}  // namespace
}  // namespace tests
