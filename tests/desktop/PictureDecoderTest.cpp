// The picture decoder against a plain reference: small PNGs of every colour type, bit depth,
// row filter and interlacing written here, each checked for its exact straight and
// premultiplied pixels and its opaque flag; broken bytes and every other format give nothing,
// refused with their reason; and every picture of the real pack decodes as stb_image decodes it.

#include <stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/AssetFiles.h"
#include "engine/decode/PictureDecoder.h"
#include "tests/support/PngWriter.h"

namespace tests {
namespace {

using Rgba = engine::decode::PixelBytes;

using namespace tests::png;

// The picture's pixels as 8-bit straight RGBA, straight from the PNG rules: samples scaled to
// 0..255 (16-bit ones keep their high byte), a palette index looked up, tRNS made alpha.
Rgba referenceRgba(const PngPicture& picture) {
    // The largest value a sample of this depth can have: 15 for four bits, 3 for two, 1 for one.
    const unsigned top = (1u << picture.depth) - 1u;
    // For depths up to eight the division has no remainder, because 255 is a multiple of 1, 3, 15
    // and 255: a four-bit 7 becomes 7 x 255 / 15 = 119. Sixteen-bit samples are shifted instead,
    // so 0x12ff gives 0x12 and is not rounded up.
    auto scale = [&](unsigned v) { return static_cast<std::uint8_t>(picture.depth == 16 ? v >> 8 : v * 255u / top); };
    Rgba out;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const auto& s = picture.at(x, y);
            const auto& t = picture.transparency;
            std::array<std::uint8_t, 4> pixel{};
            switch (picture.colourType) {
                case kGrey:
                    // The transparent grey is compared with the raw sample, before scaling. With
                    // sixteen bits two different greys can share a high byte, and only the exact
                    // one may become transparent.
                    pixel = {scale(s[0]), scale(s[0]), scale(s[0]),
                             !t.empty() && s[0] == t[0] ? std::uint8_t{0} : std::uint8_t{255}};
                    break;
                case kRgb: {
                    // All three samples must match; a pixel that shares only one or two of them
                    // with the key stays opaque.
                    const bool keyed = t.size() == 3 && s[0] == t[0] && s[1] == t[1] && s[2] == t[2];
                    pixel = {scale(s[0]), scale(s[1]), scale(s[2]), keyed ? std::uint8_t{0} : std::uint8_t{255}};
                    break;
                }
                case kPalette: {
                    // For a palette picture the sample is an index, so it is not scaled.
                    const auto& colour = picture.palette[s[0]];
                    // The list of alphas may be shorter than the palette. Entries past its end are
                    // opaque, which also covers a palette without any alphas.
                    pixel = {colour[0], colour[1], colour[2],
                             s[0] < t.size() ? static_cast<std::uint8_t>(t[s[0]]) : std::uint8_t{255}};
                    break;
                }
                case kGreyAlpha: pixel = {scale(s[0]), scale(s[0]), scale(s[0]), scale(s[1])}; break;
                default: pixel = {scale(s[0]), scale(s[1]), scale(s[2]), scale(s[3])};
            }
            // Pixels are appended row by row from the top, four bytes each, the order in which the
            // decoder's output is compared.
            out.insert(out.end(), pixel.begin(), pixel.end());
        }
    }
    return out;
}

// Colour times alpha over 255, rounded to nearest (never a tie: 255 is odd).
Rgba referencePremultiplied(Rgba rgba) {
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Read before the colours change; the inner loop stops at the third byte, so alpha itself
        // stays as it was.
        const unsigned a = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Doubling both sides keeps the half in whole numbers. Colour 100 with alpha 129 is
            // 50.59 exactly, and (25800 + 255) / 510 gives 51; colour 200 with alpha 128 is
            // 100.39, and (51200 + 255) / 510 gives 100. The largest case, 255 with 255, gives 255
            // again.
            rgba[i + c] = static_cast<std::uint8_t>((2u * rgba[i + c] * a + 255u) / 510u);
        }
    }
    return rgba;
}

// Looks at every fourth byte from the fourth on, so the colours play no part. This is the
// reference for the decoder's opaque flag.
bool everyAlphaIs255(const Rgba& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255u) {
            return false;
        }
    }
    return true;
}

// Samples falling to the right twice as fast as they rise downwards: Paeth's predictor ties
// between the upper and the upper-left neighbour, where the upper one must win, everywhere but
// the first row and column.
PngPicture paethTies() {
    return generated(19, 6, 8, kRgbAlpha, [](int x, int y) {
        std::array<unsigned, 4> s{};
        for (int c = 0; c < 4; ++c) {
            // For a sample s the left neighbour is s + 8, the upper s - 4 and the upper-left s +
            // 4. Paeth's estimate, left plus upper minus upper-left, is then s, which lies 8, 4
            // and 4 away from them: the tie. Values run from 56 to 229, so none wraps around a
            // byte.
            s[static_cast<std::size_t>(c)] = static_cast<unsigned>(200 - 8 * x + 4 * y + 3 * c);
        }
        return s;
    });
}

// White, translucent: colour bytes of 255 must not pass for opaque alphas.
PngPicture whiteTranslucent() {
    return generated(8, 1, 8, kRgbAlpha, [](int x, int) {
        // Takes entries 1 to 8 of the alpha table, so the table needs at least nine.
        return std::array<unsigned, 4>{255u, 255u, 255u, kAlphas[static_cast<std::size_t>(x) + 1u]};
    });
}

// A file's bytes together with the pixels they must decode to. Only the straight pixels are
// stored; the tests derive the premultiplied ones and the opaque flag from them.
struct Encoded {
    std::string bytes;
    int width = 0;
    int height = 0;
    Rgba straight;
};

// The expected pixels come from the picture alone and never from the layout, so however the data
// is filtered or split into chunks, the same pixels must come out.
Encoded png(const PngPicture& picture, const PngLayout& layout = {}) {
    return {encodePng(picture, layout), picture.width, picture.height, referenceRgba(picture)};
}

// A 32-bit TGA, top row first, pixels stored blue, green, red, alpha.
Encoded tga(int width, int height) {
    std::string bytes(18, '\0');
    bytes[2] = 2;  // uncompressed true colour
    // Only the low byte of each size is written and the high one stays zero, so width and height
    // must be below 256.
    bytes[12] = static_cast<char>(width);
    bytes[14] = static_cast<char>(height);
    bytes[16] = 32;
    bytes[17] = 0x28;  // eight alpha bits, top-left origin
    Rgba straight;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto r = static_cast<std::uint8_t>(sampleAt(x, y, 0, 8));
            const auto g = static_cast<std::uint8_t>(sampleAt(x, y, 1, 8));
            const auto b = static_cast<std::uint8_t>(sampleAt(x, y, 2, 8));
            const auto a = static_cast<std::uint8_t>(kAlphas[static_cast<std::size_t>(x + y) % kAlphas.size()]);
            // The file's order is blue first, while the reference beside it is red first.
            bytes += {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r), static_cast<char>(a)};
            straight.insert(straight.end(), {r, g, b, a});
        }
    }
    return {bytes, width, height, straight};
}

// A binary PPM: no alpha, so opaque.
Encoded ppm(int width, int height) {
    // The header's last number is the largest sample value, so each sample takes one byte and
    // needs no scaling.
    std::string bytes = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    Rgba straight;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const auto v = static_cast<std::uint8_t>(sampleAt(x, y, c, 8));
                bytes.push_back(static_cast<char>(v));
                straight.push_back(v);
            }
            // The file has no alpha; this byte goes into the reference alone.
            straight.push_back(255u);
        }
    }
    return {bytes, width, height, straight};
}

// The picture is made by a function, so it is built when its test runs and not while the table of
// cases is being registered.
struct DecodeCase {
    const char* name;
    std::function<Encoded()> make;
};
// GoogleTest calls this to describe a parameter; without it the output would show the struct's raw
// bytes.
void PrintTo(const DecodeCase& row, std::ostream* out) { *out << row.name; }

class PictureDecodingTest : public testing::TestWithParam<DecodeCase> {};

// Checks three routes against one reference: plain decoding, decoding straight to premultiplied
// pixels, and premultiplying a plainly decoded picture afterwards.
TEST_P(PictureDecodingTest, GivesTheReferencePixelsStraightAndPremultiplied) {
    const Encoded encoded = GetParam().make();
    const std::optional<engine::decode::DecodedPicture> straight = engine::decode::decodePicture(encoded.bytes);
    // Stops the test here, because the lines below dereference the result.
    ASSERT_TRUE(straight.has_value());
    EXPECT_EQ(straight->width, encoded.width);
    EXPECT_EQ(straight->height, encoded.height);
    EXPECT_EQ(straight->pixels, encoded.straight);

    const std::optional<engine::decode::DecodedPicture> premultiplied =
        engine::decode::decodePremultiplied(encoded.bytes);
    ASSERT_TRUE(premultiplied.has_value());
    EXPECT_EQ(premultiplied->width, encoded.width);
    EXPECT_EQ(premultiplied->height, encoded.height);
    EXPECT_EQ(premultiplied->pixels, referencePremultiplied(encoded.straight));
    // Compared for equality, so a flag wrongly set on a translucent picture fails just as one
    // missing from an opaque picture does.
    EXPECT_EQ(premultiplied->opaque, everyAlphaIs255(encoded.straight));

    // Works on a copy, since premultiplyAlpha changes the picture in place. Pixels and flag must
    // equal those of the combined call, so the two routes can replace each other.
    engine::decode::DecodedPicture passed = *straight;
    engine::decode::premultiplyAlpha(passed);
    EXPECT_EQ(passed.pixels, premultiplied->pixels);
    EXPECT_EQ(passed.opaque, premultiplied->opaque);
}

// Widths of 1, 3, 4, 5, 7 and 19 pixels: rows shorter than, equal to and longer than four
// pixels, with and without pixels over the last whole four.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureDecodingTest,
    testing::Values(DecodeCase{"OpaqueRgba", [] { return png(opaqueRgba(7, 3)); }},
                    DecodeCase{"OnePixelOpaqueRgba", [] { return png(opaqueRgba(1, 1)); }},
                    DecodeCase{"AsWideAsAnyTexture", [] { return png(varied(16384, 1, 8, kRgbAlpha)); }},
                    DecodeCase{"TranslucentRgba", [] { return png(varied(19, 6, 8, kRgbAlpha)); }},
                    DecodeCase{"TranslucentRgbaFourWide", [] { return png(varied(4, 4, 8, kRgbAlpha)); }},
                    DecodeCase{"WhiteTranslucentRgba", [] { return png(whiteTranslucent()); }},
                    DecodeCase{"OneTranslucentPixelAmongFour", [] { return png(onePixelTranslucent(8, 6, 254)); }},
                    DecodeCase{"OneTransparentPixelPastTheLastFour", [] { return png(onePixelTranslucent(9, 8, 0)); }},
                    DecodeCase{"Rgb", [] { return png(varied(5, 4, 8, kRgb)); }},
                    DecodeCase{"RgbWithATransparentColour",
                               [] {
                                   // The key is the colour of the pixel at column 1, row 2, which
                                   // makes sure at least one pixel turns transparent.
                                   return png(withTransparency(
                                       varied(5, 4, 8, kRgb),
                                       {sampleAt(1, 2, 0, 8), sampleAt(1, 2, 1, 8), sampleAt(1, 2, 2, 8)}));
                               }},
                    DecodeCase{"Grey8", [] { return png(varied(7, 3, 8, kGrey)); }},
                    DecodeCase{"Grey4", [] { return png(varied(7, 3, 4, kGrey)); }},
                    DecodeCase{"Grey2", [] { return png(varied(7, 3, 2, kGrey)); }},
                    DecodeCase{"Grey1", [] { return png(varied(11, 3, 1, kGrey)); }},
                    DecodeCase{"GreyWithATransparentGrey",
                               [] { return png(withTransparency(varied(7, 3, 8, kGrey), {sampleAt(2, 1, 0, 8)})); }},
                    DecodeCase{"GreyAlpha", [] { return png(varied(7, 4, 8, kGreyAlpha)); }},
                    DecodeCase{"Palette8WithAlphas", [] { return png(palette(8, true)); }},
                    DecodeCase{"Palette4WithAlphas", [] { return png(palette(4, true)); }},
                    DecodeCase{"Palette2Opaque", [] { return png(palette(2, false)); }},
                    DecodeCase{"Palette1WithAlphas", [] { return png(palette(1, true)); }},
                    DecodeCase{"Rgba16", [] { return png(varied(7, 3, 16, kRgbAlpha)); }},
                    DecodeCase{"Rgb16", [] { return png(varied(5, 3, 16, kRgb)); }},
                    DecodeCase{"Grey16", [] { return png(varied(5, 3, 16, kGrey)); }},
                    DecodeCase{"GreyAlpha16", [] { return png(varied(5, 3, 16, kGreyAlpha)); }},
                    DecodeCase{"DataInOneChunk", [] { return png(varied(19, 6, 8, kRgbAlpha), inChunks(1)); }},
                    DecodeCase{"DataInManyChunks", [] { return png(varied(19, 6, 8, kRgbAlpha), inChunks(40)); }},
                    DecodeCase{"DataInManyChunksSomeEmpty", [] { return png(opaqueRgba(2, 1), inChunks(40)); }},
                    DecodeCase{"EveryRowUnfiltered", [] { return png(varied(19, 6, 8, kRgbAlpha), filteredWith(0)); }},
                    DecodeCase{"EveryRowSub", [] { return png(varied(19, 6, 8, kRgbAlpha), filteredWith(1)); }},
                    DecodeCase{"EveryRowUp", [] { return png(varied(19, 6, 8, kRgbAlpha), filteredWith(2)); }},
                    DecodeCase{"EveryRowAverage", [] { return png(varied(19, 6, 8, kRgbAlpha), filteredWith(3)); }},
                    DecodeCase{"EveryRowPaeth", [] { return png(varied(19, 6, 8, kRgbAlpha), filteredWith(4)); }},
                    DecodeCase{"EveryRowPaethWithTies", [] { return png(paethTies(), filteredWith(4)); }},
                    DecodeCase{"EveryRowPaethGrey", [] { return png(varied(7, 4, 8, kGrey), filteredWith(4)); }},
                    DecodeCase{"AChunkOfTextBeforeTheData",
                               [] { return png(varied(19, 6, 8, kRgbAlpha), withChunkBeforeTheData(textChunk())); }},
                    DecodeCase{"InterlacedTranslucentRgba",
                               [] { return png(interlaced(varied(19, 11, 8, kRgbAlpha))); }},
                    DecodeCase{"InterlacedOpaqueRgba", [] { return png(interlaced(opaqueRgba(9, 9))); }},
                    DecodeCase{"InterlacedPalette", [] { return png(interlaced(palette(8, true))); }},
                    DecodeCase{"InterlacedOnePixel", [] { return png(interlaced(varied(1, 1, 8, kRgbAlpha))); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenCase {
    const char* name;
    std::function<std::string()> make;
};
void PrintTo(const BrokenCase& row, std::ostream* out) { *out << row.name; }

class BrokenPictureTest : public testing::TestWithParam<BrokenCase> {};

// Both entry points must refuse the bytes and return an empty result, not a partly decoded
// picture.
TEST_P(BrokenPictureTest, DecodesToNothing) {
    const std::string bytes = GetParam().make();
    EXPECT_FALSE(engine::decode::decodePicture(bytes).has_value());
    EXPECT_FALSE(engine::decode::decodePremultiplied(bytes).has_value());
}

// The intact file that most cases below damage in one place, so that each fails for the reason in
// its name.
std::string goodPng(const PngLayout& layout = {}) { return encodePng(varied(19, 6, 8, kRgbAlpha), layout); }

// The good file with its chunk of `type` and what follows it cut off.
std::string cutBefore(const char* type) {
    // The four bytes before a chunk's type hold its length, so the cut falls exactly between two
    // chunks.
    const std::string file = goodPng();
    return file.substr(0, file.find(type) - 4);
}

std::string withHeaderField(std::size_t offset, char value) {
    PngPicture picture = varied(4, 4, 8, kRgbAlpha);
    std::string file = encodePng(picture);
    // The signature takes 8 bytes, the chunk's length 4 and its type 4, so IHDR's data starts at
    // 16. Offset 3 is the low byte of the width, 7 that of the height and 8 the bit depth.
    file[16 + offset] = value;  // within IHDR's data, its CRC mended
    // A chunk's CRC covers its type and data, here 4 + 13 bytes from 12 on, and is stored right
    // after them at 29. It is worked out again so that a case is refused for the changed field and
    // not for its checksum.
    const std::string typed = file.substr(12, 17);
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
    std::string mended;
    appendBigEndian(mended, crc);
    return file.replace(29, 4, mended);
}

// Some cases rest on a single number. TallerThanItsData declares five rows over the data of four,
// RgbaOfFourBits asks for a depth PNG does not allow with that colour type, WiderThanAnyTexture is
// one pixel past the 16384 that decodes above, and ASecondHeader repeats the 25 bytes of the IHDR
// chunk.
INSTANTIATE_TEST_SUITE_P(
    Bytes, BrokenPictureTest,
    testing::Values(
        BrokenCase{"Empty", [] { return std::string(); }},
        BrokenCase{"SignatureOnly", [] { return goodPng().substr(0, 8); }},
        BrokenCase{"CutInTheHeader", [] { return goodPng().substr(0, 20); }},
        BrokenCase{"CutInTheData",
                   [] {
                       const std::string file = goodPng();
                       // Leaves the chunk's type and ten bytes of its data, while its length still
                       // promises them all.
                       return file.substr(0, file.find("IDAT") + 14);
                   }},
        BrokenCase{"CutInTheSecondDataChunk",
                   [] {
                       const std::string file = goodPng();
                       // Searching from the end finds the last data chunk, so the chunks before it
                       // are whole and the cut shows only once decoding has got past them.
                       return file.substr(0, file.rfind("IDAT") + 10);
                   }},
        BrokenCase{"NoData", [] { return cutBefore("IDAT") + goodPng().substr(goodPng().find("IEND") - 4); }},
        BrokenCase{"ADataByteChanged",
                   [] {
                       std::string file = goodPng();
                       // Flips one bit of the seventh data byte and leaves the stored CRC alone.
                       file[file.find("IDAT") + 10] ^= 0x10;  // the chunk's CRC fails
                       return file;
                   }},
        BrokenCase{"NoEnd", [] { return goodPng(withoutEnd()); }},
        BrokenCase{"AChunkLongerThanTheFile",
                   [] {
                       std::string file = goodPng();
                       // IEND is the last 12 bytes: length, type and CRC with no data. Index 3 is
                       // the low byte of its length, so the chunk now claims 100 bytes that the
                       // file does not have.
                       file[file.size() - 12 + 3] = 100;  // IEND's length
                       return file;
                   }},
        BrokenCase{"AChunkBetweenTheDataChunks", [] { return goodPng(withChunkAmongTheData(textChunk())); }},
        BrokenCase{"AnUnknownCriticalChunk", [] { return goodPng(withChunkBeforeTheData(chunk("CRIT", "?"))); }},
        BrokenCase{"ASecondHeader", [] { return goodPng(withChunkBeforeTheData(goodPng().substr(8, 25))); }},
        BrokenCase{"AnUnknownFilterType", [] { return goodPng(filteredWith(5)); }},
        BrokenCase{"TallerThanItsData", [] { return withHeaderField(7, 5); }},
        BrokenCase{"ADataChunksCrcWrong",
                   [] {
                       std::string file = goodPng();
                       const std::size_t type = file.find("IDAT");
                       // The low byte of the length stands just before the type and is the whole
                       // length only while the chunk is that short.
                       const std::size_t length = static_cast<std::uint8_t>(file[type - 1]);  // under 256
                       // Past the four bytes of type and the data lies the first byte of the CRC.
                       file[type + 4 + length] ^= 0x01;  // the data as it was, its CRC not
                       return file;
                   }},
        BrokenCase{"ZeroWidth", [] { return withHeaderField(3, 0); }},
        BrokenCase{"WiderThanAnyTexture", [] { return encodePng(opaqueRgba(16385, 1)); }},
        BrokenCase{"RgbaOfFourBits", [] { return withHeaderField(8, 4); }},
        BrokenCase{"TextThatIsNoPicture", [] { return std::string("no picture in here, just words"); }},
        // Formats stb_image reads, sound files of them: the game's pictures are PNG only.
        BrokenCase{"ATranslucentTga", [] { return tga(7, 3).bytes; }},
        BrokenCase{"AnOpaquePpm", [] { return ppm(5, 2).bytes; }}),
    [](const auto& info) { return std::string(info.param.name); });

// An asset folder held in memory, so a test can name files with exactly the bytes it wants and
// leave others missing.
struct MapAssets final : engine::AssetFiles {
    std::map<std::string, std::string> files;
    std::optional<std::string> read(const std::string& file) const override {
        const auto found = files.find(file);
        // The found string is wrapped in an optional because both arms of the conditional need a
        // common type, which a bare string and nullopt do not have.
        return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
};

TEST(PictureDecoding, LoadPictureDecodesTheAssetPremultiplied) {
    MapAssets assets;
    const Encoded encoded = png(varied(19, 6, 8, kRgbAlpha));
    assets.files["Sprite.png"] = encoded.bytes;
    // Sixty bytes keep the 8 of the signature and the 25 of the header whole, so the file starts
    // as a good PNG and breaks off after that.
    assets.files["Broken.png"] = encoded.bytes.substr(0, 60);
    const auto loaded = engine::decode::loadPicture(assets, "Sprite.png");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->pixels, referencePremultiplied(encoded.straight));
    EXPECT_FALSE(loaded->opaque);
    // A broken file and a missing one look the same to the caller of loadPicture; whyNoPicture,
    // tested further down, tells them apart.
    EXPECT_FALSE(engine::decode::loadPicture(assets, "Broken.png").has_value());
    EXPECT_FALSE(engine::decode::loadPicture(assets, "Missing.png").has_value());
}

// A PNG file of a header and almost no data, declaring any size: what a damaged disk or a folder
// given as the pack can hold in place of a picture.
std::string pngDeclaring(std::uint32_t width, std::uint32_t height) {
    std::string header;
    // PNG stores its sizes with the highest byte first, the opposite of the BMP below.
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    // The length is given explicitly because the bytes include zeros, and a plain literal would
    // end at the first of them.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, not interlaced
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", std::string("\x78\x9c\x03\x00", 4)) + chunk("IEND", "");
}

// A BMP header (BITMAPINFOHEADER, 32 bits a pixel) declaring any size, with no pixels after it.
std::string bmpDeclaring(std::uint32_t width, std::uint32_t height) {
    std::string file = "BM";
    // Writes the lowest byte first: 100000, which is 0x186a0, becomes a0 86 01 00.
    const auto little = [&file](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            file.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
        }
    };
    // 54 is the 14 bytes of the file header plus the 40 of the next one. As size and as offset of
    // the pixels it says that the file ends where they would begin.
    little(54, 4), little(0, 4), little(54, 4);                    // file size, reserved, pixels' offset
    little(40, 4), little(width, 4), little(height, 4);            // header size, width, height
    little(1, 2), little(32, 2), little(0, 4), little(0, 4);       // planes, bits, no compression, size
    little(2835, 4), little(2835, 4), little(0, 4), little(0, 4);  // resolution, colours
    return file;
}

struct AssetPictureCase {
    const char* name;
    std::function<std::string()> make;
    engine::decode::PictureProblem problem;
    // Compared in every case, so a picture that decodes must come with an empty reason.
    const char* why = "";  // for a picture refused
    // Looked at only for pictures that are too large; the other rows leave the sizes at 0.
    std::uint32_t declaredWidth = 0, declaredHeight = 0;
};
void PrintTo(const AssetPictureCase& row, std::ostream* out) { *out << row.name; }

class AssetPictureTest : public testing::TestWithParam<AssetPictureCase> {};

// A picture larger than the game draws is refused on what its header declares: TooLarge, not
// Undecodable, shows that none of these files, whose data would not decode, was decoded. A file
// that is no PNG is refused on its first bytes, with the reason its log line gives: some of
// these crashed stb_image's readers of other formats, or took seconds and 200 MB of them.
TEST_P(AssetPictureTest, IsRefusedOnItsHeaderBeforeAnyDecoding) {
    const AssetPictureCase& row = GetParam();
    const engine::decode::AssetPicture result = engine::decode::decodeAssetPicture(row.make());
    EXPECT_EQ(result.problem, row.problem);
    EXPECT_EQ(result.why, row.why);
    // A picture is present exactly when no problem is reported, so callers may test either one.
    EXPECT_EQ(result.picture.has_value(), row.problem == engine::decode::PictureProblem::None);
    if (row.problem == engine::decode::PictureProblem::TooLarge) {
        // The declared size comes back with the refusal, so it can be reported although nothing
        // was decoded.
        EXPECT_EQ(result.declared.width, row.declaredWidth);
        EXPECT_EQ(result.declared.height, row.declaredHeight);
    }
    if (result.picture) {
        EXPECT_LE(result.picture->width, engine::decode::kLargestPictureSide);
        EXPECT_LE(result.picture->height, engine::decode::kLargestPictureSide);
    }
}

using engine::decode::PictureProblem;
// The limit holds for each side and not for the area: 2049 x 1 and 1 x 2049 are refused while 2048
// x 1 decodes. It is stricter than decodePicture, which takes a width of 16384.
constexpr const char* kTooLarge = "it declares more pixels than the game draws";
// The rows also fix which reason wins. A size with a zero side counts as having no pixels even
// when the other side is 100000, and a huge BMP is refused for its format and not for its size.
INSTANTIATE_TEST_SUITE_P(
    Header, AssetPictureTest,
    testing::Values(
        AssetPictureCase{"AHundredThousandSquare", [] { return pngDeclaring(100000, 100000); },
                         PictureProblem::TooLarge, kTooLarge, 100000, 100000},
        AssetPictureCase{"AsLargeAsAPngCanSay", [] { return pngDeclaring(0x7fffffffu, 0x7fffffffu); },
                         PictureProblem::TooLarge, kTooLarge, 0x7fffffffu, 0x7fffffffu},
        AssetPictureCase{"OnePixelWiderThanTheGameDraws", [] { return encodePng(opaqueRgba(2049, 1)); },
                         PictureProblem::TooLarge, kTooLarge, 2049, 1},
        AssetPictureCase{"OnePixelTallerThanTheGameDraws", [] { return pngDeclaring(1, 2049); },
                         PictureProblem::TooLarge, kTooLarge, 1, 2049},
        AssetPictureCase{"AsWideAsTheGameDraws", [] { return encodePng(opaqueRgba(2048, 1)); }, PictureProblem::None},
        AssetPictureCase{"ASmallPictureWithNoData", [] { return pngDeclaring(4, 4); }, PictureProblem::Undecodable,
                         "its PNG data is broken"},
        AssetPictureCase{"APngOfNoPixels", [] { return pngDeclaring(0, 0); }, PictureProblem::Undecodable,
                         "it declares no pixels"},
        AssetPictureCase{"APngNoRowsHigh", [] { return pngDeclaring(100000, 0); }, PictureProblem::Undecodable,
                         "it declares no pixels"},
        AssetPictureCase{"APngOfAPixelFormatThatDoesNotExist",
                         [] {
                             std::string file = pngDeclaring(4, 4);
                             // Index 25 is the header data's start at 16 plus 9, the colour type.
                             // The CRC is not worked out again here, and the expected reason is
                             // still the pixel format.
                             file[25] = 5;  // colour type 5
                             return file;
                         },
                         PictureProblem::Undecodable, "its PNG header gives a pixel format that does not exist"},
        AssetPictureCase{"ASignatureAndNoHeader", [] { return std::string("\x89PNG\r\n\x1a\n", 8); },
                         PictureProblem::Undecodable, "its PNG header is missing or cut short"},
        AssetPictureCase{"ABmpOfAHundredThousandSquare", [] { return bmpDeclaring(100000, 100000); },
                         PictureProblem::Undecodable, "neither a PNG nor a WebP file"},
        // Two bytes of a PNM header, which stb_image decoded as 0 x 0 pixels at a null pointer.
        AssetPictureCase{"APnmOfTwoBytes", [] { return std::string("P6"); }, PictureProblem::Undecodable,
                         "neither a PNG nor a WebP file"},
        // A JPEG Huffman table that stb_image's reader (Debian's 2022 stb) writes past.
        AssetPictureCase{"AJpegOverflowingItsHuffmanTable",
                         [] { return std::string("\xff\xd8\xff\xc4\x01\x3f\x00\x7d\xc1", 9); },
                         PictureProblem::Undecodable, "neither a PNG nor a WebP file"},
        // A TGA of 27 bytes declaring 35291 x 1616 pixels, which stb_image decoded whole.
        AssetPictureCase{"ATgaDeclaringThirtyFiveThousandWide",
                         [] {
                             return std::string(
                                 "\x02\x00\x02\x51\x00\x00\x00\x00\x00\x41\x4d\x41\xdb\x89"
                                 "\x50\x06\x0f\x82\x41\x4d\x41\xdb\x89\x50\x06\x0f\x82",
                                 27);
                         },
                         PictureProblem::Undecodable, "neither a PNG nor a WebP file"},
        AssetPictureCase{"TextThatIsNoPicture", [] { return std::string("no picture in here"); },
                         PictureProblem::Undecodable, "neither a PNG nor a WebP file"},
        AssetPictureCase{"Empty", [] { return std::string(); }, PictureProblem::Undecodable, "the file is empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureDecoding, LoadPictureSaysWhyAFileGaveNoPicture) {
    MapAssets assets;
    assets.files["Huge.png"] = pngDeclaring(100000, 100000);
    assets.files["Broken.png"] = "not a picture";
    // loadPicture gives only a picture or nothing. whyNoPicture is then asked about the same file
    // name for the reason.
    EXPECT_FALSE(engine::decode::loadPicture(assets, "Huge.png").has_value());
    const engine::decode::AssetPicture huge = engine::decode::whyNoPicture(assets, "Huge.png");
    EXPECT_EQ(huge.problem, PictureProblem::TooLarge);
    EXPECT_EQ(huge.declared.width, 100000u);
    const engine::decode::AssetPicture broken = engine::decode::whyNoPicture(assets, "Broken.png");
    EXPECT_EQ(broken.problem, PictureProblem::Undecodable);
    EXPECT_EQ(broken.why, "neither a PNG nor a WebP file");
    const engine::decode::AssetPicture missing = engine::decode::whyNoPicture(assets, "Missing.png");
    // Missing is a problem of its own, set apart from a file that was read but could not be used.
    EXPECT_EQ(missing.problem, PictureProblem::Missing);
    EXPECT_EQ(missing.why, "the file is missing");
}

// stb_image, which decoded the pack before, as a second opinion on every picture in it: the
// pack's backgrounds are opaque, its sprites mostly translucent, all large beside the fixtures.
TEST(PictureDecoding, EveryPackPictureDecodesAsStbImageDecodesIt) {
    int pictures = 0, opaque = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CASEBOOK_ASSETS_DIR)) {
        // The folder holds other assets too; only files ending in exactly .png are compared.
        if (entry.path().extension() != ".png") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int width = 0, height = 0, channels = 0;
        // The final 4 makes stb_image return four bytes a pixel whatever the file stores, which
        // matches the layout of the reference helpers.
        stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
        ASSERT_NE(data, nullptr);
        // The sides are widened before multiplying, so the byte count is not worked out in int.
        const Rgba expected(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
        // Freed as soon as it has been copied, since a failing assertion below returns from the
        // test and would leak it.
        stbi_image_free(data);

        const auto decoded = engine::decode::decodePremultiplied(bytes);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, width);
        EXPECT_EQ(decoded->height, height);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would try to print both pixel buffers when
        // they differ.
        EXPECT_TRUE(decoded->pixels == referencePremultiplied(expected)) << "the pixels differ";
        EXPECT_EQ(decoded->opaque, everyAlphaIs255(expected));
        ++pictures;
        opaque += decoded->opaque ? 1 : 0;
    }
    // Guards against passing without having compared anything, as would happen with an empty or
    // wrong folder.
    EXPECT_GT(pictures, 600);
    EXPECT_GT(opaque, 0) << "the pack has opaque pictures";
    // With both kinds present, the comparison of the opaque flag has been tried for true and for
    // false.
    EXPECT_LT(opaque, pictures) << "and translucent ones";
}

}  // namespace
}  // namespace tests
