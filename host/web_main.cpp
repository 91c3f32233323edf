// casebook in a web page. The page runs main with its settings as arguments, which makes the
// host; it then hands over the boot package (casebook_add_package) and boots the game
// (casebook_boot). Each case's package follows in the background, handed over the same way.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "host/Options.h"
#include "host/WebHost.h"

namespace {

std::unique_ptr<host::WebHost> theHost;

}  // namespace

extern "C" {

// Hands a package's bytes over; 1 when its files were taken.
EMSCRIPTEN_KEEPALIVE int casebook_add_package(const char* name, const char* bytes, int size) {
    if (theHost == nullptr) {
        return 0;
    }
    return theHost->addPackage(name, std::string_view(bytes, static_cast<std::size_t>(size))) ? 1 : 0;
}

// Loads and launches the game and starts its frames; 1 when it runs.
EMSCRIPTEN_KEEPALIVE int casebook_boot() {
    if (theHost == nullptr) {
        return 0;
    }
    std::string error;
    if (!theHost->boot(error)) {
        engine::log("casebook: %s", error.c_str());
        return 0;
    }
    theHost->start();
    return 1;
}

}  // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = host::parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "casebook: %s\n", error.c_str());
        return host::kBadUsage;
    }
    host::WebOptions web;
    web.rateUrl = options->rateUrl;
    web.moreAppsUrl = options->moreAppsUrl;
    web.seed = options->seed;
    web.frameLog = options->frameLog.has_value();
    web.pictureDensity = options->pictureDensity.value_or(1);
    theHost = std::make_unique<host::WebHost>(web);
    // The page's animation frames run the game from here on; the runtime stays.
    emscripten_exit_with_live_runtime();
    return 0;
}
