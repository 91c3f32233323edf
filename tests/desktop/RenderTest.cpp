// The desktop window as a player sees it: the real SDL window (offscreen driver) and the GL
// renderer, with the game's own scenes.

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ParticleEmitter.h"
#include "engine/gl/Screenshot.h"
#include "engine/gl/TextureCache.h"
#include "engine/pack/DensityAssets.h"
#include "engine/pack/FolderAssets.h"
#include "scenes/evidence/PuzzleView.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"
#include "scenes/search/SearchLayout.h"
#include "tests/desktop/DesktopFixture.h"

namespace tests {
namespace {

// What a node's picture holds at a window point: the picture pixel under it.
Rgb8 pictureUnder(const engine::Sprite& sprite, const Image& picture, engine::Point window) {
    // Sprite and window points both have y running up. The point is taken into the sprite's own
    // space first, so the sprite's position, scale and rotation are already accounted for when the
    // pixel is picked.
    const engine::Point inNode = sprite.toNodeSpace(window);
    const engine::Size size = sprite.contentSize();
    // The picture may have another resolution than the node's size, so the coordinate is scaled by
    // their ratio: a node 100 wide with a picture 200 pixels wide turns x 25.5 into column 51. A
    // point on the right edge would give column 200, one past the end, and points outside the
    // sprite go further still; the clamp brings them to the nearest edge pixel.
    const int x =
        std::clamp(static_cast<int>(inNode.x * static_cast<float>(picture.width) / size.width), 0, picture.width - 1);
    // The picture's rows run top down; the node's y runs up.
    const int y =
        std::clamp(static_cast<int>((size.height - inNode.y) * static_cast<float>(picture.height) / size.height), 0,
                   picture.height - 1);
    return picture.at(x, y);
}

// A window size to run a test in. The name becomes the suffix of the parameterised test's name or
// the trace text, so within a suite it has to be unique and made of letters and digits.
struct WindowCase {
    const char* name;
    int width;
    int height;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as the struct. Without it a failing case would be listed as raw bytes.
void PrintTo(const WindowCase& row, std::ostream* out) { *out << row.name; }

class SearchSceneTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, which is why the tests use search
    // without checking it again.
    void SetUp() override {
        ASSERT_TRUE(game.booted());
        openCaseOne(game);
        search = game.layer<scenes::PlayArea>();
        ASSERT_NE(search, nullptr) << "the search scene of case 1 does not run";
    }

    static engine::Point objectOne() {
        const auto at = scenes::search::objectPosition(1, 1);
        return {at.x, at.y};
    }
    // What the window shows at object 1's design position.
    Rgb8 windowAtObjectOne() {
        // Takes a new picture of the window on each call, so a test can change a sprite and call
        // this again to see the effect.
        const Image shown = game.picture();
        int x = 0, y = 0;
        DesktopGame::pixelOf(shown, objectOne(), x, y);
        return shown.at(x, y);
    }
    // What a sprite's own picture holds there; the sprite must have a scale.
    static Rgb8 pictureAtObjectOne(const engine::Sprite& sprite) {
        // The scale is needed because the window point is mapped back through the sprite's
        // transform, and a scale of 0 has no inverse. Tests that hide a sprite by its scale
        // therefore read its picture beforehand.
        return pictureUnder(sprite, assetPicture(sprite.picture()), objectOne());
    }

    // Declared before search, which points into the scene this game runs.
    DesktopGame game;
    scenes::PlayArea* search = nullptr;
};

TEST_F(SearchSceneTest, ObjectOneShowsItsOwnPictureAtItsDesignPosition) {
    const auto at = scenes::search::objectPosition(1, 1);
    // Pins the position itself. The other checks sample wherever objectPosition points, so they
    // would follow a wrong value without noticing.
    ASSERT_FLOAT_EQ(at.x, 582.0f);
    ASSERT_FLOAT_EQ(at.y, 200.5f);
    const Rgb8 window = windowAtObjectOne();
    const Rgb8 object = pictureAtObjectOne(*search->objectSprites[1]);
    const Rgb8 background = pictureAtObjectOne(*search->background);
    // Object and room must be more than 40 apart while a match allows 12. Without that gap a
    // window showing only the room could pass for one showing the object.
    ASSERT_GT(object.distance(background), 40) << "the test needs the object to differ from the room there";
    EXPECT_LE(window.distance(object), 12) << "window " << window << ", object " << object;

    // The centre reads the same either way up: above it, find a spot where the picture differs
    // from its own mirror image and from the room, and check that the window shows it there.
    const engine::Sprite& sprite = *search->objectSprites[1];
    const Image picture = assetPicture(sprite.picture());
    const Image room = assetPicture(search->background->picture());
    const Image shown = game.picture();
    bool checked = false;
    // Walks the upper half row by row with one counter, leaving out the top two rows: with a
    // height of 100 the rows are 2 to 49. Staying above the middle keeps a row apart from its
    // mirror row, and the margin keeps the neighbour reads below inside the picture. The first
    // spot that qualifies ends the search.
    for (int spot = 0; spot < picture.width * (picture.height / 2 - 2) && !checked; ++spot) {
        const int col = spot % picture.width, row = spot / picture.width + 2;
        // The same margin for columns: the flatness check reads one column to either side.
        if (col < 2 || col >= picture.width - 2) {
            continue;
        }
        // The colour the window would show at this spot if the picture were drawn upside down: in
        // a picture 100 high, row 10 mirrors to row 89.
        const Rgb8 up = picture.at(col, row), mirrored = picture.at(col, picture.height - 1 - row);
        // Flat around the spot, so that a sample a fraction of a pixel off reads the same.
        bool flat = picture.alphaAt(col, row) >= 250 && up.distance(mirrored) >= 60;
        for (int d = -1; d <= 1 && flat; ++d) {
            // Checks a cross of five pixels, the spot and its direct neighbours, for nearly equal
            // colour and nearly full alpha. A see-through neighbour would let the room's colour
            // into the window sample.
            flat = picture.at(col + d, row).distance(up) <= 10 && picture.at(col, row + d).distance(up) <= 10 &&
                   picture.alphaAt(col + d, row) >= 250 && picture.alphaAt(col, row + d) >= 250;
        }
        if (!flat) {
            continue;
        }
        // The design point of that picture pixel's middle: y up, so the picture's upper rows are higher.
        const engine::Point design = sprite.toWindowSpace(
            {(static_cast<float>(col) + 0.5f) * sprite.contentSize().width / static_cast<float>(picture.width),
             sprite.contentSize().height -
                 (static_cast<float>(row) + 0.5f) * sprite.contentSize().height / static_cast<float>(picture.height)});
        const Rgb8 under = pictureUnder(*search->background, room, design);
        // The room must differ clearly here too, or a missing object could still match.
        if (up.distance(under) < 60) {
            continue;
        }
        int x = 0, y = 0;
        DesktopGame::pixelOf(shown, design, x, y);
        // The tolerance of 24 is well below the 60 demanded against both the mirrored pixel and
        // the room, so neither a flipped nor an absent object can be taken for the right one.
        EXPECT_LE(shown.at(x, y).distance(up), 24) << "picture row " << row << ": window " << shown.at(x, y)
                                                   << ", picture " << up << ", mirrored " << mirrored;
        checked = true;
    }
    // Guards against a loop that found no usable spot and so compared nothing.
    EXPECT_TRUE(checked) << "no spot of object 1 tells up from down";
}

TEST_F(SearchSceneTest, HiddenOrZeroScaleObjectsDrawNothing) {
    using Hide = void (*)(engine::Sprite&);
    // The lambdas capture nothing, so they convert to plain function pointers and fit in one array
    // with their trace names.
    const std::pair<const char*, Hide> ways[] = {
        {"invisible", [](engine::Sprite& s) { s.setVisible(false); }},
        {"scale 0", [](engine::Sprite& s) { s.setScale(0.0f); }},
        {"x scale 0", [](engine::Sprite& s) { s.setScaleX(0.0f); }},
    };
    engine::Sprite& object = *search->objectSprites[1];
    const Rgb8 background = pictureAtObjectOne(*search->background);
    // Read while the object is still visible and scaled. It proves that room and object can be
    // told apart at this point, so seeing the room's colour later does mean that the object is
    // gone.
    ASSERT_GT(pictureAtObjectOne(object).distance(background), 40);
    for (const auto& [name, hide] : ways) {
        SCOPED_TRACE(name);
        // Saved before hiding, because two of the three ways overwrite a scale. Both the
        // visibility and the two scales are put back after each way, whichever of them was
        // touched, so the next way starts from a drawn object.
        const float sx = object.scaleX(), sy = object.scaleY();
        hide(object);
        const Rgb8 window = windowAtObjectOne();
        EXPECT_LE(window.distance(background), 12) << "window " << window << ", room " << background;
        object.setVisible(true);
        object.setScale(sx, sy);
    }
}

TEST_F(SearchSceneTest, LabelsAreDrawnAgainOnlyWhenTheirTextChanges) {
    const engine::Label* labels[] = {search->scoreLabel, search->secondsLabel, search->colonLabel, search->minutesLabel,
                                     search->hintsLabel};
    // Takes a snapshot of the labels' revisions in a fixed order, so that two snapshots can be
    // compared index by index.
    auto revisions = [&] {
        std::vector<std::uint64_t> now;
        for (const engine::Label* label : labels) {
            now.push_back(label->revision());
        }
        return now;
    };
    // Lets the labels get their first rasterization before the count is taken as the baseline.
    game.frames(2);
    const std::size_t settled = game.host().renderer().labelRasterizations();
    // At 60 frames a second, 20 frames are a third of a second.
    game.frames(20);  // well within the first second: no label changes
    EXPECT_EQ(game.host().renderer().labelRasterizations(), settled);
    const std::vector<std::uint64_t> before = revisions();
    game.advance(1.0);  // the countdown's first tick: 1:59 becomes 01:58
    const std::vector<std::uint64_t> after = revisions();
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Counts labels whose revision moved, not how far it moved.
        changed += after[i] != before[i] ? 1u : 0u;
    }
    ASSERT_GT(changed, 0u);
    // The count must rise by exactly one for each changed label. Rasterizing an unchanged label as
    // well would make it too high, and missing a changed one too low.
    EXPECT_EQ(game.host().renderer().labelRasterizations(), settled + changed);
}

TEST_F(SearchSceneTest, TheCountdownIsRedrawnEverySecondAndNothingElseInBetween) {
    game.frames(2);
    const std::uint64_t before = game.host().presented();
    // Real host behaviour: draw only what changed.
    int presented = 0;
    // Steps and draws by hand, since draw reports whether it presented a frame. Thirty steps are
    // half a second, so at most one countdown tick can fall among them.
    for (int i = 0; i < 30; ++i) {
        game.host().step();
        presented += game.host().draw() ? 1 : 0;
    }
    // The host's own counter must agree with what draw returned.
    EXPECT_EQ(game.host().presented(), before + static_cast<std::uint64_t>(presented));
    EXPECT_LE(presented, 1) << "half a second of a still search scene";
}

TEST(LevelMap, ADimmedLevelButtonIsDarkerThanAnOpenOne) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    // The waits let one view finish coming in before the next tap, which goes to a fixed point of
    // the window and needs its target to be there.
    game.advance(0.6);
    game.tap(kMenuPlay);
    game.advance(0.6);
    game.tap(kRegion1);
    game.advance(0.5);
    auto* map = game.layer<scenes::LevelScreen>();
    ASSERT_NE(map, nullptr);
    // Confirms the starting point of the comparison: level 1 is fully opaque and level 2 is
    // dimmed.
    ASSERT_EQ(map->levelButtons[1]->opacity(), 255);
    ASSERT_EQ(map->levelButtons[2]->opacity(), 150);
    const Image shown = game.picture();
    // Each button's mean brightness over its box, as drawn and as its picture has it.
    auto drawnAndOwn = [&](int level, double& drawn, double& own) {
        const engine::Sprite& button = *map->levelButtons[level];
        // The button's own rectangle carried through its window transform, as an upright box in
        // window space.
        const engine::Rect box = engine::boundsOf(button.windowTransform(), {{0, 0}, button.contentSize()});
        int x0, y0, x1, y1;
        // Window y runs up and image rows run down, so the image's top left corner comes from the
        // smallest x and the largest y, and the bottom right corner from the opposite pair.
        DesktopGame::pixelOf(shown, {box.minX(), box.maxY()}, x0, y0);
        DesktopGame::pixelOf(shown, {box.maxX(), box.minY()}, x1, y1);
        // Keeps the border out of both means, where the button's edge mixes with what lies around
        // it.
        const int inset = 4;
        drawn = shown.meanLuminance(x0 + inset, y0 + inset, x1 - inset, y1 - inset);
        const Image picture = assetPicture(button.picture());
        own = picture.meanLuminance(inset, inset, picture.width - inset, picture.height - inset);
    };
    double openDrawn, openOwn, dimDrawn, dimOwn;
    drawnAndOwn(1, openDrawn, openOwn);
    drawnAndOwn(2, dimDrawn, dimOwn);
    // Compares drawn brightness as a share of the picture's own, so that two buttons with
    // different pictures can be compared. If the open button shows 0.95 of its brightness, the dim
    // one must stay below 0.85. At opacity 150 a button gives about 0.59 of its own light, and the
    // rest comes from what is beneath it.
    EXPECT_LT(dimDrawn / dimOwn, openDrawn / openOwn - 0.1)
        << "open: " << openDrawn << " of " << openOwn << "; dim: " << dimDrawn << " of " << dimOwn;
    EXPECT_LT(dimDrawn, openDrawn);
}

TEST(Fade, IsDarkerAtHalfTimeThanAtEitherEnd) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    game.advance(0.6);
    game.tap(kMenuPlay);
    game.advance(0.6);
    ASSERT_NE(game.layer<scenes::LevelScreen>(), nullptr);
    auto brightness = [&] {
        const Image shown = game.picture();
        return shown.meanLuminance(0, 0, shown.width, shown.height);
    };
    const double start = brightness();
    game.tap(kHome);  // on the map view: a 1.0 s fade to the main menu
    ASSERT_NE(game.engine().fade(), nullptr);
    // One frame short of half a second, which is close to the darkest point of a fade lasting 1.0
    // s.
    game.advance(0.5 - game.engine().frameInterval());
    const double middle = brightness();
    // Together with the wait before, this comes to about 1.08 s, past the end of the fade, so the
    // menu is seen uncovered.
    game.advance(0.6);
    ASSERT_EQ(game.engine().fade(), nullptr);
    ASSERT_NE(game.layer<scenes::MainScreen>(), nullptr);
    const double end = brightness();
    // The middle is held against both ends because the map and the menu have their own brightness:
    // with a start of 100 and an end of 80 it must be below 20 and below 16.
    EXPECT_LT(middle, start * 0.2) << start << " " << middle << " " << end;
    EXPECT_LT(middle, end * 0.2) << start << " " << middle << " " << end;
}

TEST(OpaquePictures, AreDrawnWithoutBlendingAndShowPixelForPixel) {
    DesktopGame game;  // the design size: a window pixel is a picture pixel
    ASSERT_TRUE(game.booted());
    game.advance(0.6);
    auto* menu = game.layer<scenes::MainScreen>();
    ASSERT_NE(menu, nullptr);
    // Taking the picture also draws the frame whose batches are examined below.
    const Image shown = game.picture();
    engine::gl::Renderer& renderer = game.host().renderer();
    // Which batch draws each picture on show, and with what blend.
    int opaque = 0, translucent = 0;
    for (const engine::Ptr<engine::Node>& node : menu->children()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node.get());
        // A sprite below full opacity needs blending even when its picture is opaque, so it would
        // not fit the rule tested here.
        if (sprite == nullptr || !sprite->isVisible() || sprite->opacity() != 255 || sprite->picture().empty()) {
            continue;
        }
        const engine::gl::Texture* texture = renderer.textures().get(sprite->picture());
        ASSERT_NE(texture, nullptr) << sprite->picture();
        const Image picture = assetPicture(sprite->picture());
        bool allOpaque = true;
        // Pixels are four bytes with alpha last, so alpha sits at 3, 7, 11 and so on. One value
        // below 255 makes the picture translucent.
        for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
            allOpaque = allOpaque && picture.rgba[i] == 255;
        }
        EXPECT_EQ(texture->opaque, allOpaque) << sprite->picture();
        for (const engine::gl::Batch& batch : renderer.batches()) {
            if (batch.texture == texture->id()) {
                // A destination factor of GL_ZERO drops what was there before, so the pixel is
                // replaced. GL_ONE_MINUS_SRC_ALPHA keeps the share that the picture lets through.
                EXPECT_EQ(batch.blendDestination, static_cast<GLenum>(allOpaque ? GL_ZERO : GL_ONE_MINUS_SRC_ALPHA))
                    << sprite->picture();
            }
        }
        (allOpaque ? opaque : translucent) += 1;
    }
    // Both kinds must have been met, otherwise one half of the rule above went untested.
    ASSERT_GT(opaque, 0) << "the menu's background is opaque";
    ASSERT_GT(translucent, 0);
    // The background fills the window at one picture pixel a window pixel: where nothing is
    // drawn over it, the window shows the picture's own pixels exactly.
    const Image background = assetPicture(menu->menuBackground->picture());
    // The loop below uses the same coordinates for both images, so a difference in size must stop
    // the test here.
    ASSERT_EQ(background.width, shown.width);
    ASSERT_EQ(background.height, shown.height);
    int same = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            same += shown.at(x, y).distance(background.at(x, y)) == 0 ? 1 : 0;
        }
    }
    // Icons and other sprites cover part of the background, so a full match cannot be expected. At
    // 1024 by 768 more than 393216 pixels have to be identical.
    EXPECT_GT(same, shown.width * shown.height / 2) << "most of the menu is its background, unchanged";
}

// A moment of the evidence scene, and whether skipping hidden quads should save anything at that
// moment.
struct EvidenceMoment {
    const char* name;
    int level;
    bool hintTapped;  // at 1.5 s, once it has grown in
    // The total includes the 1.5 s before the hint is tapped, so rows that tap need at least that
    // much: 4.0 leaves 2.5 s after the tap.
    double seconds;   // after the scene starts
    bool somethingHidden;
};
void PrintTo(const EvidenceMoment& row, std::ostream* out) { *out << row.name; }

class HiddenQuadsTest : public testing::TestWithParam<EvidenceMoment> {};

// The evidence scene lays whole-window pictures over one another: what an opaque one hides is
// not drawn, and the picture stays the same to the last pixel.
TEST_P(HiddenQuadsTest, AreLeftOutAndTheEvidenceSceneLooksTheSame) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    game.advance(0.6);
    // Set before the scene is created, because createScene is not given a level.
    WhichLevel = GetParam().level;
    game.engine().replaceScene(scenes::PuzzleView::createScene(game.engine()));
    if (GetParam().hintTapped) {
        game.advance(1.5);
        game.tap({512.0f, 384.0f});
        game.advance(GetParam().seconds - 1.5);
    } else {
        game.advance(GetParam().seconds);
    }
    ASSERT_NE(game.layer<scenes::PuzzleView>(), nullptr);
    engine::gl::Renderer& renderer = game.host().renderer();
    // The count read from the renderer belongs to the latest drawing, so it is taken right after
    // its own picture and before the next one. No step runs between the two pictures, so they show
    // the same moment.
    const Image skipped = game.picture();
    const std::size_t quadsSkipped = renderer.quads();
    renderer.setHiddenQuadsSkipped(false);
    const Image everything = game.picture();
    const std::size_t quadsAll = renderer.quads();
    renderer.setHiddenQuadsSkipped(true);
    // Works in both directions: a row that expects nothing hidden fails if a quad is left out, and
    // a row that expects something hidden fails if none is.
    EXPECT_EQ(quadsSkipped < quadsAll, GetParam().somethingHidden) << quadsSkipped << " of " << quadsAll << " quads";
    ASSERT_EQ(skipped.rgba.size(), everything.rgba.size());
    // Counting the differing bytes, instead of comparing the buffers at once, puts the size of the
    // difference in the failure message.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < skipped.rgba.size(); ++i) {
        differing += skipped.rgba[i] != everything.rgba[i] ? 1u : 0u;
    }
    EXPECT_EQ(differing, 0u);
}

// Over the room, the hint is translucent; the suspects' backdrop is opaque.
INSTANTIATE_TEST_SUITE_P(Evidence, HiddenQuadsTest,
                         testing::Values(EvidenceMoment{"HintOfCase1", 1, false, 1.5, false},
                                         EvidenceMoment{"SuspectsOfCase1", 1, true, 4.0, true},
                                         EvidenceMoment{"SuspectsOfCase5", 5, true, 4.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// How the upper picture is placed over the room, and whether the room should then be left out.
struct TopPicture {
    const char* name;
    engine::Point offset;  // from the window's middle
    float scale;
    float degrees;
    std::uint8_t opacity;
    bool hidesTheRoom;
};
void PrintTo(const TopPicture& row, std::ostream* out) { *out << row.name; }

class OpaqueOnTopTest : public testing::TestWithParam<TopPicture> {};

// The menu's opaque background over a room: only a picture that covers the whole window at
// full opacity, square to it, hides what is under it.
TEST_P(OpaqueOnTopTest, HidesWhatIsUnderItOnlyWhenItCoversTheWindow) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    engine::Ptr<engine::Scene> scene = engine::Scene::create(game.engine());
    const engine::Point middle{512.0f, 384.0f};
    // Added first and therefore drawn underneath. It fills the scene's lower layer and is the quad
    // that may be skipped.
    engine::Ptr<engine::Sprite> room = engine::Sprite::create(game.engine(), "Hb_Background1.png");
    room->setPosition(middle);
    scene->addChild(room.get());
    engine::Ptr<engine::Sprite> top = engine::Sprite::create(game.engine(), "MainBG.png");
    top->setPosition(middle.x + GetParam().offset.x, middle.y + GetParam().offset.y);
    top->setScale(GetParam().scale);
    top->setRotation(GetParam().degrees);
    top->setOpacity(GetParam().opacity);
    scene->addChild(top.get());
    game.engine().replaceScene(scene);
    game.frames(2);
    engine::gl::Renderer& renderer = game.host().renderer();
    const Image skipped = game.picture();
    const std::size_t quadsSkipped = renderer.quads();
    renderer.setHiddenQuadsSkipped(false);
    const Image everything = game.picture();
    renderer.setHiddenQuadsSkipped(true);
    // The scene holds two sprites of one quad each, so a hidden room leaves one quad.
    EXPECT_EQ(quadsSkipped, GetParam().hidesTheRoom ? 1u : 2u);
    ASSERT_EQ(skipped.rgba.size(), everything.rgba.size());
    // Leaving the room out must not alter a byte, whichever row is run.
    EXPECT_TRUE(skipped.rgba == everything.rgba);
}

// At scale 1.2 the picture is 1228.8 wide and reaches 102.4 past either side, so an offset of 3
// still covers the window. At 0.9 it is 921.6 wide and leaves 51.2 bare on either side, and a
// shift of 10 bares a strip of 10. The tilted picture at 1.5 does reach over the whole window, but
// it is not square to it, so the room must still be drawn.
INSTANTIATE_TEST_SUITE_P(Pictures, OpaqueOnTopTest,
                         testing::Values(TopPicture{"CoveringTheWindow", {0.0f, 0.0f}, 1.0f, 0.0f, 255, true},
                                         TopPicture{"LargerThanTheWindow", {3.0f, -2.0f}, 1.2f, 0.0f, 255, true},
                                         TopPicture{"ShiftedRight", {10.0f, 0.0f}, 1.0f, 0.0f, 255, false},
                                         TopPicture{"ShiftedDown", {0.0f, -10.0f}, 1.0f, 0.0f, 255, false},
                                         TopPicture{"Smaller", {0.0f, 0.0f}, 0.9f, 0.0f, 255, false},
                                         TopPicture{"Tilted", {0.0f, 0.0f}, 1.5f, 3.0f, 255, false},
                                         TopPicture{"Translucent", {0.0f, 0.0f}, 1.0f, 0.0f, 200, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the window holds after frames that drew only their changes, against the same moment
// drawn whole; with the share of the window the last frame drew.
void expectChangedFramesLookWhole(DesktopGame& game, double windowShareAtMost) {
    // A fatal assertion in this helper ends the helper, not the test that called it.
    ASSERT_TRUE(game.host().drawsOnlyChanges()) << "the offscreen window keeps its picture";
    const engine::gl::Renderer& renderer = game.host().renderer();
    const engine::Size frame = game.host().framePixels();
    // The capture and the changed area must both be taken before game.picture(), which draws the
    // window whole and so replaces what the partial frames had built up.
    const Image drawnInParts{static_cast<int>(frame.width), static_cast<int>(frame.height), game.host().capture()};
    const engine::Rect changed = renderer.changed().area;
    const Image whole = game.picture();
    // The changed area is measured against the 1024 by 768 design, whatever the window's size. A
    // limit of 0.05 allows about 39300 square units, for example 200 by 190.
    const double share = static_cast<double>(changed.size.width * changed.size.height) / (1024.0 * 768.0);
    EXPECT_GT(share, 0.0) << "the last frame changed something";
    EXPECT_LE(share, windowShareAtMost);
    ASSERT_EQ(drawnInParts.rgba.size(), whole.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.rgba.size(); ++i) {
        differing += drawnInParts.rgba[i] != whole.rgba[i] ? 1u : 0u;
    }
    EXPECT_EQ(differing, 0u);
}

class PartialRedrawTest : public testing::TestWithParam<WindowCase> {};

// In a window of another shape than the game's, the parts drawn go through the picture area too.
TEST_P(PartialRedrawTest, TheMenuDuringItsIconFadeLooksAsIfDrawnWhole) {
    DesktopGame game(sized(GetParam().width, GetParam().height));
    ASSERT_TRUE(game.booted());
    game.advance(0.6);
    game.settle();
    const auto* menu = game.layer<scenes::MainScreen>();
    ASSERT_NE(menu, nullptr);
    // The promotion icon fades out from 3 s after the menu starts: frames until it is half gone.
    for (int frames = 0; frames < 300 && menu->moreButton->opacity() > 128; ++frames) {
        game.frames(1);
    }
    // The loop above also ends after 300 frames, so this tells a fade that got half way from one
    // that never came.
    ASSERT_LE(menu->moreButton->opacity(), 128);
    // An icon that has faded out completely would leave no change to draw in the last frame.
    ASSERT_GT(menu->moreButton->opacity(), 0);
    expectChangedFramesLookWhole(game, 0.05);
}

// The design is 4:3. The second window is wider than that and the third is taller, so the changed
// parts have to be placed correctly in both directions.
INSTANTIATE_TEST_SUITE_P(Windows, PartialRedrawTest,
                         testing::Values(WindowCase{"DesignSize", 1024, 768}, WindowCase{"Wide", 1280, 720},
                                         WindowCase{"Tall", 900, 1200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchSceneTest, DrawnInPartsLooksAsIfDrawnWholeAfterTheCountdownTicks) {
    // The frames in one second, which is long enough to meet a tick of the countdown.
    const std::int64_t count = engine::headless::VirtualClock::framesIn(1.0, game.engine().frameInterval());
    for (std::int64_t i = 0; i < count; ++i) {
        game.frames(1);
        // Stops on the very frame that drew something, since the changed area describes the last
        // frame alone and a further still frame would empty it. If no frame qualifies, the
        // helper's check for a share above 0 fails.
        if (game.host().renderer().changed().area.size.width > 0.0f) {
            break;  // the countdown's label has been drawn again
        }
    }
    expectChangedFramesLookWhole(game, 0.05);
}

TEST(Particles, EachEmitterIsOneBatchWithItsFileBlend) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    game.advance(0.6);
    game.tap(kMenuPlay);
    game.advance(0.6);
    game.tap(kRegion1);
    game.tap(kCase1);  // the choice bursts the sparkles at the button
    game.advance(0.2);
    auto* map = game.layer<scenes::LevelScreen>();
    ASSERT_NE(map, nullptr);
    // Counted before render, which draws without advancing the game, so the number of live
    // particles still holds when the batch is compared with it.
    const std::size_t alive = map->sparkles->particles().size();
    ASSERT_GT(alive, 0u);
    game.host().render();
    engine::gl::Renderer& renderer = game.host().renderer();
    const engine::gl::Texture* spark = renderer.textures().get(map->sparkles->texture());
    ASSERT_NE(spark, nullptr);
    int batches = 0;
    for (const engine::gl::Batch& batch : renderer.batches()) {
        if (batch.texture == spark->id()) {
            ++batches;
            // One quad per live particle.
            EXPECT_EQ(batch.quads, alive);
            // The file asks for GL_SRC_ALPHA, GL_ONE; premultiplied, that is GL_ONE, GL_ONE.
            EXPECT_EQ(batch.blendSource, static_cast<GLenum>(GL_ONE));
            EXPECT_EQ(batch.blendDestination, static_cast<GLenum>(GL_ONE));
        }
    }
    // Fails both when the sparkles are split over several batches and when they are not drawn at
    // all.
    EXPECT_EQ(batches, 1);
}

TEST(IdleWindow, ALevelMapAtRestIsNotDrawnAgain) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    game.advance(0.6);
    game.tap(kMenuPlay);
    game.advance(3.0);  // past the ad request and every animation
    ASSERT_NE(game.layer<scenes::LevelScreen>(), nullptr);
    const std::uint64_t presented = game.host().presented();
    for (int i = 0; i < 60; ++i) {
        game.host().step();
        // Checked frame by frame, so a failure names the first frame that was drawn without need.
        EXPECT_FALSE(game.host().draw()) << "frame " << i;
    }
    EXPECT_EQ(game.host().presented(), presented);
    // A touch changes the view: drawn again at once.
    game.engine().queueTouch(engine::TouchPhase::Began, 0, kRegion1);
    game.engine().queueTouch(engine::TouchPhase::Ended, 0, kRegion1);
    // The queued press and release are taken up by this step, so draw comes after it.
    game.host().step();
    EXPECT_TRUE(game.host().draw());
}

TEST(IdleWindow, TheRealTimeLoopSleepsThroughARestingMapYetRunsEveryFrameAndCallOnTime) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    game.advance(0.6);
    game.tap(kMenuPlay);
    game.advance(3.0);
    scenes::LevelScreen* map = game.layer<scenes::LevelScreen>();
    ASSERT_NE(map, nullptr);
    // The loop can sleep only when nothing is due in the next frame, so without this the limit on
    // turns below would mean little.
    ASSERT_TRUE(game.engine().restsThroughNextFrame()) << "the map at rest has nothing to run";
    engine::Engine& engine = game.engine();
    const std::uint64_t start = engine.frameCount();
    std::vector<std::uint64_t> calls;
    // The call is due 0.5 s from now, which is 30 frames at 60 a second, and it records the frame
    // it ran on. The recorded list shows both a late call and a repeated one.
    engine.timers().schedule(
        map, "probe", [&] { calls.push_back(engine.frameCount()); }, engine.time(), 0.5, 0.0);
    // Taken just before the run, so that turns made earlier are not counted.
    const std::uint64_t turns = game.host().loopTurns();

    game.host().run(1.2);

    EXPECT_EQ(calls, std::vector<std::uint64_t>{start + 30}) << "the call runs on its own frame";
    // 1.2 s hold 72 frames; 71 leaves room for the last one to fall just past the end.
    EXPECT_GE(engine.frameCount() - start, 71u) << "every frame of the 1.2 s is run";
    // Woken each frame, the loop would turn about 72 times.
    EXPECT_LE(game.host().loopTurns() - turns, 15u);
}

// Reads the file back in two ways, its size through the asset loader and its pixels through the
// decoder, and compares both with the window.
TEST(Screenshot, HasTheWindowsSizeAndItsPictureTopDown) {
    // The wide window's screenshot is the whole frame, its bars included.
    for (const WindowCase size :
         {WindowCase{"design", 1024, 768}, WindowCase{"smaller", 800, 600}, WindowCase{"wide", 1280, 720}}) {
        SCOPED_TRACE(size.name);
        // A new game for each size, since the window gets its size when it is created.
        DesktopGame game(sized(size.width, size.height));
        ASSERT_TRUE(game.booted());
        TempFolder folder;
        const std::filesystem::path file = folder.path() / "shot.png";
        ASSERT_TRUE(game.host().screenshot(file));
        const engine::pack::FolderAssets shots(folder.path());
        engine::pack::DensityAssets headers(shots);
        const auto written = headers.pictureSize("shot.png");
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->width, static_cast<float>(size.width));
        EXPECT_EQ(written->height, static_cast<float>(size.height));
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The whole file is decoded from memory, so the comparison covers what was written to disk
        // and not the renderer's buffer.
        const auto decoded = engine::decode::decodePicture(bytes);
        ASSERT_TRUE(decoded.has_value());
        const Image saved{decoded->width, decoded->height, {decoded->pixels.begin(), decoded->pixels.end()}};
        const Image shown = game.picture();
        // One point near the top left and one near the bottom middle, so that a file saved upside
        // down would put other content there. In the wide window the first point lies in the bar
        // beside the picture.
        for (const auto& [x, y] : {std::pair{2, 2}, std::pair{size.width / 2, size.height - 3}}) {
            EXPECT_EQ(saved.at(x, y).distance(shown.at(x, y)), 0) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace tests
