// The texture cache under the real renderer: the first scene's pictures decoded as the window
// opens, what stays across scene changes, within what budget, and what a scene shown again costs.

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/decode/PictureQueue.h"
#include "engine/decode/ThreadedPictureQueue.h"
#include "engine/gl/Screenshot.h"
#include "engine/gl/TextureCache.h"
#include "engine/pack/FolderAssets.h"
#include "scenes/levelmap/LevelMapLayout.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"
#include "tests/desktop/DesktopFixture.h"

namespace tests {
namespace {

// RGBA bytes of a picture whose pixels differ from one another (`base` and a little more along
// each row): a picture of one colour is kept as a single texel, whatever its size.
std::vector<std::uint8_t> shaded(std::size_t bytes, int base) {
    std::vector<std::uint8_t> rgba(bytes);
    for (std::size_t k = 0; k < bytes; ++k) {
        rgba[k] = static_cast<std::uint8_t>(base + static_cast<int>((k / 4u) % 7u));
    }
    return rgba;
}

// A frame's uploads on a clock at rest, whose deadline never comes: whatever is ready goes up.
void uploadAllReady(engine::gl::TextureCache& cache) {
    const std::chrono::steady_clock::time_point now{};
    cache.uploadReady(now + std::chrono::seconds(1), [now] { return now; });
}

TEST(FirstFrame, TheFirstScenesPicturesAreDecodingWhenTheWindowHasOpenedAndShowInTheFirstFrame) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    const engine::gl::TextureCache& cache = game.host().renderer().textures();
    EXPECT_EQ(cache.outstanding(), 1u) << "the splash picture was asked for before the window opened";
    EXPECT_EQ(cache.loads(), 0u);
    EXPECT_FALSE(cache.holds("SplashScreen.png"));
    EXPECT_EQ(game.engine().frameSize(), game.host().window().drawableSize());

    const Image shown = game.picture();
    EXPECT_EQ(cache.timesLoaded("SplashScreen.png"), 1u);
    EXPECT_TRUE(cache.holds("SplashScreen.png"));
    const Image splash = assetPicture("SplashScreen.png");
    ASSERT_EQ(splash.width, shown.width);
    ASSERT_EQ(splash.height, shown.height);
    for (const auto& [x, y] : {std::pair{10, 10}, std::pair{512, 384}, std::pair{1000, 700}}) {
        EXPECT_LE(shown.at(x, y).distance(splash.at(x, y)), 2) << x << "," << y;
    }
}

struct BudgetCase {
    const char* name;
    std::size_t budget;
    bool splashKept;
};
void PrintTo(const BudgetCase& row, std::ostream* out) { *out << row.name; }

class SceneChangePicturesTest : public testing::TestWithParam<BudgetCase> {};

TEST_P(SceneChangePicturesTest, KeepsWhatTheNewSceneUsesAndTheOldPicturesOnlyWhileTheyFit) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    engine::gl::TextureCache& cache = game.host().renderer().textures();
    cache.setBudget(GetParam().budget);
    game.frames(1);
    EXPECT_TRUE(cache.holds("SplashScreen.png"));
    game.advance(0.6);
    game.settle();
    ASSERT_NE(game.layer<scenes::MainScreen>(), nullptr);
    EXPECT_EQ(cache.holds("SplashScreen.png"), GetParam().splashKept);
    EXPECT_TRUE(cache.holds("MainBG.png"));
    // The promotion icons the menu swaps in later are its own too, loaded with it.
    EXPECT_TRUE(cache.holds("MoreIcon1.png"));
    game.advance(1.0);
    for (const std::string& file : scenes::MainScreen::pictures()) {
        EXPECT_LE(cache.timesLoaded(file), 1u) << file << ": a running scene loads nothing again";
    }
}

INSTANTIATE_TEST_SUITE_P(Budgets, SceneChangePicturesTest,
                         testing::Values(BudgetCase{"TheDefault", engine::gl::kDefaultTextureBudget, true},
                                         BudgetCase{"None", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Within a budget that holds the menu, the map and the case the map announces: the default is
// smaller, and lets the menu go once the map is on show.
TEST(TextureCache, ASceneShownAgainDecodesNoPicture) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    engine::gl::TextureCache& cache = game.host().renderer().textures();
    cache.setBudget(32u << 20);
    game.advance(0.6);
    game.tap(kMenuPlay);
    game.advance(0.6);
    game.settle();
    ASSERT_NE(game.layer<scenes::LevelScreen>(), nullptr);

    game.tap(kHome);  // the map view's home button: a fade back to the menu
    game.advance(1.1);
    ASSERT_NE(game.layer<scenes::MainScreen>(), nullptr);
    game.tap(kMenuPlay);
    game.advance(0.6);
    game.settle();
    ASSERT_NE(game.layer<scenes::LevelScreen>(), nullptr);
    std::vector<std::string> seenTwice = scenes::MainScreen::pictures();
    const std::vector<std::string> map = scenes::LevelScreen::pictures();
    seenTwice.insert(seenTwice.end(), map.begin(), map.end());
    for (const std::string& file : seenTwice) {
        EXPECT_EQ(cache.timesLoaded(file), 1u) << file << ": decoded once, for the menu and the map both times";
    }
    EXPECT_EQ(cache.evictions(), 0u);
}

engine::Point regionOf(int level) {
    const auto at = scenes::levelmap::regionPosition(scenes::levelmap::regionOfLevel(level));
    return {at.x, at.y};
}
engine::Point slotOf(int level) {
    const auto at = scenes::levelmap::slotPosition(scenes::levelmap::slotOfLevel(level));
    return {at.x, at.y};
}

// What the window shows at its middle, and what the search scene's room has there.
void roomAtTheMiddle(DesktopGame& game, const scenes::PlayArea& search, Rgb8& shownThere, Rgb8& roomThere) {
    const Image shown = game.picture();
    const Image room = assetPicture(search.background->picture());
    ASSERT_GT(room.width, 0);
    const engine::Point middle{512.0f, 384.0f};
    const engine::Point inRoom = search.background->toNodeSpace(middle);
    const engine::Size size = search.background->contentSize();
    int x = 0, y = 0;
    DesktopGame::pixelOf(shown, middle, x, y);
    shownThere = shown.at(x, y);
    roomThere = room.at(static_cast<int>(inRoom.x * static_cast<float>(room.width) / size.width),
                        static_cast<int>((size.height - inRoom.y) * static_cast<float>(room.height) / size.height));
}

// Cases one after another, each its own room and objects, from the level map and back by the
// back key; the cache's bytes are looked at after every frame.
class LongGameTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.booted());
        game.host().renderer().textures().setBudget(kBudget);
        watched(0.6);
        game.tap(kMenuPlay);
        watched(0.6);
    }
    // Frames with the cache's high-water mark taken after each.
    void watched(double seconds) {
        const auto count = engine::headless::VirtualClock::framesIn(seconds, game.engine().frameInterval());
        for (std::int64_t i = 0; i < count; ++i) {
            game.frames(1);
            highest = std::max(highest, game.host().renderer().textures().bytes());
        }
    }
    void playCase(int level) {
        ASSERT_NE(game.layer<scenes::LevelScreen>(), nullptr) << "case " << level;
        game.tap(regionOf(level));
        game.tap(slotOf(level));
        watched(1.1);
        ASSERT_NE(game.layer<scenes::PlayArea>(), nullptr) << "case " << level;
        game.engine().queueKeyRelease(engine::KeyCode::Back);
        watched(0.6);
    }

    // Less than two search scenes' pictures, more than a search scene's and the level map's
    // together: a new scene's pictures and the last picture's are both held while it waits.
    static constexpr std::size_t kBudget = 20u << 20;
    DesktopGame game{[] {
        GameOptions options;
        options.saveFile = "CompleteLevel=20\n";
        return options;
    }()};
    std::size_t highest = 0;
};

TEST_F(LongGameTest, StaysWithinItsBudgetAndLoadsAgainWhatItEvicted) {
    const engine::gl::TextureCache& cache = game.host().renderer().textures();
    for (int level = 1; level <= 6; ++level) {
        playCase(level);
    }
    EXPECT_LE(highest, kBudget);
    ASSERT_GT(cache.evictions(), 0u) << "the budget is too large to test eviction";
    EXPECT_FALSE(cache.holds("Hb_Background1.png")) << "the first room is the least recently used";

    const std::size_t loads = cache.loads();
    game.tap(regionOf(1));
    game.tap(slotOf(1));
    watched(1.1);
    auto* search = game.layer<scenes::PlayArea>();
    ASSERT_NE(search, nullptr);
    // Near its budget the cache may still be making room for the room's picture when the scene
    // shows (the workers' pace decides which frame): it is waited for, within a bound.
    for (int frame = 0; frame < 600 && !cache.holds(search->background->picture()); ++frame) {
        watched(1.0 / 60.0);
    }
    EXPECT_GT(cache.loads(), loads) << "the first case's pictures come back";
    EXPECT_TRUE(cache.holds(search->background->picture())) << "not loaded again within ten seconds of frames";
    EXPECT_LE(highest, kBudget);
    // The room is drawn: the window's middle matches the room's picture.
    Rgb8 shown, room;
    roomAtTheMiddle(game, *search, shown, room);
    EXPECT_LE(shown.distance(room), 12) << "window " << shown << ", room " << room;
}

// The cache's counters at one moment.
struct Counts {
    std::size_t loads = 0;
    std::size_t onDemand = 0;
    std::size_t outstanding = 0;
    int frame = 0;
};

// Runs frames until the fade has drawn its new scene once; the counters as they were before
// that first frame, with the number of frames before it.
Counts beforeTheNewScenesFirstFrame(DesktopGame& game) {
    const engine::gl::TextureCache& cache = game.host().renderer().textures();
    Counts before;
    for (int frame = 0;; ++frame) {
        before = {cache.loads(), cache.loadsOnDemand(), cache.outstanding(), frame};
        game.frames(1);
        const engine::Fade* fade = game.engine().fade();
        if (fade == nullptr || fade->shown() == fade->to.get()) {
            return before;
        }
    }
}

// A scene put on at once, without a fade, whose pictures nobody announced: the search of case
// 5 straight from the menu.
TEST(PicturesAhead, AnUnannouncedChangeKeepsTheLastPictureUntilTheNewScenesPicturesAreLoaded) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    const engine::gl::Renderer& renderer = game.host().renderer();
    const engine::gl::TextureCache& cache = renderer.textures();
    game.advance(0.6);
    game.settle();
    ASSERT_NE(game.layer<scenes::MainScreen>(), nullptr);
    const std::size_t onDemand = cache.loadsOnDemand();
    const std::size_t kept = renderer.framesKeptForPictures();
    WhichLevel = 5;
    game.engine().replaceScene(scenes::PlayArea::createScene(game.engine()));
    game.frames(1);
    ASSERT_NE(game.layer<scenes::PlayArea>(), nullptr);
    EXPECT_TRUE(renderer.awaitingPictures()) << "the search's first frame found its pictures not yet loaded";
    EXPECT_FALSE(cache.holds("Hb_Background5.png"));
    for (int frames = 0; renderer.awaitingPictures() && frames < 60; ++frames) {
        game.frames(1);
    }
    EXPECT_GT(renderer.framesKeptForPictures(), kept);
    EXPECT_LE(renderer.framesKeptForPictures() - kept, 30u) << "a wait is bounded";
    EXPECT_EQ(cache.loadsOnDemand(), onDemand) << "every picture of the search was decoded in the background";
    EXPECT_TRUE(cache.holds("Hb_Background5.png"));
}

// The search scene announces its own pictures and the evidence's as it starts: while they are
// decoded and uploaded, the frame that first draws the search, whole, uploads none of them.
TEST(PicturesAhead, TheFrameThatFirstDrawsAWaitingSceneUploadsNothing) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    const engine::gl::Renderer& renderer = game.host().renderer();
    const engine::gl::TextureCache& cache = renderer.textures();
    game.advance(0.6);
    game.settle();
    WhichLevel = 3;
    game.engine().replaceScene(scenes::PlayArea::createScene(game.engine()));
    game.frames(1);
    ASSERT_TRUE(renderer.awaitingPictures()) << "the search's pictures were loaded before it was put on";
    std::size_t loads = cache.loads();
    for (int frames = 0; renderer.awaitingPictures() && frames < 60; ++frames) {
        loads = cache.loads();
        game.frames(1);
    }
    ASSERT_FALSE(renderer.awaitingPictures());
    EXPECT_EQ(cache.loads(), loads) << "the search's first frame uploaded pictures";
    EXPECT_TRUE(cache.holds("Hb_Background3.png"));
}

struct AnnouncedCase {
    const char* name;
    const char* saveFile;
    // From the menu at rest, the taps that lead to the next scene, made 0.6 s apart.
    std::vector<engine::Point> taps;
    const char* picture;    // one of the next scene's pictures
    std::uint64_t changes;  // scene changes from the menu to the next scene
};
void PrintTo(const AnnouncedCase& row, std::ostream* out) { *out << row.name; }

class AnnouncedSceneTest : public testing::TestWithParam<AnnouncedCase> {};

// The menu announces the level map, and the map a case tapped on: their pictures are asked for
// while the last scene still plays and decoded in the background, and none is decoded when the
// next scene needs it. How many frames, if any, wait for the workers depends on the machine's speed
// (a sanitizer build on a loaded machine decodes several times slower), so the test holds the
// wait to its bound, not to nothing.
TEST_P(AnnouncedSceneTest, IsDrawnAtOnceWithEveryPictureDecodedAhead) {
    DesktopGame game{[] {
        GameOptions options;
        options.saveFile = GetParam().saveFile;
        return options;
    }()};
    ASSERT_TRUE(game.booted());
    const engine::gl::Renderer& renderer = game.host().renderer();
    const engine::gl::TextureCache& cache = renderer.textures();
    // At the display's pace: the workers get the time a player's machine gives them.
    game.advanceInRealTime(0.6);
    game.settle();
    const std::size_t onDemand = cache.loadsOnDemand();
    const std::size_t kept = renderer.framesKeptForPictures();
    const std::uint64_t changes = game.engine().sceneChanges();
    // Whether, while the last scene still plays, the next one's picture has been asked for (or
    // is already in).
    bool askedAhead = false;
    const auto look = [&] {
        askedAhead = askedAhead || (game.engine().sceneChanges() < changes + GetParam().changes &&
                                    (cache.awaits(GetParam().picture) || cache.holds(GetParam().picture)));
    };
    for (const engine::Point& at : GetParam().taps) {
        game.tap(at);
        look();
        game.advanceInRealTime(0.6);
    }
    for (int frames = 0; game.engine().sceneChanges() < changes + GetParam().changes && frames < 120; ++frames) {
        look();
        game.advanceInRealTime(1.0 / 60.0);
    }
    ASSERT_EQ(game.engine().sceneChanges(), changes + GetParam().changes);
    game.settle();
    EXPECT_TRUE(askedAhead) << "the next scene's pictures were not asked for when it was announced";
    EXPECT_LE(renderer.framesKeptForPictures() - kept, engine::gl::TextureCache::kPatienceFrames + 30u)
        << "a wait for the workers is bounded";
    EXPECT_EQ(cache.loadsOnDemand(), onDemand) << "no picture was decoded when it was needed";
    EXPECT_TRUE(cache.holds(GetParam().picture));
}

INSTANTIATE_TEST_SUITE_P(PicturesAhead, AnnouncedSceneTest,
                         testing::Values(AnnouncedCase{"TheLevelMap", "", {kMenuPlay}, "Level_MapBg.png", 1},
                                         AnnouncedCase{"ACaseTappedOnTheMap",
                                                       "CompleteLevel=2\n",
                                                       {kMenuPlay, regionOf(2), slotOf(2)},
                                                       "Hb_Background2.png",
                                                       2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PicturesAhead, TheMenuFadedBackToDecodesNothingInItsFirstFrame) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    engine::gl::TextureCache& cache = game.host().renderer().textures();
    cache.setBudget(0);  // the menu's pictures go as the map comes
    game.advance(0.6);
    game.tap(kMenuPlay);
    game.advance(0.6);
    game.settle();
    ASSERT_NE(game.layer<scenes::LevelScreen>(), nullptr);
    ASSERT_FALSE(cache.holds("MainBG.png"));
    const std::size_t loads = cache.loads();

    game.tap(kHome);  // a fade of a second back to the menu
    ASSERT_NE(game.engine().fade(), nullptr);
    const Counts before = beforeTheNewScenesFirstFrame(game);
    EXPECT_GT(before.frame, 2);
    EXPECT_GT(before.loads, loads) << "the menu's pictures are decoded again, ahead";
    EXPECT_EQ(before.outstanding, 0u);
    EXPECT_EQ(cache.loads(), before.loads) << "the menu's first frame decodes nothing";
    EXPECT_EQ(cache.loadsOnDemand(), before.onDemand);
    EXPECT_TRUE(cache.holds("MainBG.png"));
}

struct FadeCase {
    const char* name;
    double seconds;
    // Whether the search scene's pictures can all be decoded and uploaded before it shows.
    bool inTime;
};
void PrintTo(const FadeCase& row, std::ostream* out) { *out << row.name; }

class FadeToASceneNotSeenBeforeTest : public testing::TestWithParam<FadeCase> {};

TEST_P(FadeToASceneNotSeenBeforeTest, DrawsItsFirstFrameWithItsOwnPictures) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    const engine::gl::Renderer& renderer = game.host().renderer();
    const engine::gl::TextureCache& cache = renderer.textures();
    game.advance(0.6);
    ASSERT_NE(game.layer<scenes::MainScreen>(), nullptr);
    WhichLevel = 1;
    const std::size_t atRequest = cache.loadsOnDemand();
    game.engine().replaceSceneWithFade(scenes::PlayArea::createScene(game.engine()), GetParam().seconds);
    const Counts before = beforeTheNewScenesFirstFrame(game);
    EXPECT_EQ(before.onDemand, atRequest) << "nothing is loaded on demand while the menu shows";
    ASSERT_NE(game.engine().fade(), nullptr);
    auto* search = dynamic_cast<scenes::PlayArea*>(game.engine().fade()->to->children().front().get());
    ASSERT_NE(search, nullptr);
    if (GetParam().inTime) {
        // From kPatienceFrames after the request the cache uploads at least two pictures a
        // frame, whatever the machine's speed: the fade's first half leaves frames enough.
        const std::size_t guaranteed =
            engine::gl::TextureCache::kOverduePicturesPerFrame *
            (static_cast<std::size_t>(before.frame) - engine::gl::TextureCache::kPatienceFrames);
        std::size_t needed = 0;
        for (const std::string& file : scenes::PlayArea::pictures(1)) {
            needed += cache.timesLoaded(file);
        }
        ASSERT_LE(needed, guaranteed);
        EXPECT_FALSE(renderer.awaitingPictures()) << "its first frame waits for nothing";
        EXPECT_EQ(cache.loadsOnDemand(), before.onDemand) << "its first frame decodes nothing";
    } else {
        // Its pictures come late: the last picture stays on screen while they are decoded and
        // uploaded a few a frame, and none is decoded in the frame.
        EXPECT_TRUE(renderer.awaitingPictures()) << "the fade is too slow to test pictures come late";
        EXPECT_GT(cache.outstanding(), 0u);
    }
    game.advance(GetParam().seconds + 0.4);
    ASSERT_EQ(game.layer<scenes::PlayArea>(), search);
    EXPECT_FALSE(renderer.awaitingPictures());
    EXPECT_EQ(cache.loadsOnDemand(), atRequest) << "every picture of the search was decoded in the background";
    EXPECT_TRUE(cache.holds(search->background->picture()));
    Rgb8 shown, room;
    roomAtTheMiddle(game, *search, shown, room);
    EXPECT_LE(shown.distance(room), 12) << "window " << shown << ", room " << room;
}

// Four frames of fade: the search scene is due on the second, long before its pictures could
// all be decoded and uploaded.
INSTANTIATE_TEST_SUITE_P(Fades, FadeToASceneNotSeenBeforeTest,
                         testing::Values(FadeCase{"OfASecond", 1.0, true}, FadeCase{"OfFourFrames", 4.0 / 60.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pictures of one size each, four a budget of three.
class SmallCacheTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.booted());  // for a current GL context
        for (const char* file : {"a.png", "b.png", "c.png", "d.png"}) {
            const std::vector<std::uint8_t> rgba = shaded(kSide * kSide * 4u, 200);
            ASSERT_TRUE(engine::gl::writePng(folder.path() / file, kSide, kSide, rgba));
        }
    }
    static constexpr int kSide = 16;
    static constexpr std::size_t kPicture = kSide * kSide * 4u;
    DesktopGame game;
    TempFolder folder;
    engine::pack::FolderAssets assets{folder.path()};
    engine::gl::TextureCache cache{assets, 3 * kPicture};
};

struct OrderCase {
    const char* name;
    // Asked for in turn while one worker holds a decoded picture nobody has taken.
    std::vector<std::pair<const char*, bool>> requests;  // file, urgent
    std::vector<std::string> decoded;                    // in the order they come out after "a.png"
};
void PrintTo(const OrderCase& row, std::ostream* out) { *out << row.name; }

class PictureQueueOrderTest : public testing::TestWithParam<OrderCase> {};

// Assets whose "a.png" is read only once the test lets it, so that the one worker is known to
// be busy with it while the rest are asked for.
class GatedAssets final : public engine::AssetFiles {
public:
    explicit GatedAssets(const engine::AssetFiles& inner) : inner_(inner) {}
    std::optional<std::string> read(const std::string& file) const override {
        if (file == "a.png") {
            std::unique_lock lock(mutex_);
            entered_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
        }
        return inner_.read(file);
    }
    void waitUntilEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_; });
    }
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    const engine::AssetFiles& inner_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable bool entered_ = false;
    bool open_ = false;
};

// One worker, one picture held: while the worker reads "a.png", the rest are asked for; then
// they come out in the queue's own order.
TEST_P(PictureQueueOrderTest, DecodesWhatIsNeededNowFirst) {
    TempFolder folder;
    for (const char* file : {"a.png", "b.png", "c.png", "d.png"}) {
        const std::vector<std::uint8_t> rgba = shaded(4u * 4u * 4u, 90);
        ASSERT_TRUE(engine::gl::writePng(folder.path() / file, 4, 4, rgba));
    }
    const engine::pack::FolderAssets files{folder.path()};
    GatedAssets assets(files);
    engine::decode::ThreadedPictureQueue queue(assets, 1, 1);
    queue.request("a.png", false);
    assets.waitUntilEntered();
    for (const auto& [file, urgent] : GetParam().requests) {
        queue.request(file, urgent);
    }
    assets.open();
    std::vector<std::string> order;
    while (std::optional<engine::decode::QueuedPicture> next = queue.waitAny()) {
        EXPECT_TRUE(next->picture) << next->file;
        order.push_back(next->file);
    }
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), "a.png");
    EXPECT_EQ(std::vector<std::string>(order.begin() + 1, order.end()), GetParam().decoded);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, PictureQueueOrderTest,
    testing::Values(OrderCase{"InTheOrderAsked", {{"b.png", false}, {"c.png", false}}, {"b.png", "c.png"}},
                    OrderCase{"UrgentBeforeTheRest",
                              {{"b.png", false}, {"c.png", true}, {"d.png", true}},
                              {"c.png", "d.png", "b.png"}},
                    OrderCase{"AskedUrgentlyAgainMovesUp",
                              {{"b.png", false}, {"c.png", false}, {"c.png", true}},
                              {"c.png", "b.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallCacheTest, EvictsTheLeastRecentlyUsedAndDeletesItsTexture) {
    std::vector<GLuint> ids;
    for (const char* file : {"a.png", "b.png", "c.png"}) {
        cache.startFrame();
        const engine::gl::Texture* texture = cache.get(file);
        ASSERT_NE(texture, nullptr) << file;
        ids.push_back(texture->id());
    }
    cache.startFrame();
    ASSERT_NE(cache.get("a.png"), nullptr);  // a is now used more recently than b
    cache.startFrame();
    ASSERT_NE(cache.get("d.png"), nullptr);
    EXPECT_EQ(cache.bytes(), 3 * kPicture);
    EXPECT_EQ(cache.evictions(), 1u);
    EXPECT_TRUE(cache.holds("a.png"));
    EXPECT_FALSE(cache.holds("b.png"));
    EXPECT_EQ(glIsTexture(ids[0]), GL_TRUE) << "a's texture is the one that stays";

    cache.startFrame();
    cache.setOnShow({"a.png"});
    // b comes back in place of the oldest not on show: c, since a is on show and d newer.
    ASSERT_NE(cache.get("b.png"), nullptr);
    EXPECT_EQ(cache.loads(), 5u);
    EXPECT_EQ(cache.evictions(), 2u);
    EXPECT_FALSE(cache.holds("c.png"));
    EXPECT_EQ(glIsTexture(ids[2]), GL_FALSE) << "an evicted texture is deleted";
    EXPECT_TRUE(cache.holds("a.png"));
    EXPECT_TRUE(cache.holds("d.png"));
}

TEST_F(SmallCacheTest, APictureOfOneColourIsKeptAsASingleTexel) {
    const std::vector<std::uint8_t> dim(kSide * kSide * 4u, 120);
    ASSERT_TRUE(engine::gl::writePng(folder.path() / "dim.png", kSide, kSide, dim));
    cache.startFrame();
    const engine::gl::Texture* texture = cache.get("dim.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 1);
    EXPECT_EQ(texture->height, 1);
    EXPECT_EQ(cache.bytes(), 4u);
    ASSERT_NE(cache.get("a.png"), nullptr);
    EXPECT_EQ(cache.bytes(), 4u + kPicture) << "a picture of many colours keeps its pixels";
}

TEST_F(SmallCacheTest, NeverEvictsWhatIsOnShowOrInUseThisFrame) {
    cache.setOnShow({"a.png", "b.png"});
    cache.startFrame();
    for (const char* file : {"a.png", "b.png", "c.png", "d.png"}) {
        ASSERT_NE(cache.get(file), nullptr) << file;
    }
    EXPECT_EQ(cache.bytes(), 4 * kPicture) << "over the budget while all four are in use";
    EXPECT_EQ(cache.evictions(), 0u);
    cache.startFrame();
    cache.setOnShow({"a.png"});
    EXPECT_EQ(cache.bytes(), 3 * kPicture);
    EXPECT_TRUE(cache.holds("a.png"));
    EXPECT_FALSE(cache.holds("b.png")) << "the oldest of those not on show goes";
}

struct AnnouncedOrderCase {
    const char* name;
    std::vector<std::string> earlier;    // announced before, and replaced by
    std::vector<std::string> announced;  // the likeliest first
    std::vector<std::string> kept;       // of a, b, c, once d has come in
};
void PrintTo(const AnnouncedOrderCase& row, std::ostream* out) { *out << row.name; }

class AnnouncedPicturesTest : public SmallCacheTest, public testing::WithParamInterface<AnnouncedOrderCase> {};

// a, b and c fill the budget, a the least recently used; d, on show, needs the room of one: the
// one to go is the least recently used of those not announced, else the last announced.
TEST_P(AnnouncedPicturesTest, GoLastAndInTheReverseOfTheirOrder) {
    for (const char* file : {"a.png", "b.png", "c.png"}) {
        cache.startFrame();
        ASSERT_NE(cache.get(file), nullptr) << file;
    }
    cache.announce(GetParam().earlier);
    cache.announce(GetParam().announced);
    EXPECT_EQ(cache.outstanding(), 0u) << "what is held already is not asked for again";
    cache.startFrame();
    cache.setOnShow({"d.png"});
    ASSERT_NE(cache.get("d.png"), nullptr);
    EXPECT_EQ(cache.evictions(), 1u);
    std::vector<std::string> kept;
    for (const char* file : {"a.png", "b.png", "c.png"}) {
        if (cache.holds(file)) {
            kept.emplace_back(file);
        }
    }
    EXPECT_EQ(kept, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, AnnouncedPicturesTest,
    testing::Values(AnnouncedOrderCase{"NoneAnnounced", {}, {}, {"b.png", "c.png"}},
                    AnnouncedOrderCase{"TheLeastRecentlyUsedAnnounced", {}, {"a.png"}, {"a.png", "c.png"}},
                    AnnouncedOrderCase{"AllAnnounced", {}, {"c.png", "a.png", "b.png"}, {"a.png", "c.png"}},
                    AnnouncedOrderCase{"ANewListReplacesTheLast", {"a.png"}, {"b.png", "c.png"}, {"b.png", "c.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmallCacheTest, AnAnnouncedPictureNotHeldIsAskedForAheadOfNeed) {
    cache.announce({"a.png", "b.png"});
    EXPECT_TRUE(cache.awaits("a.png"));
    EXPECT_TRUE(cache.awaits("b.png"));
    EXPECT_EQ(cache.loads(), 0u);
}

// the cache must not touch its entry once it has gone.
TEST_F(SmallCacheTest, APictureForLaterThatDoesNotFitGoesAgainAtOnce) {
    cache.setOnShow({"a.png", "b.png", "c.png"});
    cache.startFrame();
    for (const char* file : {"a.png", "b.png", "c.png"}) {
        ASSERT_NE(cache.get(file), nullptr) << file;
    }
    cache.request({"d.png"}, engine::gl::TextureCache::Need::Soon);
    for (int tries = 0; tries < 2000 && cache.outstanding() > 0; ++tries) {
        cache.startFrame();
        uploadAllReady(cache);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(cache.outstanding(), 0u);
    EXPECT_EQ(cache.timesLoaded("d.png"), 1u);
    EXPECT_FALSE(cache.holds("d.png"));
    EXPECT_EQ(cache.evictions(), 1u);
    EXPECT_EQ(cache.bytes(), 3 * kPicture);
    for (const char* file : {"a.png", "b.png", "c.png"}) {
        EXPECT_TRUE(cache.holds(file)) << file;
    }
}

// A pack whose "late.png" is on its way until it arrives, as a package still downloading is.
class ArrivingAssets final : public engine::AssetFiles {
public:
    explicit ArrivingAssets(const engine::AssetFiles& folder) : folder_(folder) {}
    std::optional<std::string> read(const std::string& file) const override {
        return file == "late.png" && !arrived ? std::nullopt : folder_.read(file);
    }
    bool arriving(const std::string& file) const override { return file == "late.png" && !arrived; }
    bool arrived = false;

private:
    const engine::AssetFiles& folder_;
};

TEST_F(SmallCacheTest, APictureStillArrivingIsNeitherMissingNorDecodedUntilItHasCome) {
    {
        const std::vector<std::uint8_t> rgba = shaded(kSide * kSide * 4u, 90);
        ASSERT_TRUE(engine::gl::writePng(folder.path() / "late.png", kSide, kSide, rgba));
    }
    ArrivingAssets arriving(assets);
    engine::gl::TextureCache later(arriving, 3 * kPicture);
    game.log().clear();
    later.request({"late.png"}, engine::gl::TextureCache::Need::Soon);
    later.startFrame();
    uploadAllReady(later);
    EXPECT_EQ(later.get("late.png"), nullptr);
    EXPECT_EQ(later.timesLoaded("late.png"), 0u);
    EXPECT_FALSE(later.loaded({"late.png"}));
    EXPECT_EQ(
        game.log().count("Renderer: cannot decode the picture \"late.png\" (the file is missing); it is not drawn"), 0);

    arriving.arrived = true;
    for (int tries = 0; tries < 2000 && !later.holds("late.png"); ++tries) {
        later.startFrame();
        uploadAllReady(later);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(later.holds("late.png")) << "asked for again once it has come, ahead of its use";
    EXPECT_EQ(later.loadsOnDemand(), 0u);
    EXPECT_NE(later.get("late.png"), nullptr);
    EXPECT_EQ(later.timesLoaded("late.png"), 1u);
}

// More files than the decoders may hold at once, each of its own size, so that a picture
// uploaded under another's name, or one lost on the way, shows.
TEST(TextureCache, PrefetchUploadsEveryPictureUnderItsOwnNameAndReportsTheBadOnes) {
    DesktopGame game;  // for a current GL context
    ASSERT_TRUE(game.booted());
    TempFolder folder;
    std::set<std::string> files;
    for (int i = 1; i <= 40; ++i) {
        const std::string file = "picture" + std::to_string(i) + ".png";
        const std::vector<std::uint8_t> rgba =
            shaded(static_cast<std::size_t>(i) * 3u * 4u, static_cast<std::uint8_t>(i));
        ASSERT_TRUE(engine::gl::writePng(folder.path() / file, i, 3, rgba));
        files.insert(file);
    }
    std::ofstream(folder.path() / "broken.png") << "not a picture";
    files.insert("broken.png");
    files.insert("missing.png");

    const engine::pack::FolderAssets assets(folder.path());
    engine::gl::TextureCache cache(assets);
    game.log().clear();
    cache.prefetch(files);
    EXPECT_EQ(cache.loads(), 40u);
    for (int i = 1; i <= 40; ++i) {
        const engine::gl::Texture* texture = cache.get("picture" + std::to_string(i) + ".png");
        ASSERT_NE(texture, nullptr) << i;
        EXPECT_EQ(texture->width, i);
        EXPECT_EQ(texture->height, 3);
    }
    EXPECT_EQ(cache.get("broken.png"), nullptr);
    EXPECT_EQ(cache.get("missing.png"), nullptr);
    EXPECT_EQ(cache.loads(), 40u) << "prefetched pictures are not loaded again";
    for (const auto& [bad, why] :
         {std::pair{"broken.png", "neither a PNG nor a WebP file"}, std::pair{"missing.png", "the file is missing"}}) {
        EXPECT_EQ(game.log().count(std::string("Renderer: cannot decode the picture \"") + bad + "\" (" + why +
                                   "); it is not drawn"),
                  1)
            << bad;
    }
    cache.prefetch(files);
    EXPECT_EQ(cache.loads(), 40u) << "a second prefetch of the same files does nothing";
}

// A header declaring 100000 x 100000 pixels with a few bytes of data, in place of a picture: the
// cache refuses it on its header, with one line saying so, and reads the rest as it should.
TEST(TextureCache, APictureDeclaringMoreThanTheGameDrawsIsOneLogLineAndIsNotDrawn) {
    DesktopGame game;  // for a current GL context
    ASSERT_TRUE(game.booted());
    TempFolder folder;
    // Signature; IHDR of 100000 x 100000 8-bit RGBA, its CRC; an IDAT of an empty zlib stream; IEND.
    const unsigned char huge[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a, '\n', 0,   0,    0,    13,   'I',
                                  'H',  'D', 'R',  0,    1,    0x86, 0xa0, 0,    1,   0x86, 0xa0, 8,    6,
                                  0,    0,   0,    0xa8, 0x52, 0x0b, 0xc8, 0,    0,   0,    8,    'I',  'D',
                                  'A',  'T', 0x78, 0x9c, 0x03, 0,    0,    0,    0,   1,    0x48, 0x06, 0x89,
                                  0xd2, 0,   0,    0,    0,    'I',  'E',  'N',  'D', 0xae, 0x42, 0x60, 0x82};
    std::ofstream(folder.path() / "huge.png", std::ios::binary).write(reinterpret_cast<const char*>(huge), sizeof huge);
    const std::vector<std::uint8_t> rgba = shaded(4u * 4u * 4u, 200);
    ASSERT_TRUE(engine::gl::writePng(folder.path() / "small.png", 4, 4, rgba));
    const engine::pack::FolderAssets assets(folder.path());
    engine::gl::TextureCache cache(assets);
    game.log().clear();
    cache.prefetch({"huge.png", "small.png"});
    EXPECT_EQ(cache.get("huge.png"), nullptr);
    EXPECT_NE(cache.get("small.png"), nullptr);
    EXPECT_EQ(
        game.log().texts(),
        std::vector<std::string>{"Renderer: the picture \"huge.png\" declares 100000 x 100000 pixels, more than the "
                                 "2048 x 2048 the game draws; it is not drawn"});
    EXPECT_EQ(cache.bytes(), 4u * 4u * 4u) << "only the small picture's texture is held";
}

// A queue on the test's thread: pictures come out in the order asked, decoded as they are
// taken; poll() gives only as many as the test has let be ready, waitAny() one whether or not,
// as a worker that finishes one would.
class SteppedPictureQueue final : public engine::decode::PictureQueue {
public:
    explicit SteppedPictureQueue(const engine::AssetFiles& assets) : assets_(assets) {}
    void request(const std::string& file, bool) override { waiting_.push_back(file); }
    std::optional<engine::decode::QueuedPicture> poll() override {
        if (ready == 0) {
            return std::nullopt;
        }
        --ready;
        return waitAny();
    }
    std::optional<engine::decode::QueuedPicture> waitAny() override {
        if (waiting_.empty()) {
            return std::nullopt;
        }
        engine::decode::QueuedPicture next{waiting_.front(), engine::decode::loadPicture(assets_, waiting_.front())};
        waiting_.pop_front();
        return next;
    }
    std::optional<engine::decode::DecodedPicture> finish(const std::string& file) override {
        std::erase(waiting_, file);
        return engine::decode::loadPicture(assets_, file);
    }
    // How many of the pictures asked for are decoded and may be polled.
    std::size_t ready = 0;

private:
    const engine::AssetFiles& assets_;
    std::deque<std::string> waiting_;
};

struct DeadlineCase {
    const char* name;
    engine::gl::TextureCache::Need need;
    std::uint64_t framesSinceTheRequest;
    std::size_t ready;                   // of the five asked for
    std::chrono::microseconds deadline;  // after the frame's start
    std::size_t uploaded;
};
void PrintTo(const DeadlineCase& row, std::ostream* out) { *out << row.name; }

class UploadDeadlineTest : public testing::TestWithParam<DeadlineCase> {};

// Five pictures asked for, then one frame's uploads with a deadline, on a clock that each upload
// moves on by a millisecond: the cache keeps to the time it is given, read as it is told to.
TEST_P(UploadDeadlineTest, AFrameUploadsUntilItsDeadlineButAlwaysOnePictureAndWhatIsOverdue) {
    DesktopGame game;  // for a current GL context
    ASSERT_TRUE(game.booted());
    TempFolder folder;
    std::set<std::string> files;
    for (int i = 1; i <= 5; ++i) {
        const std::string file = "picture" + std::to_string(i) + ".png";
        const std::vector<std::uint8_t> rgba = shaded(4u * 4u * 4u, 120);
        ASSERT_TRUE(engine::gl::writePng(folder.path() / file, 4, 4, rgba));
        files.insert(file);
    }
    const engine::pack::FolderAssets assets(folder.path());
    auto queue = std::make_unique<SteppedPictureQueue>(assets);
    SteppedPictureQueue& decoder = *queue;
    engine::gl::TextureCache cache(assets, std::move(queue));
    cache.request(files, GetParam().need);
    for (std::uint64_t i = 0; i < GetParam().framesSinceTheRequest; ++i) {
        cache.startFrame();
    }
    decoder.ready = GetParam().ready;

    const std::chrono::steady_clock::time_point start{std::chrono::hours(1)};
    std::size_t reads = 0;
    const engine::gl::ReadTime uploadsTakeAMillisecond = [&] {
        ++reads;
        return start + std::chrono::milliseconds(cache.loads());
    };
    cache.uploadReady(start + GetParam().deadline, uploadsTakeAMillisecond);
    EXPECT_EQ(cache.loads(), GetParam().uploaded);
    EXPECT_EQ(cache.outstanding(), files.size() - GetParam().uploaded);
    EXPECT_LE(reads, GetParam().uploaded) << "the time is read only after an upload";
}

using Need = engine::gl::TextureCache::Need;
constexpr std::uint64_t kOverdue = engine::gl::TextureCache::kPatienceFrames;
constexpr std::size_t kOwed = engine::gl::TextureCache::kOverduePicturesPerFrame;
constexpr std::chrono::microseconds kAtOnce{0};
constexpr std::chrono::microseconds kFarAhead = std::chrono::seconds(1);
INSTANTIATE_TEST_SUITE_P(
    Frames, UploadDeadlineTest,
    testing::Values(
        DeadlineCase{"UploadsStopOnceTheDeadlineHasPassed", Need::Soon, 0, 5, std::chrono::microseconds(2500), 3},
        DeadlineCase{"TheFirstPictureGoesUpThoughTheDeadlineHasPassed", Need::Soon, 0, 5, kAtOnce, 1},
        DeadlineCase{"WhatIsNotReadyIsNotWaitedFor", Need::Soon, 0, 2, kFarAhead, 2},
        DeadlineCase{"PicturesNeededNowKeepToTheDeadlineUntilTheyAreOverdue", Need::Now, kOverdue - 1, 5, kAtOnce, 1},
        DeadlineCase{"PicturesNeededNowAreNotWaitedForUntilTheyAreOverdue", Need::Now, kOverdue - 1, 0, kFarAhead, 0},
        DeadlineCase{"OverduePicturesGoUpPastTheDeadline", Need::Now, kOverdue, 5, kAtOnce, kOwed},
        DeadlineCase{"OverduePicturesAreWaitedFor", Need::Now, kOverdue, 0, kAtOnce, kOwed}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
