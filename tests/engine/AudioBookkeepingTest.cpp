// The volumes and effect ids every sound backend keeps: a volume out of range or not a number
// is kept within 0..1 (not a number as silence), and ids start at 1, never 0.

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/AudioBookkeeping.h"
#include "engine/headless/RecordingAudio.h"

namespace tests {
namespace {

struct VolumeCase {
    const char* name;
    float asked;
    float kept;
};

// The kept values 0, 0.25 and 1 are exact as floats, so the tests can compare with EXPECT_EQ. Not
// a number needs its own row because it compares false with both limits.
const std::vector<VolumeCase> kVolumes = {
    {"InRange", 0.25f, 0.25f},
    {"Silent", 0.0f, 0.0f},
    {"Full", 1.0f, 1.0f},
    {"BelowSilence", -0.5f, 0.0f},
    {"AboveFull", 3.0f, 1.0f},
    {"Infinite", std::numeric_limits<float>::infinity(), 1.0f},
    {"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f},
};

TEST(AudioBookkeeping, KeepsEachVolumeWithinSilenceAndFullAndNotANumberAsSilence) {
    for (const VolumeCase& row : kVolumes) {
        SCOPED_TRACE(row.name);
        // A fresh book for each row: the check that the effects volume is still 1 holds only
        // before this row sets it.
        engine::AudioBookkeeping book;
        EXPECT_EQ(book.setMusicVolume(row.asked), row.kept);
        EXPECT_EQ(book.musicVolume(), row.kept);
        EXPECT_EQ(book.effectsVolume(), 1.0f) << "the other volume is its own";
        EXPECT_EQ(book.setEffectsVolume(row.asked), row.kept);
        EXPECT_EQ(book.effectsVolume(), row.kept);
    }
}

TEST(AudioBookkeeping, HandsOutEffectIdsFromOneUpwards) {
    engine::AudioBookkeeping book;
    EXPECT_EQ(book.nextEffect(), 1u);
    EXPECT_EQ(book.nextEffect(), 2u);
    EXPECT_EQ(book.nextEffect(), 3u);
}

TEST(AudioBookkeeping, IsWhatTheRecordingBackendRecordsAndGives) {
    engine::headless::RecordingAudio audio;
    for (const VolumeCase& row : kVolumes) {
        SCOPED_TRACE(row.name);
        audio.setMusicVolume(row.asked);
        audio.setEffectsVolume(row.asked);
        EXPECT_EQ(audio.musicVolume(), row.kept);
        EXPECT_EQ(audio.effectsVolume(), row.kept);
        // Stops the test before size() - 2 could wrap around, since the size is unsigned. The
        // music volume was set first, so its call is the last but one and the effects call is the
        // last.
        ASSERT_GE(audio.calls().size(), 2u);
        EXPECT_EQ(audio.calls()[audio.calls().size() - 2].volume, row.kept);
        EXPECT_EQ(audio.calls().back().volume, row.kept);
    }
    // The 14 volume calls above, two for each of seven rows, were recorded without using up effect
    // ids, so the first effect still gets 1.
    EXPECT_EQ(audio.playEffect("a.mp3", false, 1.0f, 0.0f, 1.0f), 1u);
}

}  // namespace
}  // namespace tests
