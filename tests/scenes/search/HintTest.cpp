// The three hints: what they mark, the labels and the cool-down.

#include "tests/scenes/search/SearchFixture.h"

namespace tests {
namespace {

using HintsTest = SearchFixture;

constexpr engine::Point kHintArea{86, 666.5f};

TEST_F(HintsTest, AlwaysMarkTheLowestNumberedUnfoundObjectAndCountDownToZero) {
    startSearch(1);
    // With 1 and 2 found, 3 is the lowest unfound number. It is never found here, so all three
    // hints mark it again; each wait of 1.0 s lets the cool-down end.
    findObject(1);
    findObject(2);
    PlayArea& s = search();
    const char* labels[] = {"2", "1", "0"};
    for (const char* label : labels) {
        const std::size_t mark = game.audio().calls().size();
        game.tap(kHintArea);
        EXPECT_EQ(s.hintsLabel->text(), label);
        EXPECT_EQ(effectsSince(mark), (std::vector<std::string>{"Tap Button.mp3"}));
        EXPECT_EQ(s.hintParticle->position(), objectAt(3));
        EXPECT_TRUE(s.hintParticle->isActive());
        game.advance(1.0);
    }
    const std::size_t mark = game.audio().calls().size();
    game.tap(kHintArea);
    EXPECT_EQ(s.hintsLeft, 0);
    EXPECT_EQ(s.hintsLabel->text(), "0");
    EXPECT_TRUE(effectsSince(mark).empty()) << "a fourth touch does nothing at all";
    // The refused touch starts no action on the label either.
    EXPECT_EQ(s.hintsLabel->runningActions(), 0);
}

TEST_F(HintsTest, TwoTouchesWithinTheCoolDownUseOneHint) {
    startSearch(1);
    game.tap(kHintArea);
    // The second touch falls about 0.92 s after the first and the third about 1.03 s, so the
    // cool-down ends between them and a refused touch does not restart it.
    game.advance(0.9);
    game.tap(kHintArea);
    EXPECT_EQ(search().hintsLeft, 2);
    game.advance(0.1);
    game.tap(kHintArea);
    EXPECT_EQ(search().hintsLeft, 1);
}

TEST_F(HintsTest, AMarkedObjectThatIsFoundLetsTheNextHintMoveOn) {
    startSearch(2);
    game.tap(kHintArea);
    EXPECT_EQ(search().hintParticle->position(), objectAt(1));
    findObject(1);
    // Without this wait the cool-down of the first hint could swallow the second.
    game.advance(1.0);
    game.tap(kHintArea);
    EXPECT_EQ(search().hintParticle->position(), objectAt(2));
}

TEST_F(HintsTest, TheHintAreaIsIgnoredWhileThePopupIsOpen) {
    startSearch(1);
    game.tap({980, 664});  // pause
    // 0.6 s is longer than the opening takes, so the popup stands still at full size.
    game.advance(0.6);
    game.tap(kHintArea);
    EXPECT_EQ(search().hintsLeft, 3);
}

}  // namespace
}  // namespace tests
