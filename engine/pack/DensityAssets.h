#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AssetFiles.h"
#include "engine/Pictures.h"

namespace engine::pack {

// The pack holds every picture twice: drawn at the design size ("Hb_Play.png") and at twice its
// pixels in the folder "2x/" under the same stem, as WebP or PNG ("2x/Hb_Play.webp"), whichever
// was smaller. The browser's packages hold the design-size picture the same way, as
// "Hb_Play.webp" where that is the smaller. A screen that shows more than kSharpPackAbove pixels per design point draws
// the second.
inline constexpr float kSharpPackAbove = 1.25f;

// 2 for a screen of more than kSharpPackAbove pixels per design point, 1 otherwise.
int pictureDensityFor(float pixelsPerPoint);

// Whether `name` is a picture's as the game asks for it: a ".png" name outside the 2x folder.
bool isPictureName(std::string_view name);

// The pack files that may hold a picture at a density, the first one there taken: for
// "Hb_Play.png" at 2, "2x/Hb_Play.webp", then "2x/Hb_Play.png"; at 1, "Hb_Play.webp", then
// "Hb_Play.png". Empty for a name that is no picture's.
std::vector<std::string> pictureFilesAt(const std::string& picture, int density);

// The asset pack as the game sees it at one picture density (1 or 2): every other file as it is,
// and a picture, asked for by its design-size name "<stem>.png", as the file of that density. A
// density-1 picture is "<stem>.webp", else "<stem>.png"; a density-2 one "2x/<stem>.webp", else
// "2x/<stem>.png", and where there is neither (nor one on its way) the density-1 file is used and
// one line says so. A file on its way in a package counts as there. A picture's size is given in design
// points, its pixels divided by the density of the file that holds it, so the scenes are laid out
// alike on both.
//
// read() and arriving() may be called from several threads at once when the pack's are; the rest
// only from the game's thread.
class DensityAssets final : public AssetFiles, public Pictures {
public:
    explicit DensityAssets(const AssetFiles& pack, int density = 1);
    DensityAssets(const DensityAssets&) = delete;
    DensityAssets& operator=(const DensityAssets&) = delete;

    // Pictures are looked up at `density` from now on (1 or 2).
    void setDensity(int density);
    int density() const;

    // The pack file a picture is drawn from at the density in use, and that file's density; the
    // name itself for what is not a picture (no ".png" name, or one inside "2x/" already), and
    // for a picture of neither file here nor coming. The design-size file when no density-2
    // file is here or coming, after its one log line.
    struct Stored {
        std::string file;
        int density = 1;
    };
    Stored stored(const std::string& name) const;
    std::string storedFile(const std::string& name) const { return stored(name).file; }

    std::optional<std::string> read(const std::string& file) const override;
    std::optional<std::string> readPrefix(const std::string& file, std::size_t count) const override;
    bool has(const std::string& file) const override;
    bool arriving(const std::string& file) const override;

    // Design points: the stored file's pixels over its density. Nothing for a file missing, not
    // a picture, or still on its way (asked again next time).
    std::optional<Size> pictureSize(const std::string& file) override;

private:
    const AssetFiles& pack_;
    mutable std::mutex mutex_;
    int density_;
    // The file of a picture at one density, once found here or found missing; one on its way is
    // looked for again until it has come.
    Stored find(const std::string& name, int density) const;

    // Where each picture was found at each density, once found. A picture with no density-2
    // file is kept here at density 2 only once its density-1 file is found; noSharper_ holds it
    // from the first miss, so that its one line is written once and "2x/" is not searched again.
    mutable std::map<std::pair<std::string, int>, Stored> resolved_;
    mutable std::set<std::string> noSharper_;
    // Sizes by name and density.
    std::map<std::pair<std::string, int>, std::optional<Size>> sizes_;
};

}  // namespace engine::pack
