// Each scene's list of its pictures, which the scene before it announces so that they are decoded
// ahead, against the pictures the scene holds once built: every one listed, none missing from the
// pack.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/Layout.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "scenes/evidence/PuzzleView.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"
#include "scenes/splash/SplashScreen.h"
#include "tests/support/GameHarness.h"

namespace tests {
namespace {

// Every picture under a node that a renderer would load: sprites' and particles' alike, shown
// yet or not.
void collect(const engine::Node& node, std::set<std::string>& pictures) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node); sprite && !sprite->picture().empty()) {
        pictures.insert(sprite->picture());
    } else if (const auto* emitter = dynamic_cast<const engine::ParticleEmitter*>(&node);
               emitter && !emitter->texture().empty()) {
        pictures.insert(emitter->texture());
    }
    for (const engine::Ptr<engine::Node>& child : node.children()) {
        collect(*child, pictures);
    }
}

void expectListed(const engine::Scene& scene, const std::vector<std::string>& listed, const std::string& what) {
    std::set<std::string> held;
    collect(scene, held);
    ASSERT_FALSE(held.empty()) << what;
    const std::set<std::string> announced(listed.begin(), listed.end());
    for (const std::string& file : held) {
        EXPECT_EQ(announced.count(file), 1u) << what << " holds " << file << ", not in its list";
    }
    for (const std::string& file : announced) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(CASEBOOK_ASSETS_DIR) / file))
            << what << " lists " << file << ", which the pack has not";
    }
}

TEST(ScenePictures, TheMenuAndTheLevelMapListEveryPictureTheyHold) {
    GameHarness game;
    expectListed(*game.engine().runningScene(), scenes::SplashScreen::pictures(), "the splash");
    game.show<scenes::MainScreen>();
    expectListed(*game.engine().runningScene(), scenes::MainScreen::pictures(), "the menu");
    game.show<scenes::LevelScreen>();
    expectListed(*game.engine().runningScene(), scenes::LevelScreen::pictures(), "the level map");
}

TEST(ScenePictures, EveryCasesSearchAndEvidenceListEveryPictureTheyHold) {
    GameHarness game;
    for (int level = 1; level <= app::kCaseCount; ++level) {
        WhichLevel = level;
        game.show<scenes::PlayArea>();
        expectListed(*game.engine().runningScene(), scenes::PlayArea::pictures(level),
                     "the search of case " + std::to_string(level));
        game.show<scenes::PuzzleView>();
        expectListed(*game.engine().runningScene(), scenes::PuzzleView::pictures(level),
                     "the evidence of case " + std::to_string(level));
    }
}

}  // namespace
}  // namespace tests
