#pragma once

#include <string>

#include "engine/KeyValueStore.h"
#include "engine/SaveText.h"

namespace engine::web {

// Keeps the store in the page's localStorage, under one item, in the save's text
// (engine/SaveText.h): the same bytes the desktop writes to save.txt. Every flush writes the item
// at once, in the call, so a tab closed right after a flush keeps it.
//
// Where the browser gives no storage (it is turned off, the page is sandboxed) or the storage is
// full, one log line says so, the values stay in memory and the game plays on; the next flush
// tries again, and a success after a failure says so in a line of its own.
class LocalStorageStore final : public KeyValueStore {
public:
    explicit LocalStorageStore(std::string item = "save.txt");

    // Reads the item; an unusable one (empty included) loads as no keys at all, after one log
    // line, and is first copied to "<item>.rejected" (replacing an older one), so the next flush
    // loses nothing. When it cannot be copied, nothing is saved while the page is open. A
    // missing item is a first visit. Two tabs of the game share the item; each write puts one
    // tab's whole text in place, so the item is never torn.
    void load();

    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    void flush() override;
    bool waitUntilWritten() override { return lastWriteOk_ && saves_; }

    const std::string& item() const { return item_; }

private:
    std::string item_;
    SaveValues values_;
    bool lastWriteOk_ = true;
    // False when an unusable item could not be kept aside: it is then never replaced.
    bool saves_ = true;
};

}  // namespace engine::web
