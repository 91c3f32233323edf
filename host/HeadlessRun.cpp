#include "host/HeadlessRun.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/posix/DataFolder.h"
#include "host/HeadlessHost.h"
#include "host/HeadlessScriptTarget.h"

namespace host {

// The script's commands, or nothing after one line on standard error.
std::optional<std::vector<ScriptCommand>> readScript(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "casebook: cannot read the script \"%s\"\n", path.c_str());
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    ScriptError error;
    auto commands = parseScript(text.str(), error);
    if (!commands) {
        std::fprintf(stderr, "casebook: %s:%d: %s\n", path.c_str(), error.line, error.message.c_str());
    }
    return commands;
}

int runHeadless(const Options& options, const std::filesystem::path& defaultAssets) {
    const auto commands = readScript(*options.script);
    if (!commands) {
        return kBadUsage;
    }

    HeadlessOptions headless;
    headless.assets = options.assets.value_or(defaultAssets);
    headless.dataFolder = options.dataFolder.value_or(engine::posix::defaultDataFolder("casebook"));
    headless.seed = options.seed;
    headless.echoLog = true;
    headless.frame = {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
    HeadlessHost game(headless);
    std::string error;
    if (!game.boot(error)) {
        std::fprintf(stderr, "casebook: %s\n", error.c_str());
        return kCannotStart;
    }
    HeadlessScriptTarget target(game);
    runScript(*commands, target);
    return 0;
}

}  // namespace host
