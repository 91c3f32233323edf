#pragma once

#include "engine/Log.h"

namespace engine {

// Where log() goes. The engine alone routes it: to its services' sink for as long as it lives
// (Engine), so a host or test that wants the lines makes an engine first. With no sink installed,
// messages go to standard error. The sink is not owned.
void setLogSink(LogSink* sink);
LogSink* logSink();

// The plain sink: each message on its own line on standard error.
class StderrLog final : public LogSink {
public:
    void write(LogPriority priority, const std::string& tag, const std::string& message) override;
};

}  // namespace engine
