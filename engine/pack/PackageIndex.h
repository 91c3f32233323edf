#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::pack {

// Which package brings each pack file: file name to package name. The first package a game
// loads carries it as the file kPackageIndexFile, in text, one line a file:
//
//   <package> <file>\n
//
// The package name runs to the first space and holds none; the file name is the whole rest of
// the line, spaces and all ("boot.pack Marker Felt.ttf"). Nothing is trimmed; empty lines are
// allowed and mean nothing. Both names follow the rules of package file names
// (packagedNameProblem), a package's holding no '/' either, and a file is listed once.
using PackageIndex = std::map<std::string, std::string>;

inline constexpr const char* kPackageIndexFile = "packages.index";

// The text of `index`, its lines in file name order.
std::string writePackageIndex(const PackageIndex& index);

// The index in `text`, or nothing with `error` naming the first bad line and what is wrong.
std::optional<PackageIndex> readPackageIndex(std::string_view text, std::string& error);

}  // namespace engine::pack
