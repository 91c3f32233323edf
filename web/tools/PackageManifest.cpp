/*
 * Writes the JSON index of the built packages and computes the version strings in it. packagesJson
 * builds the text by hand, set by set, from small helpers that quote names and format entries, and
 * hashes each set on its own and then all sets together. The output depends only on the packages
 * and their order, so equal input gives equal text.
 */
#include "web/tools/PackageManifest.h"

#include <cassert>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"

namespace web::tools {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

// Updates the caller's hash in place, so successive calls hash their inputs as one run of bytes.
void hashBytes(std::uint64_t& hash, std::string_view bytes) {
    for (const char c : bytes) {
        // Without the cast, a byte from 0x80 up would be negative where char is signed, and its
        // sign extension would flip the upper 56 bits of the hash too.
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
}

std::string quoted(const std::string& name) {
    // The name goes into the JSON unescaped, so a quote or backslash would break the text. The
    // assert checks this only in builds without NDEBUG.
    assert(name.find_first_of("\"\\") == std::string::npos && "packagesJson: a file name to escape");
    return '"' + name + '"';
}

// Leaves out the braces so that a case can put its number before these fields and its needs after
// them.
std::string entry(const BuiltPackage& package) {
    return engine::format("\"file\": %s, \"bytes\": %zu", quoted(package.file).c_str(), package.bytes.size());
}

std::string nameList(const std::vector<std::string>& names) {
    std::string list = "[";
    for (const std::string& name : names) {
        // The list starts with its bracket, so a size above 1 means a name is already in it; an
        // empty vector gives "[]".
        list += list.size() > 1 ? ", " : "";
        list += quoted(name);
    }
    return list + ']';
}

}  // namespace

std::string contentVersion(const std::vector<BuiltPackage>& packages) {
    std::uint64_t hash = kFnvOffset;
    for (const BuiltPackage& package : packages) {
        // The NUL keeps a name from running into its bytes: "a" + "bc" differs from "ab" + "c".
        hashBytes(hash, package.file);
        // The explicit length is needed: a string_view made from "\0" alone would measure it as a
        // C string and be empty.
        hashBytes(hash, std::string_view("\0", 1));
        hashBytes(hash, package.bytes);
    }
    return engine::format("%016llx", static_cast<unsigned long long>(hash));
}

std::string packagesJson(const std::vector<PackageSet>& sets) {
    std::vector<BuiltPackage> every;
    std::string json = "{\n  \"version\": \"";
    std::string listed;
    for (const PackageSet& set : sets) {
        // Copies the packages, bytes included, because the overall version must hash those of
        // every set in one sequence.
        every.insert(every.end(), set.packages.begin(), set.packages.end());
        std::string boot;
        std::string common;
        std::string cases;
        for (const BuiltPackage& package : set.packages) {
            if (package.kind == PackageKind::Case) {
                cases += cases.empty() ? "\n" : ",\n";
                cases += engine::format("        {\"case\": %d, ", package.caseNumber);
                cases += entry(package);
                cases += ", \"needs\": ";
                cases += nameList(package.needs);
                cases += '}';
                continue;
            }
            // Filled through a reference, so still being empty shows that this set has had no
            // package of that kind yet.
            std::string& single = package.kind == PackageKind::Boot ? boot : common;
            assert(single.empty() && "packagesJson: two boot or two common packages in a set");
            // Appended piece by piece: g++ 12 at -O3 warns wrongly about "{" + text + "}".
            single += '{';
            single += entry(package);
            single += '}';
        }
        assert(!boot.empty() && "packagesJson: a set without its boot package");
        assert(!common.empty() && "packagesJson: a set without its common package");
        listed += listed.empty() ? "\n" : ",\n";
        listed += engine::format("    {\n      \"density\": %d,\n      \"version\": \"", set.density);
        listed += contentVersion(set.packages);
        listed += "\",\n      \"boot\": ";
        listed += boot;
        listed += ",\n      \"common\": ";
        listed += common;
        listed += ",\n      \"map\": ";
        listed += nameList(set.mapNeeds);
        listed += ",\n      \"cases\": [";
        listed += cases;
        listed += "\n      ]\n    }";
    }
    // The overall version stands first in the file but is known only once the loop has gathered
    // every set, hence the separate `listed` text.
    json += contentVersion(every);
    json += "\",\n  \"sets\": [";
    json += listed;
    json += "\n  ]\n}\n";
    return json;
}

}  // namespace web::tools
