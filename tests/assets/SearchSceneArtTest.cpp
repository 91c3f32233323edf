// The hidden objects as the search scene shows them: the game itself, on the harness, lays out
// each case's scene with the pack's pictures, and the objects' hit areas are checked against
// what the score panel paints and the buttons on it, wherever the game put those.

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

class SearchSceneArtTest : public testing::Test {
protected:
    PlayArea& openCase(int caseNumber) {
        game.advance(0.5);
        WhichLevel = caseNumber;
        game.engine().replaceScene(PlayArea::createScene(game.engine()));
        game.step();
        return game.expectScene<PlayArea>();
    }

    GameHarness game;
};

// The lowest design height the picture laid on `box` paints at: the bottom edge of its lowest
// row with any opacity.
float lowestPaintedEdge(const engine::Rect& box, const PackPicture& picture) {
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y)[3] > 0) {
                return box.maxY() - static_cast<float>(y + 1);
            }
        }
    }
    return box.maxY();
}

// Every case: each hidden object's hit area, the box of its sprite, lies wholly below what the
// score panel paints and clear of the pause and hint buttons, so no touch on the panel or a
// button finds an object; and the object's drawing fills its box, so the box is no larger than
// what a player sees.
TEST_F(SearchSceneArtTest, HitAreasLieBelowThePanelAndClearOfTheButtons) {
    for (int c = 1; c <= app::kCaseCount; ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        PlayArea& search = openCase(c);
        const std::optional<PackPicture> panel = loadPackPicture(search.scorePanel->picture());
        ASSERT_TRUE(panel.has_value());
        const engine::Rect panelBox = search.scorePanel->boundingBox();
        const float panelEdge = lowestPaintedEdge(panelBox, *panel);
        ASSERT_LT(panelEdge, panelBox.maxY()) << "the panel paints nothing";
        const std::vector<Cover> buttons{{"the pause button", search.pauseButton->boundingBox()},
                                         {"the hint button", search.hintButton->boundingBox()}};
        for (int i = 1; i <= scenes::search::kObjectsPerCase; ++i) {
            const engine::Sprite& object = *search.objectSprites[i];
            const std::optional<PackPicture> picture = loadPackPicture(object.picture());
            ASSERT_TRUE(picture.has_value()) << object.picture();
            const engine::Rect box = object.boundingBox();
            ASSERT_EQ(box.size.width, static_cast<float>(picture->width)) << object.picture();
            ASSERT_EQ(box.size.height, static_cast<float>(picture->height)) << object.picture();
            EXPECT_LT(box.maxY(), panelEdge) << object.picture() << " reaches under the score panel";
            for (const Cover& button : buttons) {
                const bool overlaps = box.minX() <= button.box.maxX() && button.box.minX() <= box.maxX() &&
                                      box.minY() <= button.box.maxY() && button.box.minY() <= box.maxY();
                EXPECT_FALSE(overlaps) << object.picture() << " reaches under " << button.name;
            }
            // The drawing reaches within a few pixels of each edge of its box.
            int x0 = picture->width;
            int y0 = picture->height;
            int x1 = -1;
            int y1 = -1;
            for (int y = 0; y < picture->height; ++y) {
                for (int x = 0; x < picture->width; ++x) {
                    if (picture->at(x, y)[3] >= 128) {
                        x0 = std::min(x0, x);
                        y0 = std::min(y0, y);
                        x1 = std::max(x1, x);
                        y1 = std::max(y1, y);
                    }
                }
            }
            constexpr int kMaxMargin = 4;
            EXPECT_LE(std::max({x0, y0, picture->width - 1 - x1, picture->height - 1 - y1}), kMaxMargin)
                << object.picture() << " leaves its box emptier than its drawing";
        }
    }
}

// The measure itself: a panel picture painted down to its last row reaches its box's bottom.
TEST(SearchSceneArtMeasure, APanelPaintedToItsLastRowReachesItsBoxsBottom) {
    PackPicture picture{4, 3, std::vector<std::uint8_t>(4u * 3u * 4u, 0)};
    const engine::Rect box{{10.0f, 20.0f}, {4.0f, 3.0f}};
    EXPECT_EQ(lowestPaintedEdge(box, picture), box.maxY());
    picture.rgba[(1u * 4u + 2u) * 4u + 3u] = 1;  // row 1 paints
    EXPECT_EQ(lowestPaintedEdge(box, picture), 21.0f);
    picture.rgba[(2u * 4u + 0u) * 4u + 3u] = 255;  // and the last row
    EXPECT_EQ(lowestPaintedEdge(box, picture), 20.0f);
}

}  // namespace
}  // namespace tests
