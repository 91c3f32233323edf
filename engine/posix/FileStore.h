#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/SaveText.h"
#include "engine/posix/AtomicReplace.h"
#include "engine/posix/SaveWriter.h"

namespace engine::posix {

// Keeps the store in one plain text file, in the save's text (engine/SaveText.h).
//
// A file that cannot be read or does not parse in full loads as no keys at all (after one log
// line) and is left as it is until the next successful flush replaces it. A missing file is a
// first run and loads silently.
//
// flush() hands the values, as the file's bytes, to the store's SaveWriter, which replaces the
// file atomically (replaceAtomically: temporary file in the same folder, fsync, rename, fsync of
// the folder), so a crash leaves either the previous or the new content. The temporary file is
// "<name>.tmp"; it is never read, and one left behind by a killed writer is overwritten. By
// default the writer has a thread of its own and flush() never waits on the disk; flushes asked
// for during a write coalesce into one more write, of the newest values.
//
// Keys are non-empty and contain no '=' and no control bytes (so no line breaks); anything
// else is a programming error, caught by an assertion.
//
// Making the store touches no file: load() reads it, once, before any other call. A host makes
// the store before its engine (which needs it) and loads it after, so that the line about an
// unusable save goes to the engine's log.
//
// The store is used from one thread, the game's. After load() only the writer touches the disk:
// on its own thread, or inside flush() when writing in the call. Destroying the store waits for
// the last write and ends the writer's thread.
class FileStore final : public KeyValueStore {
public:
    // `replace` stands in for the disk in tests.
    explicit FileStore(std::filesystem::path folder, std::string fileName = "save.txt",
                       Writing writing = kDefaultWriting, ReplaceFile replace = replaceAtomically);

    // Reads the file; see above for what an unusable or missing one gives.
    void load();

    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void flush() override;
    bool waitUntilWritten() override;

    // The file the store reads and replaces: folder / fileName.
    std::filesystem::path path() const;

private:
    std::filesystem::path folder_;
    std::string fileName_;
    SaveValues values_;
    // Before load(), every other call is a programming error: a flush would replace the save
    // with nothing.
    bool loaded_ = false;
    // Never null but in a moved-from store; on the heap so that a store can be moved while a
    // write is in progress (the writer shares nothing with the store).
    std::unique_ptr<SaveWriter> writer_;
};

}  // namespace engine::posix
