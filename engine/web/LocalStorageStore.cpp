#include "engine/web/LocalStorageStore.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <optional>

#include "engine/Log.h"
#include "engine/Printable.h"

// clang-format off
// The item's text, malloc'd, or null when there is none; *status is 0 for read or absent, 1
// when the browser gives no storage.
EM_JS(char*, casebook_storage_read, (const char* item, int* status), {
    HEAP32[status >> 2] = 0;
    try {
        const text = window.localStorage.getItem(UTF8ToString(item));
        if (text === null) {
            return 0;
        }
        const size = lengthBytesUTF8(text) + 1;
        const bytes = _malloc(size);
        stringToUTF8(text, bytes, size);
        return bytes;
    } catch (error) {
        HEAP32[status >> 2] = 1;
        return 0;
    }
});
// clang-format on

// clang-format off
// 0 when written; otherwise the browser's reason, malloc'd.
EM_JS(char*, casebook_storage_write, (const char* item, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(item), UTF8ToString(text));
        return 0;
    } catch (error) {
        const reason = String(error && error.name ? error.name : error);
        const size = lengthBytesUTF8(reason) + 1;
        const bytes = _malloc(size);
        stringToUTF8(reason, bytes, size);
        return bytes;
    }
});
// clang-format on

// clang-format off
// 0 when the item's text, exactly as stored, is now also under `kept` too (or there is none);
// otherwise the browser's reason, malloc'd.
EM_JS(char*, casebook_storage_keep_aside, (const char* item, const char* kept), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(item));
        if (text !== null) {
            window.localStorage.setItem(UTF8ToString(kept), text);
        }
        return 0;
    } catch (error) {
        const reason = String(error && error.name ? error.name : error);
        const size = lengthBytesUTF8(reason) + 1;
        const bytes = _malloc(size);
        stringToUTF8(reason, bytes, size);
        return bytes;
    }
});
// clang-format on

namespace engine::web {

namespace {

std::string taken(char* bytes) {
    std::string text = bytes != nullptr ? bytes : "";
    std::free(bytes);
    return text;
}

}  // namespace

LocalStorageStore::LocalStorageStore(std::string item) : item_(std::move(item)) {}

void LocalStorageStore::load() {
    int status = 0;
    char* bytes = casebook_storage_read(item_.c_str(), &status);
    if (status != 0) {
        log("LocalStorageStore: the browser gives no storage; progress is kept only while the page is open");
        return;
    }
    if (bytes == nullptr) {
        return;  // a first visit
    }
    const std::string text = taken(bytes);
    SaveValues parsed;
    if (const std::optional<std::string> reason = parseSaveText(text, parsed)) {
        // Kept before anything can replace it, as the desktop keeps save.txt.rejected.
        const std::string kept = item_ + ".rejected";
        char* failure = casebook_storage_keep_aside(item_.c_str(), kept.c_str());
        if (failure != nullptr) {
            const std::string why = taken(failure);
            saves_ = false;
            log("LocalStorageStore: ignoring the unusable save \"%s\" (%s); it cannot be kept as \"%s\" (%s), so it "
                "stays as it is and nothing is saved while the page is open",
                printable(item_).c_str(), reason->c_str(), printable(kept).c_str(), printable(why).c_str());
            return;
        }
        log("LocalStorageStore: ignoring the unusable save \"%s\" (%s); kept as \"%s\"; every value reads as 0 until "
            "the next save",
            printable(item_).c_str(), reason->c_str(), printable(kept).c_str());
        return;
    }
    values_ = std::move(parsed);
}

int LocalStorageStore::getInt(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

void LocalStorageStore::setInt(const std::string& key, int value) {
    if (!isValidKey(key)) {
        log("LocalStorageStore::setInt: ignoring invalid key '%s'", printable(key).c_str());
        return;
    }
    values_[key] = value;
}

void LocalStorageStore::flush() {
    if (!saves_ || values_.empty()) {
        // Not saving (see load), or nothing to keep: an empty item would read as an unusable one.
        return;
    }
    const std::string text = saveText(values_);
    char* failure = casebook_storage_write(item_.c_str(), text.c_str());
    if (failure != nullptr) {
        const std::string reason = taken(failure);
        if (lastWriteOk_) {
            log("LocalStorageStore: cannot keep the save in the browser's storage (%s); the game plays on",
                printable(reason).c_str());
        }
        lastWriteOk_ = false;
        return;
    }
    if (!lastWriteOk_) {
        log("LocalStorageStore: the save is kept in the browser's storage again");
    }
    lastWriteOk_ = true;
}

}  // namespace engine::web
