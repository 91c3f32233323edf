#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/AssetFiles.h"
#include "engine/Log.h"
#include "engine/LogRouting.h"

namespace tests {

// Stops the run as a crash when a reader breaks a promise of its own (libFuzzer keeps the input
// that did it), naming what did not hold.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz: does not hold: %s\n", what);
        std::abort();
    }
}

// Takes the log's lines, so that a reader refusing a million inputs does not print a million
// lines, and counts them.
class QuietLog final : public engine::LogSink {
public:
    QuietLog() { engine::setLogSink(this); }
    ~QuietLog() override { engine::setLogSink(nullptr); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

    void write(engine::LogPriority, const std::string&, const std::string&) override { ++lines_; }

    int lines() const { return lines_; }
    void clear() { lines_ = 0; }

private:
    int lines_ = 0;
};

// An asset pack in memory.
class MemoryAssets final : public engine::AssetFiles {
public:
    std::map<std::string, std::string> files;

    std::optional<std::string> read(const std::string& file) const override {
        const auto found = files.find(file);
        if (found == files.end()) {
            return std::nullopt;
        }
        return found->second;
    }
};

inline std::string bytesOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace tests
