#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "host/FrameTimer.h"

namespace engine {
class Engine;
}

namespace host {

// The frame log of `casebook --frame-log FILE`: after a header naming the columns, one line per
// loop turn that drew,
//
//     frame time step_ms draw_ms present_ms total_ms scene
//
// the engine's frame count, its time in seconds, the turn's times (TurnTimes) in milliseconds,
// each with three decimals, and the running scene as the class of its first layer
// (`scenes::MainScreen`); `-` for no scene or a scene without layers, and `FROM>TO` during a
// fade. Writes are buffered and reach the file at least once a second and when the log goes,
// so a crash loses at most the last second.
class FrameLog {
public:
    // The log in a new (or emptied) file with its header line; nothing and the reason in `error`
    // when the file cannot be written.
    static std::unique_ptr<FrameLog> open(const std::filesystem::path& file, std::string& error);
    // The log handed line by line (header first, no line break) to `sink`, where there is no
    // file to write (a web page).
    static std::unique_ptr<FrameLog> toSink(std::function<void(const std::string& line)> sink);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    static constexpr const char* kHeader = "frame time step_ms draw_ms present_ms total_ms scene";

    // One turn's line, frame, time and scene read from `engine` as it is after the turn.
    void write(const engine::Engine& engine, const TurnTimes& times);
    // Hands the buffered lines to the file now.
    void flush();

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    FrameLog(std::unique_ptr<std::FILE, FileCloser> file, std::filesystem::path path);
    explicit FrameLog(std::function<void(const std::string& line)> sink);
    const std::string& sceneName(const engine::Engine& engine);

    // One of the two: the file, or the sink.
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::function<void(const std::string& line)> sink_;
    std::filesystem::path path_;
    // Set after the first failed write, which is logged once; later lines are dropped.
    bool failed_ = false;
    std::chrono::steady_clock::time_point lastFlush_;
    // The scene column of the last line and the layer classes it was made from: naming a class
    // demangles, which is worth doing once a scene rather than once a frame.
    const std::type_info* namedFrom_ = nullptr;
    const std::type_info* namedTo_ = nullptr;
    bool namedFade_ = false;
    std::string sceneName_ = "-";
};

}  // namespace host
