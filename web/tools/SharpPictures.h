#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/pack/PackageIndex.h"

namespace web::tools {

// Which file of the pack's 2x folder serves each picture of the design-size pack, found as the
// engine finds it (engine::pack::pictureFilesAt): "2x/<stem>.webp", else "2x/<stem>.png".
struct SharpPictures {
    // Picture ("Hb_Play.png") to its sharper file ("2x/Hb_Play.webp").
    std::map<std::string, std::string> files;
    // Pictures of the design-size pack that have no sharper file, in name order: the 2x set
    // holds their design-size file.
    std::vector<std::string> missing;
    // Files of the 2x folder that serve no picture (no design-size picture of their stem, another
    // extension, or a .png beside a .webp of the same stem, which the engine never reads), in
    // name order: left out of every package.
    std::vector<std::string> unused;
};

// `packFiles` are the names in the pack's own folder, `sharpFiles` those in its 2x folder (no
// folder in front: "Hb_Play.webp").
SharpPictures findSharpPictures(const std::vector<std::string>& packFiles, const std::vector<std::string>& sharpFiles);

// The name of a package of the set of `density`: the design-size set's as planned ("boot.pack"),
// the 2x set's with "-2x" before its extension ("boot-2x.pack", "case07-2x.pack").
std::string packageAtDensity(const std::string& package, int density);

// The plan of the set of `density` from the design-size set's `plan`: each file placed in the
// package of that density of the one that holds it in `plan`, under the name `packaged` gives it
// (the file of the set that serves a picture: "Hb_Play.webp" at density 1, "2x/Hb_Play.webp" at
// density 2), every other file under its own name. The same screens thus find the same packages
// at either density.
engine::pack::PackageIndex planAtDensity(const engine::pack::PackageIndex& plan,
                                         const std::map<std::string, std::string>& packaged, int density);

}  // namespace web::tools
