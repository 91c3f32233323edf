#include "web/tools/PackPlan.h"

#include "engine/Log.h"
#include "scenes/evidence/PuzzleView.h"
#include "scenes/levelmap/LevelScreen.h"
#include "scenes/menu/MainScreen.h"
#include "scenes/search/PlayArea.h"
#include "scenes/splash/SplashScreen.h"

namespace web::tools {

std::string casePackage(int caseNumber) { return engine::format("case%02d.pack", caseNumber); }

PictureUse gamePictureUse() {
    PictureUse use;
    for (const std::vector<std::string>& screen :
         {scenes::SplashScreen::pictures(), scenes::MainScreen::pictures(), scenes::LevelScreen::pictures()}) {
        use.boot.insert(screen.begin(), screen.end());
    }
    for (int n = 1; n <= app::kCaseCount; ++n) {
        for (const std::vector<std::string>& scene : {scenes::PlayArea::pictures(n), scenes::PuzzleView::pictures(n)}) {
            use.cases[n].insert(scene.begin(), scene.end());
        }
    }
    return use;
}

std::optional<engine::pack::PackageIndex> planPackages(const std::vector<std::string>& packFiles, const PictureUse& use,
                                                       std::string& error) {
    const std::set<std::string> pack(packFiles.begin(), packFiles.end());
    for (const std::string& picture : use.boot) {
        if (pack.count(picture) == 0) {
            error = "the screens before the cases show " + picture + ", which the pack has not";
            return std::nullopt;
        }
    }
    for (int n = 1; n <= app::kCaseCount; ++n) {
        for (const std::string& picture : use.cases[n]) {
            if (pack.count(picture) == 0) {
                error = engine::format("case %d shows %s, which the pack has not", n, picture.c_str());
                return std::nullopt;
            }
        }
    }

    engine::pack::PackageIndex plan;
    for (const std::string& file : pack) {
        int onlyCase = 0;
        int cases = 0;
        for (int n = 1; n <= app::kCaseCount; ++n) {
            if (use.cases[n].count(file) != 0) {
                onlyCase = n;
                ++cases;
            }
        }
        const bool ownPackage = cases == 1 && use.boot.count(file) == 0;
        plan.emplace(file, ownPackage ? casePackage(onlyCase) : std::string(kBootPackage));
    }
    return plan;
}

}  // namespace web::tools
