#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// One line of a frame log (host/FrameLog.h): a drawn frame, its times and the scene it showed.
struct LoggedFrame {
    std::uint64_t frame = 0;  // the engine's frame count
    double time = 0.0;        // engine seconds
    double stepMs = 0.0;
    double drawMs = 0.0;
    double presentMs = 0.0;
    double totalMs = 0.0;
    std::string scene;  // the scene column: a layer class, `-`, or `FROM>TO` during a fade
};

// A frame log read back: its frames in order, and the numbers (from 1, the header's line) of the
// lines that were not frames, such as the last line of a log cut off mid-write.
struct FrameLogText {
    std::vector<LoggedFrame> frames;
    std::vector<int> badLines;
};

// Reads the text of a frame log. The header line is passed over wherever it stands; a frame line
// has the frame, six non-negative times and a scene of one word, nothing more.
FrameLogText readFrameLog(const std::string& text);

}  // namespace bench
