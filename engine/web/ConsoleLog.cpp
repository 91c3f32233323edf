/*
 * Splits a log message at its newlines and hands each piece to the browser's console, as an error
 * or as plain output.
 */
#include "engine/web/ConsoleLog.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, casebook_console_line, (int error, const char* line), {
    const text = UTF8ToString(line);
    if (error) {
        console.error(text);
    } else {
        console.log(text);
    }
});
// clang-format on

namespace engine::web {

void ConsoleLog::write(LogPriority priority, const std::string&, const std::string& message) {
    const int error = priority == LogPriority::Error ? 1 : 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = message.find('\n', start);
        casebook_console_line(error, message.substr(start, end - start).c_str());
        // A final newline adds no empty line: "a\nb\n" gives "a" and "b", while an empty message
        // still gives one.
        if (end == std::string::npos || end + 1 == message.size()) {
            return;
        }
        start = end + 1;
    }
}

}  // namespace engine::web
