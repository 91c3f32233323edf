#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace host {

// Where the menu's rate and more-games buttons lead unless a setting says otherwise.
inline constexpr const char* kDefaultRateUrl = "https://casebook.example/rate";
inline constexpr const char* kDefaultMoreAppsUrl = "https://casebook.example/more-games";

// The command line of `casebook`.
struct Options {
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dataFolder;  // default: the platform's data folder
    std::optional<std::filesystem::path> assets;      // default: "assets" beside the program
    std::uint32_t seed = 1;
    // Whether --seed was given; a recording replayed without it plays with the seed it names.
    bool seedGiven = false;
    int windowWidth = 1024;
    int windowHeight = 768;
    bool windowGiven = false;
    bool fullscreen = false;
    // Which pictures are drawn: the design-size ones (1) or those of twice the pixels (2); when
    // not given, the window picks by its pixels and headless runs take 1.
    std::optional<int> pictureDensity;
    // Wait for the screen's refresh when presenting (off: present as soon as drawn).
    bool vsync = true;
    // Where each drawn frame's times go, one line a frame (window only).
    std::optional<std::filesystem::path> frameLog;
    // Where the session played in the window is recorded as a script (window only). Without it,
    // an unscripted session is recorded in the data folder as last-session.script.
    std::optional<std::filesystem::path> record;
    // Where the menu's rate and more-games buttons lead; only http and https addresses open.
    std::string rateUrl = kDefaultRateUrl;
    std::string moreAppsUrl = kDefaultMoreAppsUrl;
    bool help = false;
    bool version = false;
};

// Reads the arguments (without the program name). On a bad one, gives nothing and a one-line
// reason in `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

// The options a program plays with, or nothing when it is to stop at once with `status`: after
// printing the usage (--help) or the version (--version), status 0; after one line on standard
// error naming `program` for bad arguments, kBadUsage.
std::optional<Options> optionsToPlay(const std::vector<std::string>& args, const char* program, int& status);

// "casebook VERSION", the project's version.
std::string versionName();
// The same with a line break, for --version.
std::string versionText();
// The usage text for --help.
std::string usage();

// Exit statuses of the programs that run the game.
inline constexpr int kBadUsage = 2;
// The game could not start: no window, or no application from the library entry.
inline constexpr int kCannotStart = 1;

// The text the menu's share button shares.
std::string shareText(const std::string& rateUrl);

}  // namespace host
