/*
 * Decides which download package each file of the pack belongs to, and which packages a screen
 * then needs. The scenes' own picture lists are gathered into a PictureUse, planPackages checks
 * them against the pack and turns them into a file-to-package index, and packagesNeeded reads that
 * index back for a set of pictures. The lists therefore steer the whole plan: a picture added to a
 * second case's list moves from that case's package to the common one.
 */
#include "web/tools/PackPlan.h"

#include <string_view>
#include <utility>

#include "app/Credits.h"
#include "app/WindowIcon.h"
#include "engine/Log.h"
#include "scenes/evidence/PuzzleView.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"
#include "scenes/splash/SplashScreen.h"

namespace web::tools {

// Two digits with a leading zero make name order equal case order: case 7 gives "case07.pack",
// which sorts before "case10.pack".
std::string casePackage(int caseNumber) { return engine::format("case%02d.pack", caseNumber); }

namespace {

bool isSound(const std::string& file) {
    constexpr std::string_view kSound = ".mp3";
    // The length is tested first because the subtraction is unsigned: for a name of two
    // characters, 2 - 4 would wrap to a huge position and compare would throw. The match is
    // case-sensitive.
    return file.size() >= kSound.size() && file.compare(file.size() - kSound.size(), kSound.size(), kSound) == 0;
}

// The first picture of `pictures` the pack has not, if any.
std::optional<std::string> missing(const std::set<std::string>& pictures, const std::set<std::string>& pack) {
    // The set is walked in name order, so the same lists and pack name the same picture in the
    // error on every run.
    for (const std::string& picture : pictures) {
        if (pack.count(picture) == 0) {
            return picture;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> packagesNeeded(const std::set<std::string>& pictures, const engine::pack::PackageIndex& plan) {
    std::set<std::string> packages;
    for (const std::string& picture : pictures) {
        const auto found = plan.find(picture);
        // A picture the plan does not hold is passed over without an error. The set gathers each
        // package once, however many of the pictures lie in it.
        if (found != plan.end() && found->second != kBootPackage) {
            packages.insert(found->second);
        }
    }
    std::vector<std::string> needed;
    // Taken out of the set and put in front, since by name "common.pack" would sort after the
    // cases: {case01, case03, common} becomes common, case01, case03.
    if (packages.erase(kCommonPackage) > 0) {
        needed.push_back(kCommonPackage);
    }
    needed.insert(needed.end(), packages.begin(), packages.end());
    return needed;
}

PictureUse gamePictureUse() {
    PictureUse use;
    for (const std::vector<std::string>& screen : {scenes::SplashScreen::pictures(), scenes::MainScreen::pictures()}) {
        use.firstScreens.insert(screen.begin(), screen.end());
    }
    const std::vector<std::string> map = scenes::LevelScreen::pictures();
    use.map.insert(map.begin(), map.end());
    for (int n = 1; n <= app::kCaseCount; ++n) {
        // Both scenes of a case go into one set, so a picture shown in the search and again in the
        // evidence scene still counts as one case's use.
        for (const std::vector<std::string>& scene : {scenes::PlayArea::pictures(n), scenes::PuzzleView::pictures(n)}) {
            use.cases[n].insert(scene.begin(), scene.end());
        }
    }
    return use;
}

std::optional<engine::pack::PackageIndex> planPackages(const std::vector<std::string>& packFiles, const PictureUse& use,
                                                       std::string& error) {
    // As a set, the pack gives quick lookups, and a name listed twice is planned once.
    const std::set<std::string> pack(packFiles.begin(), packFiles.end());
    if (const std::optional<std::string> picture = missing(use.firstScreens, pack)) {
        error = "the splash or the menu shows " + *picture + ", which the pack has not";
        return std::nullopt;
    }
    if (const std::optional<std::string> picture = missing(use.map, pack)) {
        error = "the level map shows " + *picture + ", which the pack has not";
        return std::nullopt;
    }
    for (int n = 1; n <= app::kCaseCount; ++n) {
        if (const std::optional<std::string> picture = missing(use.cases[n], pack)) {
            error = engine::format("case %d shows %s, which the pack has not", n, picture->c_str());
            return std::nullopt;
        }
    }

    engine::pack::PackageIndex plan;
    for (const std::string& file : pack) {
        if (file == app::kWindowIconFile) {
            continue;  // a desktop window's; the page has the manifest's icons
        }
        if (file == app::kCreditsFile) {
            continue;  // read by people, not the game: the site serves it beside the page
        }
        // `onlyCase` ends as the last case that shows the file, so it means something only when
        // `cases` is 1. A picture of cases 3 and 7 leaves onlyCase 7 and cases 2, and goes into
        // the common package; one of case 7 alone goes into "case07.pack".
        int onlyCase = 0;
        int cases = 0;
        for (int n = 1; n <= app::kCaseCount; ++n) {
            if (use.cases[n].count(file) != 0) {
                onlyCase = n;
                ++cases;
            }
        }
        std::string package = kBootPackage;
        // The order of these tests is the rule: a picture of the menu that three cases also show
        // stays in the boot package, because the first screens are asked before the case count.
        if (isSound(file)) {
            package = kCommonPackage;
        } else if (use.firstScreens.count(file) != 0) {
            package = kBootPackage;
        } else if (use.map.count(file) != 0 || cases >= 2) {
            package = kCommonPackage;
        } else if (cases == 1) {
            package = casePackage(onlyCase);
        }
        plan.emplace(file, std::move(package));
    }
    return plan;
}

}  // namespace web::tools
