#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tests {

// What a data folder holds beside the save and its lock file: temporary or kept files.
inline std::vector<std::string> leftovers(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "save.txt" && name != "save.txt.lock") {
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace tests
