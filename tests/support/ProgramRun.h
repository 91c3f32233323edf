#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace tests {

// One run of a program in a separate process: its exit status (-1 when it did not exit
// normally) and everything it wrote, standard output and standard error together.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs `program` with `arguments`, which the caller quotes for the shell.
inline ProgramRun runProgram(const std::string& program, const std::string& arguments) {
    const std::string command = "'" + program + "' " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

}  // namespace tests
