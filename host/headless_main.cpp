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
    int status = 0;
    const auto options = host::optionsToPlay(args, "casebook-headless", status);
    if (!options) {
        return status;
    }
    const std::filesystem::path pack =
        options->assets.value_or(host::findAssetPack(argc > 0 ? argv[0] : "", CASEBOOK_BUILD_ASSETS_DIR));
    if (host::reportUnusablePack(pack)) {
        return host::kCannotStart;
    }
    return host::runHeadless(*options, pack);
}
