// The clipper every backend puts last on its mix: the mix unchanged where the levels leave it
// headroom, and never full scale whatever the sum.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/MixLevels.h"

namespace tests {
namespace {

TEST(SoftClip, LeavesEverySampleUpToTheKneeAsItIs) {
    for (const float sample : {0.0f, 1e-6f, 0.25f, 0.5f, 0.79f, engine::kClipKnee}) {
        EXPECT_EQ(engine::softClip(sample), sample);
        EXPECT_EQ(engine::softClip(-sample), -sample);
    }
}

// Sums past the knee, up to many sounds at full scale at once: bent to the ceiling at most, in their
// order, each side as the other, and joined to the straight part without a jump.
TEST(SoftClip, BendsEverySumAboveTheKneeUnderTheCeilingKeepingTheirOrder) {
    float previous = engine::kClipKnee;
    for (float sample = engine::kClipKnee + 0.001f; sample < 64.0f; sample *= 1.01f) {
        const float clipped = engine::softClip(sample);
        EXPECT_LE(clipped, engine::kClipCeiling) << sample;
        EXPECT_LE(clipped, sample) << sample;
        EXPECT_GE(clipped, previous) << sample;
        EXPECT_EQ(engine::softClip(-sample), -clipped) << sample;
        previous = clipped;
    }
    EXPECT_NEAR(engine::softClip(engine::kClipKnee + 0.001f), engine::kClipKnee + 0.001f, 1e-4f);
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_LE(engine::softClip(infinity), engine::kClipCeiling);
    EXPECT_GE(engine::softClip(-infinity), -engine::kClipCeiling);
    EXPECT_EQ(engine::softClip(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

}  // namespace
}  // namespace tests
