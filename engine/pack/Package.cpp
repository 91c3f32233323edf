/*
 * Turns a list of named files into one run of bytes and back. The writer sizes its output first,
 * then lays down the header and each file behind its lengths, with its preconditions stated as
 * asserts. The reader walks the same layout with a Cursor, compares each length with what is left
 * before taking that much, and stops at the first failure with the reason in error. Both hold
 * names to packagedNameProblem and to appearing once, so a package written within those rules
 * reads back whole.
 */
#include "engine/pack/Package.h"

#include <cassert>
#include <limits>
#include <set>

#include "engine/Log.h"
#include "engine/Printable.h"

namespace engine::pack {
namespace {

// Every file costs at least its two lengths.
constexpr std::size_t kLeastFileBytes = 8;

// Shifting, rather than copying the value's memory, gives the same bytes on every machine: 258 is
// written as 02 01 00 00.
void putU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xffu));
    }
}

// Narrows to the four bytes the layout has for a number; the file count goes through here as well
// as the lengths.
std::uint32_t lengthOf(std::size_t size) {
    assert(size <= std::numeric_limits<std::uint32_t>::max() && "writePackage: a name or file of 4 GiB or more");
    return static_cast<std::uint32_t>(size);
}

// Reads the package front to back; each step checks that what it takes is there.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    // Cannot wrap below zero: at_ moves only over bytes already checked to be there, so it never
    // passes the end.
    std::size_t left() const { return bytes_.size() - at_; }
    std::size_t at() const { return at_; }

    // Takes nothing when fewer than four bytes are left, so left() and at() still describe the
    // place of the failure.
    std::optional<std::uint32_t> u32() {
        if (left() < 4) {
            return std::nullopt;
        }
        // Read as unsigned: where char is signed, a byte of 0x80 or more would turn negative and
        // spoil the higher bits of the sum.
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + at_);
        at_ += 4;
        return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
               (std::uint32_t{p[3]} << 24);
    }

    // The next `count` bytes; the caller has checked that they are there.
    std::string_view take(std::size_t count) {
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }

private:
    // Only a view, and take() hands out views of the same memory, so the package's bytes must
    // outlive both.
    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<std::string> packagedNameProblem(std::string_view name) {
    if (name.empty()) {
        return std::string("an empty name");
    }
    // One folder is allowed, the sharper pictures' ("2x/Hb_Play.webp"), and only in front.
    const std::string_view file =
        name.starts_with(kSharpPictureFolder) ? name.substr(kSharpPictureFolder.size()) : name;
    // Reached by a bare "2x/", which is not empty itself but leaves nothing after the folder.
    if (file.empty()) {
        return format("the name \"%s\" names a folder, not a file", printable(name).c_str());
    }
    // Looks only at the part after the one allowed folder: "2x/a.png" passes, while "a/b.png" and
    // "2x/2x/a.png" are refused.
    if (file.find('/') != std::string_view::npos || file.find('\\') != std::string_view::npos) {
        return format("the name \"%s\" holds a folder separator", printable(name).c_str());
    }
    for (const char c : name) {
        // Without the cast, the bytes of a UTF-8 letter, all 0x80 or more, could compare as
        // negative and be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return std::string("a name holding a control character");
        }
    }
    // Refused anywhere in the name, not just as a whole path step, so "a..b.png" fails too.
    if (name.find("..") != std::string_view::npos) {
        return format("the name \"%s\" holds \"..\"", printable(name).c_str());
    }
    return std::nullopt;
}

std::string writePackage(const std::vector<PackagedFile>& files) {
    // The magic's 4 bytes and two numbers make the 12-byte header. The sum is exact, so the
    // appends below need no second allocation.
    std::size_t total = kPackageMagic.size() + 8;
    for (const PackagedFile& file : files) {
        total += kLeastFileBytes + file.name.size() + file.bytes.size();
    }
    std::string out;
    out.reserve(total);
    out.append(kPackageMagic);
    putU32(out, kPackageVersion);
    putU32(out, lengthOf(files.size()));
    std::set<std::string_view> names;
    for (const PackagedFile& file : files) {
        assert(!packagedNameProblem(file.name) && "writePackage: a name no reader accepts");
        // Inserted outside the assert, whose expression is not evaluated under NDEBUG; the cast to
        // void then keeps the unused result from raising a warning.
        const bool once = names.insert(file.name).second;
        assert(once && "writePackage: a name given twice");
        (void)once;
        putU32(out, lengthOf(file.name.size()));
        out.append(file.name);
        putU32(out, lengthOf(file.bytes.size()));
        out.append(file.bytes);
    }
    return out;
}

std::optional<std::vector<PackagedFile>> readPackage(std::string_view bytes, std::string& error) {
    Cursor cursor(bytes);
    // The size is tested first because take() does not check for itself.
    if (bytes.size() < kPackageMagic.size() || cursor.take(kPackageMagic.size()) != kPackageMagic) {
        error = "not a package: it does not begin with \"CBPK\"";
        return std::nullopt;
    }
    // Both are read before either is tested: if the version is cut short, the count finds the same
    // too few bytes and fails as well.
    const std::optional<std::uint32_t> version = cursor.u32();
    const std::optional<std::uint32_t> count = cursor.u32();
    if (!version || !count) {
        error = format("truncated: the header needs 12 bytes, the package has %zu", bytes.size());
        return std::nullopt;
    }
    if (*version != kPackageVersion) {
        error = format("package version %u, where this reader knows version %u", *version, kPackageVersion);
        return std::nullopt;
    }
    // Checked before the reserve below, so a damaged count cannot ask for a huge allocation: 100
    // bytes after the header allow 12 files at most. Dividing avoids a product that could
    // overflow.
    if (*count > cursor.left() / kLeastFileBytes) {
        error = format("truncated: %u files cannot fit in the %zu bytes after the header", *count, cursor.left());
        return std::nullopt;
    }

    std::vector<PackagedFile> files;
    files.reserve(*count);
    // Views into the package's bytes, not into the copies in files, so they hold for the whole
    // walk.
    std::set<std::string_view> names;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const std::size_t start = cursor.at();
        const std::optional<std::uint32_t> nameLength = cursor.u32();
        if (!nameLength) {
            error = format("truncated: file %u of %u has no name length at byte %zu", i + 1, *count, start);
            return std::nullopt;
        }
        // Compared with what is left instead of added to the position, so a length near 4 GiB
        // cannot overflow the test.
        if (*nameLength > cursor.left()) {
            error = format("file %u of %u: its name length %u runs past the end (%zu bytes left)", i + 1, *count,
                           *nameLength, cursor.left());
            return std::nullopt;
        }
        const std::string_view name = cursor.take(*nameLength);
        if (const std::optional<std::string> problem = packagedNameProblem(name)) {
            error = format("file %u of %u: %s", i + 1, *count, problem->c_str());
            return std::nullopt;
        }
        if (!names.insert(name).second) {
            error = format("file %u of %u: \"%s\" is in the package twice", i + 1, *count, printable(name).c_str());
            return std::nullopt;
        }
        const std::optional<std::uint32_t> size = cursor.u32();
        if (!size) {
            error = format("truncated: \"%s\" has no byte count", printable(name).c_str());
            return std::nullopt;
        }
        // A count of zero passes, so an empty file is well formed.
        if (*size > cursor.left()) {
            error = format("\"%s\": its byte count %u runs past the end (%zu bytes left)", printable(name).c_str(),
                           *size, cursor.left());
            return std::nullopt;
        }
        files.push_back({std::string(name), std::string(cursor.take(*size))});
    }
    // The files must account for every byte; anything left over means the count or the package is
    // wrong.
    if (cursor.left() != 0) {
        error = format("%zu bytes after the last file", cursor.left());
        return std::nullopt;
    }
    return files;
}

}  // namespace engine::pack
