#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "host/Options.h"
#include "host/Script.h"
#include "host/SessionRecording.h"

namespace host {

// A script as read from its file; a recording (host/SessionRecording.h) comes with its header.
struct ScriptFile {
    std::vector<ScriptCommand> commands;
    std::optional<RecordingHeader> recording;
};

// The script's commands, or nothing after one line on standard error. A recording cut short by a
// crash plays up to its last whole line, after a line on standard error that says so.
std::optional<ScriptFile> readScript(const std::filesystem::path& path);

// The seed to play `script` with: the one given on the command line, else the one the recording
// names, else the default. When the recording names another seed than the one given, or started
// from another save than the one in `saveFile`, a line on standard error says that the replay
// may go another way.
std::uint32_t replaySeed(const Options& options, const ScriptFile& script, const std::filesystem::path& saveFile);

// Plays options.script (which must be set) on the headless host, every log line echoed to
// standard error, the save in options.dataFolder (or the user's data folder); the pack from
// options.assets, or `defaultAssets`. Gives the program's exit status.
int runHeadless(const Options& options, const std::filesystem::path& defaultAssets);

}  // namespace host
