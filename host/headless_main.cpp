// casebook-headless: plays a script on the headless host, on the virtual clock, with every log
// line on standard error; the same as `casebook --headless`, in a program that needs no window
// library, so that it builds for any machine (for node, in the web build).
//   casebook-headless --script FILE [--data-dir DIR] [--assets DIR] [--seed N] [--window WxH]

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/AssetPack.h"
#include "host/HeadlessRun.h"
#include "host/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    args.insert(args.begin(), "--headless");
    std::string error;
    const auto options = host::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "casebook-headless: %s\n", error.c_str());
        return host::kBadUsage;
    }
    if (options->help) {
        std::fputs(host::usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(host::versionText().c_str(), stdout);
        return 0;
    }
    const std::filesystem::path pack =
        options->assets.value_or(host::findAssetPack(argc > 0 ? argv[0] : "", CASEBOOK_BUILD_ASSETS_DIR));
    if (const std::optional<std::string> problem = host::assetPackProblem(pack)) {
        std::fprintf(stderr, "%s\n", host::assetPackMessage(pack, *problem).c_str());
        return host::kCannotStart;
    }
    return host::runHeadless(*options, pack);
}
