// casebook_assetgen: draws, synthesises and copies the game's whole asset pack into one folder,
// and every picture of it again at twice the pixels into the folder's 2x/.
//
//   casebook_assetgen PACK_FOLDER FONT_FILE FONT_LICENCE CATALOGUE_FOLDER CLIPART_FOLDER
//   casebook_assetgen --icons FOLDER      the installed game's icons, beside the pack
//
// CATALOGUE_FOLDER holds the lists of what each place holds (assets/catalogue), CLIPART_FOLDER
// the clip-art library they name drawings in (Debian's openclipart-svg). The output depends
// only on this program and those inputs, so two runs give byte-identical packs.

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "assets/src/HidingPlan.h"
#include "assets/src/LeanPictures.h"
#include "assets/src/Lettering.h"
#include "assets/src/PackFolder.h"
#include "assets/src/Paint.h"
#include "assets/src/Writers.h"

namespace {

void writePack(const std::filesystem::path& folder, const std::filesystem::path& font,
               const std::filesystem::path& licence, const std::filesystem::path& catalogue,
               const std::filesystem::path& clipArt) {
    const assetgen::PackFolder pack(folder);
    // The labels' font goes in under the name the scenes ask for. Copied first, so a missing
    // input stops the run before any drawing.
    pack.copyIn(font, "Marker Felt.ttf");
    pack.copyIn(licence, "Marker Felt LICENSE.txt");
    // Every word in the pictures is drawn in that same font.
    const assetgen::Lettering lettering(font);
    const assetgen::LetteringInUse inUse(lettering);
    // The catalogue and every drawing it names, read before any drawing too.
    const assetgen::HidingPlan plan(catalogue, clipArt);
    const assetgen::PackFolder twice = pack.twice();
    for (const assetgen::PackFolder* pictures : {&pack, &twice}) {
        assetgen::writeScreenArt(*pictures);
        assetgen::writeMenuArt(*pictures);
        assetgen::writeWindowIcon(*pictures);
        assetgen::writeButtonArt(*pictures);
        assetgen::writePopupArt(*pictures);
        assetgen::writeCaseArt(*pictures);
        assetgen::writeCharacterArt(*pictures);
        assetgen::writePuzzleArt(*pictures);
        assetgen::writeProgressMarkArt(*pictures);
        assetgen::writeParticleTextures(*pictures);
    }
    assetgen::writeHiddenObjectArt(pack, twice, plan);
    assetgen::writeCredits(pack, plan);
    assetgen::writeParticleEffects(pack);
    assetgen::writeSounds(pack);
    // The sharper pictures are drawn as PNG like the rest, then made WebP where that is smaller:
    // the last step, since it reads what the drawing wrote.
    if (const std::filesystem::path sharper = folder / "2x"; std::filesystem::is_directory(sharper)) {
        std::cout << "casebook_assetgen: 2x/: " << assetgen::makeLean(sharper).summary() << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool icons = argc == 3 && std::string(argv[1]) == "--icons";
    if (argc != 6 && !icons) {
        std::cerr << "usage: casebook_assetgen PACK_FOLDER FONT_FILE FONT_LICENCE CATALOGUE_FOLDER CLIPART_FOLDER\n"
                     "       casebook_assetgen --icons FOLDER\n";
        return 2;
    }
    int status = 0;
    try {
        if (icons) {
            assetgen::writeAppIcons(assetgen::PackFolder(argv[2]));
        } else {
            writePack(argv[1], argv[2], argv[3], argv[4], argv[5]);
        }
    } catch (const std::exception& error) {
        std::cerr << "casebook_assetgen: " << error.what() << '\n';
        status = 1;
    }
    return status;
}
