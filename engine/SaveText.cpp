/*
 * Turns a map of integers into "key=value" lines and back. The parser eats the text a line at a
 * time, adding to the map as it goes, and stops at the first fault with a reason that gives the
 * line number. The writer checks nothing and takes its order from the map, so keys must pass
 * isValidKey beforehand.
 */
#include "engine/SaveText.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <system_error>

#include "engine/Log.h"

namespace engine {

static_assert(std::numeric_limits<int>::digits == 31, "values are stored as 32-bit signed ints");

namespace {

// '=' is barred because the parser splits a line at the first one. Bytes from 0x80 up pass, so
// UTF-8 keys are valid.
bool isKeyByte(unsigned char byte) { return byte >= 0x20u && byte != 0x7Fu && byte != '='; }

}  // namespace

bool isValidKey(std::string_view key) {
    if (key.empty()) {
        return false;
    }
    for (const char c : key) {
        if (!isKeyByte(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> parseSaveText(std::string_view text, SaveValues& values) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    // Tested after the byte-order mark is gone, so a file holding nothing but the mark counts as
    // empty too.
    if (text.empty()) {
        return std::string("it is empty");
    }
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Bytes first: a file of zeros (what some file systems leave after a crash) has no line
        // break either, and "not text" says more about it.
        for (const char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20u || byte == 0x7Fu) {
                return format("line %zu holds byte 0x%02x, which is not text", lineNumber, static_cast<unsigned>(byte));
            }
        }
        // Even a well-formed last line is refused without its '\n': "coins=12" may be all that is
        // left of "coins=125".
        if (end == std::string_view::npos) {
            return format("line %zu has no line break (torn write)", lineNumber);
        }
        text.remove_prefix(end + 1);

        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return format("line %zu has no '='", lineNumber);
        }
        const std::string_view key = line.substr(0, equals);
        const std::string_view digits = line.substr(equals + 1);
        if (key.empty()) {
            return format("line %zu has an empty key", lineNumber);
        }
        std::int32_t value = 0;
        const char* first = digits.data();
        const char* last = digits.data() + digits.size();
        // from_chars takes a leading '-' but no '+' and no spaces, and it ignores the locale. It
        // reports no error for "12x" or "1=2", only stops after the leading number, so the check
        // below must also compare `stop` with the end.
        const auto [stop, error] = std::from_chars(first, last, value);
        if (error == std::errc::result_out_of_range) {
            return format("line %zu has a value outside the 32-bit range", lineNumber);
        }
        if (error != std::errc{} || stop != last || digits.empty()) {
            return format("line %zu has a value that is not a decimal integer", lineNumber);
        }
        // emplace leaves an existing entry alone and reports it. `values` should therefore come in
        // empty: a key it already holds is taken for a repeat.
        if (!values.emplace(std::string(key), static_cast<int>(value)).second) {
            return format("line %zu repeats the key '%s'", lineNumber, std::string(key).c_str());
        }
    }
    return std::nullopt;
}

std::string saveText(const SaveValues& values) {
    std::string text;
    for (const auto& [key, value] : values) {
        text += key;
        text += '=';
        text += std::to_string(value);
        text += '\n';
    }
    return text;
}

}  // namespace engine
