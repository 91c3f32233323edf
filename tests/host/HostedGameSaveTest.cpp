// Every host leaves the game through HostedGame: going to the background and ending both return
// only once the save is on disk, however slow the disk.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/Progress.h"
#include "engine/headless/HeadlessServices.h"
#include "engine/posix/FileStore.h"
#include "host/HostedGame.h"
#include "tests/support/SlowDisk.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

namespace fs = std::filesystem;

// A disk that takes this long over every write.
constexpr std::chrono::milliseconds kSlowWrite{1000};

// Reads the file in binary, so the comparison with the saved text is byte for byte. A file that
// cannot be opened gives an empty string, which then fails the comparison instead of throwing.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One way of leaving the game. It takes the optional itself, because ending the game means
// destroying it, and only its holder can do that.
struct LeaveCase {
    const char* name;
    void (*leave)(std::optional<host::HostedGame>& game);
};

const LeaveCase kLeaves[] = {
    {"GoingToTheBackground", [](std::optional<host::HostedGame>& game) { game->background(); }},
    {"Ending", [](std::optional<host::HostedGame>& game) { game.reset(); }},
};

// Found by gtest through the namespace of LeaveCase, so a failing row is shown by its name and not
// as raw bytes.
void PrintTo(const LeaveCase& row, std::ostream* out) { *out << row.name; }

class HostedGameSaveTest : public ::testing::TestWithParam<LeaveCase> {};

INSTANTIATE_TEST_SUITE_P(Leaves, HostedGameSaveTest, ::testing::ValuesIn(kLeaves),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

TEST_P(HostedGameSaveTest, ReturnsOnceTheCasesSolvedOnASlowDiskAreSaved) {
    TempFolder data;
    SlowDisk disk(kSlowWrite);
    engine::headless::HeadlessServices services(CASEBOOK_ASSETS_DIR);
    // The store saves on a thread of its own and through the slow disk's write function, so it has
    // to be declared after the disk, which then outlives it.
    engine::posix::FileStore store(data.path(), "save.txt", engine::posix::Writing::OnItsOwnThread, disk.replaceFile());
    // Declared after the services and the store, whose addresses its backends carry, so a failed
    // assertion that returns early still destroys the game before them.
    std::optional<host::HostedGame> game;
    engine::Services backends = services.services(1);
    // Swapped in before the game is built, so that its saves go to the file store.
    backends.store = &store;
    game.emplace(
        host::HostBackends{.services = backends, .hostCalls = &services.hostCalls(), .ads = nullptr, .methods = {}});
    store.load();
    std::string error;
    ASSERT_TRUE(game->boot(
        [](const engine::SurfaceAttributes&, std::string&) -> std::optional<engine::Size> {
            return engine::Size{1024.0f, 768.0f};
        },
        error))
        << error;
    game->step();

    // Solved one after another, far faster than the disk writes.
    app::recordSolvedCase(game->engine().store(), 1);
    app::recordSolvedCase(game->engine().store(), 2);
    app::recordSolvedCase(game->engine().store(), 3);
    // Three saves have been asked for and a single write takes a second, so the disk is still
    // behind when the game is left.
    GetParam().leave(game);

    // Looked at straight after leaving, with no wait of the test's own, so a return in the middle
    // of a write would show here.
    EXPECT_EQ(disk.inProgress(), 0);
    ASSERT_FALSE(disk.written().empty());
    // Only the last write is compared, so it does not matter whether cases 1 and 2 were ever
    // written separately.
    EXPECT_EQ(disk.written().back(), "CompleteLevel=3\n");
    EXPECT_EQ(fileText(data.path() / "save.txt"), "CompleteLevel=3\n");
    EXPECT_FALSE(disk.wroteOnTheTestThread());
}

}  // namespace
}  // namespace tests
