#pragma once

#include <string>

namespace engine {

enum class LogPriority { Debug, Info, Error };

// Receives every log message exactly as formatted, one message per call, without a prefix.
// Messages may come from any thread, but never two at once; a sink must not log itself.
class LogSink {
public:
    virtual ~LogSink() = default;

    virtual void write(LogPriority priority, const std::string& tag, const std::string& message) = 0;
};

// printf-style logging through the sink of the engine made last (LogRouting.h; standard error
// when none is installed).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logTagged(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// printf-style formatting into a string.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
