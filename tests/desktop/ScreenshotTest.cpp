// F12: the window's picture saved in the user's pictures folder, and the flash that says so.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "scenes/levelmap/LevelScreen.h"
#include "tests/desktop/DesktopFixture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace fs = std::filesystem;
namespace {

SDL_Event keyDown(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

// The game on the level map with nothing moving, and a home folder of its own whose folder list
// gives the pictures folder as `picturesLine` says. HOME is set once the window is open, so the
// graphics driver keeps its own caches where they were.
class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.booted());
        game.advance(0.6);
        game.tap(kMenuPlay);
        game.advance(3.0);  // past the ad request and every animation
        ASSERT_NE(game.layer<scenes::LevelScreen>(), nullptr);
        ASSERT_TRUE(game.engine().restsThroughNextFrame());
        fs::create_directories(home() / ".config");
        home_.emplace("HOME", home().string());
        configHome_.emplace("XDG_CONFIG_HOME", std::nullopt);
    }

    void listPictures(const std::string& line) {
        std::ofstream(home() / ".config" / "user-dirs.dirs")
            << "# the user's folders\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
            << line << "\n";
    }
    fs::path home() const { return root.path() / "home"; }

    // What the window showed last.
    Image shown() {
        const engine::Size frame = game.host().framePixels();
        return {static_cast<int>(frame.width), static_cast<int>(frame.height), game.host().capture()};
    }
    static double brightness(const Image& image) { return image.meanLuminance(0, 0, image.width, image.height); }

    static std::set<fs::path> filesIn(const fs::path& folder) {
        std::set<fs::path> files;
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            files.insert(it->path());
        }
        return files;
    }

    DesktopGame game{sized(512, 384)};
    TempFolder root;

private:
    std::optional<ScopedEnvironment> home_;
    std::optional<ScopedEnvironment> configHome_;
};

TEST_F(ScreenshotTest, F12SavesTheWindowInTheUsersPicturesFolderAndFlashesTheWindowAlone) {
    listPictures("XDG_PICTURES_DIR=\"$HOME/Bilder\"");
    host::DesktopHost& host = game.host();
    host.step();
    host.draw(true);
    const Image before = shown();
    const std::uint64_t signature = host.renderer().signature();
    const std::uint64_t sceneChanges = game.engine().sceneChanges();

    host.handleEvent(keyDown(SDLK_F12));

    const fs::path folder = home() / "Bilder" / "Casebook";
    const std::set<fs::path> files = filesIn(folder);
    ASSERT_EQ(files.size(), 1u) << "in " << folder;
    const fs::path file = *files.begin();
    EXPECT_TRUE(std::regex_match(file.filename().string(), std::regex(R"(casebook-\d{8}-\d{6}\.png)"))) << file;
    EXPECT_EQ(game.log().count("host: screenshot saved as " + file.string()), 1);
    std::ifstream in(file, std::ios::binary);
    const std::optional<engine::decode::DecodedPicture> saved = engine::decode::decodePicture(
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->width, 512);
    EXPECT_EQ(saved->height, 384);
    EXPECT_TRUE(std::equal(saved->pixels.begin(), saved->pixels.end(), before.rgba.begin(), before.rgba.end()))
        << "the file holds the picture as it was, without the flash";

    // The flash: the next frame is drawn though nothing of the game moved, and is brighter.
    host.step();
    ASSERT_TRUE(host.draw());
    double last = brightness(shown());
    const double dark = brightness(before);
    EXPECT_GT(last - dark, (255.0 - dark) / 2.0) << "more than half the way to white";
    // Then it fades frame by frame, the game's own picture unchanged under it throughout.
    int frames = 1;
    for (; frames < 120; ++frames) {
        host.step();
        if (!host.draw()) {
            break;
        }
        const double now = brightness(shown());
        EXPECT_LE(now, last) << "frame " << frames;
        last = now;
    }
    // 0.25 s at 60 frames a second, and the frame that takes the flash off.
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 18);
    const Image after = shown();
    EXPECT_TRUE(after.rgba == before.rgba) << "the window is back to the picture it had";
    EXPECT_EQ(host.renderer().signature(), signature) << "the flash is no part of the game's picture";
    EXPECT_EQ(game.engine().sceneChanges(), sceneChanges);
    EXPECT_NE(game.layer<scenes::LevelScreen>(), nullptr);

    // Another press takes another name, however soon it comes.
    host.handleEvent(keyDown(SDLK_F12));
    const std::set<fs::path> both = filesIn(folder);
    EXPECT_EQ(both.size(), 2u);
    EXPECT_EQ(both.count(file), 1u);
}

TEST_F(ScreenshotTest, F12WithoutAPicturesFolderToMakeSavesNothingAndDoesNotFlash) {
    // The folder list names a plain file: no folder can be made in it.
    std::ofstream(home() / "taken") << "a file, not a folder";
    listPictures("XDG_PICTURES_DIR=\"$HOME/taken\"");
    host::DesktopHost& host = game.host();
    host.step();
    host.draw(true);
    const Image before = shown();
    game.log().clear();

    host.handleEvent(keyDown(SDLK_F12));

    const std::vector<std::string> lines = game.log().texts();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("host: cannot make the screenshot folder " + (home() / "taken").string()))
        << lines[0];
    EXPECT_EQ(filesIn(home()), (std::set<fs::path>{home() / ".config", home() / "taken"}));
    host.step();
    EXPECT_FALSE(host.draw()) << "no flash, nothing new to show";
    EXPECT_TRUE(shown().rgba == before.rgba);
}

}  // namespace
}  // namespace tests
