// The search scene as it stands after its build: members, drawing order, the objects of every
// case and the item panel.

#include "tests/scenes/search/SearchFixture.h"

#include <cmath>

#include "app/Layout.h"
#include "engine/Layer.h"

namespace tests {
namespace {

using SearchBuildTest = SearchFixture;

// Children are compared by address, in the order the scene holds them. Comparing whole vectors
// also pins their number, so a child added to the scene, dropped or moved in the order fails here
// until the expected list is changed with it.
TEST_F(SearchBuildTest, DrawsItsChildrenInTheirOrderWithThePopupAboveTheObjectsAndTheParticlesOnTop) {
    startSearch(1);
    PlayArea& s = search();
    std::vector<const engine::Node*> expected = {s.background, s.scorePanel};
    for (int i = 1; i <= 10; ++i) {
        expected.push_back(s.panelSprites[i]);
    }
    for (int i = 1; i <= 10; ++i) {
        expected.push_back(s.objectSprites[i]);
    }
    // The list names its element type because its members are pointers to different node classes.
    // A bare braced list has no single type to deduce from them, while here each one converts to a
    // plain node pointer.
    for (const engine::Node* node : std::initializer_list<const engine::Node*>{
             s.scoreLabel, s.minutesLabel, s.colonLabel, s.secondsLabel, s.pauseButton, s.hintsLabel, s.popupLayer,
             s.hintButton, s.hintParticle, s.starParticle}) {
        expected.push_back(node);
    }
    std::vector<const engine::Node*> actual;
    for (const auto& child : s.children()) {
        actual.push_back(child.get());
    }
    EXPECT_EQ(actual, expected);

    // The scene's own child list holds the popup layer as a single entry, so what lies inside the
    // popup needs this second comparison.
    std::vector<const engine::Node*> popup;
    for (const auto& child : s.popupLayer->children()) {
        popup.push_back(child.get());
    }
    EXPECT_EQ(popup, (std::vector<const engine::Node*>{s.blackOverlay, s.popupBackground, s.popupTitle, s.replayButton,
                                                       s.menuButton, s.playButton}));
}

// The fixture has already run a step since the build, but the first countdown tick is due on frame
// 60, so the clock must still read 1:59.
TEST_F(SearchBuildTest, StartsWithThreeHintsTheFullTimeAndNothingFound) {
    startSearch(4);
    PlayArea& s = search();
    EXPECT_EQ(s.logIndex, 1);
    EXPECT_EQ(s.lastFoundIndex, 0);
    EXPECT_FALSE(s.isPaused);
    EXPECT_EQ(s.hintsLeft, 3);
    EXPECT_EQ(s.timerMinutes, 1);
    EXPECT_EQ(s.timerSeconds, 59);
    EXPECT_EQ(s.foundCount, 0);
    // The start value matters beyond this test: the praise test expects even the first voice to be
    // preceded by a stop call carrying the id kept here.
    EXPECT_EQ(s.voiceEffectId, 0u);
    for (int i = 1; i <= 10; ++i) {
        EXPECT_FALSE(s.isObjectFound[i]);
        EXPECT_TRUE(s.objectSprites[i]->isVisible());
        EXPECT_TRUE(s.panelSprites[i]->isVisible());
    }
    EXPECT_EQ(s.minutesLabel->text(), "1");
    EXPECT_EQ(s.colonLabel->text(), ":");
    EXPECT_EQ(s.secondsLabel->text(), "59");
    EXPECT_EQ(s.hintsLabel->text(), "3");
    EXPECT_EQ(s.background->picture(), "Hb_Background4.png");
    // Half of the harness's default 1024 by 768 frame, so the background is centred.
    EXPECT_EQ(s.background->position(), (engine::Point{512, 384}));
    EXPECT_EQ(s.scorePanel->position(), (engine::Point{512, 670.5f}));
    EXPECT_EQ(s.pauseButton->position(), (engine::Point{980, 664}));
    for (const engine::Label* label : {s.scoreLabel, s.minutesLabel, s.colonLabel, s.secondsLabel, s.hintsLabel}) {
        EXPECT_EQ(label->color(), (engine::Rgb{255, 255, 255}));
        EXPECT_EQ(label->fontFile(), "Marker Felt.ttf");
        EXPECT_EQ(label->fontSize(), 20.0f);
    }
}

// The fixture sets the global score before it creates the scene, so the label has to pick up the 7
// without a find taking place.
TEST_F(SearchBuildTest, TheScoreLabelShowsTheScoreAtOnce) {
    startSearch(1, 7);
    EXPECT_EQ(search().scoreLabel->text(), "7");
    EXPECT_EQ(search().scoreLabel->position(), (engine::Point{889.5f, 664}));
    EXPECT_EQ(search().starParticle->position(), search().scoreLabel->position());
}

// The fixture writes 22 into the global before the build, so reading 21 afterwards proves that the
// scene wrote the lowered number back. The fixture's objectAt looks up positions by that same
// global.
TEST_F(SearchBuildTest, ACaseAbove21IsLoweredTo21InTheGlobalItself) {
    startSearch(22);
    EXPECT_EQ(WhichLevel, 21);
    EXPECT_EQ(search().background->picture(), "Hb_Background21.png");
    EXPECT_EQ(search().objectSprites[10]->position(), (engine::Point{45.5f, 280}));
}

TEST_F(SearchBuildTest, ThePopupIsClosedAndDeaf) {
    startSearch(1);
    PlayArea& s = search();
    EXPECT_EQ(s.popupLayer->scaleX(), 0.0f);
    EXPECT_FALSE(s.popupTitle->isVisible());
    // Taken after the scene has started, so that only effects caused by the two taps are counted.
    const std::size_t mark = game.audio().calls().size();
    game.tap({694.5f, 271.5f});  // where the menu button would be
    game.tap({505.5f, 406.5f});  // and the play button
    // A replaced scene takes over in the next frame. Without this step, a change of scene asked
    // for by a tap could go unnoticed by the checks below.
    game.step();
    EXPECT_EQ(&search(), &s);
    EXPECT_FALSE(s.isPaused);
    EXPECT_TRUE(effectsSince(mark).empty());
}

TEST_F(SearchBuildTest, TheHintAreaIsNeverDrawnYetStandsWhereTheMarkerIs) {
    startSearch(1);
    EXPECT_FALSE(search().hintButton->isVisible());
    EXPECT_EQ(search().hintButton->position(), (engine::Point{86, 666.5f}));
    EXPECT_EQ(search().hintParticle->scaleX(), 1.5f);
}

TEST_F(SearchBuildTest, ObjectsAndPanelEntriesShowTheirOwnPicturesWithoutLeadingZeros) {
    startSearch(3);
    PlayArea& s = search();
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(s.objectSprites[i]->picture(), engine::format("HbObject_Item3_Number%d.png", i));
        EXPECT_EQ(s.panelSprites[i]->picture(), engine::format("HbPanel_Item3_Number%d.png", i));
        EXPECT_GT(s.objectSprites[i]->contentSize().width, 0.0f) << "the picture exists in the pack";
    }
    // Spelled out in full, so the one two-digit number is also checked without relying on the
    // format call above.
    EXPECT_EQ(s.objectSprites[10]->picture(), "HbObject_Item3_Number10.png");
}

struct PlacedObject {
    int caseNumber;
    int object;
    engine::Point at;
};

TEST_F(SearchBuildTest, PlacesObjectsWhereTheirCasePutsThem) {
    // Some rows are also the extremes that the layout test below allows: case 5 object 7 has the
    // largest x, 990, and the smallest y, 101.5, and case 12 object 6 has the largest y, 574.
    const PlacedObject cases[] = {
        {1, 1, {582, 200.5f}}, {1, 10, {31, 303.5f}},  {5, 7, {990, 101.5f}},
        {12, 6, {120, 574}},   {21, 10, {45.5f, 280}},
    };
    for (const PlacedObject& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << c.caseNumber << " object " << c.object);
        // Each round replaces the scene, so the layer is fetched again through search() and no
        // reference is carried over from the round before.
        startSearch(c.caseNumber);
        EXPECT_EQ(search().objectSprites[c.object]->position(), c.at);
        EXPECT_EQ(search().pointObjectPos[c.object], c.at);
    }
}

TEST_F(SearchBuildTest, ThePanelPositionsAreTheSameInEveryCase) {
    // Entry 0 is a filler, so that the index equals the object number, which counts from 1.
    const engine::Point panel[11] = {
        {},         {194, 723.5f}, {317.5f, 720}, {447.5f, 720}, {567.5f, 721}, {692.5f, 721}, {196.5f, 651},
        {318, 651}, {446, 653.5f}, {567.5f, 649}, {693, 647.5f}};
    for (const int caseNumber : {1, 9, 21}) {
        SCOPED_TRACE(caseNumber);
        startSearch(caseNumber);
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(search().pointPanelPos[i], panel[i]);
            EXPECT_EQ(search().panelSprites[i]->position(), panel[i]);
        }
    }
}

// Reads the layout function directly and needs no running scene, so it can afford to go through
// every case.
TEST(SearchLayout, EveryObjectOfEveryCaseLiesInsideTheWindowAndBelowTheItemPanel) {
    for (int c = 1; c <= app::kCaseCount; ++c) {
        for (int i = 1; i <= scenes::search::kObjectsPerCase; ++i) {
            SCOPED_TRACE(testing::Message() << "case " << c << " object " << i);
            const app::DesignPoint at = scenes::search::objectPosition(c, i);
            EXPECT_GE(at.x, 28.5f);
            EXPECT_LE(at.x, 990.0f);
            EXPECT_GE(at.y, 101.5f);
            // The lowest panel entry is centred at y 647.5, which leaves at least 73.5 between its
            // centre and that of the highest object.
            EXPECT_LE(at.y, 574.0f);
            // Positions are typed with at most one decimal place: halves.
            EXPECT_EQ(std::fmod(at.x * 2.0f, 1.0f), 0.0f);
            // Doubling turns a half into a whole number: 200.5 gives 401 and remainder 0, while
            // 200.3 would leave about 0.6. Halves are exact in binary floating point, which is why
            // positions can be compared with plain equality.
            EXPECT_EQ(std::fmod(at.y * 2.0f, 1.0f), 0.0f);
        }
    }
}

TEST(SearchLayout, NoCaseRepeatsAnotherCasesRowAndNoRowRepeatsAPosition) {
    for (int c = 1; c <= app::kCaseCount; ++c) {
        for (int i = 1; i <= 10; ++i) {
            // Starting at i + 1 visits each pair once and never compares an object with itself,
            // which makes 45 pairs a case.
            for (int j = i + 1; j <= 10; ++j) {
                const auto a = scenes::search::objectPosition(c, i);
                const auto b = scenes::search::objectPosition(c, j);
                EXPECT_FALSE(a.x == b.x && a.y == b.y) << "case " << c << " objects " << i << " and " << j;
            }
        }
        // Differing first objects are enough to prove two rows different. The check is stricter
        // than that: two cases sharing only the position of object 1 would fail too.
        for (int d = c + 1; d <= app::kCaseCount; ++d) {
            const auto a = scenes::search::objectPosition(c, 1);
            const auto b = scenes::search::objectPosition(d, 1);
            EXPECT_FALSE(a.x == b.x && a.y == b.y) << "cases " << c << " and " << d;
        }
    }
}

}  // namespace
}  // namespace tests
