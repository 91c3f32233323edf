// The turn both windowed hosts play: a frame drawn only when it would look different, only where
// it changed since the picture the surface holds, whole when anything says so, a small fade at the
// rate the eye needs; and the loop resting for as long as the game and the host's own motion allow.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "host/FramePacer.h"
#include "host/FrameTurn.h"
#include "tests/engine/EngineFixture.h"

namespace tests {
namespace {

using tests::PrintTo;
using Draw = host::FrameTurn::Draw;
using Frame = host::FrameTurn::Frame;
using host::FrameTurn;

constexpr engine::Size kWindow{1024.0f, 768.0f};
// The default change area of a frame: with it a frame counts as changed everywhere, so neither the
// smallness of a change nor its place plays a part unless a case passes a smaller rectangle.
constexpr engine::Rect kWholeWindow{{0.0f, 0.0f}, kWindow};
// An icon's worth of the window (1/78 of it), and a third of it.
constexpr engine::Rect kIcon{{900.0f, 20.0f}, {100.0f, 100.0f}};
constexpr engine::Rect kPanel{{0.0f, 0.0f}, {1024.0f, 256.0f}};
// Half the shortest gap between two small changes of colour, and in kLater one and a half of it.
// The frames on screen in the table are stamped 0, so a small fade at kSoon comes too early to be
// drawn and one at kLater is due.
constexpr double kSoon = 0.5 / FrameTurn::kSmallChangeRate;
constexpr double kLater = 1.5 / FrameTurn::kSmallChangeRate;

// A frame of list `signature` at `time`, on a surface that holds the last picture.
constexpr Frame frameOf(std::uint64_t signature, double time = 0.0, engine::Rect changed = kWholeWindow,
                        bool moved = true, std::uint8_t cover = 0, int age = 1) {
    // Designated initializers must follow the order in which Frame declares its fields. The age
    // counts presents back: 1 is the last picture, 2 the one before it, and 0 a surface that kept
    // none.
    return {.signature = signature,
            .cover = cover,
            .pictureAge = age,
            .changed = changed,
            .moved = moved,
            .window = kWindow,
            .time = time};
}

// Its changed area is the whole window and it is marked as moved, yet showing it twice must draw
// nothing the second time: an equal signature and cover outweigh both.
constexpr Frame kShown = frameOf(7);

// One row is one history and one question: the frames of onScreen are presented to a new
// FrameTurn, a whole picture is owed if the row says so, and then the answer for next is compared.
struct DecideCase {
    const char* name;
    std::vector<Frame> onScreen;  // presented before, whole, in order
    bool wholeOwed;               // oweWholePicture() since
    Frame next;
    bool force;
    Draw expected;
};

// The cover rows keep signature 7 and an empty change area, so only the cover can cause the
// drawing: 40 to 20 is whole, 20 to 0 is whole once more to clear it away, and 40 to 40 is
// nothing. In the rows about age, two presents make an age of 2 drawable in part, while one
// present does not reach back that far and gives a whole picture.
const DecideCase kDecideCases[] = {
    {"TheFirstFrameIsWhole", {}, false, kShown, false, Draw::Whole},
    {"AFrameLikeTheOneOnScreenIsNotDrawn", {kShown}, false, kShown, false, Draw::Nothing},
    {"AForcedFrameIsDrawnThoughItLooksTheSame", {kShown}, false, kShown, true, Draw::Changed},
    {"ANewListOnAKeepingSurfaceIsDrawnWhereItChanged", {kShown}, false, frameOf(8), false, Draw::Changed},
    {"ANewListOnASurfaceThatLosesItsPictureIsWhole",
     {kShown},
     false,
     frameOf(8, 0, kIcon, true, 0, 0),
     false,
     Draw::Whole},
    {"AnOwedWholePictureIsDrawnThoughNothingChanged", {kShown}, true, kShown, false, Draw::Whole},
    {"ACoverComingOnIsWhole", {kShown}, false, frameOf(7, 0, {}, false, 40), false, Draw::Whole},
    {"ACoverFadingIsWhole", {frameOf(7, 0, {}, false, 40)}, false, frameOf(7, 0, {}, false, 20), false, Draw::Whole},
    {"TheFrameAfterACoverIsWhole",
     {frameOf(7, 0, {}, false, 20)},
     false,
     frameOf(7, 0, {}, false, 0),
     false,
     Draw::Whole},
    {"AnUnchangedCoverOverAnUnchangedListIsNotDrawn",
     {frameOf(7, 0, {}, false, 40)},
     false,
     frameOf(7, 0, {}, false, 40),
     false,
     Draw::Nothing},
    // A back buffer that holds an older picture (EGL's buffer age): drawable where the changes
    // since are known.
    {"APictureTwoPresentsOldIsDrawnWhereItAndTheLastChanged",
     {kShown, frameOf(8)},
     false,
     frameOf(9, 0, kIcon, true, 0, 2),
     false,
     Draw::Changed},
    {"APictureOlderThanAnyPresentIsWhole", {kShown}, false, frameOf(8, 0, kIcon, true, 0, 2), false, Draw::Whole},
    {"APictureOlderThanTheAreasKeptIsWhole",
     {kShown, kShown, kShown, kShown, kShown},
     false,
     frameOf(8, 0, kIcon, true, 0, FrameTurn::kAreasKept + 1),
     false,
     Draw::Whole},
    // Small changes of colour alone wait for their rate; anything else is drawn at once.
    {"ASmallFadeSoonAfterAPresentWaits", {kShown}, false, frameOf(8, kSoon, kIcon, false), false, Draw::Nothing},
    {"ASmallFadeAtItsRateIsDrawn", {kShown}, false, frameOf(8, kLater, kIcon, false), false, Draw::Changed},
    {"ASmallMotionIsDrawnAtOnce", {kShown}, false, frameOf(8, kSoon, kIcon, true), false, Draw::Changed},
    {"ALargeFadeIsDrawnAtOnce", {kShown}, false, frameOf(8, kSoon, kPanel, false), false, Draw::Changed},
    {"AForcedSmallFadeIsDrawnAtOnce", {kShown}, false, frameOf(8, kSoon, kIcon, false), true, Draw::Changed},
    {"ASmallFadeOnASurfaceThatLosesItsPictureIsWholeAtOnce",
     {frameOf(7, 0, kIcon, true, 0, 0)},
     false,
     frameOf(8, kSoon, kIcon, false, 0, 0),
     false,
     Draw::Whole},
};

class FrameDecisionTest : public ::testing::TestWithParam<DecideCase> {};

TEST_P(FrameDecisionTest, DrawsWhatTheFrameOwes) {
    const DecideCase& row = GetParam();
    FrameTurn turn;
    // Each earlier frame goes through decide() and then presented(), the order in which a turn is
    // played. Without an area given, presented() records the whole window as drawn.
    for (const Frame& shown : row.onScreen) {
        turn.decide(shown);
        turn.presented(shown);
    }
    if (row.wholeOwed) {
        turn.oweWholePicture();
    }
    EXPECT_EQ(turn.decide(row.next, row.force), row.expected);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Frames, FrameDecisionTest, ::testing::ValuesIn(kDecideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a Changed frame draws: every change since the picture the surface holds.
TEST(FrameTurn, RedrawsTheChangesOfTheFramesItHeldBack) {
    FrameTurn turn;
    turn.decide(kShown);
    turn.presented(kShown);
    const engine::Rect first{{900.0f, 20.0f}, {50.0f, 50.0f}};
    const engine::Rect second{{940.0f, 60.0f}, {50.0f, 50.0f}};
    // This frame is refused but its change is not forgotten: the screen still lacks it, so it has
    // to be added to the area of the next frame drawn.
    ASSERT_EQ(turn.decide(frameOf(8, kSoon, first, false)), Draw::Nothing);
    const Frame next = frameOf(9, kLater, second, false);
    ASSERT_EQ(turn.decide(next), Draw::Changed);
    const engine::Rect area = turn.redrawArea(next);
    // The union of both squares: x runs from 900 to 940 + 50 = 990, and y from 20 to 60 + 50 =
    // 110.
    EXPECT_FLOAT_EQ(area.minX(), 900.0f);
    EXPECT_FLOAT_EQ(area.minY(), 20.0f);
    EXPECT_FLOAT_EQ(area.maxX(), 990.0f);
    EXPECT_FLOAT_EQ(area.maxY(), 110.0f);
}

TEST(FrameTurn, RedrawsWhatThePresentsSinceAnOlderPictureChanged) {
    FrameTurn turn;
    turn.decide(kShown);
    turn.presented(kShown);
    const engine::Rect clock{{10.0f, 700.0f}, {60.0f, 30.0f}};
    const Frame tick = frameOf(8, 1.0, clock, false);
    ASSERT_EQ(turn.decide(tick), Draw::Changed);
    // The area passed here is what a later frame with an older picture must repair. Recorded as
    // whole, it would stretch the union below to the full window.
    turn.presented(tick, clock);
    // Age 2 means the surface still holds kShown and lacks the tick, so the icon's change alone
    // would leave the old clock on it. The union spans x from 10 to 1000 and y from 20 to 700 + 30
    // = 730.
    const Frame fade = frameOf(9, 2.0, kIcon, false, 0, 2);
    ASSERT_EQ(turn.decide(fade), Draw::Changed);
    const engine::Rect area = turn.redrawArea(fade);
    EXPECT_FLOAT_EQ(area.minX(), 10.0f);
    EXPECT_FLOAT_EQ(area.minY(), 20.0f);
    EXPECT_FLOAT_EQ(area.maxX(), 1000.0f);
    EXPECT_FLOAT_EQ(area.maxY(), 730.0f);
    // The last picture alone needs only this frame's change.
    EXPECT_FLOAT_EQ(turn.redrawArea(frameOf(9, 2.0, kIcon, false)).minX(), 900.0f);
}

TEST(FrameTurn, SaysWhichFrameIsTheFirstShownAndCountsThem) {
    FrameTurn turn;
    EXPECT_TRUE(turn.presented(kShown));
    EXPECT_FALSE(turn.presented(frameOf(8)));
    // Owing a whole picture, even after frames were shown, does not make the next present count as
    // the first again.
    turn.oweWholePicture();
    EXPECT_FALSE(turn.presented(kShown));
    EXPECT_EQ(turn.framesPresented(), 3u);
}

TEST(FrameTurn, PreparesAFrameOnlyAfterAStepOrWhenTheWholeIsOwed) {
    FrameTurn turn;
    EXPECT_TRUE(turn.mayShowNew(0));  // nothing is on screen yet
    turn.presented(kShown);
    EXPECT_FALSE(turn.mayShowNew(0));
    EXPECT_TRUE(turn.mayShowNew(1));
    turn.oweWholePicture();
    EXPECT_TRUE(turn.mayShowNew(0));
}

class FrameRestTest : public EngineFixture {
protected:
    // The engine comes from the base class, so it exists before this body runs. Catching up at the
    // very instant of the restart leaves no wall time to make up.
    FrameRestTest() : pacer_(kFrameInterval) {
        const auto start = host::FramePacer::Clock::now();
        pacer_.restart(start);
        pacer_.catchUp(start, engine, [this] { engine.frame(); });
    }
    double rest(bool moving) const { return turn_.restAfter(moving, pacer_, engine); }

    host::FramePacer pacer_;
    FrameTurn turn_;
};

TEST_F(FrameRestTest, RestsUpToItsBoundWhileTheGameRestsAndNothingElseMoves) {
    EXPECT_DOUBLE_EQ(rest(false), host::FrameTurn::kLongestRest);
}

TEST_F(FrameRestTest, RestsOneFrameWhileTheHostsOwnMotionGoesOnThoughTheGameRests) {
    EXPECT_NEAR(rest(true), static_cast<double>(kFrameInterval), 1e-9);
}

TEST_F(FrameRestTest, RestsUntilAHeldSmallChangeFallsDue) {
    // Frames are stamped with the engine's own time, since the rest is measured against that
    // clock; a stamp of 0 could put the due time in the past.
    const double now = engine.time();
    turn_.decide(frameOf(7, now));
    turn_.presented(frameOf(7, now));
    ASSERT_EQ(turn_.decide(frameOf(8, now, kIcon, false)), Draw::Nothing);
    // The wait runs from the last present, less the time the pacer already owes.
    EXPECT_NEAR(rest(false), 1.0 / FrameTurn::kSmallChangeRate - pacer_.owed(), 1e-9);
    EXPECT_NEAR(rest(true), static_cast<double>(kFrameInterval) - pacer_.owed(), 1e-9)
        << "the host's own motion still wants every frame";
}

TEST_F(FrameRestTest, RestsAfterASmallFadeUntilItsNextStepMayBeShown) {
    const double now = engine.time();
    turn_.decide(frameOf(7, now));
    turn_.presented(frameOf(7, now));
    const Frame fade = frameOf(8, now, kIcon, false);
    turn_.decide(fade);
    turn_.presented(fade, kIcon);
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(engine, kSquare.name);
    scene().addChild(sprite.get());
    // A running action would by itself ask for a frame at every interval. The rest is longer here
    // because the last change shown was a small fade, whose next step could not be drawn any
    // sooner.
    sprite->runAction(engine::act::fadeOut(10.0));
    EXPECT_NEAR(rest(false), 1.0 / FrameTurn::kSmallChangeRate - pacer_.owed(), 1e-9);
    // A larger change shown since: every frame again.
    const Frame move = frameOf(9, now, kPanel, true);
    turn_.decide(move);
    turn_.presented(move, kPanel);
    EXPECT_NEAR(rest(false), static_cast<double>(kFrameInterval) - pacer_.owed(), 1e-9);
}

TEST_F(FrameRestTest, RestsOneFrameWhileTheGameMoves) {
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(engine, kSquare.name);
    scene().addChild(sprite.get());
    sprite->runAction(engine::act::moveTo(10.0, {100.0f, 0.0f}));
    // No small change was presented before, so nothing stretches the rest beyond the pacer's
    // single interval.
    EXPECT_NEAR(rest(false), static_cast<double>(kFrameInterval), 1e-9);
}

}  // namespace
}  // namespace tests
