// casebook_assetgen: draws, synthesises and copies the game's whole asset pack into one folder.
//
//   casebook_assetgen PACK_FOLDER FONT_FILE FONT_LICENCE
//
// The output depends only on this program and the two input files, so two runs give
// byte-identical packs.

#include <cairo.h>

#include <exception>
#include <filesystem>
#include <iostream>

#include "assets/src/PackFolder.h"
#include "assets/src/Writers.h"

namespace {

void writePack(const std::filesystem::path& folder, const std::filesystem::path& font,
               const std::filesystem::path& licence) {
    const assetgen::PackFolder pack(folder);
    assetgen::writeScreenArt(pack);
    assetgen::writeMenuArt(pack);
    assetgen::writeButtonArt(pack);
    assetgen::writePopupArt(pack);
    assetgen::writeHiddenObjectArt(pack);
    assetgen::writeCaseArt(pack);
    assetgen::writeCharacterArt(pack);
    assetgen::writePuzzleArt(pack);
    assetgen::writeParticleTextures(pack);
    assetgen::writeParticleEffects(pack);
    assetgen::writeSounds(pack);
    // The labels' font goes in under the name the scenes ask for.
    pack.copyIn(font, "Marker Felt.ttf");
    pack.copyIn(licence, "Marker Felt LICENSE.txt");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: casebook_assetgen PACK_FOLDER FONT_FILE FONT_LICENCE\n";
        return 2;
    }
    int status = 0;
    try {
        writePack(argv[1], argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "casebook_assetgen: " << error.what() << '\n';
        status = 1;
    }
    // Lets a leak checker see only what this program itself kept.
    cairo_debug_reset_static_data();
    return status;
}
