#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine::headless {

// Keeps every log message, and can echo each to standard error as it comes.
class CapturedLog final : public LogSink {
public:
    struct Line {
        LogPriority priority = LogPriority::Debug;
        std::string tag;
        std::string text;
    };

    explicit CapturedLog(bool echo = false) : echo_(echo) {}

    void write(LogPriority priority, const std::string& tag, const std::string& message) override;

    const std::vector<Line>& lines() const { return lines_; }
    // The texts of every line, in order.
    std::vector<std::string> texts() const;
    bool contains(const std::string& text) const;
    int count(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    bool echo_;
    std::vector<Line> lines_;
};

}  // namespace engine::headless
