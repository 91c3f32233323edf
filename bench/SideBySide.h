#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The value below which `share` (0 to 1) of the values lie, read between the two nearest ranks
// of the sorted values (the median of an even count is the mean of the middle two); nothing for
// no values.
std::optional<double> percentile(std::vector<double> values, double share);

// What a run measured of one program for one figure: one value a frame, or a round.
struct Sample {
    std::string program;
    std::vector<double> values;
};

// One figure of ours beside its peer's, as the table prints it.
struct Comparison {
    std::string figure;
    std::string unit;
    Sample ours;
    Sample peer;
};

// The table of figures: for each, our program's and its peer's median and 99th percentile, how
// many values each had, and the ratios ours / peer of the medians and of the 99th percentiles.
// A sample without values shows dashes.
std::string sideBySideTable(const std::vector<Comparison>& rows);

}  // namespace bench
