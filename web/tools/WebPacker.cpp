// casebook-webpack: cuts the asset pack into the packages the browser build fetches.
//
//   casebook-webpack --assets DIR --out DIR
//
// Writes into the output folder boot.pack (with packages.index inside), common.pack, case01.pack
// .. case21.pack and, last, packages.json, so that a page never finds a list naming packages not
// yet written. Prints one line per package; the same pack gives the same bytes on every run.
// Exits 0 when done, 1 when a folder or file cannot be read or written, 2 on bad arguments.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Layout.h"
#include "engine/pack/Package.h"
#include "engine/pack/PackageIndex.h"
#include "web/tools/PackPlan.h"
#include "web/tools/PackageManifest.h"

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

// The names of the pack's files, sorted; the pack is one flat folder of plain files.
bool listPack(const fs::path& assets, std::vector<std::string>& files) {
    std::error_code error;
    if (!fs::is_directory(assets, error)) {
        return fail("no assets folder at " + assets.string());
    }
    fs::directory_iterator entries(assets, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (!entries->is_regular_file(error)) {
            return fail(name + " in " + assets.string() + " is not a plain file; the pack is one flat folder");
        }
        if (const std::optional<std::string> problem = engine::pack::packagedNameProblem(name)) {
            return fail(name + " in " + assets.string() + ": " + *problem);
        }
        if (name == engine::pack::kPackageIndexFile) {
            return fail(assets.string() + " holds a file named " + name + ", the name of the packages' own index");
        }
        files.push_back(name);
    }
    if (error) {
        return fail("cannot list " + assets.string() + ": " + error.message());
    }
    std::sort(files.begin(), files.end());
    return true;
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

// The packages in the order they are written and listed: boot, common, then the cases by number.
bool buildPackages(const fs::path& assets, std::vector<BuiltPackage>& packages, std::vector<std::string>& mapNeeds) {
    std::vector<std::string> files;
    if (!listPack(assets, files)) {
        return false;
    }
    std::string error;
    const PictureUse use = gamePictureUse();
    const std::optional<engine::pack::PackageIndex> plan = planPackages(files, use, error);
    if (!plan) {
        return fail(error);
    }

    // Package name to its files; the boot package's index goes among its files in name order.
    std::map<std::string, std::vector<engine::pack::PackagedFile>> contents;
    contents[kBootPackage].push_back({engine::pack::kPackageIndexFile, engine::pack::writePackageIndex(*plan)});
    for (const auto& [file, package] : *plan) {
        engine::pack::PackagedFile packaged{file, {}};
        if (!readWhole(assets / file, packaged.bytes)) {
            return false;
        }
        contents[package].push_back(std::move(packaged));
    }
    for (auto& [package, packaged] : contents) {
        std::sort(
            packaged.begin(), packaged.end(),
            [](const engine::pack::PackagedFile& a, const engine::pack::PackagedFile& b) { return a.name < b.name; });
    }

    const auto add = [&](const std::string& name, PackageKind kind, int caseNumber) {
        const std::vector<engine::pack::PackagedFile>& packaged = contents[name];
        packages.push_back(
            {name, kind, caseNumber, packaged.size(), engine::pack::writePackage(packaged),
             kind == PackageKind::Case ? packagesNeeded(use.cases[caseNumber], *plan) : std::vector<std::string>{}});
    };
    add(kBootPackage, PackageKind::Boot, 0);
    add(kCommonPackage, PackageKind::Common, 0);
    for (int n = 1; n <= app::kCaseCount; ++n) {
        add(casePackage(n), PackageKind::Case, n);
    }
    mapNeeds = packagesNeeded(use.map, *plan);
    return true;
}

bool run(const Arguments& arguments) {
    std::vector<BuiltPackage> packages;
    std::vector<std::string> mapNeeds;
    if (!buildPackages(arguments.assets, packages, mapNeeds)) {
        return false;
    }
    std::error_code error;
    fs::create_directories(arguments.out, error);
    if (error || !fs::is_directory(arguments.out)) {
        return fail("cannot make the output folder " + arguments.out.string() +
                    (error ? ": " + error.message() : std::string()));
    }
    for (const BuiltPackage& package : packages) {
        if (!writeWhole(arguments.out / package.file, package.bytes)) {
            return false;
        }
        std::printf("%s: %zu files, %zu bytes\n", package.file.c_str(), package.fileCount, package.bytes.size());
    }
    return writeWhole(arguments.out / kManifestFile, packagesJson(packages, mapNeeds));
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
