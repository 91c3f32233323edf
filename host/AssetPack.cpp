/*
 * Picks the folder the game's asset pack is read from and checks that the game can start with it.
 * The search only looks for a folder; the contents are tested separately, stopping at the first
 * problem, whose short reason is then worded into one message.
 */
#include "host/AssetPack.h"

#include <cstdio>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/Log.h"
#include "engine/Printable.h"
#include "game/LibraryEntry.h"

namespace host {

std::filesystem::path findAssetPack(const std::filesystem::path& program, const std::filesystem::path& built) {
    std::error_code ignored;
    const std::filesystem::path bin = program.parent_path();
    // For /opt/x/bin/casebook this tries /opt/x/share/casebook, then /opt/x/bin/assets. A bare
    // program name has an empty parent, so both become relative to the working directory.
    for (const std::filesystem::path& candidate : {bin.parent_path() / "share" / "casebook", bin / "assets"}) {
        if (std::filesystem::is_directory(candidate, ignored)) {
            return candidate;
        }
    }
    // Returned unchecked, so the result may not exist; assetPackProblem() finds that out.
    return built;
}

std::optional<std::string> assetPackProblem(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return std::string(std::filesystem::exists(folder, error) ? "it is not a folder" : "there is no such folder");
    }
    std::vector<std::string> needed;
    const std::string_view files = casebookFirstScreenFiles();
    // A name counts only when a newline ends it: "a\nb\n" gives "a" and "b".
    for (std::size_t at = 0, end; (end = files.find('\n', at)) != std::string_view::npos; at = end + 1) {
        needed.emplace_back(files.substr(at, end - at));
    }
    for (const std::string& file : needed) {
        std::ifstream in(folder / file, std::ios::binary);
        char first = 0;
        // Reading one byte also turns down an empty file, which opens without error.
        if (!in || !in.get(first)) {
            return "it has no readable \"" + file + "\"";
        }
    }
    return std::nullopt;
}

std::string assetPackMessage(const std::filesystem::path& folder, const std::string& problem) {
    return engine::format(
        "casebook: cannot start: the asset pack in \"%s\" is missing or unusable (%s); give the pack's folder with "
        "--assets DIR",
        engine::printable(folder.native()).c_str(), problem.c_str());
}

std::optional<std::string> reportUnusablePack(const std::filesystem::path& folder) {
    const std::optional<std::string> problem = assetPackProblem(folder);
    if (!problem) {
        return std::nullopt;
    }
    std::string message = assetPackMessage(folder, *problem);
    std::fprintf(stderr, "%s\n", message.c_str());
    return message;
}

}  // namespace host
