#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/KeyValueStore.h"

namespace engine::posix {

// Keeps the store in one plain text file, one "key=value" line per key in byte order of the
// keys, each line ending in '\n'; values are decimal 32-bit signed integers.
//
// A file that cannot be read or does not parse in full loads as no keys at all (after one log
// line) and is left as it is until the next successful flush replaces it. A missing file is a
// first run and loads silently.
//
// flush() replaces the file atomically (temporary file in the same folder, fsync, rename, fsync
// of the folder), so a crash leaves either the previous or the new content. The temporary file
// is "<name>.tmp"; it is never read, and one left behind by a killed writer is overwritten.
//
// Keys are non-empty and contain no '=' and no control bytes (so no line breaks); anything
// else is a programming error, caught by an assertion.
//
// Making the store touches no file: load() reads it, once, before any other call. A host makes
// the store before its engine (which needs it) and loads it after, so that the line about an
// unusable save goes to the engine's log.
class FileStore final : public KeyValueStore {
public:
    explicit FileStore(std::filesystem::path folder, std::string fileName = "save.txt");

    // Reads the file; see above for what an unusable or missing one gives.
    void load();

    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    bool flush() override;

    // The file the store reads and replaces: folder / fileName.
    std::filesystem::path path() const;

private:
    std::filesystem::path folder_;
    std::string fileName_;
    std::map<std::string, int, std::less<>> values_;
    // Before load(), every other call is a programming error: a flush would replace the save
    // with nothing.
    bool loaded_ = false;
};

}  // namespace engine::posix
