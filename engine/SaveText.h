#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The text of a save, whatever holds it (a file on the desktop, the page's storage in a
// browser): one "key=value" line per key in byte order of the keys, each line ending in '\n';
// values are decimal 32-bit signed integers. Keys are non-empty and contain no '=' and no
// control bytes (so no line breaks).
using SaveValues = std::map<std::string, int, std::less<>>;

bool isValidKey(std::string_view key);
// The text with control bytes spelled out ("\x0a"), for log lines.
std::string printable(std::string_view text);

// Parses a whole save. On success fills `values` and returns nothing; otherwise returns why the
// text is not a save (and `values` is to be discarded).
std::optional<std::string> parseSaveText(std::string_view text, SaveValues& values);
// The save's text for `values`, whose keys are all valid.
std::string saveText(const SaveValues& values);

}  // namespace engine
