// casebook-webpack: cuts the asset pack into the packages the browser build fetches.
//
//   casebook-webpack --assets DIR --out DIR
//
// Writes two whole sets of packages into the output folder, one a picture density: the
// design-size set, boot.pack (with packages.index inside), common.pack and case01.pack ..
// case21.pack, from the pack's own folder, each picture "<stem>.png" in it as "<stem>.webp" where
// its lean WebP is smaller than its PNG (the settings of the generator's 2x pass), else as its
// PNG; and the set of the pictures of twice the pixels, boot-2x.pack .. case21-2x.pack, in which
// each picture is its file of the pack's 2x folder and every other file is as in the first set.
// Then, last, packages.json, so that a page never finds a list naming packages not yet written.
// Prints one line per package, and one per picture the 2x folder lacks (the 2x set holds its
// design-size file instead) or per file of that folder no picture uses; the same pack gives the
// same bytes on every run. Exits 0 when done, 1 when a
// folder or file cannot be read or written, 2 on bad arguments.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/Layout.h"
#include "engine/Log.h"
#include "engine/pack/Package.h"
#include "engine/pack/PackageIndex.h"
#include "web/tools/LeanDesignPictures.h"
#include "web/tools/PackPlan.h"
#include "web/tools/PackageManifest.h"
#include "web/tools/SharpPictures.h"

namespace fs = std::filesystem;

namespace web::tools {
namespace {

constexpr const char* kUsage = "usage: casebook-webpack --assets DIR --out DIR";
constexpr const char* kManifestFile = "packages.json";

struct Arguments {
    fs::path assets;
    fs::path out;
};

std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if ((flag != "--assets" && flag != "--out") || i + 1 == argc) {
            return std::nullopt;
        }
        (flag == "--assets" ? arguments.assets : arguments.out) = argv[++i];
    }
    if (arguments.assets.empty() || arguments.out.empty()) {
        return std::nullopt;
    }
    return arguments;
}

bool fail(const std::string& message) {
    std::fprintf(stderr, "casebook-webpack: %s\n", message.c_str());
    return false;
}

// The names of the files in `folder`, sorted. Every entry must be a plain file, but the folder
// `allowed` when one is given.
bool listFolder(const fs::path& folder, const std::string& allowed, std::vector<std::string>& files) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (!allowed.empty() && name == allowed && entries->is_directory(error)) {
            continue;
        }
        if (!entries->is_regular_file(error)) {
            return fail(name + " in " + folder.string() + " is not a plain file; the pack is one flat folder" +
                        (allowed.empty() ? "" : " and its " + allowed + " folder"));
        }
        if (const std::optional<std::string> problem = engine::pack::packagedNameProblem(name)) {
            return fail(name + " in " + folder.string() + ": " + *problem);
        }
        if (name == engine::pack::kPackageIndexFile) {
            return fail(folder.string() + " holds a file named " + name + ", the name of the packages' own index");
        }
        files.push_back(name);
    }
    if (error) {
        return fail("cannot list " + folder.string() + ": " + error.message());
    }
    std::sort(files.begin(), files.end());
    return true;
}

// The folder of the sharper pictures inside the pack, without its trailing '/'.
std::string sharpFolderName() {
    const std::string_view folder = engine::pack::kSharpPictureFolder;
    return std::string(folder.substr(0, folder.size() - 1));
}

// The pack's own files and those of its 2x folder (none when it has no such folder).
bool listPack(const fs::path& assets, std::vector<std::string>& files, std::vector<std::string>& sharpFiles) {
    std::error_code error;
    if (!fs::is_directory(assets, error)) {
        return fail("no assets folder at " + assets.string());
    }
    if (!listFolder(assets, sharpFolderName(), files)) {
        return false;
    }
    const fs::path sharp = assets / sharpFolderName();
    return !fs::is_directory(sharp, error) || listFolder(sharp, {}, sharpFiles);
}

bool readWhole(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return fail("cannot read " + path.string());
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? fail("cannot read " + path.string()) : true;
}

bool writeWhole(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out ? true : fail("cannot write " + path.string());
}

// Makes the set's packages from the files of `plan`, in the order they are written and listed:
// boot, common, then the cases by number. A file of `made` is taken from there, every other one
// read from the pack. `plan` places the files of the set itself; `planned` is the design-size
// pack's plan, by the pictures' own names, which says which screen needs which package.
bool buildSet(const fs::path& assets, const std::map<std::string, std::string>& made, int density,
              const engine::pack::PackageIndex& plan, const engine::pack::PackageIndex& planned, const PictureUse& use,
              PackageSet& set) {
    const auto named = [density](const std::string& package) { return packageAtDensity(package, density); };
    const auto needed = [&](const std::set<std::string>& pictures) {
        std::vector<std::string> packages = packagesNeeded(pictures, planned);
        std::transform(packages.begin(), packages.end(), packages.begin(), named);
        return packages;
    };

    // Package name to its files; the boot package's index goes among its files in name order.
    std::map<std::string, std::vector<engine::pack::PackagedFile>> contents;
    contents[named(kBootPackage)].push_back({engine::pack::kPackageIndexFile, engine::pack::writePackageIndex(plan)});
    for (const auto& [file, package] : plan) {
        engine::pack::PackagedFile packaged{file, {}};
        if (const auto found = made.find(file); found != made.end()) {
            packaged.bytes = found->second;
        } else if (!readWhole(assets / file, packaged.bytes)) {
            return false;
        }
        contents[package].push_back(std::move(packaged));
    }
    for (auto& [package, packaged] : contents) {
        std::sort(
            packaged.begin(), packaged.end(),
            [](const engine::pack::PackagedFile& a, const engine::pack::PackagedFile& b) { return a.name < b.name; });
    }

    set.density = density;
    const auto add = [&](const std::string& name, PackageKind kind, int caseNumber) {
        const std::vector<engine::pack::PackagedFile>& packaged = contents[named(name)];
        set.packages.push_back(
            {named(name), kind, caseNumber, packaged.size(), engine::pack::writePackage(packaged),
             kind == PackageKind::Case ? needed(use.cases[caseNumber]) : std::vector<std::string>{}});
    };
    add(kBootPackage, PackageKind::Boot, 0);
    add(kCommonPackage, PackageKind::Common, 0);
    for (int n = 1; n <= app::kCaseCount; ++n) {
        add(casePackage(n), PackageKind::Case, n);
    }
    set.mapNeeds = needed(use.map);
    return true;
}

// Both sets, the design-size one first, and the lines about the 2x folder to print with them.
bool buildPackages(const fs::path& assets, std::vector<PackageSet>& sets, std::vector<std::string>& notes) {
    std::vector<std::string> files;
    std::vector<std::string> sharpFiles;
    if (!listPack(assets, files, sharpFiles)) {
        return false;
    }
    std::string error;
    const PictureUse use = gamePictureUse();
    const std::optional<engine::pack::PackageIndex> plan = planPackages(files, use, error);
    if (!plan) {
        return fail(error);
    }
    const SharpPictures sharp = findSharpPictures(files, sharpFiles);
    // A pack drawn at the design size alone gets one line, not one a picture.
    std::error_code unlisted;
    const bool sharpFolder = fs::is_directory(assets / sharpFolderName(), unlisted);
    if (!sharpFolder) {
        notes.push_back(engine::format("%s has no %s folder; the 2x packages hold the design-size pictures",
                                       assets.string().c_str(), engine::pack::kSharpPictureFolder.data()));
    }
    for (const std::string& picture : sharp.missing) {
        if (sharpFolder && plan->count(picture) != 0) {
            notes.push_back(engine::format("%s: no picture of twice the pixels in %s; the 2x packages hold this one",
                                           picture.c_str(), engine::pack::kSharpPictureFolder.data()));
        }
    }
    for (const std::string& file : sharp.unused) {
        notes.push_back(engine::format("%s%s: no picture of the pack is drawn from it; left out",
                                       engine::pack::kSharpPictureFolder.data(), file.c_str()));
    }
    std::vector<std::string> pictures;
    for (const auto& [file, package] : *plan) {
        pictures.push_back(file);
    }
    const std::optional<LeanDesignPictures> lean =
        makeLeanDesignPictures(assets, pictures, designSizeLeanSettings(), error);
    if (!lean) {
        return fail(error);
    }
    // A picture without a sharper file is the same file in both sets.
    std::map<std::string, std::string> sharpOrLean = sharp.files;
    sharpOrLean.insert(lean->files.begin(), lean->files.end());
    sets.resize(2);
    return buildSet(assets, lean->made, 1, planAtDensity(*plan, lean->files, 1), *plan, use, sets[0]) &&
           buildSet(assets, lean->made, 2, planAtDensity(*plan, sharpOrLean, 2), *plan, use, sets[1]);
}

bool run(const Arguments& arguments) {
    std::vector<PackageSet> sets;
    std::vector<std::string> notes;
    if (!buildPackages(arguments.assets, sets, notes)) {
        return false;
    }
    std::error_code error;
    fs::create_directories(arguments.out, error);
    if (error || !fs::is_directory(arguments.out)) {
        return fail("cannot make the output folder " + arguments.out.string() +
                    (error ? ": " + error.message() : std::string()));
    }
    for (const std::string& note : notes) {
        std::printf("%s\n", note.c_str());
    }
    for (const PackageSet& set : sets) {
        for (const BuiltPackage& package : set.packages) {
            if (!writeWhole(arguments.out / package.file, package.bytes)) {
                return false;
            }
            std::printf("%s: %zu files, %zu bytes\n", package.file.c_str(), package.fileCount, package.bytes.size());
        }
    }
    return writeWhole(arguments.out / kManifestFile, packagesJson(sets));
}

}  // namespace
}  // namespace web::tools

int main(int argc, char** argv) {
    const std::optional<web::tools::Arguments> arguments = web::tools::parseArguments(argc, argv);
    if (!arguments) {
        std::fprintf(stderr, "%s\n", web::tools::kUsage);
        return 2;
    }
    return web::tools::run(*arguments) ? 0 : 1;
}
