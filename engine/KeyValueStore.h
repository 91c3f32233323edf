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
    // Writes every value to storage now. Returns false (after one log line) when storage
    // could not be written; the values stay in memory and the next flush tries again.
    virtual bool flush() = 0;
};

}  // namespace engine
