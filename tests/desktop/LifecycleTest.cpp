// The window going away and coming back, leaving, the surface the game asked for, and the
// window size.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

#include "app/Progress.h"
#include "engine/sdl/SdlWindow.h"
#include "scenes/menu/MainScreen.h"
#include "tests/desktop/DesktopFixture.h"
#include "tests/support/FailingLibraryEntry.h"
#include "tests/support/SlowDisk.h"

namespace tests {
namespace {

// Runs the whole desktop game through its host and checks how it starts, rests in the background,
// shuts down and sizes its window. Most tests boot a game, advance it to a known scene, then hand
// the host made-up SDL events or tell it to leave, and read the outcome from the host, the engine,
// the sound and the captured log. The shutdown tests also ask SDL and its mixer directly, so they
// do not rest on the host's own account. The window size tests call the fitting functions alone,
// on tables of sizes.
SDL_Event windowEvent(const DesktopGame& game, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = const_cast<DesktopGame&>(game).host().window().id();
    return e;
}

bool isSoundLine(const std::string& line) { return line.starts_with("Audio: "); }

TEST(DesktopStart, TheSaveReportsBeforeTheGameLoadsAndTheSoundDeviceAfterTheFirstFrameBothIntoTheGamesLog) {
    GameOptions options;
    // A driver name SDL does not have makes opening the sound fail, and the save's text is
    // unusable, so both troubles must leave a line in the log.
    options.audioDriver = "no-such-driver";
    options.saveFile = "not a save";
    DesktopGame game(options);
    ASSERT_TRUE(game.booted());
    EXPECT_FALSE(game.host().audio().hasDevice());
    const std::vector<std::string> booted = game.log().texts();
    ASSERT_GE(booted.size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // line begins with the text.
    EXPECT_EQ(booted[0].rfind("FileStore: ignoring unusable save file", 0), 0u) << booted[0];
    EXPECT_EQ(booted[1], "casebookLibraryEntry: creating the game");
    EXPECT_EQ(std::count_if(booted.begin(), booted.end(), isSoundLine), 0) << "the sound opens after the first frame";

    game.frames(1);
    // Has to come before the log is read again, so that the sound's line is already in it.
    game.host().audio().finishOpening();
    const std::vector<std::string> lines = game.log().texts();
    const auto shown = std::find(lines.begin(), lines.end(), "host: first frame shown");
    ASSERT_NE(shown, lines.end());
    // Keeps shown[1] below from reading past the last line.
    ASSERT_NE(shown + 1, lines.end());
    EXPECT_EQ(shown[1].rfind("Audio: no sound device", 0), 0u) << shown[1];
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isSoundLine), 1);
}

TEST(DesktopStart, AnEntryThatLeavesNoApplicationIsAnErrorTheHostReportsAndNoWindowOpens) {
    useOffscreenDrivers();
    app::restoreStartValues();
    TempFolder data;
    engine::headless::CapturedLog log;
    host::DesktopOptions options;
    options.assets = CASEBOOK_ASSETS_DIR;
    options.dataFolder = data.path();
    options.log = &log;
    options.libraryEntry = failingLibraryEntry;
    // The host is built by hand because the failing entry has to be handed in and boot is expected
    // to return false.
    host::DesktopHost host(options);
    std::string error;
    EXPECT_FALSE(host.boot(error));
    EXPECT_EQ(error, "the library entry made no application");
    EXPECT_FALSE(host.engine().hasView());
    EXPECT_EQ(host.engine().runningScene(), nullptr);
    for (const std::string& line : log.texts()) {
        EXPECT_EQ(line.find("host: "), std::string::npos) << "no GL context was made: " << line;
    }
}

TEST(Lifecycle, MinimisedOrHiddenTheGameRestsAndNothingIsDrawn) {
    // Each kind of event gets a game of its own, so the second does not start from what the first
    // left behind.
    for (const Uint8 away : {Uint8{SDL_WINDOWEVENT_MINIMIZED}, Uint8{SDL_WINDOWEVENT_HIDDEN}}) {
        SCOPED_TRACE(static_cast<int>(away));
        DesktopGame game;
        ASSERT_TRUE(game.booted());
        game.advance(0.1);
        game.host().handleEvent(windowEvent(game, away));
        EXPECT_TRUE(game.host().inBackground());
        EXPECT_FALSE(game.engine().loopRunning());
        EXPECT_FLOAT_EQ(game.host().audio().musicVolume(), 0.0f);
        const double time = game.engine().time();
        const std::uint64_t presented = game.host().presented();
        for (int i = 0; i < 60; ++i) {
            game.host().step();
            // Drawing is refused here even when asked for with true, on every one of the sixty
            // turns.
            EXPECT_FALSE(game.host().draw(true));
        }
        // Exact equality is meant: the sixty steps must not add even a fraction of a frame.
        EXPECT_EQ(game.engine().time(), time) << "no game time passes in the background";
        EXPECT_EQ(game.host().presented(), presented);

        game.host().handleEvent(windowEvent(game, SDL_WINDOWEVENT_RESTORED));
        EXPECT_FALSE(game.host().inBackground());
        EXPECT_TRUE(game.engine().loopRunning());
        game.advance(0.6);
        EXPECT_NE(game.layer<scenes::MainScreen>(), nullptr) << "the splash goes on where it stopped";
        EXPECT_GT(game.host().presented(), presented);
    }
}

TEST(Lifecycle, TheBackKeyOnTheMenuEndsTheGame) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    game.advance(0.6);
    ASSERT_NE(game.layer<scenes::MainScreen>(), nullptr);
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_ESCAPE;
    game.host().handleEvent(up);
    // The key's effect is looked for only after a frame has run.
    game.frames(1);
    EXPECT_TRUE(game.engine().ended());
    EXPECT_EQ(game.host().run(), 0) << "the loop returns at once with status 0";
}

// Binary mode keeps line ends as they are on disk, so the comparison is byte for byte. A file that
// cannot be opened gives an empty string.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Leaving, TheSoundStopsAndTheWindowClosesWhileTheLastSaveIsStillBeingWritten) {
    SlowDisk disk;  // holds every write until opened
    GameOptions options;
    // The store's writes go through the slow disk, which lets the test hold a save halfway and
    // look at the host meanwhile.
    options.replaceFile = disk.replaceFile();
    DesktopGame game(options);
    ASSERT_TRUE(game.booted());
    game.advance(0.6);
    ASSERT_NE(game.layer<scenes::MainScreen>(), nullptr);
    engine::sdl::SdlAudio& audio = game.host().audio();
    audio.finishOpening();
    ASSERT_TRUE(audio.hasDevice());
    ASSERT_EQ(audio.musicPlaying(), "BackGroundMusic.mp3");
    const engine::EffectId tap = audio.playEffect("Tap Button.mp3", true, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(audio.isPlaying(tap));

    app::recordSolvedCase(game.engine().store(), 1);
    // Without this wait the host might leave before the write had begun, and the test would no
    // longer show that leaving overlaps a save.
    disk.waitUntilWriting(1);
    game.host().leave();
    EXPECT_FALSE(game.host().hasWindow());
    EXPECT_FALSE(game.host().draw(true)) << "nothing is drawn once the window has gone";
    EXPECT_EQ(audio.musicPlaying(), "");
    EXPECT_FALSE(audio.isPlaying(tap));
    // These two ask SDL_mixer itself; -1 covers all of its channels.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_FALSE(audio.isPlaying(audio.playEffect("Tap Button.mp3", true, 1.0f, 0.0f, 1.0f)))
        << "nothing sounds after leaving";
    EXPECT_EQ(disk.inProgress(), 1) << "leaving waited for the save before the window went";
    const std::filesystem::path save = game.host().store().path();
    // The save's file appears only once the held write is let through.
    EXPECT_FALSE(std::filesystem::exists(save));

    // The disk has to be opened before waiting for the store, since the held write cannot finish
    // until then.
    disk.open();
    EXPECT_TRUE(game.host().store().waitUntilWritten());
    EXPECT_EQ(fileText(save), "CompleteLevel=1\n");
    // The write ran on another thread, so a slow disk does not hold up the one that runs the game.
    EXPECT_FALSE(disk.wroteOnTheTestThread());
}

struct LeavingCase {
    const char* name;
    // When true, the host hides the window and leaves it and SDL for the end of the process; when
    // false, it destroys the window on leaving, and SDL's video and audio are shut down once the
    // game is gone.
    bool processEndsWithHost;
};
void PrintTo(const LeavingCase& row, std::ostream* out) { *out << row.name; }

class LeavingTest : public testing::TestWithParam<LeavingCase> {};

TEST_P(LeavingTest, TheWindowIsGoneAtOnceAndOnlyTheProgramsHostLeavesItAndSdlToTheProcessEnd) {
    const bool left = GetParam().processEndsWithHost;
    GameOptions options;
    options.processEndsWithHost = left;
    // Held in an optional so that the test can destroy the game partway and look at SDL's state
    // afterwards.
    std::optional<DesktopGame> game(std::in_place, options);
    ASSERT_TRUE(game->booted());
    game->advance(0.1);
    // Taken while the window still exists. Later SDL is asked for the id, and it answers null for
    // a window that was destroyed.
    const Uint32 id = game->host().window().id();
    game->host().leave();
    EXPECT_EQ(game->log().count("host: leaving"), 1);
    game->host().leave();
    EXPECT_EQ(game->log().count("host: leaving"), 1) << "leaving is told once";
    EXPECT_FALSE(game->host().hasWindow());
    SDL_Window* window = SDL_GetWindowFromID(id);
    if (left) {
        ASSERT_NE(window, nullptr) << "the window is left to the process's end";
        EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN, 0u) << "and no longer seen";
    } else {
        EXPECT_EQ(window, nullptr);
    }
    game.reset();
    // SDL_WasInit returns the bits of the asked subsystems that are running, so nonzero means
    // still up.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO) != 0, left);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, left) << "the sound device is left open with SDL's audio";
}

INSTANTIATE_TEST_SUITE_P(Hosts, LeavingTest,
                         testing::Values(LeavingCase{"AmongOthersInItsProcess", false},
                                         LeavingCase{"TheLastOfItsProcess", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Surface, TheContextHasExactlyTheAttributesTheGameAskedFor) {
    DesktopGame game;
    ASSERT_TRUE(game.booted());
    const engine::SurfaceAttributes asked = game.engine().surfaceAttributes();
    EXPECT_EQ(asked, (engine::SurfaceAttributes{8, 8, 8, 8, 24, 8}));
    // GL treats the asked sizes as minimums and may give more; equality demands that it gave
    // neither more nor less.
    EXPECT_EQ(game.host().window().actualAttributes(), asked);
    int profile = 0, major = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_ES);
    EXPECT_EQ(major, 2);
    EXPECT_EQ(game.engine().windowSize(), (engine::Size{1024.0f, 768.0f}));
}

TEST(WindowSize, TheDefaultShrinksToTheScreenKeepingItsShape) {
    struct Case {
        const char* name;
        engine::Size screen;
        engine::Size expected;
    };
    const Case table[] = {
        {"roomy screen", {1920, 1080}, {1024, 768}}, {"exactly fits", {1024, 768}, {1024, 768}},
        {"short screen", {1366, 700}, {933, 699}},   {"narrow screen", {800, 1280}, {800, 600}},
        {"tiny screen", {640, 400}, {533, 399}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // The expected sizes are whole numbers rounded down, width first. On the 1366 x 700 screen
        // the height limits: 700 x 4 / 3 gives 933, and 933 x 3 / 4 gives 699, not 700.
        const engine::Size got = engine::sdl::fitWindow({1024, 768}, c.screen);
        EXPECT_EQ(got, c.expected) << got.width << "x" << got.height;
        EXPECT_LE(got.width, c.screen.width);
        EXPECT_LE(got.height, c.screen.height);
        // Rounding shifts the shape slightly: 533 / 399 is about 1.336 against 1.333, well inside
        // the tolerance.
        EXPECT_NEAR(got.width / got.height, 4.0 / 3.0, 0.01);
    }
}

TEST(WindowSize, AnAskedSizeTooLargeForTheDisplayOrTheRendererShrinksKeepingItsShape) {
    struct Case {
        const char* name;
        engine::Size asked;
        engine::Size display;
        int limit;
        engine::Size expected;
        const char* shrunkFor;
    };
    const Case table[] = {
        {"fits both", {1280, 720}, {1920, 1080}, 16384, {1280, 720}, nullptr},
        {"no display known", {1280, 720}, {}, 16384, {1280, 720}, nullptr},
        {"over the display", {16384, 16384}, {1920, 1080}, 16384, {1080, 1080}, "the display"},
        {"over the renderer", {16384, 12288}, {}, engine::sdl::kLargestWindowSide, {8192, 6144}, "the renderer"},
        {"over a small renderer", {3000, 1000}, {}, 2048, {2048, 682}, "the renderer"},
        {"over both", {20000, 10000}, {16000, 9000}, 4096, {4096, 2048}, "the renderer"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // Both limits can apply in turn: 20000 x 10000 fits the 16000 x 9000 display as 16000 x
        // 8000, then a limit of 4096 makes it 4096 x 2048, and the reason given is the renderer.
        // An empty display size sets no limit.
        const engine::sdl::WindowFit fit = engine::sdl::fitAskedWindow(c.asked, c.display, c.limit);
        EXPECT_EQ(fit.size, c.expected) << fit.size.width << "x" << fit.size.height;
        // A null reason means the asked size was kept.
        if (c.shrunkFor == nullptr) {
            EXPECT_EQ(fit.shrunkFor, nullptr);
        } else {
            ASSERT_NE(fit.shrunkFor, nullptr);
            EXPECT_STREQ(fit.shrunkFor, c.shrunkFor);
        }
    }
}

}  // namespace
}  // namespace tests
