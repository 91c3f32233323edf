#pragma once

#include <sys/types.h>

#include <optional>
#include <string_view>

namespace bench {

// User and system CPU ticks (sysconf(_SC_CLK_TCK) a second) in a line of /proc/PID/stat:
// fields 14 and 15, counted after the command's name in parentheses, which may itself hold
// spaces and parentheses. Nothing for a line that has no such fields.
std::optional<unsigned long long> cpuTicksOfStatLine(std::string_view line);

// The CPU seconds, user and system, a process has used so far (read from /proc); nothing when
// it cannot be read.
std::optional<double> processCpuSeconds(pid_t pid);

// This process's own CPU seconds, user and system (getrusage).
double ownCpuSeconds();

}  // namespace bench
