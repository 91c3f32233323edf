#include "engine/posix/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tests {
namespace {

// Sets or clears one environment variable and puts the old state back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        apply(value);
    }
    ~ScopedEnv() { apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void apply(const std::optional<std::string>& value) const {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

    const char* name_;
    std::optional<std::string> old_;
};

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
        const ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedEnv home("HOME", c.home);
        const std::string expected = c.expected ? *c.expected : (here / "casebook-data").string();
        EXPECT_EQ(engine::posix::defaultDataFolder("casebook").string(), expected);
    }
}

TEST(FileStoreDataFolder, LeavesTheEnvironmentAndDiskAlone) {
    const ScopedEnv dataHome("XDG_DATA_HOME", std::string("/nonexistent-casebook-root/data"));
    const std::filesystem::path folder = engine::posix::defaultDataFolder("casebook");
    EXPECT_EQ(folder, std::filesystem::path("/nonexistent-casebook-root/data/casebook"));
    std::error_code error;
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-casebook-root", error));
    EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), "/nonexistent-casebook-root/data");
}

}  // namespace
}  // namespace tests
