#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Layout.h"
#include "engine/pack/PackageIndex.h"

namespace web::tools {

// The package the browser fetches before the first frame, and the index's home.
inline constexpr const char* kBootPackage = "boot.pack";

// "case01.pack" .. "case21.pack".
std::string casePackage(int caseNumber);

// Which screens show which pictures.
struct PictureUse {
    // The splash, the menu and the level map: shown before any case is chosen.
    std::set<std::string> boot;
    // Each case's search and evidence scenes, cases 1..21; entry 0 stays empty.
    std::array<std::set<std::string>, app::kCaseCount + 1> cases;
};

// The pictures as the scenes list them.
PictureUse gamePictureUse();

// The package of every file of the pack. A picture that one case alone shows, and no screen
// before the cases, goes into that case's package; every other file (pictures shared by cases or
// shown before them, sounds, fonts, particle lists, anything no list names) into the boot
// package. Nothing, with `error` naming the picture, when a list names a file the pack has not.
std::optional<engine::pack::PackageIndex> planPackages(const std::vector<std::string>& packFiles, const PictureUse& use,
                                                       std::string& error);

}  // namespace web::tools
