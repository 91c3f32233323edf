#pragma once

#include <string>
#include <string_view>

namespace engine {

// Outside text (a command-line argument, a file or package name, a save's line) made fit to be
// repeated in a message: every control byte (below 0x20, and 0x7f) is spelled out as "\x1b", so
// the message stays one line and no terminal escape sequence reaches the user's terminal. Other
// bytes, UTF-8 included, are kept as they are.
std::string printable(std::string_view text);

}  // namespace engine
