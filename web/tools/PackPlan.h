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
// The package the page fetches as soon as the game runs: what the level map and more than one
// case need, and the sounds.
inline constexpr const char* kCommonPackage = "common.pack";

// "case01.pack" .. "case21.pack".
std::string casePackage(int caseNumber);

// Which screens show which pictures.
struct PictureUse {
    // The splash and the menu: the screens of the first frames.
    std::set<std::string> firstScreens;
    // The level map, shown after the menu and before any case.
    std::set<std::string> map;
    // Each case's search and evidence scenes, cases 1..21; entry 0 stays empty.
    std::array<std::set<std::string>, app::kCaseCount + 1> cases;
};

// The pictures as the scenes list them.
PictureUse gamePictureUse();

// The package of every file of the pack but the desktop window's icon (app::kWindowIconFile),
// which the browser never shows, and the credits (app::kCreditsFile), which the site serves as
// a page of its own, the first rule that fits deciding:
//   - a sound (".mp3") goes into the common package;
//   - a picture of the splash or the menu into the boot package;
//   - a picture of the level map, or one that two or more cases show, into the common package;
//   - a picture that one case alone shows into that case's package;
//   - anything else (the font, its licence, the particle lists, a picture no list names, which
//     a screen may still use) into the boot package.
// Nothing, with `error` naming the picture, when a list names a file the pack has not.
std::optional<engine::pack::PackageIndex> planPackages(const std::vector<std::string>& packFiles, const PictureUse& use,
                                                       std::string& error);

// The packages a screen showing `pictures` needs by `plan`, but the boot package, which the page
// has before the game runs: the common package first, then the rest in name order.
std::vector<std::string> packagesNeeded(const std::set<std::string>& pictures, const engine::pack::PackageIndex& plan);

}  // namespace web::tools
