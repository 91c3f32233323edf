#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host {

// Where a program finds the asset pack when --assets is not given, first found first:
//   <prefix>/share/casebook beside <prefix>/bin/casebook (an installed game, wherever the prefix
//   was moved), then an `assets` folder beside the program (a build folder), then `built`, the
//   build tree's own pack. `program` is the program's own path.
std::filesystem::path findAssetPack(const std::filesystem::path& program, const std::filesystem::path& built);

// What is wrong with the pack in `folder` for the game to start, or nothing: the folder must
// hold, as readable files, the pictures of the first screens and the labels' font. A single
// missing picture elsewhere is the game's to report as it goes.
std::optional<std::string> assetPackProblem(const std::filesystem::path& folder);

// The one message for a pack the game cannot start with, naming the folder and the setting.
std::string assetPackMessage(const std::filesystem::path& folder, const std::string& problem);
// Nothing when the game can start with the pack in `folder`; otherwise that message, already
// written to standard error.
std::optional<std::string> reportUnusablePack(const std::filesystem::path& folder);

}  // namespace host
