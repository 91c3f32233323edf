// The font reader on the pack's font and on damaged copies of it: what it refuses and why, what
// it measures, and that no file, however damaged, makes it read outside what it was given.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <random>
#include <string>

#include "engine/pack/FolderAssets.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/text/TrueTypeMeasurer.h"
#include "tests/support/DamagedFonts.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace tests {

void PrintTo(const FontDamage& row, std::ostream* out) { *out << row.name; }

namespace {

using engine::text::TrueTypeFont;

long inkOf(const engine::text::TextBitmap& bitmap) {
    return std::accumulate(bitmap.coverage.begin(), bitmap.coverage.end(), 0L);
}

// Whatever a font that was read gives must hold together: a box of the size it measures, a
// bitmap of that box times the density.
void expectConsistent(const TrueTypeFont& font, const std::string& text) {
    const engine::Size box = font.measure(20.0f, text);
    EXPECT_GE(box.width, 0.0f);
    EXPECT_GT(box.height, 0.0f);
    const engine::text::TextBitmap bitmap = font.rasterize(20.0f, text, 2.0f);
    if (bitmap.width > 0) {
        EXPECT_EQ(bitmap.width, std::max(1, static_cast<int>(std::lround(box.width * 2.0f))));
        EXPECT_EQ(bitmap.height, std::max(1, static_cast<int>(std::lround(box.height * 2.0f))));
        EXPECT_EQ(bitmap.coverage.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height);
    }
}

class DamagedFontTest : public testing::TestWithParam<FontDamage> {};

TEST_P(DamagedFontTest, IsRefusedWithItsReason) {
    const FontDamage& row = GetParam();
    std::string why;
    EXPECT_EQ(TrueTypeFont::fromBytes(row.damage(packFont()), &why), nullptr);
    EXPECT_EQ(why, row.reason);
}

// Headless, text is measured with the pack's font: the font that cannot be read is said once,
// and its labels are measured by their length so that the game lays them out all the same.
TEST_P(DamagedFontTest, IsOneLogLineAndTextIsMeasuredByItsLength) {
    LogCapture capture;
    TempFolder folder;
    std::ofstream(folder.path() / "Marker Felt.ttf", std::ios::binary) << GetParam().damage(packFont());
    const engine::pack::FolderAssets assets(folder.path());
    engine::text::TrueTypeMeasurer measurer(assets);
    for (const char* text : {"1:59", "00", "3"}) {
        const engine::Size size = measurer.measure("Marker Felt.ttf", 20.0f, text);
        EXPECT_EQ(size.width, 10.0f * static_cast<float>(std::string(text).size())) << text;
        EXPECT_EQ(size.height, 20.0f);
    }
    const std::string line = std::string("Text: cannot read the font \"Marker Felt.ttf\" (") + GetParam().reason +
                             "); its labels are not drawn";
    EXPECT_EQ(capture.log().texts(), std::vector<std::string>{line});
}

INSTANTIATE_TEST_SUITE_P(Fonts, DamagedFontTest, testing::ValuesIn(damagedFonts()),
                         [](const auto& info) { return std::string(info.param.name); });

// The sizes the game's layout and touch areas were made with: a change here moves labels.
TEST(TrueTypeFont, MeasuresThePackFontInItsOwnUnits) {
    const auto font = TrueTypeFont::fromBytes(packFont());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->ascent(), 768);
    EXPECT_EQ(font->descent(), -256);
    struct Row {
        float size;
        const char* text;
        engine::Size box;
    };
    const Row rows[] = {
        {20.0f, "00", {23.0f, 20.0f}},
        {20.0f, "1:59", {35.0f, 20.0f}},
        {20.0f, "0123456789", {109.0f, 20.0f}},
        {20.0f, "Hello, World!", {149.0f, 20.0f}},
        {8.0f, "1:59", {14.0f, 8.0f}},
        {12.0f, "0123456789", {65.0f, 12.0f}},
        {20.0f, "", {0.0f, 20.0f}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(font->measure(row.size, row.text), row.box) << row.size << " \"" << row.text << "\"";
    }
}

TEST(TrueTypeFont, DrawsEachGlyphOnceInsideTheMeasuredBox) {
    const auto font = TrueTypeFont::fromBytes(packFont());
    ASSERT_NE(font, nullptr);
    const engine::text::TextBitmap one = font->rasterize(20.0f, "1", 2.0f);
    const engine::text::TextBitmap eleven = font->rasterize(20.0f, "11", 2.0f);
    expectConsistent(*font, "11");
    EXPECT_GT(inkOf(one), 0);
    // The second glyph lands beside the first, neither lost nor drawn twice over it.
    EXPECT_NEAR(static_cast<double>(inkOf(eleven)), 2.0 * static_cast<double>(inkOf(one)), 0.05 * inkOf(eleven));
    EXPECT_EQ(inkOf(font->rasterize(20.0f, "   ", 2.0f)), 0) << "spaces have no ink";
    EXPECT_EQ(font->rasterize(20.0f, "", 2.0f).width, 0);
    EXPECT_EQ(font->rasterize(0.0f, "1", 2.0f).width, 0);
    EXPECT_EQ(font->rasterize(20.0f, "1", 0.0f).width, 0);
    EXPECT_EQ(font->rasterize(20.0f, std::string(1000, '0'), 2.0f).width, 0)
        << "a line wider than the largest texture is not drawn";
}

// Every length the file could be cut to, in steps, and bytes changed at random: each copy is
// refused or read as a font that holds together. Under the sanitizers any read outside the
// copy's bytes is a failure.
TEST(TrueTypeFont, NoCutOrChangedCopyOfTheFontIsReadOutsideItsBytes) {
    const std::string font = packFont();
    ASSERT_GT(font.size(), 1000u);
    for (std::size_t size = 0; size < font.size(); size += 61) {
        if (const auto cut = TrueTypeFont::fromBytes(font.substr(0, size))) {
            expectConsistent(*cut, "1:59 0123456789");
        }
    }
    std::mt19937 random(20240611);
    int read = 0;
    for (int copy = 0; copy < 300; ++copy) {
        std::string changed = font;
        for (int change = 0; change < 8; ++change) {
            changed[random() % changed.size()] = static_cast<char>(random());
        }
        if (const auto damaged = TrueTypeFont::fromBytes(changed)) {
            ++read;
            expectConsistent(*damaged, "1:59 0123456789 Hello");
        }
    }
    EXPECT_GT(read, 0) << "some changes leave a readable font, whose glyphs are then drawn";
}

}  // namespace
}  // namespace tests
