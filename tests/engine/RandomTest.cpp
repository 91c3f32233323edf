// Random numbers: the same sequence for the same seed on every platform, both ends of a range,
// an even spread, and the separate stream for effects.

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Random.h"
#include "tests/engine/EngineFixture.h"

namespace tests {
namespace {

using tests::PrintTo;

using engine::Random;

std::vector<int> draws(Random& random, int count, int low, int high) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.uniformInt(low, high));
    }
    return values;
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random first(42);
    Random second(42);
    EXPECT_EQ(draws(first, 1000, -50, 1000), draws(second, 1000, -50, 1000));
}

TEST(Random, SeedingAgainStartsTheSequenceOver) {
    Random random(7);
    const std::vector<int> start = draws(random, 100, 0, 99);
    draws(random, 37, 0, 5);

    random.seed(7);

    EXPECT_EQ(draws(random, 100, 0, 99), start);
}

TEST(Random, ACopyGoesOnFromWhereItsOriginalWasAndDrawsApartFromIt) {
    Random original(11);
    draws(original, 25, 0, 99);
    Random copy(original);
    Random assigned(3);
    assigned = original;
    Random movedFrom(5);
    Random moved(std::move(movedFrom));
    movedFrom = original;  // a moved-from source may be given a sequence again
    const std::vector<int> next = draws(original, 50, 0, 99);
    EXPECT_EQ(draws(copy, 50, 0, 99), next);
    EXPECT_EQ(draws(assigned, 50, 0, 99), next);
    EXPECT_EQ(draws(movedFrom, 50, 0, 99), next);
    Random fresh(5);
    EXPECT_EQ(draws(moved, 5, 0, 99), draws(fresh, 5, 0, 99)) << "a move takes the sequence with it";
}

TEST(Random, DifferentSeedsGiveDifferentSequences) {
    Random first(1);
    Random second(2);
    EXPECT_NE(draws(first, 100, 0, 1000000), draws(second, 100, 0, 1000000));
}

// The generator's sequence is fixed by the C++ standard (its 10 000th value from the default
// seed is 4123659995), and the reduction to a range is ours: a result is low + draw % span.
TEST(Random, TheSequenceForASeedIsFixedOnEveryPlatform) {
    Random full;
    EXPECT_EQ(draws(full, 3, INT_MIN, INT_MAX), (std::vector<int>{1351727964, -1565614346, 1742863086}));

    Random dice;
    EXPECT_EQ(draws(dice, 6, 1, 6), (std::vector<int>{3, 1, 3, 6, 5, 2}));

    Random far;
    draws(far, 9999, INT_MIN, INT_MAX);
    EXPECT_EQ(far.uniformInt(INT_MIN, INT_MAX), static_cast<int>(4123659995LL + INT_MIN));
}

struct RangeCase {
    const char* name;
    int low;
    int high;
};

const RangeCase kRanges[] = {
    {"ACoinToss", 0, 1},
    {"ADie", 1, 6},
    {"AroundZero", -5, 5},
    {"AllNegative", -20, -11},
    {"AtTheBottomOfInt", INT_MIN, INT_MIN + 2},
    {"AtTheTopOfInt", INT_MAX - 2, INT_MAX},
};

class RangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, BothEndsAreReachableAndNothingOutside) {
    const RangeCase& range = GetParam();
    Random random(99);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        const int value = random.uniformInt(range.low, range.high);
        ASSERT_GE(value, range.low);
        ASSERT_LE(value, range.high);
        sawLow = sawLow || value == range.low;
        sawHigh = sawHigh || value == range.high;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RangeTest, ::testing::ValuesIn(kRanges),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST(Random, ARangeOfOneValueAlwaysGivesThatValue) {
    Random random(3);
    for (const int only : {0, -7, 12345, INT_MIN, INT_MAX}) {
        SCOPED_TRACE("only " + std::to_string(only));
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(random.uniformInt(only, only), only);
        }
    }
}

// Pearson's chi-square over equal buckets, against a bound that a fair source exceeds with
// odds of well under one in a million: loose enough never to trip on a fixed seed by chance,
// tight enough to catch a bucket that gets a fifth more or less than its share.
struct SpreadCase {
    const char* name;
    int low;
    int high;
    int buckets;   // the range split into this many equal parts
    double bound;  // chi-square bound for buckets - 1 degrees of freedom
};

const SpreadCase kSpreads[] = {
    {"ADie", 1, 6, 6, 40.0},
    {"ZeroToNinetyNineInTens", 0, 99, 10, 50.0},
    // 3 x 2^30 values: a plain modulo of 32-bit draws, without rejection, would give the lowest
    // third half of all draws.
    {"ThreeQuartersOfAllInts", INT_MIN, (1 << 30) - 1, 3, 30.0},  // INT_MIN + 3 x 2^30 - 1
};

class SpreadTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadTest, DrawsSpreadEvenlyOverTheRange) {
    const SpreadCase& spread = GetParam();
    const int samples = 60000;
    const std::int64_t span = static_cast<std::int64_t>(spread.high) - spread.low + 1;
    std::vector<int> counts(static_cast<std::size_t>(spread.buckets), 0);
    Random random(2024);
    for (int i = 0; i < samples; ++i) {
        const std::int64_t offset = static_cast<std::int64_t>(random.uniformInt(spread.low, spread.high)) - spread.low;
        ++counts[static_cast<std::size_t>(offset * spread.buckets / span)];
    }

    const double expected = static_cast<double>(samples) / spread.buckets;
    double chiSquare = 0.0;
    for (const int count : counts) {
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, spread.bound);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SpreadTest, ::testing::ValuesIn(kSpreads),
                         [](const ::testing::TestParamInfo<SpreadCase>& info) { return info.param.name; });

TEST(Random, RealsLieInTheHalfOpenUnitIntervalAndAverageAHalf) {
    Random random(11);
    double sum = 0.0;
    const int samples = 100000;
    for (int i = 0; i < samples; ++i) {
        const double value = random.uniformReal();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        sum += value;
    }
    EXPECT_NEAR(sum / samples, 0.5, 0.01);
}

// --- the engine's streams ----------------------------------------------------------------

class EngineRandomTest : public EngineFixture {};

TEST_F(EngineRandomTest, TheGamesStreamStartsFromTheSeedTheBackendGave) {
    Random expected(20240611u);  // the fixture's seed
    EXPECT_EQ(draws(engine.random(), 20, 0, 1000), draws(expected, 20, 0, 1000));
}

TEST_F(EngineRandomTest, DrawingEffectsNumbersLeavesTheGamesSequenceAlone) {
    Random undisturbed(20240611u);
    std::vector<int> seen;
    for (int round = 0; round < 20; ++round) {
        seen.push_back(engine.random().uniformInt(0, 1000));
        draws(engine.effectsRandom(), round, 0, 1000);
    }
    EXPECT_EQ(seen, draws(undisturbed, 20, 0, 1000));
    EXPECT_NE(draws(engine.effectsRandom(), 20, 0, 1000), draws(engine.random(), 20, 0, 1000))
        << "the effects stream is a stream of its own";
}

}  // namespace
}  // namespace tests
