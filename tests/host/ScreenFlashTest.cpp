// The screenshot's flash: how strong it is as the host's frames go by.

#include "host/ScreenFlash.h"

#include <gtest/gtest.h>

#include <vector>

namespace tests {
namespace {

TEST(ScreenFlash, StartsAtSeventyPercentWhiteAndFadesEvenlyToNothingInAQuarterSecond) {
    struct Row {
        const char* name;
        int frames;  // of 1/60 s, as the engine steps them, after the start
        int opacity;
        bool active;
    };
    const std::vector<Row> rows = {
        {"AtTheStart", 0, 179, true},           {"AfterOneFrame", 1, 167, true}, {"HalfWay", 7, 95, true},
        {"OneFrameBeforeTheEnd", 14, 12, true}, {"AtTheEnd", 15, 0, false},      {"LongAfter", 60, 0, false},
    };
    const auto frameInterval = static_cast<double>(1.0f / 60.0f);  // the engine's, a float
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host::ScreenFlash flash;
        flash.start();
        for (int i = 0; i < row.frames; ++i) {
            flash.advance(frameInterval);
        }
        EXPECT_EQ(flash.opacity(), row.opacity);
        EXPECT_EQ(flash.active(), row.active);
    }
}

TEST(ScreenFlash, IsNothingUntilStartedAndAfterStopping) {
    host::ScreenFlash flash;
    EXPECT_FALSE(flash.active());
    EXPECT_EQ(flash.opacity(), 0);
    flash.start();
    flash.advance(0.1);
    flash.stop();
    EXPECT_FALSE(flash.active());
    EXPECT_EQ(flash.opacity(), 0);
    flash.start();
    EXPECT_EQ(flash.opacity(), 179) << "a new start is a whole flash again";
}

}  // namespace
}  // namespace tests
