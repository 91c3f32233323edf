#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tests {

// The pack's font file as it is.
inline std::string packFont() {
    std::ifstream in(std::string(CASEBOOK_ASSETS_DIR) + "/Marker Felt.ttf", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Reads and writes the big-endian numbers of a TrueType file, and finds its tables.
struct FontBytes {
    std::string bytes;

    std::uint32_t u16(std::size_t at) const {
        return std::uint32_t{static_cast<unsigned char>(bytes[at])} << 8 | static_cast<unsigned char>(bytes[at + 1]);
    }
    std::uint32_t u32(std::size_t at) const { return u16(at) << 16 | u16(at + 2); }
    void setU16(std::size_t at, std::uint32_t value) {
        bytes[at] = static_cast<char>(value >> 8);
        bytes[at + 1] = static_cast<char>(value);
    }
    void setU32(std::size_t at, std::uint32_t value) {
        setU16(at, value >> 16);
        setU16(at + 2, value & 0xffffu);
    }
    // Where the table's directory entry is (tag, checksum, offset, length), or 0 for none.
    std::size_t entry(const char* tag) const {
        for (std::size_t i = 0; i < u16(4); ++i) {
            if (bytes.compare(12 + 16 * i, 4, tag) == 0) {
                return 12 + 16 * i;
            }
        }
        return 0;
    }
    std::size_t offset(const char* tag) const { return u32(entry(tag) + 8); }
    std::size_t length(const char* tag) const { return u32(entry(tag) + 12); }
};

// A way of damaging a font file, and the reason the font reader gives for refusing it.
struct FontDamage {
    const char* name;
    std::string (*damage)(const std::string& font);
    const char* reason;
};

// The damaged fonts a font reader must refuse, each made from the pack's font: cut short, with
// its tables or glyphs placed outside the file, with glyph outlines or metrics that are nonsense.
inline std::vector<FontDamage> damagedFonts() {
    return {
        {"FiveBytes", [](const std::string&) { return std::string("\x01\x00\x00\x00\x1d", 5); },
         "its tables do not fit in the file"},
        {"Empty", [](const std::string&) { return std::string(); }, "the file is empty"},
        {"CutToHalf", [](const std::string& font) { return font.substr(0, font.size() / 2); },
         "its tables do not fit in the file"},
        {"CutAfterItsFirstTables", [](const std::string& font) { return font.substr(0, 4808); },
         "its tables do not fit in the file"},
        {"NotAFontAtAll", [](const std::string&) { return std::string(4096, 'x'); }, "not a font"},
        {"GlyfTableLongerThanTheFile",
         [](const std::string& font) {
             FontBytes f{font};
             f.setU32(f.entry("glyf") + 12, 0x7fffffffu);
             return f.bytes;
         },
         "its tables do not fit in the file"},
        {"GlyphDataPointingOutsideTheGlyfTable",
         [](const std::string& font) {
             FontBytes f{font};
             const bool longOffsets = f.u16(f.offset("head") + 50) != 0;
             const std::size_t size = longOffsets ? 4 : 2;
             for (std::size_t at = f.offset("loca") + size; at + size <= f.offset("loca") + f.length("loca");
                  at += size) {
                 longOffsets ? f.setU32(at, 0x7ffffff0u) : f.setU16(at, 0xfff0u);
             }
             return f.bytes;
         },
         "a glyph's data lies outside its table"},
        {"GlyphOutlinesOfNonsense",
         [](const std::string& font) {
             FontBytes f{font};
             f.bytes.replace(f.offset("glyf"), f.length("glyf"), f.length("glyf"), '\xff');
             return f.bytes;
         },
         "a glyph's outline cannot be read"},
        {"NoHeightBetweenAscentAndDescent",
         [](const std::string& font) {
             FontBytes f{font};
             f.setU32(f.offset("hhea") + 4, 0);  // ascender and descender
             return f.bytes;
         },
         "its ascent and descent are out of proportion"},
        {"AdvancesOfSixtyFourEms",
         [](const std::string& font) {
             FontBytes f{font};
             for (std::size_t at = f.offset("hmtx"); at + 4 <= f.offset("hmtx") + f.length("hmtx"); at += 4) {
                 f.setU16(at, 0xffffu);
             }
             return f.bytes;
         },
         "a glyph's advance is out of proportion"},
    };
}

}  // namespace tests
