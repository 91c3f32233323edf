#pragma once

#include "engine/Log.h"

namespace engine::web {

// The log in the browser's console: each line of a message as one console message, the text
// unchanged (warnings and errors at their console level).
class ConsoleLog final : public LogSink {
public:
    void write(LogPriority priority, const std::string& tag, const std::string& message) override;
};

}  // namespace engine::web
