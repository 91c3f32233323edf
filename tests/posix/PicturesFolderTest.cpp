/*
 * Checks picturesFolder() by running it against a table of environments and user-dirs.dirs files,
 * then once more to see that it leaves the disk untouched. Each row gets a fresh temporary folder.
 * Its placeholders are turned into real paths under that folder, the list file is written if the
 * row has one, and HOME and XDG_CONFIG_HOME are set before the call. The list has to be on disk
 * and both variables in place first, because the call takes no arguments and finds its answer from
 * them.
 */
#include "engine/posix/PicturesFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

namespace fs = std::filesystem;

// Where a row's variables point, under a fresh folder: "<home>" and "<config>" in a row stand for
// these, "<here>" for the current folder.
struct Places {
    fs::path home;
    fs::path config;
};

// Replaces each placeholder wherever it stands and leaves other text alone, so "home/sam" stays
// relative and "/srv/shots" absolute. "<here>" is not handled here; the test compares it as a
// whole value.
std::string expand(std::string text, const Places& places) {
    const std::vector<std::pair<std::string, std::string>> names = {{"<home>", places.home.string()},
                                                                    {"<config>", places.config.string()}};
    for (const auto& [name, value] : names) {
        // The search resumes after the inserted value, so a path that itself contained the
        // placeholder would not be expanded again without end.
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
            text.replace(at, name.size(), value);
        }
    }
    return text;
}

struct PicturesCase {
    const char* name;
    std::optional<std::string> home;        // HOME; nothing leaves it unset
    std::optional<std::string> configHome;  // XDG_CONFIG_HOME
    // The file "user-dirs.dirs" and what it holds; nothing writes no file.
    std::optional<std::string> listFolder;
    // Must be set whenever listFolder is: the test checks only listFolder before it dereferences
    // this.
    std::optional<std::string> list;
    std::string expected;
};

// The last matching line decides even when it cannot be resolved: with no HOME, "/srv/shots"
// followed by "$HOME/Bilder" gives the current folder, not the earlier absolute path. An empty
// value counts as no entry and falls back to Pictures under home.
TEST(PicturesFolder, FollowsTheUserDirsListThenHomeThenTheCurrentFolder) {
    const std::vector<PicturesCase> cases = {
        {"NoListFile", "<home>", std::nullopt, std::nullopt, std::nullopt, "<home>/Pictures"},
        {"TheListUnderHome", "<home>", std::nullopt, "<home>/.config", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "<home>/Bilder"},
        {"AnAbsolutePath", "<home>", std::nullopt, "<home>/.config", "XDG_PICTURES_DIR=\"/srv/shots\"\n", "/srv/shots"},
        {"CommentsAndOtherNames", "<home>", std::nullopt, "<home>/.config",
         "# XDG_PICTURES_DIR=\"$HOME/Wrong\"\n"
         "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIRS=\"$HOME/Longer\"\n"
         "  XDG_PICTURES_DIR=\"$HOME/Fotos\"\n"
         "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n",
         "<home>/Fotos"},
        {"TheLastLineWins", "<home>", std::nullopt, "<home>/.config",
         "XDG_PICTURES_DIR=\"$HOME/First\"\nXDG_PICTURES_DIR=\"$HOME/Second\"\n", "<home>/Second"},
        {"ARelativePathIsUnderHome", "<home>", std::nullopt, "<home>/.config", "XDG_PICTURES_DIR=\"Images\"\n",
         "<home>/Images"},
        {"UnquotedWithTrailingSlashes", "<home>", std::nullopt, "<home>/.config", "XDG_PICTURES_DIR=$HOME/Shots//\n",
         "<home>/Shots"},
        {"HomeItself", "<home>", std::nullopt, "<home>/.config", "XDG_PICTURES_DIR=\"$HOME/\"\n", "<home>"},
        {"AnEscapedQuote", "<home>", std::nullopt, "<home>/.config", "XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"\n",
         "<home>/My \"Shots\""},
        {"AnEmptyValue", "<home>", std::nullopt, "<home>/.config", "XDG_PICTURES_DIR=\"\"\n", "<home>/Pictures"},
        {"NoPicturesLine", "<home>", std::nullopt, "<home>/.config", "XDG_MUSIC_DIR=\"$HOME/Music\"\n",
         "<home>/Pictures"},
        {"ConfigHomeHasTheList", "<home>", "<config>", "<config>", "XDG_PICTURES_DIR=\"$HOME/Elsewhere\"\n",
         "<home>/Elsewhere"},
        {"ConfigHomeIsReadInsteadOfHomesConfig", "<home>", "<config>", "<home>/.config",
         "XDG_PICTURES_DIR=\"$HOME/Unread\"\n", "<home>/Pictures"},
        {"ARelativeConfigHomeIsIgnored", "<home>", "relative/config", "<home>/.config",
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "<home>/Bilder"},
        {"NoHomeAndNoList", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "<here>"},
        {"NoHomeAndAnAbsolutePath", std::nullopt, "<config>", "<config>", "XDG_PICTURES_DIR=\"/srv/shots\"\n",
         "/srv/shots"},
        {"NoHomeForAPathUnderIt", std::nullopt, "<config>", "<config>", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "<here>"},
        {"NoHomeForTheLastLine", std::nullopt, "<config>", "<config>",
         "XDG_PICTURES_DIR=\"/srv/shots\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "<here>"},
        {"ARelativeHome", "home/sam", std::nullopt, std::nullopt, std::nullopt, "<here>"},
    };
    // The error_code overload reports failure without throwing; the test stops there, since the
    // "<here>" rows would have nothing to compare with.
    std::error_code error;
    const fs::path here = fs::current_path(error);
    ASSERT_FALSE(error) << error.message();

    for (const PicturesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so a list written for one row cannot be found by the next.
        const TempFolder root;
        const Places places{root.path() / "home", root.path() / "config"};
        if (c.listFolder) {
            const fs::path folder = expand(*c.listFolder, places);
            fs::create_directories(folder);
            // The stream is a temporary, destroyed at the end of this statement, so the text is
            // flushed and the file closed before picturesFolder() runs.
            std::ofstream(folder / "user-dirs.dirs") << *c.list;
        }
        // Keeps an unset variable apart from a set one: nullopt passes through and is never turned
        // into an empty string.
        const auto expanded = [&](const std::optional<std::string>& value) -> std::optional<std::string> {
            return value ? std::optional<std::string>(expand(*value, places)) : std::nullopt;
        };
        const ScopedEnvironment home("HOME", expanded(c.home));
        const ScopedEnvironment configHome("XDG_CONFIG_HOME", expanded(c.configHome));
        const std::string expected = c.expected == "<here>" ? here.string() : expand(c.expected, places);
        // Compared as text, which is stricter than path equality: as paths, "a//b" and "a/b" would
        // be equal.
        EXPECT_EQ(engine::posix::picturesFolder().string(), expected);
    }
}

// The home folder named here is never made, so the expected result is a path that does not exist,
// and the root must still be empty after the call.
TEST(PicturesFolder, CreatesNothing) {
    const TempFolder root;
    const ScopedEnvironment home("HOME", (root.path() / "home").string());
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(engine::posix::picturesFolder(), root.path() / "home" / "Pictures");
    EXPECT_TRUE(fs::is_empty(root.path()));
}

}  // namespace
}  // namespace tests
