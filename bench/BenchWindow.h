#pragma once

#include <filesystem>
#include <string>

#include "engine/LogRouting.h"
#include "host/DesktopHost.h"

namespace bench {

// Drops the game's log: a benchmark prints its own figures, nothing else.
struct QuietLog final : engine::LogSink {
    void write(engine::LogPriority, const std::string&, const std::string&) override {}
};

// The desktop host as the window benchmarks run it: this build's pack, a data folder of their
// own, the window at the design size, `vsync` as given, the log to `log`.
inline host::DesktopOptions windowOptions(const std::filesystem::path& data, engine::LogSink& log, bool vsync) {
    host::DesktopOptions options;
    options.assets = CASEBOOK_ASSETS_DIR;
    options.dataFolder = data;
    options.window.sizeGiven = true;
    options.window.vsync = vsync;
    options.log = &log;
    return options;
}

}  // namespace bench
