#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameState.h"
#include "engine/LogRouting.h"
#include "host/DesktopHost.h"
#include "tests/support/TempFolder.h"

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

// The desktop host booted as a whole-process window benchmark runs it: the game's values as at
// start, a data folder of its own (gone with it), the log dropped, sound on SDL's dummy driver
// unless the environment names one. `adjust` may change the options before the host is made.
class BootedDesktop {
public:
    template <class Adjust>
    BootedDesktop(const char* program, bool vsync, Adjust&& adjust) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        app::restoreStartValues();
        host::DesktopOptions options = windowOptions(data_.path(), quiet_, vsync);
        adjust(options);
        host_ = std::make_unique<host::DesktopHost>(options);
        std::string error;
        if (!host_->boot(error)) {
            std::fprintf(stderr, "%s: %s\n", program, error.c_str());
            host_.reset();
        }
    }
    BootedDesktop(const char* program, bool vsync) : BootedDesktop(program, vsync, [](host::DesktopOptions&) {}) {}

    // Null when it did not boot (the reason printed, after the program's name).
    host::DesktopHost* host() const { return host_.get(); }

private:
    tests::TempFolder data_;
    QuietLog quiet_;
    std::unique_ptr<host::DesktopHost> host_;
};

}  // namespace bench
