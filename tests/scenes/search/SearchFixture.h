#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/Layout.h"
#include "scenes/search/PlayArea.h"
#include "scenes/search/SearchLayout.h"
#include "tests/support/GameHarness.h"

namespace tests {

using scenes::PlayArea;

// The game on the harness, past the splash, with the search scene of one case running. Frames are
// counted from the scene's build, so that tick k of the countdown falls on frame 60 k.
class SearchFixture : public testing::Test {
protected:
    void startSearch(int caseNumber, int score = 0) {
        game.advance(0.5);
        WhichLevel = caseNumber;
        Score = score;
        game.engine().replaceScene(PlayArea::createScene(game.engine()));
        framesAtBuild = game.engine().frameCount();
        game.step();
        ASSERT_NE(game.layer<PlayArea>(), nullptr);
    }

    PlayArea& search() { return game.expectScene<PlayArea>(); }

    std::int64_t framesSinceBuild() const {
        return static_cast<std::int64_t>(game.engine().frameCount() - framesAtBuild);
    }
    // Runs up to the frame of countdown tick k.
    void stepToTick(int tick) { game.step(60 * tick - framesSinceBuild()); }

    // Where object i of the running case stands.
    static engine::Point objectAt(int i) {
        const app::DesignPoint at = scenes::search::objectPosition(WhichLevel, i);
        return {at.x, at.y};
    }

    // Finds object i with a tap, then waits out the find lock.
    void findObject(int i) {
        game.tap(objectAt(i));
        game.advance(0.8);
    }

    std::vector<std::string> effectsSince(std::size_t mark) const {
        std::vector<std::string> files;
        const auto& calls = game.audio().calls();
        for (std::size_t i = mark; i < calls.size(); ++i) {
            if (calls[i].kind == engine::headless::AudioCall::Kind::PlayEffect) {
                files.push_back(calls[i].file);
            }
        }
        return files;
    }

    GameHarness game;
    std::uint64_t framesAtBuild = 0;
};

}  // namespace tests
