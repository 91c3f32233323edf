#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace web::tools {

// What a package is for: the one fetched before the first frame, the one fetched as soon as the
// game runs, or one case's.
enum class PackageKind { Boot, Common, Case };

// One package as written: its file name, its kind, the case it serves (1..21 for a case's
// package, 0 otherwise), how many files it holds and its bytes; for a case's package, the
// packages that case's scenes need (packagesNeeded), its own among them.
struct BuiltPackage {
    std::string file;
    PackageKind kind = PackageKind::Case;
    int caseNumber = 0;
    std::size_t fileCount = 0;
    std::string bytes;
    std::vector<std::string> needs = {};
};

// A 64-bit FNV-1a hash, in 16 lower-case hex digits, of every package's file name and bytes in
// the order given: it changes whenever any package does, so the page can use it to tell a
// cached package from a stale one.
std::string contentVersion(const std::vector<BuiltPackage>& packages);

// The packages of one picture density: the design-size set (1) or the set of the pictures of
// twice its pixels (2). Each set is whole, every file the game reads in it, so that a page
// fetches one set and nothing of the other.
struct PackageSet {
    int density = 1;
    // Boot, common, then the cases by number.
    std::vector<BuiltPackage> packages;
    // The packages the level map needs beside the boot package (packagesNeeded).
    std::vector<std::string> mapNeeds;
};

// packages.json, which the page reads first to know what to fetch, and for which screen:
//
//   {
//     "version": "<contentVersion of every package of every set>",
//     "sets": [
//       {
//         "density": 1,
//         "version": "<contentVersion of the set's packages>",
//         "boot": {"file": "boot.pack", "bytes": N},
//         "common": {"file": "common.pack", "bytes": N},
//         "map": ["common.pack"],
//         "cases": [
//           {"case": 1, "file": "case01.pack", "bytes": N, "needs": ["common.pack", "case01.pack"]},
//           ...
//         ]
//       },
//       {
//         "density": 2,
//         ...
//       }
//     ]
//   }
//
// "map" and each case's "needs" name the packages the level map and that case's scenes need
// besides the set's boot package (PackageSet::mapNeeds, BuiltPackage::needs). Each set has
// exactly one boot and one common package; the sets and their cases are listed in the order
// given. A set's version changes only with its own packages, so that a page's cached packages
// stay good while only the other density's art changes. The file names are plain ASCII with
// nothing to escape.
std::string packagesJson(const std::vector<PackageSet>& sets);

}  // namespace web::tools
