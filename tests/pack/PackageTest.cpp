// The package format: what is written reads back the same, the layout on disk is the one the
// header gives, and every malformed package is refused with its reason, never read past its end.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pack/Package.h"

namespace tests {
namespace {

using engine::pack::PackagedFile;

// Lowest byte first, as the format wants it: 256 becomes 00 01 00 00.
std::string u32(std::uint32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xffu));
    }
    return out;
}

// A package assembled by hand, so that it can be as wrong as a row needs.
std::string header(std::uint32_t count, std::uint32_t version = engine::pack::kPackageVersion) {
    return "CBPK" + u32(version) + u32(count);
}
// Name length, name, byte count, bytes. Taking string_view lets a name hold a NUL, as long as the
// caller gives its length.
std::string entry(std::string_view name, std::string_view bytes) {
    return u32(static_cast<std::uint32_t>(name.size())) + std::string(name) +
           u32(static_cast<std::uint32_t>(bytes.size())) + std::string(bytes);
}

// Covers NUL, line ends and bytes above 127, which code that treats contents as text could cut or
// change.
std::string everyByteValue() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    return bytes;
}

// A list of files that must survive writing and reading unchanged.
struct RoundTrip {
    const char* name;
    std::vector<PackagedFile> files;
};
void PrintTo(const RoundTrip& row, std::ostream* out) { *out << row.name; }

class PackageRoundTripTest : public testing::TestWithParam<RoundTrip> {};

TEST_P(PackageRoundTripTest, ReadsBackEveryFileInItsOrder) {
    const std::string bytes = engine::pack::writePackage(GetParam().files);
    std::string error;
    // An assertion that stops the test guards the dereference below. The vectors are compared
    // whole, so a changed order fails as well as a changed name or content.
    const std::optional<std::vector<PackagedFile>> files = engine::pack::readPackage(bytes, error);
    ASSERT_TRUE(files.has_value()) << error;
    EXPECT_EQ(*files, GetParam().files);
}

// The names in "NamesWithSpacesOutOfOrder" are deliberately unsorted: a package keeps the order it
// was given. "NoFiles" must read back as an empty list and not as a failure.
INSTANTIATE_TEST_SUITE_P(
    Packages, PackageRoundTripTest,
    testing::Values(RoundTrip{"NoFiles", {}}, RoundTrip{"AnEmptyFile", {{"hint.plist", ""}}},
                    RoundTrip{"NamesWithSpacesOutOfOrder",
                              {{"Try again.mp3", "b"}, {"Marker Felt.ttf", "a"}, {"Hb_MEnu.png", "c"}}},
                    RoundTrip{"EveryByteValueAndANulInTheMiddle", {{"a.bin", everyByteValue() + everyByteValue()}}},
                    RoundTrip{"AFileOfSeveralMegabytes",
                              {{"Hb_Background1.png", std::string(3 << 20, '\x89')}, {"star.plist", "<plist/>"}}},
                    RoundTrip{"SharperPicturesInTheirFolder",
                              {{"2x/Hb_Play.webp", "RIFF"}, {"2x/Hb_MEnu.png", "\x89PNG"}, {"Hb_Play.png", "p"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Package, IsLaidOutAsMagicVersionCountThenLittleEndianLengthsBeforeEachNameAndFile) {
    // The layout is spelled out as literal bytes and not built with u32(), so a mistake in that
    // helper cannot hide one in the writer. The 256-byte file shows the byte order, since its
    // length is 00 01 00 00. Each literal has an explicit length because of its zeros.
    const std::string expected = std::string("CBPK") + std::string("\x01\x00\x00\x00", 4) +
                                 std::string("\x02\x00\x00\x00", 4) + std::string("\x01\x00\x00\x00", 4) + "a" +
                                 std::string("\x02\x00\x00\x00", 4) + "xy" + std::string("\x03\x00\x00\x00", 4) +
                                 "b c" + std::string("\x00\x01\x00\x00", 4) + std::string(256, 'z');
    EXPECT_EQ(engine::pack::writePackage({{"a", "xy"}, {"b c", std::string(256, 'z')}}), expected);
}

// The whole package is 61 bytes: 12 of header, then entries of 20, 15 and 14. Sizes 0 to 60 are
// tried. Even a cut exactly between entries, such as at 32, must be refused, because the header
// still promises three files.
TEST(Package, EveryCutShortCopyIsRefusedAsTruncatedOrOverrunning) {
    const std::string whole = engine::pack::writePackage({{"one.png", "12345"}, {"two.mp3", ""}, {"three", "x"}});
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        // A copy of exactly `size` bytes, so that a read past its end is a read outside it.
        const std::string cut = whole.substr(0, size);
        // Made anew for each size, so that a message left by an earlier cut cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(engine::pack::readPackage(cut, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

// A malformed package and part of the message expected for it.
struct Refusal {
    const char* name;
    // A function, because the bytes are put together by the helpers above and hold NULs, which a
    // plain C string could not carry.
    std::function<std::string()> bytes;
    // Words the reason must hold.
    const char* reason;
};
void PrintTo(const Refusal& row, std::ostream* out) { *out << row.name; }

class PackageRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(PackageRefusalTest, GivesNoFilesAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(engine::pack::readPackage(GetParam().bytes(), error).has_value());
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Each row must get past the earlier checks to reach its own. In "ASecondFileWithoutItsByteCount"
// the 8-byte content makes the first entry 21 bytes, so with the 9 after it the two files could
// fit in the space left; with "MoreFilesThanBytes" only 10 bytes follow the header, while three
// files need at least 8 each. The lengths 0xffffffff and 0x80000000 would wrap or turn negative in
// 32-bit sums. Two dots are refused anywhere in a name, and "2x/" is accepted only at its start
// with a plain file name behind it.
INSTANTIATE_TEST_SUITE_P(
    Packages, PackageRefusalTest,
    testing::Values(
        Refusal{"NoBytes", [] { return std::string(); }, "does not begin with \"CBPK\""},
        Refusal{"AnotherMagic", [] { return "CBPX" + u32(1) + u32(0); }, "does not begin with \"CBPK\""},
        Refusal{"AHeaderCutShort", [] { return "CBPK" + u32(1); }, "truncated: the header needs 12 bytes"},
        Refusal{"ALaterVersion", [] { return header(0, 2); }, "package version 2"},
        Refusal{"MoreFilesThanBytes", [] { return header(3) + entry("a", "b"); }, "3 files cannot fit"},
        Refusal{"ANameLongerThanThePackage", [] { return header(1) + u32(0xffffffffu) + "name" + u32(0); },
                "name length 4294967295 runs past the end"},
        Refusal{"AByteCountLongerThanThePackage",
                [] { return header(1) + u32(5) + "a.png" + u32(0x80000000u) + "data"; },
                "\"a.png\": its byte count 2147483648 runs past the end"},
        Refusal{"ASecondFileWithoutItsByteCount",
                [] { return header(2) + entry("a.png", "12345678") + u32(5) + "b.png"; },
                "\"b.png\" has no byte count"},
        Refusal{"BytesAfterTheLastFile", [] { return header(1) + entry("a.png", "x") + "??"; },
                "2 bytes after the last file"},
        Refusal{"ANameTwice", [] { return header(2) + entry("a.png", "x") + entry("a.png", "y"); },
                "file 2 of 2: \"a.png\" is in the package twice"},
        Refusal{"AnEmptyName", [] { return header(1) + entry("", "x"); }, "file 1 of 1: an empty name"},
        Refusal{"ANameWithASlash", [] { return header(1) + entry("sub/a.png", "x"); }, "holds a folder separator"},
        Refusal{"ANameWithABackslash", [] { return header(1) + entry("sub\\a.png", "x"); }, "holds a folder separator"},
        Refusal{"AnotherFolderThanTheSharperPictures", [] { return header(1) + entry("3x/a.png", "x"); },
                "holds a folder separator"},
        Refusal{"AFolderInsideTheSharperPictures", [] { return header(1) + entry("2x/sub/a.png", "x"); },
                "holds a folder separator"},
        Refusal{"TheSharperPicturesFolderDeeperDown", [] { return header(1) + entry("a/2x/b.png", "x"); },
                "holds a folder separator"},
        Refusal{"TheSharperPicturesFolderItself", [] { return header(1) + entry("2x/", "x"); }, "names a folder"},
        Refusal{"ANameOfTwoDots", [] { return header(1) + entry("..", "x"); }, "holds \"..\""},
        Refusal{"ANameWithTwoDotsInside", [] { return header(1) + entry("a..png", "x"); }, "holds \"..\""},
        Refusal{"ANameWithALineEnd", [] { return header(1) + entry("a.png\nb.png", "x"); }, "a control character"},
        Refusal{"ANameWithANul", [] { return header(1) + entry(std::string_view("a\0b", 3), "x"); },
                "a control character"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
