// The turn both windowed hosts play: a frame drawn only when it would look different, only where
// it changed when the surface kept the last picture, whole when anything says so; and the loop
// resting for as long as the game and the host's own motion allow.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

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

constexpr Frame kShown{.signature = 7, .cover = 0, .surfaceKeepsPicture = true};

struct DecideCase {
    const char* name;
    std::optional<Frame> onScreen;  // presented before; nothing for a turn that showed none yet
    bool wholeOwed;                 // oweWholePicture() since
    Frame next;
    bool force;
    Draw expected;
};

const DecideCase kDecideCases[] = {
    {"TheFirstFrameIsWhole", std::nullopt, false, kShown, false, Draw::Whole},
    {"AFrameLikeTheOneOnScreenIsNotDrawn", kShown, false, kShown, false, Draw::Nothing},
    {"AForcedFrameIsDrawnThoughItLooksTheSame", kShown, false, kShown, true, Draw::Changed},
    {"ANewListOnAKeepingSurfaceIsDrawnWhereItChanged", kShown, false, {8, 0, true}, false, Draw::Changed},
    {"ANewListOnASurfaceThatLosesItsPictureIsWhole", {{7, 0, false}}, false, {8, 0, false}, false, Draw::Whole},
    {"AnOwedWholePictureIsDrawnThoughNothingChanged", kShown, true, kShown, false, Draw::Whole},
    {"ACoverComingOnIsWhole", kShown, false, {7, 40, true}, false, Draw::Whole},
    {"ACoverFadingIsWhole", {{7, 40, true}}, false, {7, 20, true}, false, Draw::Whole},
    {"TheFrameAfterACoverIsWhole", {{7, 20, true}}, false, {7, 0, true}, false, Draw::Whole},
    {"AnUnchangedCoverOverAnUnchangedListIsNotDrawn", {{7, 40, true}}, false, {7, 40, true}, false, Draw::Nothing},
};

class FrameDecisionTest : public ::testing::TestWithParam<DecideCase> {};

TEST_P(FrameDecisionTest, DrawsWhatTheFrameOwes) {
    const DecideCase& row = GetParam();
    host::FrameTurn turn;
    if (row.onScreen) {
        turn.presented(*row.onScreen);
    }
    if (row.wholeOwed) {
        turn.oweWholePicture();
    }
    EXPECT_EQ(turn.decide(row.next, row.force), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameDecisionTest, ::testing::ValuesIn(kDecideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameTurn, SaysWhichFrameIsTheFirstShownAndCountsThem) {
    host::FrameTurn turn;
    EXPECT_TRUE(turn.presented(kShown));
    EXPECT_FALSE(turn.presented({8, 0, true}));
    turn.oweWholePicture();
    EXPECT_FALSE(turn.presented(kShown));
    EXPECT_EQ(turn.framesPresented(), 3u);
}

TEST(FrameTurn, PreparesAFrameOnlyAfterAStepOrWhenTheWholeIsOwed) {
    host::FrameTurn turn;
    EXPECT_TRUE(turn.mayShowNew(0));  // nothing is on screen yet
    turn.presented(kShown);
    EXPECT_FALSE(turn.mayShowNew(0));
    EXPECT_TRUE(turn.mayShowNew(1));
    turn.oweWholePicture();
    EXPECT_TRUE(turn.mayShowNew(0));
}

class FrameRestTest : public EngineFixture {
protected:
    FrameRestTest() : pacer_(kFrameInterval) {
        const auto start = host::FramePacer::Clock::now();
        pacer_.restart(start);
        pacer_.catchUp(start, engine, [this] { engine.frame(); });
    }
    double rest(bool moving) const { return host::FrameTurn::restAfter(moving, pacer_, engine); }

    host::FramePacer pacer_;
};

TEST_F(FrameRestTest, RestsUpToItsBoundWhileTheGameRestsAndNothingElseMoves) {
    EXPECT_DOUBLE_EQ(rest(false), host::FrameTurn::kLongestRest);
}

TEST_F(FrameRestTest, RestsOneFrameWhileTheHostsOwnMotionGoesOnThoughTheGameRests) {
    EXPECT_NEAR(rest(true), static_cast<double>(kFrameInterval), 1e-9);
}

TEST_F(FrameRestTest, RestsOneFrameWhileTheGameMoves) {
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create(engine, kSquare.name);
    scene().addChild(sprite.get());
    sprite->runAction(engine::act::moveTo(10.0, {100.0f, 0.0f}));
    EXPECT_NEAR(rest(false), static_cast<double>(kFrameInterval), 1e-9);
}

}  // namespace
}  // namespace tests
