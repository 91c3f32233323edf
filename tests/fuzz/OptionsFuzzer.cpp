// The command-line parser (host/Options.h). The input is the arguments, separated by NUL bytes
// as the kernel hands them over. Every command line gives either options a program can start
// with or a reason.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Options.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tests::require;
    std::vector<std::string> args;
    if (size > 0) {
        args.emplace_back();
        for (std::size_t i = 0; i < size; ++i) {
            if (data[i] == 0) {
                args.emplace_back();
            } else {
                args.back() += static_cast<char>(data[i]);
            }
        }
    }
    std::string error;
    const std::optional<host::Options> options = host::parseOptions(args, error);
    if (!options) {
        require(!error.empty(), "a refused command line has a reason");
        return 0;
    }
    require(error.empty(), "an accepted command line has no reason");
    require(options->windowWidth >= 64 && options->windowWidth <= 16384 && options->windowHeight >= 64 &&
                options->windowHeight <= 16384,
            "the window size is within its bounds");
    require(!options->headless || (options->script && !options->frameLog), "headless means a script and no frame log");
    return 0;
}
