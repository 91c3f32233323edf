/*
 * Checks how defaultDataFolder turns two environment variables into a path, with a table of
 * settings and the folder expected for each. A second test calls it on a root that does not exist
 * and confirms that no folder appears and the variable keeps its value. Both set the variables
 * through ScopedEnvironment objects built before the call.
 */
#include "engine/posix/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ScopedEnvironment.h"

namespace tests {
namespace {

struct FolderCase {
    const char* name;
    std::optional<std::string> dataHome;  // XDG_DATA_HOME; nullopt leaves it unset
    std::optional<std::string> home;      // HOME
    std::optional<std::string> expected;  // nullopt: "<current folder>/casebook-data"
};

TEST(FileStoreDataFolder, FollowsXdgThenHomeThenTheCurrentFolder) {
    const std::vector<FolderCase> cases = {
        {"XDG_DATA_HOME wins over HOME", "/xdg/data", "/home/sam", "/xdg/data/casebook"},
        {"XDG_DATA_HOME alone", "/xdg/data", std::nullopt, "/xdg/data/casebook"},
        {"XDG_DATA_HOME with a trailing slash", "/xdg/", std::nullopt, "/xdg/casebook"},
        {"no XDG_DATA_HOME", std::nullopt, "/home/sam", "/home/sam/.local/share/casebook"},
        {"empty XDG_DATA_HOME", "", "/home/sam", "/home/sam/.local/share/casebook"},
        {"relative XDG_DATA_HOME", "relative/data", "/home/sam", "/home/sam/.local/share/casebook"},
        {"neither set", std::nullopt, std::nullopt, std::nullopt},
        {"empty HOME", std::nullopt, "", std::nullopt},
        {"both relative", "data", "home/sam", std::nullopt},
    };
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    ASSERT_FALSE(error) << error.message();

    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedEnvironment home("HOME", c.home);
        // The fallback depends on where the test is started, so it is put together at run time
        // rather than written in the table.
        const std::string expected = c.expected ? *c.expected : (here / "casebook-data").string();
        // Compared as strings because path equality goes element by element: "/xdg//casebook"
        // would equal "/xdg/casebook" as a path, and the trailing slash row would prove nothing.
        EXPECT_EQ(engine::posix::defaultDataFolder("casebook").string(), expected);
    }
}

TEST(FileStoreDataFolder, LeavesTheEnvironmentAndDiskAlone) {
    const ScopedEnvironment dataHome("XDG_DATA_HOME", std::string("/nonexistent-casebook-root/data"));
    const std::filesystem::path folder = engine::posix::defaultDataFolder("casebook");
    EXPECT_EQ(folder, std::filesystem::path("/nonexistent-casebook-root/data/casebook"));
    std::error_code error;
    // The root is looked up, not the full path, so a folder made at any level would show.
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-casebook-root", error));
    EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), "/nonexistent-casebook-root/data");
}

}  // namespace
}  // namespace tests
