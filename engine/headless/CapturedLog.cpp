/*
 * Keeps log lines behind one mutex and hands readers copies, so a line written meanwhile cannot
 * disturb what a caller is going through.
 */
#include "engine/headless/CapturedLog.h"

#include <algorithm>
#include <cstdio>

namespace engine::headless {

void CapturedLog::write(LogPriority priority, const std::string& tag, const std::string& message) {
    const std::lock_guard lock(mutex_);
    lines_.push_back({priority, tag, message});
    // Echoing under the lock keeps standard error in the same order as lines_.
    if (echo_) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

std::vector<CapturedLog::Line> CapturedLog::lines() const {
    const std::lock_guard lock(mutex_);
    return lines_;
}

void CapturedLog::clear() {
    const std::lock_guard lock(mutex_);
    lines_.clear();
}

std::vector<std::string> CapturedLog::texts() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const Line& line : lines_) {
        texts.push_back(line.text);
    }
    return texts;
}

// Takes no lock here: count() locks mutex_, which is not recursive.
bool CapturedLog::contains(const std::string& text) const { return count(text) > 0; }

int CapturedLog::count(const std::string& text) const {
    const std::lock_guard lock(mutex_);
    // Whole texts are compared, so with "ab" and "abc" logged, count("ab") is 1.
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace engine::headless
