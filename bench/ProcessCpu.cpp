/*
 * Gets CPU time by two routes, both ending in seconds as a double: a process's /proc stat text is
 * parsed to ticks and divided by the tick rate, while the caller's own time comes from getrusage.
 * The parser touches no file, so it works on any given text.
 */
#include "bench/ProcessCpu.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace bench {

std::optional<unsigned long long> cpuTicksOfStatLine(std::string_view line) {
    // The last parenthesis ends the name: in "7 (a) b) S 1" the fields start after "b)".
    const std::size_t close = line.rfind(')');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    // After the name: field 3 (the state) onwards, one space before each.
    std::string_view rest = line.substr(close + 1);
    unsigned long long ticks = 0;
    for (int field = 3; field <= 15; ++field) {
        if (rest.empty() || rest.front() != ' ') {
            return std::nullopt;
        }
        rest.remove_prefix(1);
        // With no space left, find gives npos, and min cuts it to the rest's length.
        const std::size_t end = std::min(rest.find(' '), rest.size());
        if (field >= 14) {
            unsigned long long value = 0;
            const auto [stop, fault] = std::from_chars(rest.data(), rest.data() + end, value);
            // Digits must fill the whole field, so "12x" is refused.
            if (fault != std::errc{} || stop != rest.data() + end || end == 0) {
                return std::nullopt;
            }
            ticks += value;
        }
        rest.remove_prefix(end);
    }
    return ticks;
}

std::optional<double> processCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<unsigned long long> ticks = cpuTicksOfStatLine(line);
    if (!in.is_open() || !ticks) {
        return std::nullopt;
    }
    // Dividing as doubles keeps the fraction: 250 ticks at 100 a second give 2.5.
    return static_cast<double>(*ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double ownCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace bench
