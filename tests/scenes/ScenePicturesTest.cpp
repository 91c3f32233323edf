// Each scene's list of its pictures, which the scene before it announces so that they are decoded
// ahead, against the pictures the scene holds once built: every one listed, none missing from the
// pack; and every scene laid out alike whichever of the pack's pictures it is built on.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/GameState.h"
#include "app/Layout.h"
#include "engine/Log.h"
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

// Every node of a scene, in tree order, with its bounding box (in its parent's space) and its
// picture: what a player sees laid out and touches.
std::vector<std::string> layoutOf(const engine::Node& node) {
    std::vector<std::string> lines;
    const engine::Rect box = node.boundingBox();
    std::string picture;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        picture = sprite->picture();
    }
    lines.push_back(engine::format("%s (%.4f, %.4f) %.4f x %.4f %s", typeid(node).name(), box.origin.x, box.origin.y,
                                   box.size.width, box.size.height, picture.c_str()));
    for (const engine::Ptr<engine::Node>& child : node.children()) {
        for (std::string& line : layoutOf(*child)) {
            lines.push_back("  " + std::move(line));
        }
    }
    return lines;
}

// Builds each screen of the game in turn and gives its layout, one screen after another.
std::vector<std::string> everyScreensLayout(GameHarness& game) {
    std::vector<std::string> layouts;
    const auto take = [&](const std::string& what) {
        layouts.push_back(what);
        for (std::string& line : layoutOf(*game.engine().runningScene())) {
            layouts.push_back(std::move(line));
        }
    };
    take("splash");
    game.show<scenes::MainScreen>();
    take("menu");
    game.show<scenes::LevelScreen>();
    take("level map");
    for (int level = 1; level <= app::kCaseCount; ++level) {
        WhichLevel = level;
        game.show<scenes::PlayArea>();
        take("search " + std::to_string(level));
        game.show<scenes::PuzzleView>();
        take("evidence " + std::to_string(level));
    }
    return layouts;
}

TEST(ScenePictures, EveryScreenIsLaidOutAlikeOnTheSharperPictures) {
    GameHarness designSize;
    const std::vector<std::string> expected = everyScreensLayout(designSize);
    HarnessOptions sharp;
    sharp.pictureDensity = 2;
    GameHarness sharper(sharp);
    const std::vector<std::string> laidOut = everyScreensLayout(sharper);
    ASSERT_EQ(laidOut.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(laidOut[i], expected[i]) << "line " << i;
    }
    // Every picture had its sharper file: not one fell back to its design-size one.
    EXPECT_EQ(sharper.log().texts(), designSize.log().texts());
}

}  // namespace
}  // namespace tests
