#include "engine/posix/DataFolder.h"

#include <cassert>
#include <cstdlib>
#include <system_error>

namespace engine::posix {
namespace {

// Returns the variable's value when it is set to an absolute path, else nullptr.
const char* absoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return (value != nullptr && value[0] == '/') ? value : nullptr;
}

}  // namespace

std::filesystem::path defaultDataFolder(const std::string& appName) {
    assert(!appName.empty() && "defaultDataFolder: appName must not be empty");
    if (const char* dataHome = absoluteEnv("XDG_DATA_HOME")) {
        return std::filesystem::path(dataHome) / appName;
    }
    if (const char* home = absoluteEnv("HOME")) {
        return std::filesystem::path(home) / ".local" / "share" / appName;
    }
    // Made absolute now so that a later change of working folder does not move the saves.
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    if (error) {
        return std::filesystem::path(appName + "-data");
    }
    return here / (appName + "-data");
}

}  // namespace engine::posix
