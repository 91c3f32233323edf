#include "web/tools/PackageManifest.h"

#include <cassert>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"

namespace web::tools {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void hashBytes(std::uint64_t& hash, std::string_view bytes) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
}

std::string entry(const BuiltPackage& package) {
    assert(package.file.find_first_of("\"\\") == std::string::npos && "packagesJson: a file name to escape");
    return engine::format("\"file\": \"%s\", \"bytes\": %zu", package.file.c_str(), package.bytes.size());
}

}  // namespace

std::string contentVersion(const std::vector<BuiltPackage>& packages) {
    std::uint64_t hash = kFnvOffset;
    for (const BuiltPackage& package : packages) {
        // The NUL keeps a name from running into its bytes: "a" + "bc" differs from "ab" + "c".
        hashBytes(hash, package.file);
        hashBytes(hash, std::string_view("\0", 1));
        hashBytes(hash, package.bytes);
    }
    return engine::format("%016llx", static_cast<unsigned long long>(hash));
}

std::string packagesJson(const std::vector<BuiltPackage>& packages) {
    std::string boot;
    std::string cases;
    for (const BuiltPackage& package : packages) {
        if (package.caseNumber == 0) {
            assert(boot.empty() && "packagesJson: two boot packages");
            // Appended piece by piece: g++ 12 at -O3 warns wrongly about "{" + text + "}".
            boot += '{';
            boot += entry(package);
            boot += '}';
        } else {
            cases += cases.empty() ? "\n" : ",\n";
            cases += engine::format("    {\"case\": %d, ", package.caseNumber);
            cases += entry(package);
            cases += '}';
        }
    }
    assert(!boot.empty() && "packagesJson: no boot package");
    std::string json = "{\n  \"version\": \"";
    json += contentVersion(packages);
    json += "\",\n  \"boot\": ";
    json += boot;
    json += ",\n  \"cases\": [";
    json += cases;
    json += "\n  ]\n}\n";
    return json;
}

}  // namespace web::tools
