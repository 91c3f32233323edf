#include "engine/text/TrueTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_FONT_FORMATS_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/AssetFiles.h"
#include "engine/Log.h"

namespace engine::text {

namespace {

// Line heights (ascent to descent) and advances beyond these many times the em, or a line
// height below a sixteenth of it, are no font a label can be drawn with.
constexpr long kMostEms = 16;

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

// Whether every table the font's directory lists lies inside the file. FreeType reads each
// table within the file's bounds, taking what is missing for empty; a font cut short or with a
// table placed past its end is refused here instead, so that it is one log line rather than
// labels with glyphs missing. Files of other kinds, compressed (WOFF) fonts among them, are left
// to FreeType, which unpacks what it can read and refuses the rest.
bool tablesInsideFile(const std::string& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 12) {
        return false;
    }
    std::size_t directory = 0;
    if (std::memcmp(p, "ttcf", 4) == 0) {
        if (size < 16) {
            return false;
        }
        directory = bigEndian32(p + 12);  // the collection's first font, the one read
    } else if (bigEndian32(p) != 0x00010000u && std::memcmp(p, "true", 4) != 0 && std::memcmp(p, "OTTO", 4) != 0) {
        return true;  // no table directory: not a font, or a compressed one
    }
    if (directory > size - 12) {
        return false;
    }
    const std::size_t tables = std::size_t{p[directory + 4]} << 8 | p[directory + 5];
    if (tables > (size - directory - 12) / 16) {
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const unsigned char* entry = p + directory + 12 + 16 * i;
        const std::uint64_t offset = bigEndian32(entry + 8), length = bigEndian32(entry + 12);
        if (offset + length > size) {
            return false;
        }
    }
    return true;
}

// Whether the glyph data of each glyph in `glyphs` lies inside the glyf table, as the loca
// table places it. FreeType reads a glyph placed outside as an empty one.
bool glyphsInsideGlyf(FT_Face face, const std::array<unsigned, 256>& glyphs) {
    FT_ULong locaLength = 0, glyfLength = 0;
    if (FT_Load_Sfnt_Table(face, FT_MAKE_TAG('l', 'o', 'c', 'a'), 0, nullptr, &locaLength) != 0 ||
        FT_Load_Sfnt_Table(face, FT_MAKE_TAG('g', 'l', 'y', 'f'), 0, nullptr, &glyfLength) != 0) {
        return false;
    }
    std::vector<FT_Byte> loca(locaLength);
    const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
    if (head == nullptr || locaLength == 0 ||
        FT_Load_Sfnt_Table(face, FT_MAKE_TAG('l', 'o', 'c', 'a'), 0, loca.data(), &locaLength) != 0) {
        return false;
    }
    const bool longOffsets = head->Index_To_Loc_Format != 0;
    const std::size_t entries = locaLength / (longOffsets ? 4u : 2u);
    const auto offset = [&](std::size_t glyph) -> std::uint64_t {
        const FT_Byte* at = loca.data() + glyph * (longOffsets ? 4u : 2u);
        return longOffsets ? bigEndian32(at) : 2u * (std::uint32_t{at[0]} << 8 | at[1]);
    };
    for (const unsigned glyph : glyphs) {
        if (glyph + 1u >= entries) {
            return false;
        }
        const std::uint64_t start = offset(glyph), end = offset(glyph + 1u);
        if (start > end || end > glyfLength) {
            return false;
        }
    }
    return true;
}

}  // namespace

// FreeType's library and the face read from the font's bytes. A library of its own for each
// face keeps fonts independent of each other and of threads.
struct TrueTypeFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Face() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

TrueTypeFont::TrueTypeFont() : face_(std::make_unique<Face>()) {}

TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::fromBytes(std::string bytes, std::string* why) {
    const auto refuse = [why](const char* reason) -> std::unique_ptr<TrueTypeFont> {
        if (why != nullptr) {
            *why = reason;
        }
        return nullptr;
    };
    if (bytes.empty()) {
        return refuse("the file is empty");
    }
    if (!tablesInsideFile(bytes)) {
        return refuse("its tables do not fit in the file");
    }
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->bytes_ = std::move(bytes);
    Face& f = *font->face_;
    if (FT_Init_FreeType(&f.library) != 0) {
        f.library = nullptr;
        return refuse("the font reader cannot start");
    }
    if (FT_New_Memory_Face(f.library, reinterpret_cast<const FT_Byte*>(font->bytes_.data()),
                           static_cast<FT_Long>(font->bytes_.size()), 0, &f.face) != 0) {
        f.face = nullptr;
        return refuse("not a font");
    }
    FT_Face face = f.face;
    const char* format = FT_Get_Font_Format(face);
    if (format == nullptr || std::strcmp(format, "TrueType") != 0 || !FT_IS_SCALABLE(face)) {
        return refuse("not a TrueType font");
    }
    if (face->charmap == nullptr || face->charmap->encoding != FT_ENCODING_UNICODE) {
        return refuse("no Unicode character map");
    }
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    const long em = face->units_per_EM;
    if (hhea == nullptr || em <= 0) {
        return refuse("no horizontal metrics");
    }
    font->ascent_ = hhea->Ascender;
    font->descent_ = hhea->Descender;
    const long lineHeight = long{font->ascent_} - long{font->descent_};
    if (lineHeight <= 0 || lineHeight > kMostEms * em || lineHeight * kMostEms < em) {
        return refuse("its ascent and descent are out of proportion");
    }
    // Every glyph a label can show is read now, so that a broken one is found once, here.
    for (int codepoint = 0; codepoint < 256; ++codepoint) {
        const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(codepoint));
        font->glyphs_[static_cast<std::size_t>(codepoint)] = glyph;
        FT_Fixed advance = 0;
        if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0 || advance < 0 ||
            advance > kMostEms * lineHeight) {
            return refuse("a glyph's advance is out of proportion");
        }
        font->advances_[static_cast<std::size_t>(codepoint)] = static_cast<int>(advance);
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
            return refuse("a glyph's outline cannot be read");
        }
    }
    if (!glyphsInsideGlyf(face, font->glyphs_)) {
        return refuse("a glyph's data lies outside its table");
    }
    font->kerning_ = FT_HAS_KERNING(face);
    return font;
}

float TrueTypeFont::scaleFor(float fontSize) const { return fontSize / static_cast<float>(ascent_ - descent_); }

int TrueTypeFont::advanceWithKerning(int codepoint, int next) const {
    const std::size_t at = static_cast<std::size_t>(codepoint) & 0xffu;
    const int advance = advances_[at];
    if (next == 0 || !kerning_) {
        return advance;
    }
    FT_Vector kern{0, 0};
    if (FT_Get_Kerning(face_->face, glyphs_[at], glyphs_[static_cast<std::size_t>(next) & 0xffu], FT_KERNING_UNSCALED,
                       &kern) != 0) {
        return advance;
    }
    return advance + static_cast<int>(kern.x);
}

Size TrueTypeFont::measure(float fontSize, const std::string& text) const {
    long advance = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        advance += advanceWithKerning(static_cast<unsigned char>(text[i]), next);
    }
    const float scale = scaleFor(fontSize);
    return {std::max(0.0f, std::ceil(static_cast<float>(advance) * scale)),
            std::ceil(static_cast<float>(ascent_ - descent_) * scale)};
}

TextBitmap TrueTypeFont::rasterize(float fontSize, const std::string& text, float pixelsPerPoint) const {
    TextBitmap bitmap;
    if (text.empty() || !(fontSize > 0.0f) || !(pixelsPerPoint > 0.0f)) {
        return bitmap;
    }
    // The box in points, exactly as the measurer gives it to the label.
    const Size box = measure(fontSize, text);
    const float width = std::round(box.width * pixelsPerPoint);
    const float height = std::round(box.height * pixelsPerPoint);
    if (!(width <= static_cast<float>(kLargestTextSide)) || !(height <= static_cast<float>(kLargestTextSide))) {
        return bitmap;
    }
    bitmap.width = std::max(1, static_cast<int>(width));
    bitmap.height = std::max(1, static_cast<int>(height));
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height), 0);

    const float scale = scaleFor(fontSize) * pixelsPerPoint;  // pixels per font unit
    const int baseline = static_cast<int>(std::lround(static_cast<float>(ascent_) * scale));
    float penX = 0.0f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int codepoint = static_cast<unsigned char>(text[i]);
        drawGlyph(glyphs_[static_cast<std::size_t>(codepoint)], scale, penX, baseline, bitmap);
        const int next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        penX += static_cast<float>(advanceWithKerning(codepoint, next)) * scale;
    }
    return bitmap;
}

void TrueTypeFont::drawGlyph(unsigned glyph, float scale, float penX, int baseline, TextBitmap& bitmap) const {
    // Font units to 26.6 pixels, as a 16.16 factor: kLargestTextSide pixels an em at the most,
    // so that it fits FreeType's 32-bit fixed point where long is 32 bits (wasm).
    const double factor = static_cast<double>(scale) * 64.0;
    if (!(factor > 0.0) || factor * static_cast<double>(face_->face->units_per_EM) > 64.0 * kLargestTextSide) {
        return;
    }
    FT_Face face = face_->face;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_points == 0) {
        return;
    }
    FT_Outline& outline = face->glyph->outline;
    const auto fixed = static_cast<FT_Fixed>(std::lround(factor * 65536.0));
    FT_Matrix matrix{fixed, 0, 0, fixed};
    FT_Outline_Transform(&outline, &matrix);
    const float penLeft = std::floor(penX);
    FT_Outline_Translate(&outline, static_cast<FT_Pos>(std::lround((penX - penLeft) * 64.0f)), 0);

    // The glyph's pixels on the label (rows down from the top), cut to the label's box.
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    const long left = static_cast<long>(penLeft) + (box.xMin >> 6);
    const long right = static_cast<long>(penLeft) + ((box.xMax + 63) >> 6);
    const long top = baseline - ((box.yMax + 63) >> 6);
    const long bottom = baseline - (box.yMin >> 6);
    const long colStart = std::max(left, 0L), colEnd = std::min(right, static_cast<long>(bitmap.width));
    const long rowStart = std::max(top, 0L), rowEnd = std::min(bottom, static_cast<long>(bitmap.height));
    if (colStart >= colEnd || rowStart >= rowEnd) {
        return;
    }
    const int w = static_cast<int>(colEnd - colStart), h = static_cast<int>(rowEnd - rowStart);
    // The outline moved so that the cut box's bottom left corner is its origin: a glyph point
    // at y pixels above the baseline lands y + rowEnd - baseline above the box's bottom.
    FT_Outline_Translate(&outline, static_cast<FT_Pos>((static_cast<long>(penLeft) - colStart) * 64),
                         static_cast<FT_Pos>((rowEnd - baseline) * 64));
    std::vector<std::uint8_t> glyphCoverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    FT_Bitmap target{};
    target.rows = static_cast<unsigned>(h);
    target.width = static_cast<unsigned>(w);
    target.pitch = w;  // positive: the first row is the top one
    target.buffer = glyphCoverage.data();
    target.num_grays = 256;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    if (FT_Outline_Get_Bitmap(face_->library, &outline, &target) != 0) {
        return;
    }
    for (int row = 0; row < h; ++row) {
        std::uint8_t* out = bitmap.coverage.data() +
                            (static_cast<std::size_t>(rowStart) + static_cast<std::size_t>(row)) *
                                static_cast<std::size_t>(bitmap.width) +
                            static_cast<std::size_t>(colStart);
        const std::uint8_t* in = glyphCoverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
        for (int col = 0; col < w; ++col) {
            // Glyphs that touch (kerned pairs) add up, capped at full cover.
            out[col] = static_cast<std::uint8_t>(std::min(255, out[col] + in[col]));
        }
    }
}

const TrueTypeFont* TrueTypeFonts::font(const std::string& file) {
    if (const auto found = fonts_.find(file); found != fonts_.end()) {
        return found->second.get();
    }
    std::unique_ptr<TrueTypeFont> font;
    std::string why = "the file is missing";
    if (std::optional<std::string> bytes = assets_.read(file)) {
        font = TrueTypeFont::fromBytes(std::move(*bytes), &why);
    }
    if (!font) {
        log("Text: cannot read the font \"%s\" (%s); its labels are not drawn", file.c_str(), why.c_str());
    }
    return fonts_.emplace(file, std::move(font)).first->second.get();
}

}  // namespace engine::text
