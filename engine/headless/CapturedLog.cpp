#include "engine/headless/CapturedLog.h"

#include <algorithm>
#include <cstdio>

namespace engine::headless {

void CapturedLog::write(LogPriority priority, const std::string& tag, const std::string& message) {
    lines_.push_back({priority, tag, message});
    if (echo_) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

std::vector<std::string> CapturedLog::texts() const {
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const Line& line : lines_) {
        texts.push_back(line.text);
    }
    return texts;
}

bool CapturedLog::contains(const std::string& text) const { return count(text) > 0; }

int CapturedLog::count(const std::string& text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

}  // namespace engine::headless
