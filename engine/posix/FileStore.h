#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/SaveText.h"
#include "engine/posix/AtomicReplace.h"
#include "engine/posix/FolderLock.h"
#include "engine/posix/SaveWriter.h"

namespace engine::posix {

// Keeps the store in one plain text file, in the save's text (engine/SaveText.h).
//
// One writer a folder: load() takes the folder's lock ("<name>.lock", FolderLock) for as long as
// the store lives. A store that finds it held by another (a second copy of the game on the same
// data folder) says so in one log line, reads the file as usual and never writes: its flushes
// keep the values in memory only. Where no lock can be had (a file system without locks), the
// store writes anyway; every write is whole (below), so two writers can only take turns.
//
// A file that cannot be read or does not parse in full (empty included) loads as no keys at all,
// and nothing of it is lost: the store holding the lock moves it aside at once, to
// "<name>.rejected" (the newest such file replacing an older one), and the one log line says so.
// When it cannot be moved, the line says that too and the store saves nothing in this run, so
// that the file is not replaced. A missing file is a first run and loads silently.
//
// flush() hands the values, as the file's bytes, to the store's SaveWriter, which replaces the
// file atomically (replaceAtomically: a temporary file of the write's own in the same folder,
// made exclusively, fsync, rename, fsync of the folder), so a crash leaves either the previous
// or the new content. Temporary files are never read; load() removes those a killed writer left.
// By default the writer has a thread of its own and flush() never waits on the disk; flushes
// asked for during a write coalesce into one more write, of the newest values. A store with no
// keys has nothing to write.
//
// Keys are non-empty and contain no '=' and no control bytes (so no line breaks); anything
// else is a programming error, caught by an assertion.
//
// Making the store touches no file: load() claims the folder (making it if missing) and reads
// the file, once, before any other call. A host makes the store before its engine (which needs
// it) and loads it after, so that the lines about the folder and the save go to the engine's log.
//
// The store is used from one thread, the game's. After load() only the writer touches the disk:
// on its own thread, or inside flush() when writing in the call. Destroying the store waits for
// the last write, ends the writer's thread and gives up the folder.
// The game's save in its data folder.
inline constexpr const char* kSaveFileName = "save.txt";

class FileStore final : public KeyValueStore {
public:
    // `replace` stands in for the disk in tests.
    explicit FileStore(std::filesystem::path folder, std::string fileName = kSaveFileName,
                       Writing writing = kDefaultWriting, ReplaceFile replace = replaceAtomically);

    // Reads the file; see above for what an unusable or missing one gives.
    void load();

    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void flush() override;
    bool waitUntilWritten() override;

    // The file the store reads and replaces: folder / fileName.
    std::filesystem::path path() const;
    // Where an unusable file is moved aside: path() + ".rejected".
    std::filesystem::path rejectedPath() const;
    // False before load(), and after it when another copy holds the folder or an unusable file
    // could not be moved aside: flush() then writes nothing.
    bool saves() const { return saves_; }

private:
    std::filesystem::path folder_;
    std::string fileName_;
    SaveValues values_;
    // Before load(), every other call is a programming error: a flush would replace the save
    // with nothing.
    bool loaded_ = false;
    bool saves_ = false;
    // A flush was refused because the store does not save: its values are in memory only.
    bool refusedFlush_ = false;
    FolderLock lock_;
    // Never null but in a moved-from store; on the heap so that a store can be moved while a
    // write is in progress (the writer shares nothing with the store).
    std::unique_ptr<SaveWriter> writer_;
};

}  // namespace engine::posix
