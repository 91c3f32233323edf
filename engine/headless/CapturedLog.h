#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine::headless {

// Keeps every log message, and can echo each to standard error as it comes. A line may arrive
// from the save's writer thread while a test reads, so the lines are read as a copy.
class CapturedLog final : public LogSink {
public:
    struct Line {
        LogPriority priority = LogPriority::Debug;
        std::string tag;
        std::string text;
    };

    explicit CapturedLog(bool echo = false) : echo_(echo) {}

    void write(LogPriority priority, const std::string& tag, const std::string& message) override;

    std::vector<Line> lines() const;
    // The texts of every line, in order.
    std::vector<std::string> texts() const;
    bool contains(const std::string& text) const;
    int count(const std::string& text) const;
    void clear();

private:
    bool echo_;
    mutable std::mutex mutex_;
    // Guarded by mutex_.
    std::vector<Line> lines_;
};

}  // namespace engine::headless
