/*
 * Parses the text of a frame log line by line into frames. A line that does not parse is noted by
 * number and reading goes on, so one damaged line costs only itself.
 */
#include "bench/LoggedFrame.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "host/FrameLog.h"

namespace bench {
namespace {

std::optional<LoggedFrame> readLine(const std::string& line) {
    // A frame count read as unsigned takes a leading minus sign without complaint.
    const std::size_t first = line.find_first_not_of(" \t");
    // Without this check "-1" would wrap round to a huge frame count. Blank lines are refused here
    // too.
    if (first == std::string::npos || line[first] == '-') {
        return std::nullopt;
    }
    std::istringstream in(line);
    LoggedFrame frame;
    std::string rest;
    if (!(in >> frame.frame >> frame.time >> frame.stepMs >> frame.drawMs >> frame.presentMs >> frame.totalMs >>
          frame.scene) ||
        in >> rest) {
        return std::nullopt;
    }
    // Refuses infinite, NaN and negative times.
    for (const double value : {frame.time, frame.stepMs, frame.drawMs, frame.presentMs, frame.totalMs}) {
        if (!std::isfinite(value) || value < 0.0) {
            return std::nullopt;
        }
    }
    return frame;
}

}  // namespace

FrameLogText readFrameLog(const std::string& text) {
    FrameLogText log;
    std::istringstream lines(text);
    // Counts every line, the header included, so that badLines matches an editor's numbering.
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Drops the carriage return of CRLF text, which would otherwise keep the header from
        // matching.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line == host::FrameLog::kHeader) {
            continue;
        }
        if (std::optional<LoggedFrame> frame = readLine(line)) {
            log.frames.push_back(std::move(*frame));
        } else {
            log.badLines.push_back(number);
        }
    }
    return log;
}

}  // namespace bench
