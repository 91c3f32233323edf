#include "engine/posix/PicturesFolder.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::posix {
namespace {

constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR";
constexpr std::string_view kHome = "$HOME";

// The variable's value when it is an absolute path, else nothing.
std::optional<std::filesystem::path> absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(value);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

void skipBlanks(std::string_view& text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
}

// A folder as the list gives it: under the home folder (`path` relative to it, empty for the
// home folder itself) or absolute.
struct Entry {
    bool underHome = false;
    std::string path;
};

// What one line says of the pictures folder: nothing for a comment, another name's line or an
// empty value.
std::optional<Entry> entryOf(std::string_view line) {
    skipBlanks(line);
    if (!line.starts_with(kPicturesKey)) {
        return std::nullopt;
    }
    line.remove_prefix(kPicturesKey.size());
    skipBlanks(line);
    if (!line.starts_with('=')) {
        return std::nullopt;  // a longer name that starts like this one
    }
    line.remove_prefix(1);
    skipBlanks(line);
    const bool quoted = line.starts_with('"');
    if (quoted) {
        line.remove_prefix(1);
    }
    // Up to the closing quote, or the first blank when unquoted, as the shell reads it; a
    // backslash takes the character after it as it is.
    std::string value;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted ? c == '"' : isBlank(c)) {
            break;
        }
        value += c == '\\' && i + 1 < line.size() ? line[++i] : c;
    }
    if (value.empty()) {
        return std::nullopt;
    }
    Entry entry;
    if (value.starts_with(kHome) && (value.size() == kHome.size() || value[kHome.size()] == '/')) {
        entry.underHome = true;
        value.erase(0, kHome.size());
    } else {
        entry.underHome = !value.starts_with('/');
    }
    if (entry.underHome) {
        const std::size_t first = value.find_first_not_of('/');
        value.erase(0, first == std::string::npos ? value.size() : first);
    }
    while (value.size() > 1 && value.back() == '/') {
        value.pop_back();
    }
    entry.path = std::move(value);
    return entry;
}

// The pictures folder the list file names, if it names one that can be had: the last line for
// it wins.
std::optional<std::filesystem::path> listedFolder(const std::filesystem::path& list,
                                                  const std::optional<std::filesystem::path>& home) {
    std::ifstream in(list);
    std::optional<std::filesystem::path> found;
    for (std::string line; std::getline(in, line);) {
        const std::optional<Entry> entry = entryOf(line);
        if (!entry) {
            continue;
        }
        if (!entry->underHome) {
            found = std::filesystem::path(entry->path);
        } else if (home) {
            found = entry->path.empty() ? *home : *home / entry->path;
        } else {
            found.reset();
        }
    }
    return found;
}

}  // namespace

std::filesystem::path picturesFolder() {
    const std::optional<std::filesystem::path> home = absoluteEnv("HOME");
    std::optional<std::filesystem::path> config = absoluteEnv("XDG_CONFIG_HOME");
    if (!config && home) {
        config = *home / ".config";
    }
    if (config) {
        if (std::optional<std::filesystem::path> listed = listedFolder(*config / "user-dirs.dirs", home)) {
            return *listed;
        }
    }
    if (home) {
        return *home / "Pictures";
    }
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : here;
}

}  // namespace engine::posix
