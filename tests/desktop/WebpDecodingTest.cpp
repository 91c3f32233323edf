// WebP pictures through the decoder: libwebp's own files decode to their source's pixels
// (exactly when lossless, within a measured tolerance when lossy, alpha exact either way) and
// premultiply as PNGs do; hand-made headers of each chunk kind give their sizes to both header
// readers; and broken, cut short, animated or too large files are refused with their reason,
// before any decoding where the header says enough.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/decode/PictureDecoder.h"
#include "engine/pack/PictureFileSize.h"
#include "tests/support/PngWriter.h"
#include "tests/support/WebpWriter.h"

namespace tests {
namespace {

using Rgba = engine::decode::PixelBytes;
using engine::decode::PictureProblem;
using namespace tests::webp;

// Smooth colour with a few hard edges and lettering-like strokes, and alphas 1..255 where
// `translucent`: no pixel wholly transparent, whose colour an encoder may change.
Rgba drawing(int width, int height, bool translucent) {
    Rgba rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Integer division cuts the picture into cells 3 wide and 5 tall, and one cell in four
            // along each row is dark, shifted by a cell at each new band of rows. Only red and
            // green follow the stroke; blue changes once, at half the width.
            const bool stroke = (x / 3 + y / 5) % 4 == 0;
            // The ramps must stay within a byte or the cast wraps them into extra hard edges: red
            // holds up to x = 71 (40 + 213 = 253) and green up to y = 97 (60 + 194 = 254). The
            // largest drawing here is 64 by 48.
            const auto r = static_cast<std::uint8_t>(stroke ? 20 : 40 + 3 * x);
            const auto g = static_cast<std::uint8_t>(stroke ? 20 : 60 + 2 * y);
            const auto b = static_cast<std::uint8_t>(x < width / 2 ? 200 : 90);
            // The remainder is 0..254, so adding 1 keeps alpha off zero: x = 7, y = 0 gives 259 %
            // 255 = 4, hence alpha 5.
            const auto a = static_cast<std::uint8_t>(translucent ? 1 + (x * 37 + y * 11) % 255 : 255);
            // Pixels are appended row by row as R, G, B, A, so pixel (x, y) starts at byte (y *
            // width + x) * 4, which the tests below rely on when they index the source.
            rgba.insert(rgba.end(), {r, g, b, a});
        }
    }
    return rgba;
}

// Computes the expected premultiplied pixels apart from the decoder, from a copy of straight RGBA
// bytes; alpha itself is left as it is.
Rgba premultipliedReference(Rgba rgba) {
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const unsigned a = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Rounds colour * alpha / 255 to the nearest integer without floating point. Colour
            // 200 at alpha 5 is 3.92: (2000 + 255) / 510 gives 4, where plain division would give
            // 3. At alpha 255 the colour comes out unchanged.
            rgba[i + c] = static_cast<std::uint8_t>((2u * rgba[i + c] * a + 255u) / 510u);
        }
    }
    return rgba;
}

// Decodes one file by both routes: the straight pixels must equal the source, and the
// premultiplied ones must equal the reference made from that same source. The exact match depends
// on the drawing having no wholly transparent pixel.
TEST(WebpDecoding, ALosslessFileDecodesToItsSourceExactly) {
    constexpr int kWidth = 37, kHeight = 21;
    const Rgba source = drawing(kWidth, kHeight, true);
    const std::string file = encodeLossless(source.data(), kWidth, kHeight);
    const auto straight = engine::decode::decodePicture(file);
    ASSERT_TRUE(straight.has_value());
    EXPECT_EQ(straight->width, kWidth);
    EXPECT_EQ(straight->height, kHeight);
    EXPECT_TRUE(straight->pixels == source);
    const auto premultiplied = engine::decode::decodePremultiplied(file);
    ASSERT_TRUE(premultiplied.has_value());
    EXPECT_TRUE(premultiplied->pixels == premultipliedReference(source));
    // The drawing's alphas run below 255, so the picture must not be reported as opaque.
    EXPECT_FALSE(premultiplied->opaque);
}

// Compares the two formats with each other, not with a reference, through the entry that
// recognises the format from the file's bytes.
TEST(WebpDecoding, AWebpAndAPngOfTheSamePixelsGiveTheSameTexture) {
    constexpr int kWidth = 33, kHeight = 17;
    const Rgba source = drawing(kWidth, kHeight, true);
    // The writer asks for each pixel by position, and the lambda looks up its four samples in the
    // source: x = 2, y = 1 reads from byte (33 + 2) * 4 = 140.
    png::PngPicture picture = png::generated(kWidth, kHeight, 8, png::kRgbAlpha, [&](int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4u;
        return std::array<unsigned, 4>{source[at], source[at + 1], source[at + 2], source[at + 3]};
    });
    const auto fromPng = engine::decode::decodeAssetPicture(png::encodePng(picture));
    const auto fromWebp = engine::decode::decodeAssetPicture(encodeLossless(source.data(), kWidth, kHeight));
    // Stops here if either decode failed, since the lines below dereference both pictures; the
    // message carries the reasons.
    ASSERT_TRUE(fromPng.picture && fromWebp.picture) << fromPng.why << fromWebp.why;
    EXPECT_TRUE(fromPng.picture->pixels == fromWebp.picture->pixels);
    EXPECT_EQ(fromPng.picture->opaque, fromWebp.picture->opaque);
}

// Measured on this drawing at quality 90 with libwebp 1.2.4: mean error 7.3 a channel, largest 85,
// at the edges of strokes three pixels apart, the hardest detail lossy coding meets (four pixels
// share a chroma sample). The bounds leave room for another version's rounding, not for a decode
// that is wrong.
TEST(WebpDecoding, ALossyFileDecodesNearItsSourceAndIsOpaque) {
    constexpr int kWidth = 64, kHeight = 48;
    const Rgba source = drawing(kWidth, kHeight, false);
    const std::string file = encodeLossy(source.data(), kWidth, kHeight, 90.0f);
    // With every alpha at 255, premultiplying changes nothing, so this output can be compared with
    // the straight source directly.
    const auto decoded = engine::decode::decodePremultiplied(file);
    ASSERT_TRUE(decoded.has_value());
    // Has to stop the test on a mismatch: the loop below indexes the decoded pixels by the
    // source's size.
    ASSERT_EQ(decoded->pixels.size(), source.size());
    EXPECT_TRUE(decoded->opaque);
    long total = 0;
    int largest = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const int error = std::abs(static_cast<int>(decoded->pixels[i]) - static_cast<int>(source[i]));
        total += error;
        largest = std::max(largest, error);
    }
    // The mean is taken over all 64 * 48 * 4 = 12288 bytes, alpha included. Alpha adds no error
    // when it decodes to 255, so the colour channels alone average higher than this figure.
    const double mean = static_cast<double>(total) / static_cast<double>(source.size());
    EXPECT_LT(mean, 10.0);
    EXPECT_LT(largest, 120);
    EXPECT_GT(largest, 0) << "a lossy file that decodes exactly is no test of the tolerance";
}

// Lossy colour can't be compared with the source byte for byte, so only alpha is.
// Premultiplication is checked against the decoder's own straight output, which carries the same
// coding errors.
TEST(WebpDecoding, ALossyFileKeepsItsAlphaExactAndPremultipliesItsDecodedColour) {
    constexpr int kWidth = 40, kHeight = 30;
    const Rgba source = drawing(kWidth, kHeight, true);
    const std::string file = encodeLossy(source.data(), kWidth, kHeight, 80.0f);
    const auto straight = engine::decode::decodePicture(file);
    const auto premultiplied = engine::decode::decodePremultiplied(file);
    ASSERT_TRUE(straight && premultiplied);
    // Starts at the first alpha byte and steps a pixel at a time; i / 4 turns the byte offset back
    // into a pixel number for the message.
    for (std::size_t i = 3; i < source.size(); i += 4) {
        ASSERT_EQ(straight->pixels[i], source[i]) << "alpha of pixel " << i / 4;
    }
    EXPECT_TRUE(premultiplied->pixels == premultipliedReference(straight->pixels));
    EXPECT_FALSE(premultiplied->opaque);
}

// One file and the size it declares. The file is a plain function, so lambdas without captures
// fit, and its bytes are built when the test runs, not when the table is registered.
struct SizeCase {
    const char* name;
    std::string (*file)();
    std::uint32_t width;
    std::uint32_t height;
    bool whole;  // a whole file, whose size the decoder's header check gives too
};

// GoogleTest finds this by argument lookup and prints the row's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const SizeCase& row, std::ostream* out) { *out << row.name; }

class WebpSizeTest : public testing::TestWithParam<SizeCase> {};

// The first reader sees only the file's opening bytes, the second the whole file, and both must
// agree with the row.
TEST_P(WebpSizeTest, BothHeaderReadersGiveTheDeclaredSize) {
    const std::string file = GetParam().file();
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    // Caps the length at what the file holds, so that a file shorter than the header limit is not
    // read past its end.
    const std::size_t opening = std::min(file.size(), engine::pack::kPictureHeaderBytes);
    const auto size = engine::pack::pictureFileSize(bytes, opening);
    ASSERT_TRUE(size.has_value()) << "from its first " << opening << " bytes";
    // This reader gives its size as floats. The comparison is still exact, as a float holds each
    // integer up to 1 << 24, the widest row in the table.
    EXPECT_EQ(size->width, static_cast<float>(GetParam().width));
    EXPECT_EQ(size->height, static_cast<float>(GetParam().height));
    if (GetParam().whole) {
        // A null pointer means a sound header. The message after it is evaluated only on failure,
        // when there is a text to print.
        EXPECT_EQ(engine::decode::pictureHeaderProblem(file), nullptr) << engine::decode::pictureHeaderProblem(file);
        const auto declared = engine::decode::declaredPictureSize(file);
        ASSERT_TRUE(declared.has_value());
        EXPECT_EQ(declared->width, GetParam().width);
        EXPECT_EQ(declared->height, GetParam().height);
    }
}

// Three rows are encoded by libwebp and the rest assembled by hand, so that the largest sizes need
// no real picture. 16383 and 16384 differ because a lossy frame stores its width in 14 bits as it
// is, a lossless one stores it less one. The last row has a canvas and no frame, so `whole` is
// false and only the opening bytes are tested.
INSTANTIATE_TEST_SUITE_P(
    ChunkKinds, WebpSizeTest,
    testing::Values(SizeCase{"LossyFromLibwebp",
                             [] {
                                 const Rgba rgba = drawing(37, 21, false);
                                 return encodeLossy(rgba.data(), 37, 21, 75.0f);
                             },
                             37, 21, true},
                    SizeCase{"LosslessFromLibwebp",
                             [] {
                                 const Rgba rgba = drawing(37, 21, true);
                                 return encodeLossless(rgba.data(), 37, 21);
                             },
                             37, 21, true},
                    SizeCase{"ExtendedWithAlphaFromLibwebp",
                             [] {
                                 // Translucent pixels coded lossily need a separate alpha chunk,
                                 // which makes libwebp write the extended container instead of a
                                 // bare lossy frame.
                                 const Rgba rgba = drawing(37, 21, true);
                                 return encodeLossy(rgba.data(), 37, 21, 75.0f);
                             },
                             37, 21, true},
                    SizeCase{"TheWidestLossyFrame", [] { return riff(chunk("VP8 ", vp8Payload(16383, 16383))); }, 16383,
                             16383, true},
                    SizeCase{"TheWidestLosslessFrame",
                             [] { return riff(chunk("VP8L", vp8lPayload(16384, 16384, true))); }, 16384, 16384, true},
                    SizeCase{"AnExtendedCanvasWithOtherChunksBeforeItsFrame",
                             [] {
                                 // The frame comes last, so a reader looking for it must step over
                                 // two chunks. Both have odd lengths, and RIFF pads those to even
                                 // ones: the 101 bytes of ICCP take up 102.
                                 return riff(chunk("VP8X", vp8xPayload(kAlphaFlag, 300, 200)) +
                                             chunk("ICCP", std::string(101, 'i')) + chunk("ALPH", std::string(7, 'a')) +
                                             chunk("VP8 ", vp8Payload(300, 200)));
                             },
                             300, 200, true},
                    SizeCase{"TheWidestExtendedCanvasFromItsOpeningBytes",
                             [] { return riff(chunk("VP8X", vp8xPayload(0, 1u << 24, 1u << 24))); }, 1u << 24, 1u << 24,
                             false}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture whose header is sound and whose data is not.
std::string losslessWithBrokenData() {
    const Rgba rgba = drawing(16, 16, true);
    std::string file = encodeLossless(rgba.data(), 16, 16);
    // The first 25 bytes stay intact: 12 of RIFF header, 8 of chunk header and the 5 that hold the
    // lossless signature, size and version. All after them becomes 0xff.
    for (std::size_t i = 25; i < file.size(); ++i) {
        file[i] = static_cast<char>(0xff);
    }
    return file;
}

// A lossless file cut to `keep` bytes, its RIFF size still the whole file's, or set to fit.
std::string losslessCut(std::size_t keep, bool riffSizeFits) {
    // Keeping 40 bytes cuts inside the frame's data, which begins at byte 20; keeping 17 cuts
    // inside the chunk header, which spans bytes 12 to 19.
    const Rgba rgba = drawing(16, 16, true);
    std::string file = encodeLossless(rgba.data(), 16, 16).substr(0, keep);
    if (riffSizeFits) {
        // The RIFF size leaves out its own first 8 bytes, so 40 kept bytes give 32. The chunk's
        // size field is untouched and now reaches past the end, which is the fault left to find.
        // Needs `keep` of at least 8, or the subtraction wraps.
        file.replace(4, 4, littleEndian(static_cast<std::uint32_t>(file.size() - 8), 4));
    }
    return file;
}

// One file to refuse, with the kind of problem and the exact wording expected; a change to the
// decoder's texts has to be made here too.
struct RefusalCase {
    const char* name;
    std::string (*file)();
    PictureProblem problem;
    const char* why;
};

void PrintTo(const RefusalCase& row, std::ostream* out) { *out << row.name; }

class WebpRefusalTest : public testing::TestWithParam<RefusalCase> {};

// The asset entry must name the reason, while the two plain decoders need only give nothing for
// the same bytes.
TEST_P(WebpRefusalTest, TheFileIsRefusedForItsReason) {
    const std::string file = GetParam().file();
    const engine::decode::AssetPicture result = engine::decode::decodeAssetPicture(file);
    EXPECT_FALSE(result.picture.has_value());
    EXPECT_EQ(result.problem, GetParam().problem);
    EXPECT_EQ(result.why, GetParam().why);
    EXPECT_FALSE(engine::decode::decodePicture(file).has_value());
    EXPECT_FALSE(engine::decode::decodePremultiplied(file).has_value());
    const char* headerProblem = engine::decode::pictureHeaderProblem(file);
    // Here the header is read successfully and the declared size is reported with the refusal. The
    // size is written out, so a new row of this kind must also declare 3000 by 10.
    if (GetParam().problem == PictureProblem::TooLarge) {
        EXPECT_EQ(headerProblem, nullptr) << "a file too large has a sound header";
        EXPECT_EQ(result.declared.width, 3000u);
        EXPECT_EQ(result.declared.height, 10u);
    }
}

constexpr const char* kCutShort = "its WebP header is missing or cut short";
constexpr const char* kBroken = "its WebP header is broken";
constexpr const char* kAnimated = "it is an animated WebP, which the game does not draw";
constexpr const char* kTooLarge = "it declares more pixels than the game draws";

// Rows with a text of their own are the only ones to expect it; the others share the constants
// above. The last two rows pass a length to std::string because their literals contain zero bytes,
// at which it would otherwise stop.
INSTANTIATE_TEST_SUITE_P(
    Files, WebpRefusalTest,
    testing::Values(
        // Bodies of zeros: a decoder would fail on them, so the size alone refused these.
        RefusalCase{"ALosslessFrameOfThreeThousandByTen",
                    [] { return riff(chunk("VP8L", vp8lPayload(3000, 10, false, 400))); }, PictureProblem::TooLarge,
                    kTooLarge},
        RefusalCase{
            "AnExtendedCanvasOfThreeThousandByTen",
            [] { return riff(chunk("VP8X", vp8xPayload(0, 3000, 10)) + chunk("VP8 ", vp8Payload(3000, 10, 400))); },
            PictureProblem::TooLarge, kTooLarge},
        RefusalCase{"ASoundHeaderOverBrokenData", losslessWithBrokenData, PictureProblem::Undecodable,
                    "its WebP data is broken"},
        RefusalCase{"CutShortOfItsRiffSize", [] { return losslessCut(40, false); }, PictureProblem::Undecodable,
                    kCutShort},
        RefusalCase{"CutShortInItsFrameChunk", [] { return losslessCut(40, true); }, PictureProblem::Undecodable,
                    kCutShort},
        RefusalCase{"CutInsideItsFirstChunkHeader", [] { return losslessCut(17, false); }, PictureProblem::Undecodable,
                    kCutShort},
        // Found by the fuzzer: the walk over the chunks began past the RIFF's end and read on.
        RefusalCase{"ARiffSizeEndingInsideTheExtendedHeader",
                    [] {
                        // A RIFF size of 13 covers "WEBP" (4), the chunk header (8) and a single
                        // byte of the extended header's payload, though the rest of that payload
                        // and the ALPH chunk are still in the string.
                        std::string file = riff(chunk("VP8X", vp8xPayload(kAlphaFlag, 64, 64)) + chunk("ALPH", "xyz"));
                        return file.replace(4, 4, littleEndian(13, 4));
                    },
                    PictureProblem::Undecodable, kCutShort},
        RefusalCase{"AnExtendedFileWithNoFrame",
                    [] { return riff(chunk("VP8X", vp8xPayload(0, 8, 8)) + chunk("EXIF", "xx")); },
                    PictureProblem::Undecodable, kCutShort},
        RefusalCase{"AnAnimatedFile",
                    [] {
                        // The flag, the ANIM chunk and a frame nested behind the 16 bytes of ANMF
                        // fields all mark this file as animated.
                        return riff(chunk("VP8X", vp8xPayload(kAnimationFlag, 8, 8)) +
                                    chunk("ANIM", std::string(6, '\0')) +
                                    chunk("ANMF", std::string(16, '\0') + chunk("VP8L", vp8lPayload(8, 8, false))));
                    },
                    PictureProblem::Undecodable, kAnimated},
        RefusalCase{"AnimationFramesWithoutTheFlag",
                    [] {
                        // The flag is clear here, so the ANMF chunk alone has to lead to the same
                        // reason as above.
                        return riff(chunk("VP8X", vp8xPayload(0, 8, 8)) +
                                    chunk("ANMF", std::string(16, '\0') + chunk("VP8L", vp8lPayload(8, 8, false))));
                    },
                    PictureProblem::Undecodable, kAnimated},
        RefusalCase{"AFrameOfAnotherSizeThanItsCanvas",
                    [] { return riff(chunk("VP8X", vp8xPayload(0, 8, 8)) + chunk("VP8L", vp8lPayload(9, 8, false))); },
                    PictureProblem::Undecodable, kBroken},
        RefusalCase{
            "AnExtendedHeaderOfTheWrongSize",
            [] { return riff(chunk("VP8X", vp8xPayload(0, 8, 8) + "xy") + chunk("VP8L", vp8lPayload(8, 8, false))); },
            PictureProblem::Undecodable, kBroken},
        RefusalCase{"AFirstChunkThatIsNoFrame", [] { return riff(chunk("ALPH", std::string(12, 'a'))); },
                    PictureProblem::Undecodable, kBroken},
        RefusalCase{"ALossyFrameThatIsNoKeyFrame",
                    [] {
                        std::string payload = vp8Payload(8, 8, 20);
                        // The lowest bit of a lossy frame's first byte is 0 for a key frame.
                        // Setting it makes a frame that depends on an earlier one and carries no
                        // size.
                        payload[0] = static_cast<char>(payload[0] | 1);
                        return riff(chunk("VP8 ", payload));
                    },
                    PictureProblem::Undecodable, kBroken},
        RefusalCase{"ALossyFrameWithoutItsStartCode",
                    [] {
                        std::string payload = vp8Payload(8, 8, 20);
                        // The start code fills bytes 3 to 5, after the three-byte frame tag;
                        // clearing the middle one spoils it and leaves the size fields after it
                        // intact.
                        payload[4] = 0;
                        return riff(chunk("VP8 ", payload));
                    },
                    PictureProblem::Undecodable, kBroken},
        RefusalCase{"ALossyFrameNoPixelsWide", [] { return riff(chunk("VP8 ", vp8Payload(0, 8, 20))); },
                    PictureProblem::Undecodable, "it declares no pixels"},
        RefusalCase{"ALosslessStreamOfAnotherVersion",
                    [] {
                        std::string payload = vp8lPayload(8, 8, false, 20);
                        // After the signature byte come 14 bits of width, 14 of height, one for
                        // alpha and three of version. The version thus sits in the top three bits
                        // of byte 4, and 0x20 turns version 0 into 1.
                        payload[4] = static_cast<char>(payload[4] | 0x20);
                        return riff(chunk("VP8L", payload));
                    },
                    PictureProblem::Undecodable, kBroken},
        RefusalCase{"ARiffTooSmallForAnyChunk", [] { return std::string("RIFF\4\0\0\0WEBP", 12); },
                    PictureProblem::Undecodable, kBroken},
        RefusalCase{"ARiffOfAnotherKind", [] { return std::string("RIFF\4\0\0\0WAVEfmt ", 16); },
                    PictureProblem::Undecodable, "neither a PNG nor a WebP file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
