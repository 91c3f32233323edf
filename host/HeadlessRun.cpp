/*
 * Plays a script or a recorded session against the headless host and turns the outcome into an
 * exit code. readScript() yields the commands and, for a recording, its header; replaySeed() uses
 * that header to pick the seed and to warn when the replay starts from other conditions.
 * runHeadless() calls them in that order before it builds the host, then boots the game and runs
 * the commands.
 */
#include "host/HeadlessRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Printable.h"
#include "engine/posix/DataFolder.h"
#include "engine/posix/FileStore.h"
#include "host/HeadlessHost.h"
#include "host/HeadlessScriptTarget.h"

namespace host {

std::optional<ScriptFile> readScript(const std::filesystem::path& path) {
    // The path and the script's own words are outside text: repeated escaped.
    const std::string shown = engine::printable(path.string());
    std::error_code ignored;
    // A folder can be opened for reading on POSIX systems and fail only later, so it is turned
    // away first. A missing path gives false here and is reported by the open below.
    if (std::filesystem::is_directory(path, ignored)) {
        std::fprintf(stderr, "casebook: the script \"%s\" is a folder, not a file\n", shown.c_str());
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "casebook: cannot read the script \"%s\": %s\n", shown.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        std::fprintf(stderr, "casebook: cannot read the script \"%s\"\n", shown.c_str());
        return std::nullopt;
    }
    bool cut = false;
    // The result is a view, so text has to live until the header has been read from it.
    const std::string_view whole = wholeLines(text, cut);
    if (cut) {
        std::fprintf(stderr,
                     "casebook: %s: the recording ends mid-line, cut short; it plays up to its last whole line\n",
                     shown.c_str());
    }
    ScriptError error;
    auto commands = parseScript(std::string(whole), error);
    if (!commands) {
        std::fprintf(stderr, "casebook: %s:%d: %s\n", shown.c_str(), error.line, error.message.c_str());
        return std::nullopt;
    }
    return ScriptFile{std::move(*commands), readHeader(whole)};
}

// A seed given in the options wins over the recording's. With 7 recorded and 9 given it warns and
// returns 9; with none given it returns 7. Neither warning stops the replay.
std::uint32_t replaySeed(const Options& options, const ScriptFile& script, const std::filesystem::path& saveFile) {
    if (!script.recording) {
        return options.seed;
    }
    const RecordingHeader& header = *script.recording;
    if (options.seedGiven && options.seed != header.seed) {
        std::fprintf(stderr,
                     "casebook: the recording was played with seed %u, this replay with %u: it may go another way\n",
                     header.seed, options.seed);
    }
    if (const std::string here = describeSaveFile(saveFile); here != header.saveAtStart) {
        std::fprintf(stderr,
                     "casebook: the recording started from the save \"%s\", this replay from \"%s\" (%s): it may go "
                     "another way\n",
                     engine::printable(header.saveAtStart).c_str(), here.c_str(),
                     engine::printable(saveFile.string()).c_str());
    }
    return options.seedGiven ? options.seed : header.seed;
}

int runHeadless(const Options& options, const std::filesystem::path& defaultAssets) {
    // Requires options.script to be set.
    const auto script = readScript(*options.script);
    if (!script) {
        return kBadUsage;
    }

    HeadlessOptions headless;
    headless.assets = options.assets.value_or(defaultAssets);
    headless.dataFolder = options.dataFolder.value_or(engine::posix::defaultDataFolder("casebook"));
    // Needs dataFolder set above, and runs before the host exists, so the save is compared as the
    // replay will find it, not as the game may leave it.
    headless.seed = replaySeed(options, *script, headless.dataFolder / engine::posix::kSaveFileName);
    headless.echoLog = true;
    headless.frame = {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
    headless.pictureDensity = options.pictureDensity.value_or(1);
    HeadlessHost game(headless);
    std::string error;
    if (!game.boot(error)) {
        std::fprintf(stderr, "casebook: %s\n", error.c_str());
        return kCannotStart;
    }
    // Declared after game, so it goes before the host it refers to.
    HeadlessScriptTarget target(game);
    runScript(script->commands, target);
    return 0;
}

}  // namespace host
