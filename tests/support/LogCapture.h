#pragma once

#include "engine/Engine.h"
#include "engine/headless/HeadlessServices.h"

namespace tests {

// The log of a test that runs no game (a backend on its own: the store, the sound), captured the
// way the game's is: the engine routes every line to its log for as long as it lives. An engine
// made after it takes the log over (the log is the process's, not an engine's).
class LogCapture {
public:
    LogCapture() : backends_(CASEBOOK_ASSETS_DIR), engine_(backends_.services()) {}

    engine::headless::CapturedLog& log() { return backends_.log(); }

private:
    engine::headless::HeadlessServices backends_;
    engine::Engine engine_;
};

}  // namespace tests
