#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace engine::posix {

// Replaces the file `target` in `folder` (made first if missing; empty means the working
// folder) with `bytes`, so that a crash at any moment leaves either the old or the new file:
// a temporary file beside it, fsync, rename over the target, fsync of the folder.
//
// The temporary file is the call's own: "<target>.tmp-<process>-<n>", made with O_EXCL and
// O_NOFOLLOW, so it is never a file another writer is writing, nor a link planted to make the
// write land elsewhere (a name that exists is skipped for the next). So any number of writers,
// in any number of processes, may replace one target at once: each rename puts one writer's
// whole file in place, never a mix. The temporary file is removed on a failure; one left behind
// by a killed writer is never read (removeStaleTemporaries clears them).
//
// Returns false after one log line naming the target and the step that failed. Safe to call
// from any thread.
bool replaceAtomically(const std::filesystem::path& folder, const std::filesystem::path& target,
                       std::string_view bytes);

// Removes what killed writers left beside `target`: its temporary files, of this writer and of
// the one before it ("<target>.tmp"). Only for the folder's one writer (see FileStore), while it
// is the only one; a link is removed, never followed. Failures are ignored: what is left is
// never read.
void removeStaleTemporaries(const std::filesystem::path& target);

// What a FileStore writes its file with: replaceAtomically, or a test's stand-in for the disk.
using ReplaceFile = std::function<bool(const std::filesystem::path& folder, const std::filesystem::path& target,
                                       std::string_view bytes)>;

}  // namespace engine::posix
