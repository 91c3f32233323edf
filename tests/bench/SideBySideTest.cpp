/*
 * Checks the two steps of a comparison between two sets of measurements: percentiles interpolated
 * from unsorted values, and a text table that sets medians, 99th percentiles and their ratios next
 * to each other. The table's expected figures follow from the same interpolation, so a change to
 * the percentile rule shows up in both.
 */
#include "bench/SideBySide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tests {
namespace {

struct Rank {
    const char* name;
    std::vector<double> values;
    // A fraction from 0 to 1, not a percentage.
    double share;
    double expected;
};
void PrintTo(const Rank& row, std::ostream* out) { *out << row.name; }

class PercentileTest : public testing::TestWithParam<Rank> {};

TEST_P(PercentileTest, ReadsBetweenTheNearestRanksOfTheSortedValues) {
    // value() throws on an empty result, which GoogleTest reports as a failure of that row.
    EXPECT_DOUBLE_EQ(bench::percentile(GetParam().values, GetParam().share).value(), GetParam().expected);
}

// The rank is share * (count - 1), counted from 0 in sorted order. For 2, 4, 6, 8 at 0.5 that is
// 1.5, halfway between 4 and 6, so 5. For the values 1 to 100 at 0.99 it is 98.01, just past 99,
// so 99.01.
INSTANTIATE_TEST_SUITE_P(
    Ranks, PercentileTest,
    testing::Values(Rank{"OneValueIsEveryPercentile", {4.0}, 0.99, 4.0},
                    Rank{"MedianOfAnOddCountIsTheMiddleOneUnsorted", {9.0, 1.0, 5.0}, 0.5, 5.0},
                    Rank{"MedianOfAnEvenCountIsTheMeanOfTheMiddleTwo", {8.0, 2.0, 4.0, 6.0}, 0.5, 5.0},
                    Rank{"NinetyNinthOfAHundredLiesJustBelowTheLargest",
                         {100.0, 1.0,  2.0,  3.0,  4.0,  5.0,  6.0,  7.0,  8.0,  9.0,  10.0, 11.0, 12.0, 13.0, 14.0,
                          15.0,  16.0, 17.0, 18.0, 19.0, 20.0, 21.0, 22.0, 23.0, 24.0, 25.0, 26.0, 27.0, 28.0, 29.0,
                          30.0,  31.0, 32.0, 33.0, 34.0, 35.0, 36.0, 37.0, 38.0, 39.0, 40.0, 41.0, 42.0, 43.0, 44.0,
                          45.0,  46.0, 47.0, 48.0, 49.0, 50.0, 51.0, 52.0, 53.0, 54.0, 55.0, 56.0, 57.0, 58.0, 59.0,
                          60.0,  61.0, 62.0, 63.0, 64.0, 65.0, 66.0, 67.0, 68.0, 69.0, 70.0, 71.0, 72.0, 73.0, 74.0,
                          75.0,  76.0, 77.0, 78.0, 79.0, 80.0, 81.0, 82.0, 83.0, 84.0, 85.0, 86.0, 87.0, 88.0, 89.0,
                          90.0,  91.0, 92.0, 93.0, 94.0, 95.0, 96.0, 97.0, 98.0, 99.0},
                         0.99,
                         99.01},
                    Rank{"TheWholeShareIsTheLargest", {3.0, 7.0, 5.0}, 1.0, 7.0},
                    Rank{"NoShareIsTheSmallest", {3.0, 7.0, 5.0}, 0.0, 3.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Percentile, OfNoValuesIsNothing) { EXPECT_FALSE(bench::percentile({}, 0.5).has_value()); }

TEST(SideBySideTable, GivesTheRatiosOfMediansAndTailsAndDashesWhereAPeerHasNoValues) {
    const std::string table = bench::sideBySideTable({
        {"frame", "ms", {"ours", {3.0, 1.0, 2.0}}, {"peer", {1.0, 1.0, 1.0}}},
        {"rest", "%", {"ours", {0.5}}, {"absent", {}}},
    });
    // The p99 of 1, 2, 3 lies at rank 1.98, so 2.980, and the peer's 1.000 makes the ratio 2.98.
    // Columns are padded to their widest cell with two spaces between them, and the last one has
    // no padding, so spaces count in this comparison.
    const std::string expected =
        "figure  unit  ours  median  p99    n  peer    median  p99    n  ratio   p99 ratio\n"
        "frame   ms    ours  2.000   2.980  3  peer    1.000   1.000  3  2.00 x  2.98 x\n"
        "rest    %     ours  0.500   0.500  1  absent  -       -      0  -       -\n";
    EXPECT_EQ(table, expected);
}

}  // namespace
}  // namespace tests
