#pragma once

#include <string>

namespace engine {

// Small persistent integers, kept by key. Keys are plain names: no '=', no line breaks.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // A key never set reads as 0.
    virtual int getInt(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    // Hands every value over to storage. A store may write later, off the calling thread, so
    // that the game thread never waits on a slow disk; flushes asked for while a write is in
    // progress may be merged into one later write of the newest values. A write that fails
    // writes one log line when it fails; the values stay in memory and the next flush writes
    // them again.
    virtual void flush() = 0;
    // Blocks until every value flushed so far is in storage or its write has failed: called
    // where the game may be about to end (leaving, going to the background). True when the
    // values of the last flush are in storage, or nothing was flushed; false after a failed
    // write (already logged) until a later flush is written. A store that writes in flush()
    // returns at once.
    virtual bool waitUntilWritten() = 0;
};

}  // namespace engine
