/*
 * Keeps the files of added packages in memory and answers lookups from there, with the index
 * telling which package brings the rest. add() parses and checks a whole package before it changes
 * a member, so a refused one leaves everything as it was. The packages it marks in added_ are what
 * packageOf() uses to tell a file still coming from one that is missing.
 */
#include "engine/pack/PackageAssets.h"

#include <vector>

#include "engine/Log.h"
#include "engine/Printable.h"
#include "engine/pack/Package.h"

namespace engine::pack {

bool PackageAssets::add(std::string_view packageBytes, std::string& error, std::vector<std::string>* names) {
    std::optional<std::vector<PackagedFile>> files = readPackage(packageBytes, error);
    if (!files) {
        return false;
    }
    std::optional<PackageIndex> index;
    for (const PackagedFile& file : *files) {
        // The index file alone may come again, since a later one replaces it.
        if (file.name != kPackageIndexFile && has(file.name)) {
            error = format("\"%s\" is here already, from a package added before", printable(file.name).c_str());
            return false;
        }
        if (file.name == kPackageIndexFile) {
            std::string indexError;
            index = readPackageIndex(file.bytes, indexError);
            if (!index) {
                error = std::string(kPackageIndexFile) + ": " + indexError;
                return false;
            }
        }
    }
    std::vector<std::string> taken;
    for (PackagedFile& file : *files) {
        // Copied before the name is moved into the map, as the names are needed again once the
        // index is in place.
        taken.push_back(file.name);
        if (names != nullptr) {
            names->push_back(file.name);
        }
        // Only the index file can be here already, and its new bytes must replace the old, which a
        // plain insert would not do.
        files_.insert_or_assign(std::move(file.name), std::move(file.bytes));
    }
    if (index) {
        index_ = std::move(*index);
    }
    // The package is known by its files: whatever else the index puts in it is not coming.
    for (const std::string& name : taken) {
        // Looked up after any new index is in place. One listed file is enough to mark its
        // package; a file the index does not list marks nothing.
        if (const auto found = index_.find(name); found != index_.end()) {
            added_.insert(found->second);
        }
    }
    return true;
}

std::optional<std::string> PackageAssets::read(const std::string& file) const {
    if (const auto found = files_.find(file); found != files_.end()) {
        return found->second;
    }
    return std::nullopt;
}

std::optional<std::string> PackageAssets::readPrefix(const std::string& file, std::size_t count) const {
    if (const auto found = files_.find(file); found != files_.end()) {
        // substr stops at the end, so a file shorter than count comes whole.
        return found->second.substr(0, count);
    }
    return std::nullopt;
}

std::optional<std::string> PackageAssets::packageOf(const std::string& file) const {
    if (has(file)) {
        return std::nullopt;
    }
    if (const auto found = index_.find(file); found != index_.end() && added_.count(found->second) == 0) {
        return found->second;
    }
    return std::nullopt;
}

}  // namespace engine::pack
