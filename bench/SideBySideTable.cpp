// Prints the table of bench/x11-bench.sh: each figure of ours beside its peer's, with the ratio
// of their medians and of their 99th percentiles (bench/SideBySide.h).
//
//   ./build/default/bench/side_by_side FIGURE UNIT OURS OURS_FILE PEER PEER_FILE [...]
//
// Six arguments a row: the figure's name, its unit, the names of our program and its peer's,
// and the files of their values, a number a line (a frame's milliseconds, a round's share of a
// core or its peak memory). A missing or empty file shows dashes.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/SideBySide.h"

namespace {

std::vector<double> valuesIn(const char* file) {
    std::vector<double> values;
    std::ifstream in(file);
    for (double value = 0.0; in >> value;) {
        values.push_back(value);
    }
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7 || (argc - 1) % 6 != 0) {
        std::fputs("usage: side_by_side FIGURE UNIT OURS OURS_FILE PEER PEER_FILE [...]\n", stderr);
        return 2;
    }
    std::vector<bench::Comparison> rows;
    for (int i = 1; i + 5 < argc; i += 6) {
        rows.push_back(
            {argv[i], argv[i + 1], {argv[i + 2], valuesIn(argv[i + 3])}, {argv[i + 4], valuesIn(argv[i + 5])}});
    }
    std::fputs(bench::sideBySideTable(rows).c_str(), stdout);
    return 0;
}
