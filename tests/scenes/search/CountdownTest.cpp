// The countdown from 1:59: what it shows tick by tick, pause, and time up.

#include "tests/scenes/search/SearchFixture.h"

namespace tests {
namespace {

using CountdownTest = SearchFixture;

// What both labels must read once the given tick has run.
struct Shown {
    int tick;
    const char* minutes;
    const char* seconds;
};

TEST_F(CountdownTest, ShowsEachTickAsItsTableSays) {
    // In the first minute tick t shows 59 - t seconds, so tick 58 gives 01:01; from tick 59 on it
    // is 118 - t. 1:00 is never shown: one tick leads from 01:01 to 00:59, so the countdown from
    // 1:59 lasts 118 ticks and not 119. Rows must ascend, since time is only stepped forward.
    const Shown rows[] = {
        {1, "01", "58"},  {2, "01", "57"},  {49, "01", "10"},  {50, "01", "09"},  {58, "01", "01"},
        {59, "00", "59"}, {60, "00", "58"}, {109, "00", "09"}, {117, "00", "01"}, {118, "00", "00"},
    };
    startSearch(1);
    PlayArea& s = search();
    game.step(60 - framesSinceBuild() - 1);
    // The minutes start as "1" without a leading zero; the two-digit form comes with the first
    // tick.
    EXPECT_EQ(s.minutesLabel->text(), "1") << "no tick before the first second";
    EXPECT_EQ(s.secondsLabel->text(), "59");
    for (const Shown& row : rows) {
        SCOPED_TRACE(testing::Message() << "tick " << row.tick);
        stepToTick(row.tick);
        EXPECT_EQ(s.minutesLabel->text(), row.minutes);
        EXPECT_EQ(s.secondsLabel->text(), row.seconds);
    }
}

TEST_F(CountdownTest, TimeIsUpOnThe118thTickAndNothingChangesAfterIt) {
    startSearch(1);
    PlayArea& s = search();
    // Frame 60 * 118 = 7080 after the build is the last tick; this stops one frame short of it.
    game.step(60 * 118 - framesSinceBuild() - 1);
    EXPECT_FALSE(s.isPaused);
    EXPECT_EQ(s.popupLayer->runningActions(), 0);
    game.step(1);
    EXPECT_TRUE(s.isPaused);
    EXPECT_EQ(s.popupLayer->runningActions(), 1) << "the time-up popup opens";
    game.advance(10.0);
    EXPECT_EQ(s.timerMinutes, 0);
    EXPECT_EQ(s.timerSeconds, 0);
    EXPECT_EQ(s.minutesLabel->text(), "00");
    EXPECT_EQ(s.secondsLabel->text(), "00");
    EXPECT_EQ(s.popupLayer->scaleX(), 1.0f);
    EXPECT_TRUE(s.isScheduled(&PlayArea::setTimer)) << "it keeps being called and does nothing";
}

TEST_F(CountdownTest, PauseHoldsTheTimeAndTheNextTickAfterPlayGoesOn) {
    startSearch(1);
    PlayArea& s = search();
    stepToTick(88);  // "00" "30"
    ASSERT_EQ(s.secondsLabel->text(), "30");
    game.tap({980, 664});
    EXPECT_TRUE(s.isPaused);
    game.advance(60.0);
    EXPECT_EQ(s.minutesLabel->text(), "00");
    EXPECT_EQ(s.secondsLabel->text(), "30");
    EXPECT_EQ(s.timerSeconds, 30);
    game.tap(s.popupLayer->toWindowSpace(s.playButton->position()));
    EXPECT_FALSE(s.isPaused);
    // The schedule goes on while paused, so the next tick falls on the next whole second since the
    // build and not one second after Play.
    const int tick = static_cast<int>(framesSinceBuild() / 60) + 1;
    stepToTick(tick);
    EXPECT_EQ(s.secondsLabel->text(), "29");
}

TEST_F(CountdownTest, TheTimeFreezesInTheBackgroundToo) {
    startSearch(1);
    stepToTick(10);
    game.background();
    game.advance(300.0);
    game.foreground();
    // Tick 10 left 59 - 10 = 49 on the label; the 300 s must not count.
    EXPECT_EQ(search().secondsLabel->text(), "49");
}

}  // namespace
}  // namespace tests
