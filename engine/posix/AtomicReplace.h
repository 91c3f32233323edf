#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine::posix {

// Replaces the file `target` in `folder` (made first if missing; empty means the working
// folder) with `bytes`, so that a crash at any moment leaves either the old or the new file:
// a temporary file "<target>.tmp" beside it, fsync, rename over the target, fsync of the folder.
// A temporary file left behind by a killed writer is overwritten, and removed on a failure.
//
// Returns false after one log line naming the target and the step that failed. Safe to call
// from any thread, one call at a time per target.
bool replaceAtomically(const std::filesystem::path& folder, const std::filesystem::path& target,
                       std::string_view bytes);

// What a FileStore writes its file with: replaceAtomically, or a test's stand-in for the disk.
using ReplaceFile = std::function<bool(const std::filesystem::path& folder, const std::filesystem::path& target,
                                       std::string_view bytes)>;

}  // namespace engine::posix
