#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AssetFiles.h"
#include "engine/pack/PackageIndex.h"

namespace engine::pack {

// The asset pack as it arrives in packages, one after another, while the game runs. Each file's
// bytes are held once, from its package's arrival to the end.
class PackageAssets final : public AssetFiles {
public:
    // Takes every file of the package, or none: refused when the bytes are not a package or
    // hold a file already here, or when the package index they carry cannot be read. A package
    // holding kPackageIndexFile puts that index (and that file) in place of any before.
    // The names of the files taken are added to `names`, when given.
    bool add(std::string_view packageBytes, std::string& error, std::vector<std::string>* names = nullptr);

    // A copy of the file, or nothing when no package added so far held it.
    std::optional<std::string> read(const std::string& file) const override;
    std::optional<std::string> readPrefix(const std::string& file, std::size_t count) const override;
    bool has(const std::string& file) const override { return files_.count(file) != 0; }
    // A file the index places in a package not added yet.
    bool arriving(const std::string& file) const override { return packageOf(file).has_value(); }

    void setIndex(PackageIndex index) { index_ = std::move(index); }
    // The package that will bring `file`, by the index; nothing when the file is here already,
    // when no package holds it, or when its package came without it (a file the index names in
    // a package already added is missing, not coming).
    std::optional<std::string> packageOf(const std::string& file) const;

private:
    std::map<std::string, std::string> files_;
    PackageIndex index_;
    // The packages added, each known by the index's package of its files.
    std::set<std::string> added_;
};

}  // namespace engine::pack
