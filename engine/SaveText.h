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

// Parses a whole save. On success fills `values` and returns nothing; otherwise returns why the
// text is not a save (and `values` is to be discarded), in words fit for a log line. A UTF-8
// byte-order mark at the start (what some editors add) is skipped. Empty text is no save: the
// game never writes one, and a file cut to nothing is not the no progress it would read as.
// Any bytes at all may be given; none makes it read outside `text`.
std::optional<std::string> parseSaveText(std::string_view text, SaveValues& values);
// The save's text for `values`, whose keys are all valid.
std::string saveText(const SaveValues& values);

}  // namespace engine
