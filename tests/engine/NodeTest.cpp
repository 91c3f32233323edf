// The scene graph: drawing order of children, bounding boxes, conversion between spaces and
// the hit tests built on them.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace tests {
namespace {

using tests::PrintTo;

using engine::Point;
using engine::Rect;
using engine::Size;

// Base for the tests here that take no table row. They place nodes with relative numbers
// (position, anchor, scale, rotation, z order) and check what comes out in the parent's or the
// window's space; nodes made with create stay outside the scene until something adds them, while
// those from add and addSprite are ready to convert.
class NodeTest : public EngineFixture {};

// Compares the minimum corner and the two sides, each within the tolerance, so the far corner may
// be off by up to twice that.
void expectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.minX(), expected.minX(), tolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), tolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, tolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, tolerance);
}

void expectPointNear(Point actual, Point expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// --- hierarchy ---------------------------------------------------------------------------

TEST_F(NodeTest, ChildrenAreOrderedByZOrderThenByTheOrderTheyWereAdded) {
    // Repeated values are mixed out of order on purpose: a sort that is not stable, or one that
    // looks only at the order of adding, gives a different list of tags.
    const int zOrders[] = {0, -1, 2, 0, -1, 2, 1, 0};
    engine::Ptr<engine::Node> parent = engine::Node::create(engine);
    for (int i = 0; i < static_cast<int>(std::size(zOrders)); ++i) {
        engine::Ptr<engine::Node> child = engine::Node::create(engine);
        child->setTag(i);
        // The local Ptr goes away at the end of each round; from then on the child lives through
        // the Ptr in the parent's list.
        parent->addChild(child.get(), zOrders[i]);
    }

    std::vector<int> tags;
    for (const engine::Ptr<engine::Node>& child : parent->children()) {
        tags.push_back(child->tag());
        EXPECT_EQ(child->parent(), parent.get());
    }
    // By z order: -1 holds tags 1 and 4, 0 holds 0, 3 and 7, 1 holds 6, and 2 holds 2 and 5.
    EXPECT_EQ(tags, (std::vector<int>{1, 4, 0, 3, 7, 6, 2, 5}));
}

TEST_F(NodeTest, ANodeBelongsToTheSceneAtTheRootOfItsTree) {
    engine::Ptr<engine::Node> branch = engine::Node::create(engine);
    engine::Ptr<engine::Node> leaf = engine::Node::create(engine);
    branch->addChild(leaf.get());
    // Having a parent is not enough: the topmost node of this tree is a plain branch, so there is
    // no scene to report yet.
    EXPECT_EQ(leaf->scene(), nullptr);

    // Only the branch is handed to the scene, yet the leaf's answer must change too, so the scene
    // can't be something fixed when the leaf was added.
    scene().addChild(branch.get());

    EXPECT_EQ(leaf->scene(), &scene());
    EXPECT_EQ(scene().scene(), &scene());
}

// --- sprites -----------------------------------------------------------------------------

TEST_F(NodeTest, ASpriteTakesItsContentSizeFromItsPicture) {
    const std::optional<Size> size = engine.pictures().pictureSize(kWide.name);
    // Stops the test here when the picture is unknown, because the next line dereferences the
    // optional.
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, kWide.size);

    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(engine, kWide.name);
    EXPECT_EQ(sprite->contentSize(), *size);
    sprite->setPicture(kSquare.name);
    EXPECT_EQ(sprite->contentSize(), kSquare.size);
}

TEST_F(NodeTest, ASpriteOfAMissingPictureHasNoSizeAndLogsOneLine) {
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(engine, "Nowhere.png");

    EXPECT_EQ(sprite->contentSize(), (Size{0.0f, 0.0f}));
    // Asserted rather than expected, since the next check indexes the first line. The count covers
    // the whole log, so a line written during the fixture's setup would fail it as well.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("Nowhere.png"), std::string::npos);
}

TEST_F(NodeTest, TheSceneSpansTheWindowWithItsCornerAtTheOrigin) {
    EXPECT_EQ(engine.windowSize(), kWindow);
    EXPECT_EQ(scene().contentSize(), kWindow);
    expectRectNear(scene().boundingBox(), Rect{{0.0f, 0.0f}, kWindow});
    // Scene space and window space coincide, which lets other tests give touches in window
    // coordinates and compare them with boxes of the scene's direct children.
    EXPECT_EQ(scene().toWindowSpace({12.5f, 700.0f}), (Point{12.5f, 700.0f}));
}

// --- bounding boxes ----------------------------------------------------------------------

struct BoxCase {
    const char* name;
    // A fraction of the content size: (0, 0) is the lower left corner and (1, 1) the upper right.
    // This point lands on the position, and scaling and turning happen about it.
    Point anchor;
    float scaleX;
    float scaleY;
    // In degrees, counter-clockwise when positive.
    float rotation;
    Rect expected;  // of the 200 x 90 picture placed at (100, 100)
};

// Half the side of the upright square around the turned picture, not half of the picture's own
// diagonal. A w x h box turned 45 degrees spans (w + h) / sqrt(2) both ways: 290 / 1.414 is about
// 205.06, so half is about 102.53. It stands before the table because the table's initialiser
// reads it.
const float kHalfDiagonal = (200.0f + 90.0f) / std::sqrt(2.0f) / 2.0f;  // of the box turned 45 degrees

// Each expected box comes from turning the corners about the anchor and adding (100, 100). For the
// quarter turn about the lower left, (x, y) becomes (-y, x), so the corners span x -90..0 and y
// 0..200, which lands at 10..100 and 100..300. Sides stay positive even for a negative scale.
const BoxCase kBoxCases[] = {
    {"CentredOnItsPosition", {0.5f, 0.5f}, 1.0f, 1.0f, 0.0f, {{0.0f, 55.0f}, {200.0f, 90.0f}}},
    {"LowerLeftAnchorPutsTheCornerOnThePosition", {0.0f, 0.0f}, 1.0f, 1.0f, 0.0f, {{100.0f, 100.0f}, {200.0f, 90.0f}}},
    {"UpperRightAnchorPutsTheBoxBelowAndLeft", {1.0f, 1.0f}, 1.0f, 1.0f, 0.0f, {{-100.0f, 10.0f}, {200.0f, 90.0f}}},
    {"DoubleScaleGrowsAboutTheAnchor", {0.5f, 0.5f}, 2.0f, 2.0f, 0.0f, {{-100.0f, 10.0f}, {400.0f, 180.0f}}},
    {"ScaleAboutACornerAnchorKeepsThatCorner", {0.0f, 0.0f}, 0.5f, 3.0f, 0.0f, {{100.0f, 100.0f}, {100.0f, 270.0f}}},
    {"NegativeScaleMirrorsIntoTheSameBox", {0.5f, 0.5f}, -1.0f, 1.0f, 0.0f, {{0.0f, 55.0f}, {200.0f, 90.0f}}},
    {"QuarterTurnSwapsWidthAndHeight", {0.5f, 0.5f}, 1.0f, 1.0f, 90.0f, {{55.0f, 0.0f}, {90.0f, 200.0f}}},
    {"QuarterTurnAboutTheLowerLeftGoesLeftwards", {0.0f, 0.0f}, 1.0f, 1.0f, 90.0f, {{10.0f, 100.0f}, {90.0f, 200.0f}}},
    {"QuarterTurnClockwiseAboutTheLowerLeftGoesDownwards",
     {0.0f, 0.0f},
     1.0f,
     1.0f,
     -90.0f,
     {{100.0f, -100.0f}, {90.0f, 200.0f}}},
    {"EighthTurnBoundsTheTurnedCorners",
     {0.5f, 0.5f},
     1.0f,
     1.0f,
     45.0f,
     {{100.0f - kHalfDiagonal, 100.0f - kHalfDiagonal}, {2.0f * kHalfDiagonal, 2.0f * kHalfDiagonal}}},
    {"ScaleThenTurnUsesTheScaledSides", {0.5f, 0.5f}, 2.0f, 1.0f, 90.0f, {{55.0f, -100.0f}, {90.0f, 400.0f}}},
    {"ZeroScaleIsAPointAtThePosition", {0.5f, 0.5f}, 0.0f, 0.0f, 0.0f, {{100.0f, 100.0f}, {0.0f, 0.0f}}},
    {"ZeroScaleIsAPointAtThePositionWhateverTheAnchor",
     {0.0f, 1.0f},
     0.0f,
     0.0f,
     30.0f,
     {{100.0f, 100.0f}, {0.0f, 0.0f}}},
};

// EngineFixture already brings in ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class BoundingBoxTest : public EngineFixture, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBoxTest, BoundsThePlacedPictureInTheParentsSpace) {
    const BoxCase& box = GetParam();
    engine::Sprite* sprite = addSprite(kWide, {100.0f, 100.0f});
    // The expected boxes are worked out for this size, so another picture size would make every
    // row meaningless.
    ASSERT_EQ(sprite->contentSize(), (Size{200.0f, 90.0f}));
    sprite->setAnchor(box.anchor);
    sprite->setScale(box.scaleX, box.scaleY);
    sprite->setRotation(box.rotation);

    expectRectNear(sprite->boundingBox(), box.expected);
}

// The row's name becomes part of the test's name, so GoogleTest needs it unique within the table
// and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Placements, BoundingBoxTest, ::testing::ValuesIn(kBoxCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

TEST_F(NodeTest, ABoundingBoxIsInTheParentsSpaceNotTheWindows) {
    engine::Node* holder = add(engine::Node::create(engine));
    holder->setPosition(500.0f, 400.0f);
    holder->setScale(3.0f);
    engine::Sprite* sprite = addSprite(kSquare, {0.0f, 0.0f}, 0, holder);

    // The 64 x 64 sprite is centred on the holder's origin. Had the holder's placement been
    // applied, the box would start at (404, 304) with sides of 192.
    expectRectNear(sprite->boundingBox(), Rect{{-32.0f, -32.0f}, {64.0f, 64.0f}});
}

// --- spaces ------------------------------------------------------------------------------

TEST_F(NodeTest, PositiveRotationTurnsCounterClockwise) {
    engine::Node* turned = add(engine::Node::create(engine));
    turned->setPosition(500.0f, 400.0f);
    turned->setRotation(90.0f);

    // The node's x axis now points up, so (100, 0) becomes (0, 100) before the position is added.
    // The y axis points left, which takes the second point to (400, 400).
    expectPointNear(turned->toWindowSpace({100.0f, 0.0f}), {500.0f, 500.0f});
    expectPointNear(turned->toWindowSpace({0.0f, 100.0f}), {400.0f, 400.0f});
}

TEST_F(NodeTest, ConvertingIntoANestedNodeAndBackReturnsThePoint) {
    engine::Node* outer = add(engine::Node::create(engine));
    outer->setPosition(300.0f, 200.0f);
    outer->setRotation(30.0f);
    // Unequal scales outside a turned child shear it, so the way back needs a true inverse of the
    // combined transform; undoing one total angle and one total scale would miss.
    outer->setScale(1.5f, 0.75f);
    engine::Sprite* inner = addSprite(kWide, {40.0f, -25.0f}, 0, outer);
    // On the 200 x 90 picture this anchor is the content point (50, 72), which the last check
    // uses. That check is needed because a round trip alone passes even when both directions share
    // the same mistake.
    inner->setAnchor({0.25f, 0.8f});
    inner->setRotation(-115.0f);
    inner->setScale(0.6f);

    const Point points[] = {{0.0f, 0.0f}, {512.0f, 384.0f}, {1023.0f, 1.0f}, {-50.0f, 900.0f}};
    for (const Point window : points) {
        SCOPED_TRACE("window point " + std::to_string(window.x) + ", " + std::to_string(window.y));
        // The tolerance is ten times the default, as rounding builds up over two turned and scaled
        // levels, there and back, with coordinates near 1000.
        expectPointNear(inner->toWindowSpace(inner->toNodeSpace(window)), window, 1e-2f);
    }
    // The anchor point of the sprite's content lands on its position in the outer node.
    expectPointNear(inner->toWindowSpace({50.0f, 72.0f}), outer->toWindowSpace({40.0f, -25.0f}));
}

struct LayerScale {
    const char* name;
    float scaleX;
    float scaleY;
    // Scales by powers of two map every float point exactly; others round within a few ulps.
    bool exact;
};

const LayerScale kLayerScales[] = {
    {"Doubled", 2.0f, 2.0f, true},       {"Halved", 0.5f, 0.5f, true},       {"Quadrupled", 4.0f, 4.0f, true},
    {"WiderThanTall", 2.0f, 0.5f, true}, {"OneAndAHalf", 1.5f, 1.5f, false},
};

class ScaledLayerTest : public EngineFixture, public ::testing::WithParamInterface<LayerScale> {
protected:
    // Rows marked exact must match bit for bit, which catches a needless detour through rounding;
    // the others get a small tolerance.
    void expectSame(Point actual, Point expected) const {
        if (GetParam().exact) {
            EXPECT_EQ(actual, expected);
        } else {
            expectPointNear(actual, expected, 1e-4f);
        }
    }
};

TEST_P(ScaledLayerTest, GrowsAboutTheWindowCentreAndToNodeSpaceUndoesIt) {
    engine::Layer* layer = add(engine::Layer::create(engine));
    ASSERT_NE(layer, nullptr);
    layer->setScale(GetParam().scaleX, GetParam().scaleY);
    const Point centre{kWindow.width / 2.0f, kWindow.height / 2.0f};

    // Compared exactly for every row, the 1.5 scale included.
    EXPECT_EQ(layer->toWindowSpace(centre), centre) << "the centre stays where it is";
    // A point moves away from the centre by the scale, so with a centre x of 512 the window's left
    // edge lands at -512 when doubled and at 256 when halved.
    expectSame(layer->toWindowSpace({0.0f, 0.0f}),
               {centre.x - centre.x * GetParam().scaleX, centre.y - centre.y * GetParam().scaleY});

    const Point points[] = {{0.0f, 0.0f}, {1024.0f, 768.0f}, {612.0f, 484.0f}, {100.0f, 700.0f}, {512.0f, 0.0f}};
    for (const Point window : points) {
        SCOPED_TRACE("window point " + std::to_string(window.x) + ", " + std::to_string(window.y));
        const Point inLayer = layer->toNodeSpace(window);
        // The inverse divides the distance from the centre: doubled, window x 612 is 512 + 100 / 2
        // = 562 in the layer.
        expectSame(inLayer, {centre.x + (window.x - centre.x) / GetParam().scaleX,
                             centre.y + (window.y - centre.y) / GetParam().scaleY});
        expectSame(layer->toWindowSpace(inLayer), window);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledLayerTest, ::testing::ValuesIn(kLayerScales),
                         [](const ::testing::TestParamInfo<LayerScale>& info) { return info.param.name; });

TEST_F(NodeTest, ATouchOnASpriteShownLargerByAScaledLayerHitsIt) {
    engine::Layer* layer = add(engine::Layer::create(engine));
    layer->setScale(2.0f);
    engine::Sprite* sprite = addSprite(kSquare, {612.0f, 384.0f}, 0, layer);
    // In the layer the sprite spans x 580..644; on screen, doubled about the window centre, 648..776.
    const Point touch{700.0f, 384.0f};

    EXPECT_FALSE(sprite->boundingBox().contains(touch)) << "taken without the layer's scale, it would miss";
    // The sprite's box is in the layer's space, so the touch has to be brought there first: 512 +
    // (700 - 512) / 2 = 606, inside 580..644. The touch at 780 becomes 646 and misses.
    EXPECT_TRUE(sprite->boundingBox().contains(layer->toNodeSpace(touch)));
    EXPECT_FALSE(sprite->boundingBox().contains(layer->toNodeSpace({780.0f, 384.0f})));
}

// Covers a node flat in both directions, a child that is flat only through its parent, and a node
// flat in y alone. None of them can be inverted, and the result must fail every contains check
// instead of landing on some ordinary point.
TEST_F(NodeTest, ConvertingIntoAZeroScaleNodeGivesAPointNoBoxContains) {
    engine::Layer* flat = add(engine::Layer::create(engine));
    flat->setScale(0.0f);
    engine::Node* child = add(engine::Node::create(engine), 0, flat);
    engine::Node* squashed = add(engine::Node::create(engine));
    squashed->setScaleY(0.0f);

    // Wide enough to hold any ordinary finite point, so a converted point outside it can't be a
    // plausible position.
    const Rect everything{{-1e30f, -1e30f}, {2e30f, 2e30f}};
    // Edges count as inside, so even this empty box would be hit by a conversion that fell back to
    // (0, 0).
    const Rect atOrigin{{0.0f, 0.0f}, {0.0f, 0.0f}};
    // The first touch is the window centre, the one point a zero-scale layer shrinks onto; even
    // there the conversion must not give a hit.
    const Point touches[] = {{512.0f, 384.0f}, {0.0f, 0.0f}, {3.0f, 700.0f}};
    const engine::Node* const nodes[] = {flat, child, squashed};
    for (const engine::Node* node : nodes) {
        for (const Point touch : touches) {
            const Point converted = node->toNodeSpace(touch);
            EXPECT_FALSE(everything.contains(converted)) << converted.x << ", " << converted.y;
            EXPECT_FALSE(atOrigin.contains(converted)) << converted.x << ", " << converted.y;
        }
    }
}

// --- hit tests ---------------------------------------------------------------------------

struct HitCase {
    const char* name;
    bool visible;
    float scale;
    Point touch;  // in the scene; the 64 x 64 sprite sits at (200, 300)
    bool hit;
};

// The right edge is 200 + 64 / 2 = 232, and this is the very next float above it. The miss holds
// only if neither contains nor the scene's conversion rounds it back to 232. Defined before the
// table that reads it.
const float kJustOutside = std::nextafter(232.0f, 1000.0f);

// At full scale the box spans x 168..232 and y 268..332; at zero scale it shrinks to the single
// point (200, 300), which still counts as inside. Visibility plays no part, so code that wants
// hidden sprites to ignore touches has to check that itself.
const HitCase kHitCases[] = {
    {"TheCentreHits", true, 1.0f, {200.0f, 300.0f}, true},
    {"TheLowerLeftCornerHits", true, 1.0f, {168.0f, 268.0f}, true},
    {"TheUpperRightCornerHits", true, 1.0f, {232.0f, 332.0f}, true},
    {"TheRightEdgeHits", true, 1.0f, {232.0f, 300.0f}, true},
    {"JustPastTheRightEdgeMisses", true, 1.0f, {kJustOutside, 300.0f}, false},
    {"BelowTheBottomEdgeMisses", true, 1.0f, {200.0f, 267.9f}, false},
    {"AnInvisibleSpriteIsStillHit", false, 1.0f, {200.0f, 300.0f}, true},
    {"AnInvisibleSpriteIsStillHitOnItsEdge", false, 1.0f, {168.0f, 332.0f}, true},
    {"AZeroScaleSpriteContainsItsPosition", true, 0.0f, {200.0f, 300.0f}, true},
    {"AZeroScaleSpriteContainsNothingBesideItsPosition", true, 0.0f, {200.01f, 300.0f}, false},
    {"AZeroScaleSpriteMissesWhereItsPictureWouldBe", true, 0.0f, {190.0f, 290.0f}, false},
    {"AnInvisibleZeroScaleSpriteContainsItsPosition", false, 0.0f, {200.0f, 300.0f}, true},
};

class HitTest : public EngineFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, TheBoundingBoxDecidesWithItsEdgesIncluded) {
    const HitCase& hit = GetParam();
    engine::Sprite* sprite = addSprite(kSquare, {200.0f, 300.0f});
    ASSERT_EQ(sprite->contentSize(), (Size{64.0f, 64.0f}));
    sprite->setVisible(hit.visible);
    sprite->setScale(hit.scale);

    // The box is in the space of the sprite's parent, so the touch is converted with the scene,
    // not with the sprite.
    EXPECT_EQ(sprite->boundingBox().contains(scene().toNodeSpace(hit.touch)), hit.hit);
}

INSTANTIATE_TEST_SUITE_P(Touches, HitTest, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tests
