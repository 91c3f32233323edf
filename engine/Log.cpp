#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/LogRouting.h"

namespace engine {
namespace {

// The save is written on a thread of its own and logs its failures there, so a message may
// come from any thread: the sink is read, changed and written to under this lock, one message
// at a time, and a sink no longer installed receives nothing more.
std::mutex sinkMutex;
LogSink* currentSink = nullptr;

std::string formatList(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) {
        return {};
    }
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1u);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void route(LogPriority priority, const char* tag, const std::string& message) {
    const std::lock_guard lock(sinkMutex);
    if (currentSink != nullptr) {
        currentSink->write(priority, tag, message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

}  // namespace

void setLogSink(LogSink* sink) {
    const std::lock_guard lock(sinkMutex);
    currentSink = sink;
}

LogSink* logSink() {
    const std::lock_guard lock(sinkMutex);
    return currentSink;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string message = formatList(format, args);
    va_end(args);
    route(LogPriority::Debug, "", message);
}

void logTagged(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string message = formatList(format, args);
    va_end(args);
    route(priority, tag, message);
}

std::string format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatList(format, args);
    va_end(args);
    return text;
}

void StderrLog::write(LogPriority, const std::string&, const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
}

}  // namespace engine
