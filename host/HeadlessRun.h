#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "host/Options.h"
#include "host/Script.h"

namespace host {

// The script's commands, or nothing after one line on standard error.
std::optional<std::vector<ScriptCommand>> readScript(const std::filesystem::path& path);

// Plays options.script (which must be set) on the headless host, every log line echoed to
// standard error, the save in options.dataFolder (or the user's data folder); the pack from
// options.assets, or `defaultAssets`. Gives the program's exit status.
int runHeadless(const Options& options, const std::filesystem::path& defaultAssets);

}  // namespace host
