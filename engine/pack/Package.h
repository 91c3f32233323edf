#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::pack {

// A package: many pack files in one download. The layout, every number a little-endian u32:
//
//   "CBPK"  version  count
//   count times:  name length  name  byte count  bytes
//
// Nothing is compressed or aligned, so reading one is a walk over the lengths and one copy of
// each file. Names are plain pack file names ("Marker Felt.ttf"), or a sharper picture's in the
// one folder kSharpPictureFolder ("2x/Hb_Play.webp"): never empty, never holding another '/', a
// '\\', "..", or a control character (a NUL, a line end), each at most once in a package.
inline constexpr std::string_view kPackageMagic = "CBPK";
inline constexpr std::string_view kSharpPictureFolder = "2x/";
inline constexpr std::uint32_t kPackageVersion = 1;

struct PackagedFile {
    std::string name;
    std::string bytes;

    bool operator==(const PackagedFile&) const = default;
};

// Why `name` may not name a file in a package, or nothing when it may.
std::optional<std::string> packagedNameProblem(std::string_view name);

// The package of `files`, in the order given. Every name must pass packagedNameProblem and
// appear once, and no file may reach 4 GiB.
std::string writePackage(const std::vector<PackagedFile>& files);

// The files of a package in their stored order, or nothing with `error` saying why the bytes
// are not a whole, well-formed package of this version. Never reads outside `bytes`.
std::optional<std::vector<PackagedFile>> readPackage(std::string_view bytes, std::string& error);

}  // namespace engine::pack
