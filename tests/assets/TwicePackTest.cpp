// The pack's pictures at density 2 (PACK/2x): one for every picture of the pack, at exactly
// twice its pixels, and the same drawing as the pack's own, only sharper.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/assets/PackPicture.h"

namespace tests {
namespace {

namespace fs = std::filesystem;

const fs::path kPack = CASEBOOK_ASSETS_DIR;
const fs::path kTwice = kPack / "2x";

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum class Format { Png, WebP, Other };

// A picture's format from its bytes, whatever its name says.
Format formatOf(const std::string& bytes) {
    if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        return Format::Png;
    }
    if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WEBP") == 0) {
        return Format::WebP;
    }
    return Format::Other;
}

// The stems of the pack's pictures, PACK/<stem>.png, in name order.
std::vector<std::string> packStems() {
    std::vector<std::string> stems;
    for (const fs::directory_entry& entry : fs::directory_iterator(kPack)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            stems.push_back(entry.path().stem().string());
        }
    }
    std::sort(stems.begin(), stems.end());
    return stems;
}

// The files of PACK/2x that stand for the picture `stem`: 2x/<stem>.webp, 2x/<stem>.png or both.
std::vector<fs::path> twiceFilesOf(const std::string& stem) {
    std::vector<fs::path> files;
    for (const char* extension : {".webp", ".png"}) {
        const fs::path file = kTwice / (stem + extension);
        if (fs::is_regular_file(file)) {
            files.push_back(file);
        }
    }
    return files;
}

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Size& size) { return out << size.width << "x" << size.height; }

// A PNG's or WebP's size read from its header; nothing when it is neither or is damaged.
std::optional<Size> sizeOf(const std::string& bytes) {
    Size size;
    int channels = 0;
    switch (formatOf(bytes)) {
        case Format::Png:
            if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                      &size.width, &size.height, &channels) != 0) {
                return size;
            }
            return std::nullopt;
        case Format::WebP:
            if (WebPGetInfo(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &size.width,
                            &size.height) != 0) {
                return size;
            }
            return std::nullopt;
        case Format::Other: return std::nullopt;
    }
    return std::nullopt;
}

// Straight RGBA of a PNG or WebP; nothing when it does not decode.
std::optional<PackPicture> decode(const std::string& bytes) {
    PackPicture picture;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (formatOf(bytes) == Format::WebP) {
        const std::unique_ptr<std::uint8_t, void (*)(void*)> rgba(
            WebPDecodeRGBA(data, bytes.size(), &picture.width, &picture.height), WebPFree);
        if (!rgba) {
            return std::nullopt;
        }
        picture.rgba.assign(rgba.get(), rgba.get() + static_cast<std::size_t>(picture.width) * picture.height * 4u);
        return picture;
    }
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_memory(data, static_cast<int>(bytes.size()), &picture.width, &picture.height, &channels, 4),
        stbi_image_free);
    if (!rgba) {
        return std::nullopt;
    }
    picture.rgba.assign(rgba.get(), rgba.get() + static_cast<std::size_t>(picture.width) * picture.height * 4u);
    return picture;
}

// ---------------------------------------------------------------------------------------------
// What is in PACK/2x.

TEST(TwicePack, EveryPictureOfThePackHasOneCounterpartAtExactlyTwiceItsSize) {
    const std::vector<std::string> stems = packStems();
    ASSERT_GT(stems.size(), 100u) << "the pack at " << kPack << " looks empty";
    for (const std::string& stem : stems) {
        SCOPED_TRACE(stem);
        const std::vector<fs::path> files = twiceFilesOf(stem);
        ASSERT_EQ(files.size(), 1u) << "wanted 2x/" << stem << ".webp or 2x/" << stem << ".png, one of them";
        const std::optional<Size> once = sizeOf(readBytes(kPack / (stem + ".png")));
        const std::optional<Size> twice = sizeOf(readBytes(files.front()));
        ASSERT_TRUE(once && twice) << "a header does not read";
        EXPECT_EQ(*twice, (Size{once->width * 2, once->height * 2}));
    }
}

TEST(TwicePack, HoldsNothingButPicturesOfThePackInTheFormatTheirBytesSay) {
    std::set<std::string> stems;
    for (const std::string& stem : packStems()) {
        stems.insert(stem);
    }
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kTwice)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++files;
        ASSERT_TRUE(entry.is_regular_file()) << "2x holds pictures only, no folders";
        EXPECT_TRUE(stems.contains(entry.path().stem().string())) << "not a picture of the pack";
        const Format format = formatOf(readBytes(entry.path()));
        const std::string extension = entry.path().extension().string();
        EXPECT_TRUE((extension == ".png" && format == Format::Png) || (extension == ".webp" && format == Format::WebP))
            << "a name that does not say what its bytes are";
    }
    EXPECT_EQ(files, static_cast<int>(stems.size()));
}

// ---------------------------------------------------------------------------------------------
// The 2x pictures are the 1x drawings made sharper.

// The 2x picture box-filtered down to 1x: each 2 x 2 block's mean, weighted by opacity as the
// eye sees it over any background (premultiplied), given back as premultiplied RGBA.
std::vector<double> premultiplied(const PackPicture& picture) {
    std::vector<double> out(picture.rgba.size());
    for (std::size_t i = 0; i < picture.pixelCount(); ++i) {
        const double alpha = picture.rgba[i * 4 + 3];
        for (std::size_t ch = 0; ch < 3; ++ch) {
            out[i * 4 + ch] = picture.rgba[i * 4 + ch] * alpha / 255.0;
        }
        out[i * 4 + 3] = alpha;
    }
    return out;
}

std::vector<double> boxedDown(const PackPicture& twice) {
    const std::vector<double> fine = premultiplied(twice);
    const int w = twice.width / 2;
    const int h = twice.height / 2;
    std::vector<double> coarse(static_cast<std::size_t>(w) * h * 4u);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (std::size_t ch = 0; ch < 4; ++ch) {
                double sum = 0.0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        sum += fine[(static_cast<std::size_t>(2 * y + dy) * twice.width + (2 * x + dx)) * 4u + ch];
                    }
                }
                coarse[(static_cast<std::size_t>(y) * w + x) * 4u + ch] = sum / 4.0;
            }
        }
    }
    return coarse;
}

// The root mean square difference of two premultiplied pictures of one size, channels 0..255.
double rmse(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    }
    return a.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(a.size()));
}

// The grey of a straight RGBA picture, 0..255, over black.
std::vector<double> greyOf(const PackPicture& picture) {
    std::vector<double> grey(picture.pixelCount());
    for (std::size_t i = 0; i < grey.size(); ++i) {
        const std::uint8_t* p = &picture.rgba[i * 4];
        grey[i] = (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) * p[3] / 255.0;
    }
    return grey;
}

// The 1x picture's grey enlarged to twice its size as a screen's filtering would: bilinear, the
// samples at the pixel centres.
std::vector<double> enlarged(const std::vector<double>& grey, int width, int height) {
    std::vector<double> out(static_cast<std::size_t>(width) * height * 4u);
    const auto at = [&](int x, int y) {
        return grey[static_cast<std::size_t>(std::clamp(y, 0, height - 1)) * width + std::clamp(x, 0, width - 1)];
    };
    for (int y = 0; y < height * 2; ++y) {
        for (int x = 0; x < width * 2; ++x) {
            const double sx = (x + 0.5) / 2.0 - 0.5;
            const double sy = (y + 0.5) / 2.0 - 0.5;
            const int x0 = static_cast<int>(std::floor(sx));
            const int y0 = static_cast<int>(std::floor(sy));
            const double fx = sx - x0;
            const double fy = sy - y0;
            out[static_cast<std::size_t>(y) * width * 2 + x] =
                (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
                (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
        }
    }
    return out;
}

// The mean absolute Laplacian of a grey picture: how much detail it holds at its finest scale.
double fineDetail(const std::vector<double>& grey, int width, int height) {
    double sum = 0.0;
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const auto at = [&](int dx, int dy) { return grey[static_cast<std::size_t>(y + dy) * width + x + dx]; };
            sum += std::abs(4.0 * at(0, 0) - at(-1, 0) - at(1, 0) - at(0, -1) - at(0, 1));
        }
    }
    return sum / (static_cast<double>(width - 2) * (height - 2));
}

// Every picture's 1x and 2x, compared once for the cases below.
struct Comparison {
    std::string stem;
    double rmse = 0.0;            // the 2x boxed down against the 1x, premultiplied 0..255
    double detailTwice = 0.0;     // fineDetail of the 2x...
    double detailEnlarged = 0.0;  // ...and of the 1x enlarged
};

class TwiceDrawingTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        comparisons_ = new std::vector<Comparison>();
        for (const std::string& stem : packStems()) {
            const std::vector<fs::path> files = twiceFilesOf(stem);
            const std::optional<PackPicture> once = decode(readBytes(kPack / (stem + ".png")));
            const std::optional<PackPicture> twice = files.empty() ? std::nullopt : decode(readBytes(files.front()));
            if (!once || !twice || twice->width != once->width * 2 || twice->height != once->height * 2) {
                continue;  // TwicePack's cases name these
            }
            Comparison comparison{stem};
            comparison.rmse = rmse(boxedDown(*twice), premultiplied(*once));
            if (isScreen(stem)) {
                comparison.detailTwice = fineDetail(greyOf(*twice), twice->width, twice->height);
                comparison.detailEnlarged =
                    fineDetail(enlarged(greyOf(*once), once->width, once->height), twice->width, twice->height);
            }
            comparisons_->push_back(comparison);
        }
    }
    static void TearDownTestSuite() {
        delete comparisons_;
        comparisons_ = nullptr;
    }

    // The full-window pictures: where an enlargement shows most.
    static bool isScreen(const std::string& stem) {
        return stem.starts_with("Hb_Background") || stem == "MainBG" || stem == "Level_MapBg" || stem == "LevelBG" ||
               stem == "SplashScreen" || stem == "CharSelectBG";
    }

    static std::vector<Comparison>* comparisons_;
};

std::vector<Comparison>* TwiceDrawingTest::comparisons_ = nullptr;

// Boxed down, a 2x picture differs from its 1x by what a finer rasterisation of the same shapes
// changes, and how much depends on the kind of picture (premultiplied RMSE, of 255). Text laid
// out a point apart, or a drawing's outline grown darker at 2x, measured 15 to 37.
struct Family {
    const char* name;
    const char* prefix;  // "" for every picture no other family takes
    double mostRmse;
};

const Family kFamilies[] = {
    // Cut out along the placed pieces' window pixels seen through the loose scale: the 2x
    // samples that staircase at its own pixels, so every step of the long torn edge differs
    // from the 1x one in a pixel's share. Measured 0.5 to 20.1.
    {"loose puzzle pieces", "PuzzleItem", 24.0},
    // Small things painted from a 320-pixel raster of fine clip art, whose thin lines the 1x
    // blurs into their fill and the 2x resolves. Measured 2.0 to 8.9.
    {"hidden objects", "HbObject_Item", 11.0},
    {"the panel's objects", "HbPanel_Item", 11.0},
    // Vector drawings and text: only the anti-aliased edges differ. Measured 0.2 to 1.8.
    {"everything else", "", 3.0},
};

const Family& familyOf(const std::string& stem) {
    for (const Family& family : kFamilies) {
        if (*family.prefix != '\0' && stem.starts_with(family.prefix)) {
            return family;
        }
    }
    return kFamilies[std::size(kFamilies) - 1];
}

TEST_F(TwiceDrawingTest, EveryPictureBoxedDownToOnceItsPixelsIsThePackPicture) {
    ASSERT_EQ(comparisons_->size(), packStems().size()) << "some pictures have no 2x to compare";
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.name);
        std::vector<Comparison> members;
        for (const Comparison& comparison : *comparisons_) {
            if (&familyOf(comparison.stem) == &family) {
                members.push_back(comparison);
            }
        }
        EXPECT_FALSE(members.empty());
        std::sort(members.begin(), members.end(),
                  [](const Comparison& a, const Comparison& b) { return a.rmse > b.rmse; });
        std::ostringstream worst;
        for (std::size_t i = 0; i < std::min<std::size_t>(5, members.size()); ++i) {
            worst << " " << members[i].stem << " " << members[i].rmse;
        }
        for (const Comparison& comparison : members) {
            EXPECT_LE(comparison.rmse, family.mostRmse) << comparison.stem << "; the worst:" << worst.str();
        }
    }
}

// A true 2x has edges a pixel sharp at its own pixels; the 1x enlarged has them two pixels
// soft, so its finest detail is much weaker. The pack's screens measured 2.2 to 2.8 times the
// enlargement's (a 2x drawn by enlarging the 1x gives about 1).
constexpr double kLeastSharpening = 1.6;

TEST_F(TwiceDrawingTest, TheScreensHoldFinerDetailThanTheirPackPictureEnlarged) {
    int screens = 0;
    for (const Comparison& comparison : *comparisons_) {
        if (!isScreen(comparison.stem)) {
            continue;
        }
        ++screens;
        EXPECT_GE(comparison.detailTwice, comparison.detailEnlarged * kLeastSharpening)
            << comparison.stem << ": " << comparison.detailTwice << " against " << comparison.detailEnlarged
            << " enlarged";
    }
    EXPECT_GE(screens, 21 + 5);
}

}  // namespace
}  // namespace tests
