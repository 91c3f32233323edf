#pragma once

#include "engine/Log.h"

namespace engine {

// Where log() goes. A host installs its sink before it loads the game; with none installed,
// messages go to standard error. The sink is not owned.
void setLogSink(LogSink* sink);
LogSink* logSink();

// The plain sink: each message on its own line on standard error.
class StderrLog final : public LogSink {
public:
    void write(LogPriority priority, const std::string& tag, const std::string& message) override;
};

}  // namespace engine
