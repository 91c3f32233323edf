// casebook: the desktop host of the game. With --headless it hosts the game on the virtual clock,
// driven by a script, and exits at the script's end.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/posix/DataFolder.h"
#include "host/HeadlessHost.h"
#include "host/HeadlessScriptTarget.h"
#include "host/Options.h"
#include "host/Script.h"

namespace {

constexpr int kBadUsage = 2;

std::filesystem::path defaultAssets(const char* argv0) {
    std::error_code ignored;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ignored);
    const std::filesystem::path beside = (self.empty() ? std::filesystem::path(argv0) : self).parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ignored)) {
        return beside;
    }
    return CASEBOOK_BUILD_ASSETS_DIR;
}

int runHeadless(const host::Options& options, const char* argv0) {
    std::ifstream file(*options.script);
    if (!file) {
        std::fprintf(stderr, "casebook: cannot read the script \"%s\"\n", options.script->c_str());
        return kBadUsage;
    }
    std::stringstream text;
    text << file.rdbuf();
    host::ScriptError error;
    const auto commands = host::parseScript(text.str(), error);
    if (!commands) {
        std::fprintf(stderr, "casebook: %s:%d: %s\n", options.script->c_str(), error.line, error.message.c_str());
        return kBadUsage;
    }

    host::HeadlessOptions headless;
    headless.assets = options.assets.value_or(defaultAssets(argv0));
    headless.dataFolder = options.dataFolder.value_or(engine::defaultDataFolder("casebook"));
    headless.seed = options.seed;
    headless.echoLog = true;
    headless.frame = {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
    host::HeadlessHost game(headless);
    game.boot();
    host::HeadlessScriptTarget target(game);
    host::runScript(*commands, target);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = host::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "casebook: %s\n", error.c_str());
        return kBadUsage;
    }
    if (options->help) {
        std::fputs(host::usage().c_str(), stdout);
        return 0;
    }
    if (options->headless) {
        return runHeadless(*options, argv[0]);
    }
    std::fprintf(stderr,
                 "casebook: this build has no desktop window yet; run a script with --headless --script FILE\n");
    return kBadUsage;
}
