// The praise voices after a find, against a copy of the game's random source.

#include "tests/scenes/search/SearchFixture.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/Random.h"

namespace tests {
namespace {

using PraiseTest = SearchFixture;

// The voice that follows each draw from 1..15, or none.
const char* expectedVoice(int drawn) {
    static const std::map<int, const char*> voices = {{1, "appriciate1.mp3"}, {3, "appriciate2.mp3"},
                                                      {5, "appriciate3.mp3"}, {7, "appriciate5.mp3"},
                                                      {9, "appriciate7.mp3"}, {11, "appriciate9.mp3"}};
    const auto found = voices.find(drawn);
    return found == voices.end() ? nullptr : found->second;
}

TEST_F(PraiseTest, EachDrawPlaysItsVoiceAndEverySilentDrawPlaysNone) {
    // The game's random source is seeded with the harness's seed and used by nothing else in a
    // search, so a copy with the same seed foretells every draw.
    engine::Random foretold(1);
    std::set<int> seen;
    int searches = 0;
    while (seen.size() < 15 && searches < 40) {
        startSearch(1 + searches % 21, Score);
        ++searches;
        for (int i = 1; i <= 10; ++i) {
            const int drawn = foretold.uniformInt(1, 15);
            seen.insert(drawn);
            const engine::EffectId before = search().voiceEffectId;
            const std::size_t mark = game.audio().calls().size();
            findObject(i);
            std::vector<std::string> expected = {"ObjectTap.mp3"};
            if (const char* voice = expectedVoice(drawn)) {
                expected.push_back(voice);
            }
            SCOPED_TRACE(testing::Message() << "draw " << drawn);
            EXPECT_EQ(effectsSince(mark), expected);
            if (expectedVoice(drawn) == nullptr) {
                EXPECT_EQ(search().voiceEffectId, before) << "a silent draw leaves the last voice alone";
            } else {
                // The previous voice is stopped first, then the new one's id is kept.
                const auto& calls = game.audio().calls();
                const auto stop = std::find_if(calls.begin() + static_cast<std::ptrdiff_t>(mark), calls.end(),
                                               [](const engine::headless::AudioCall& c) {
                                                   return c.kind == engine::headless::AudioCall::Kind::StopEffect;
                                               });
                ASSERT_NE(stop, calls.end());
                EXPECT_EQ(stop->id, before);
                EXPECT_EQ(calls.back().kind, engine::headless::AudioCall::Kind::PlayEffect);
                EXPECT_EQ(calls.back().file, expectedVoice(drawn));
                EXPECT_EQ(search().voiceEffectId, calls.back().id);
            }
            if (i == 10) {
                game.advance(2.0);  // the hand-over to the evidence scene
            }
        }
    }
    EXPECT_EQ(seen.size(), 15u) << "every value of 1..15 came up";
}

}  // namespace
}  // namespace tests
