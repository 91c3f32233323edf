// The main menu: its layout, its buttons with their guards and deferred calls, the sound switch,
// the promotion cycle, the host calls and the "home" interstitial.

#include <gtest/gtest.h>

#include <set>

#include "ads/IMListener.h"
#include "app/GameState.h"
#include "app/LibraryEntry.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"
#include "tests/support/GameHarness.h"

namespace tests {
namespace {

using scenes::MainScreen;
using Call = ads::RecordingAdPlugin::Call;
using Record = engine::headless::RecordingHostCalls::Record;

// Each point serves twice, as the position the layout test expects of a button and as the place
// where other tests tap it, so moving a button in the menu means changing it here once.
constexpr engine::Point kPlay{317, 267};
constexpr engine::Point kShare{122, 170};
constexpr engine::Point kSound{133.5f, 651};
constexpr engine::Point kRate{488.5f, 183.5f};
constexpr engine::Point kMore{95, 376};

// Half a second of frames runs before each test body, so that the game has reached the menu which
// menu() expects. Time is then driven by hand at 60 frames a second: advance() takes seconds,
// step() takes frames, and a tap uses up one frame itself.
class MenuTest : public testing::Test {
protected:
    MenuTest() { game.advance(0.5); }
    MainScreen& menu() { return game.expectScene<MainScreen>(); }

    GameHarness game;
};

struct Placed {
    const char* name;
    engine::Sprite* MainScreen::*member;
    const char* picture;
    engine::Point at;
    float scale;
};

TEST_F(MenuTest, LaysOutItsChildrenInOrder) {
    MainScreen& m = menu();
    const Placed placed[] = {
        {"background", &MainScreen::menuBackground, "MainBG.png", {512, 384}, 1.0f},
        {"play", &MainScreen::playButton, "Hb_Play.png", kPlay, 1.0f},
        {"title", &MainScreen::menuTitle, "MainTitle.png", {706.5f, 474.5f}, 1.0f},
        {"share", &MainScreen::shareButton, "Hb_Share.png", kShare, 1.0f},
        {"sound", &MainScreen::soundButton, "Hb_SoundOn.png", kSound, 1.0f},
        {"rate", &MainScreen::rateButton, "Hb_RateUs.png", kRate, 1.0f},
        {"more", &MainScreen::moreButton, "MoreIcon1.png", kMore, 0.8f},
        {"caption", &MainScreen::moreLabel, "MainMoreLabel.png", {95, 300}, 0.2f},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.name);
        const engine::Sprite* sprite = m.*p.member;
        EXPECT_EQ(sprite->picture(), p.picture);
        EXPECT_EQ(sprite->position(), p.at);
        EXPECT_EQ(sprite->scaleX(), p.scale);
        EXPECT_EQ(sprite->scaleY(), p.scale);
        EXPECT_EQ(sprite->tag(), -1) << "no child has a tag";
    }
    // The children are compared by address, so a missing, an extra or a reordered child fails. The
    // sparkles node, which has no row in the table above, is covered here between rate and more.
    std::vector<const engine::Node*> order;
    for (const auto& child : m.children()) {
        order.push_back(child.get());
    }
    EXPECT_EQ(order,
              (std::vector<const engine::Node*>{m.menuBackground, m.playButton, m.menuTitle, m.shareButton,
                                                m.soundButton, m.rateButton, m.sparkles, m.moreButton, m.moreLabel}));
    EXPECT_FALSE(m.sparkles->isActive());
    EXPECT_EQ(m.moreIndex, 1);
    EXPECT_EQ(m.pendingAction, 0);
    EXPECT_TRUE(isMapOpen);
}

TEST_F(MenuTest, StartsTheLoopingMusicAndTheHomeAd) {
    ASSERT_FALSE(game.audio().calls().empty());
    EXPECT_EQ(game.audio().calls().front().kind, engine::headless::AudioCall::Kind::PlayMusic);
    EXPECT_EQ(game.audio().calls().front().file, "BackGroundMusic.mp3");
    EXPECT_TRUE(game.audio().calls().front().loop);
    EXPECT_EQ(game.ads().placements(Call::Kind::Cache), (std::vector<std::string>{"home"}));
    EXPECT_EQ(game.ads().placements(Call::Kind::Show), (std::vector<std::string>{"home"}));
    EXPECT_EQ(game.ads().listener(), &ads::gameListener());
}

TEST_F(MenuTest, PlayOpensTheLevelMapOnItsMapViewHalfASecondAfterThePress) {
    MainScreen& m = menu();
    // The flag is cleared first because it is true already after the fixture's own menu; without
    // that the check below would pass even if the build never wrote it.
    isMapOpen = false;
    game.show<MainScreen>();  // the build sets isMapOpen again
    EXPECT_TRUE(isMapOpen);
    MainScreen& fresh = menu();
    EXPECT_NE(&fresh, &m);
    game.tap(kPlay);
    EXPECT_EQ(fresh.pendingAction, 1);
    EXPECT_TRUE(fresh.sparkles->isActive());
    EXPECT_EQ(fresh.sparkles->position(), kPlay);
    EXPECT_EQ(game.audio().effectsPlayed().back(), "Tap Button.mp3");
    // The tap's own frame, these 28 and the one after them make 30 frames, which is 0.5 s. The
    // menu must still be there on frame 29 and the map on frame 30.
    game.step(28);
    EXPECT_NE(game.layer<MainScreen>(), nullptr);
    game.step(1);
    scenes::LevelScreen& map = game.expectScene<scenes::LevelScreen>();
    EXPECT_EQ(map.mapLayer->scaleX(), 1.0f);
}

struct HostButton {
    const char* name;
    engine::Point at;
    const char* method;
};

constexpr HostButton kHostButtons[] = {
    {"share", kShare, "callShare"}, {"rate us", kRate, "openURL"}, {"more apps", kMore, "openMoreApps"}};

TEST_F(MenuTest, HostButtonsCallTheirStaticMethodHalfASecondLaterAndTheMenuStays) {
    for (const HostButton& b : kHostButtons) {
        SCOPED_TRACE(b.name);
        // A fresh menu for each row keeps anything still running from the row before out of this
        // one.
        MainScreen& m = game.show<MainScreen>();
        const std::size_t before = game.hostCalls().records().size();
        game.tap(b.at);
        game.step(28);
        EXPECT_EQ(game.hostCalls().records().size(), before);
        game.step(1);
        const auto& records = game.hostCalls().records();
        // One press makes three records in a row: looking the method up, calling it and releasing
        // the class reference. Counting from before keeps the records of earlier rows out, and the
        // ASSERT guards the indexing below.
        ASSERT_EQ(records.size(), before + 3);
        EXPECT_EQ(records[before].kind, Record::Kind::Lookup);
        EXPECT_EQ(records[before].classPath, app::kHostActivityClass);
        EXPECT_EQ(records[before].name, b.method);
        EXPECT_EQ(records[before].signature, "()V");
        EXPECT_EQ(records[before + 1].kind, Record::Kind::Call);
        EXPECT_EQ(records[before + 2].kind, Record::Kind::Release);
        EXPECT_EQ(game.hostCalls().heldClassReferences(), 0);
        EXPECT_EQ(&menu(), &m);
    }
}

TEST_F(MenuTest, AMissingHostMethodLeavesTheMenuUnchanged) {
    for (const HostButton& b : kHostButtons) {
        game.hostCalls().withdraw(b.method);
    }
    for (const HostButton& b : kHostButtons) {
        SCOPED_TRACE(b.name);
        MainScreen& m = game.show<MainScreen>();
        game.tap(b.at);
        game.advance(0.5);
        EXPECT_EQ(&menu(), &m);
        // The press still reaches the lookup, which finds nothing; the menu must take that as the
        // end of it and call nothing.
        EXPECT_FALSE(game.hostCalls().records().back().found);
    }
    EXPECT_TRUE(game.hostCalls().called().empty());
    EXPECT_EQ(game.hostCalls().heldClassReferences(), 0);
}

// The guard counts from the accepted press: the tap after 2.5 s is dropped and does not restart
// it, so the third tap, about 3.5 s after the first but only 1 s after the second, works again.
TEST_F(MenuTest, ASecondTapWithinThreeSecondsIsIgnored) {
    game.tap(kShare);
    game.advance(2.5);
    game.tap(kShare);
    game.advance(1.0);
    EXPECT_EQ(game.hostCalls().called(), (std::vector<std::string>{"callShare"}));
    game.tap(kShare);
    game.advance(0.5);
    EXPECT_EQ(game.hostCalls().called(), (std::vector<std::string>{"callShare", "callShare"}));
}

TEST_F(MenuTest, TheDeferredCallActsOnTheLastPressWithinHalfASecond) {
    game.tap(kPlay);
    game.advance(0.2);
    game.tap(kShare);
    // This ends about 0.6 s after Play's press but only 0.4 s after Share's, so the call seen here
    // is the one Play scheduled. It reads the action when it runs, and by then Share has
    // overwritten it.
    game.advance(0.4);
    EXPECT_EQ(game.hostCalls().called(), (std::vector<std::string>{"callShare"}));
    EXPECT_NE(game.layer<MainScreen>(), nullptr) << "Play's change was overtaken";
}

TEST_F(MenuTest, TheSoundSwitchTapsOnlyWhenTurningOffAndMutesAfterTheTap) {
    MainScreen& m = menu();
    game.audio().clear();
    game.tap(kSound);
    using Kind = engine::headless::AudioCall::Kind;
    const auto& off = game.audio().calls();
    ASSERT_EQ(off.size(), 3u);
    // The tap sound must be started before the volumes drop, so the order of the three calls is
    // checked and not just their presence.
    EXPECT_EQ(off[0].kind, Kind::PlayEffect);
    EXPECT_EQ(off[0].file, "Tap Button.mp3");
    EXPECT_EQ(off[1].kind, Kind::MusicVolume);
    EXPECT_EQ(off[2].kind, Kind::EffectsVolume);
    EXPECT_FALSE(isMusic);
    EXPECT_EQ(m.soundButton->picture(), "Hb_SoundOff.png");
    EXPECT_EQ(game.audio().musicVolume(), 0.0f);

    game.audio().clear();
    // The three taps fall at 0, about 1.32 and about 1.43 s, the last two on either side of the
    // 1.4 s guard. The ignored one in the middle must not start the guard anew.
    game.advance(1.3);
    game.tap(kSound);
    EXPECT_FALSE(isMusic) << "within the 1.4 s guard";
    game.advance(0.1);
    game.tap(kSound);
    EXPECT_TRUE(isMusic);
    EXPECT_EQ(m.soundButton->picture(), "Hb_SoundOn.png");
    EXPECT_TRUE(game.audio().effectsPlayed().empty()) << "no tap when turning on";
    EXPECT_EQ(game.audio().musicVolume(), 1.0f);
    EXPECT_EQ(game.audio().effectsVolume(), 1.0f);
}

TEST_F(MenuTest, SoundOffSurvivesAVisitToTheMapAndTheMusicPlaysOnSilently) {
    game.tap(kSound);
    game.advance(1.5);
    game.tap(kPlay);
    game.advance(0.5);
    ASSERT_NE(game.layer<scenes::LevelScreen>(), nullptr);
    // Clearing here leaves only what the way back to the menu causes, so the loop below judges the
    // new menu and not the switch press or the map.
    game.audio().clear();
    game.back();
    MainScreen& m = menu();
    // The new menu has to take its picture from isMusic, the global flag which outlives the scene.
    EXPECT_EQ(m.soundButton->picture(), "Hb_SoundOff.png");
    for (const engine::headless::AudioCall& call : game.audio().calls()) {
        EXPECT_NE(call.kind, engine::headless::AudioCall::Kind::MusicVolume) << "no volume is raised";
        EXPECT_NE(call.kind, engine::headless::AudioCall::Kind::EffectsVolume);
    }
    EXPECT_EQ(game.audio().music(), "BackGroundMusic.mp3");
    EXPECT_EQ(game.audio().musicVolume(), 0.0f);
    game.tap(kSound);
    EXPECT_TRUE(isMusic);
}

TEST_F(MenuTest, ThePromotionIconCyclesItsPicturesEveryThreeSeconds) {
    MainScreen& m = game.show<MainScreen>();
    // The menu starts with picture 1, so the first swap shows 2. The fourth entry proves that the
    // cycle goes on after wrapping from 3 to 1.
    const char* expected[] = {"MoreIcon2.png", "MoreIcon3.png", "MoreIcon1.png", "MoreIcon2.png"};
    game.advance(3.0);
    // Each round adds up to one full period, 0.4 + 0.2 + 0.4 + 2.0 = 3.0 s, so every round starts
    // as a fade begins.
    for (const char* picture : expected) {
        SCOPED_TRACE(picture);
        EXPECT_EQ(m.moreButton->runningActions(), 1) << "fading";
        game.advance(0.4);
        EXPECT_LT(m.moreButton->opacity(), 255);
        game.advance(0.2);  // past the half-way swap
        EXPECT_EQ(m.moreButton->picture(), picture);
        game.advance(0.4);
        EXPECT_EQ(m.moreButton->opacity(), 255);
        game.advance(2.0);
    }
}

TEST_F(MenuTest, TheIconIsDeafDuringItsFades) {
    MainScreen& m = game.show<MainScreen>();
    game.advance(3.2);
    ASSERT_EQ(m.moreButton->runningActions(), 1);
    game.tap(kMore);
    EXPECT_EQ(m.pendingAction, 0);
    game.advance(1.0);
    game.tap(kMore);
    EXPECT_EQ(m.pendingAction, 4);
    // With the tap's frame this is 12 frames, 0.2 s up to 0.85, and the next 12 bring it back
    // down. The resting scale is compared exactly, so a small remainder left by the animation
    // would fail.
    game.step(11);
    EXPECT_NEAR(m.moreButton->scaleX(), 0.85f, 1e-3f) << "swells";
    game.step(12);
    EXPECT_EQ(m.moreButton->scaleX(), 0.8f) << "and settles at its resting scale";
}

TEST_F(MenuTest, TheBackKeyEndsTheApplication) {
    game.back();
    EXPECT_TRUE(game.ended());
}

TEST_F(MenuTest, EveryTouchEndWritesThePoint) {
    game.tap({600.5f, 100});
    EXPECT_TRUE(game.log().contains("Vec2(600.500*SCALE_RATIO_X,100.000*SCALE_RATIO_Y));"));
}

// --- the game's ad listener ---------------------------------------------------------------------

TEST_F(MenuTest, ALoadedHomeAdShowsAtOnceInWhateverSceneRuns) {
    WhichLevel = 3;
    game.show<scenes::PlayArea>();
    game.ads().clear();
    game.ads().deliverReceived("home");
    // The recorder was cleared just before, so the equality also excludes a new cache request.
    EXPECT_EQ(game.ads().calls(), (std::vector<Call>{{Call::Kind::Show, "home", nullptr}}));
    EXPECT_NE(game.layer<scenes::PlayArea>(), nullptr);
}

TEST_F(MenuTest, ALoadedGameoverAdIsCachedAgainAndNotShown) {
    game.ads().clear();
    game.ads().deliverReceived("gameover");
    EXPECT_EQ(game.ads().calls(), (std::vector<Call>{{Call::Kind::Cache, "gameover", nullptr}}));
}

TEST_F(MenuTest, OtherPlacementsAndOtherEventsDoNothing) {
    game.ads().clear();
    // Placement names must match exactly: a capital letter, an added space or an empty name is not
    // home or gameover.
    for (const char* name : {"Home", "game over", "banner", ""}) {
        game.ads().deliverReceived(name);
    }
    game.ads().deliverFailed("home", "no fill");
    game.ads().deliverWillPresent("home");
    game.ads().deliverDidDismiss("home");
    game.ads().deliverWillDismiss("gameover");
    game.ads().deliverWillLeave("home");
    game.ads().deliverReward("home", "coins", 3.0);
    EXPECT_TRUE(game.ads().calls().empty());
    EXPECT_NE(game.layer<MainScreen>(), nullptr);
}

TEST_F(MenuTest, OneListenerServesTheWholeRun) {
    game.show<MainScreen>();
    game.tap(kPlay);
    game.advance(3.0);  // the map's own request
    // Scenes register the listener anew, so the count is three: the fixture's menu, the menu shown
    // here and the map. The set drops repeats and must be left with one address.
    std::set<ads::AdListener*> listeners;
    for (const Call& call : game.ads().calls()) {
        if (call.kind == Call::Kind::SetListener) {
            listeners.insert(call.listener);
        }
    }
    EXPECT_EQ(game.ads().count(Call::Kind::SetListener), 3);
    EXPECT_EQ(listeners, (std::set<ads::AdListener*>{&ads::gameListener()}));
}

}  // namespace
}  // namespace tests
