// The save reader: the save's text (engine/SaveText) and the file store that reads it from disk
// at start-up (engine/posix/FileStore). What is read back must be what was parsed, a save that
// parses must parse again to the same values once written, and an unusable file must load as
// no keys at all, after one log line.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Printable.h"
#include "engine/SaveText.h"
#include "engine/posix/FileStore.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/TempFolder.h"

namespace tests {
namespace {

// Each input is parsed once, and the text, the values and the verdict then go through two checks.
// The first works in memory: it escapes the text for printing and, if the text parsed, writes the
// values out and parses them again. The second puts the same bytes on disk, lets a store load
// them, and compares its log, its values and its flush with the direct parse. The folder lives as
// long as the process, so every input overwrites the same save file.
const std::filesystem::path& saveFolder() {
    static const TempFolder folder;
    return folder.path();
}

// The printable check runs on refused text too; the key and round-trip checks need values that
// came from a successful parse.
void checkText(const std::string& text, const engine::SaveValues& values, bool parsed) {
    for (const char c : engine::printable(text)) {
        // Where char is signed, a byte such as 0xC3 is -61 and would fail the comparison with 0x20
        // although it is no control byte. The cast makes it 195.
        const auto byte = static_cast<unsigned char>(c);
        require(byte >= 0x20u && byte != 0x7Fu, "printable() leaves no control byte");
    }
    if (!parsed) {
        return;
    }
    for (const auto& [key, value] : values) {
        require(engine::isValidKey(key), "every key read is a valid key");
    }
    engine::SaveValues again;
    // The parser returns a problem when it fails and nothing when it succeeds, hence the negation.
    require(!engine::parseSaveText(engine::saveText(values), again), "a save's own text parses");
    require(again == values, "a save's own text parses to the same values");
}

void checkStore(const std::string& text, const engine::SaveValues& values, bool parsed) {
    {
        // The block closes the stream, and so flushes it, before the store opens the file.
        // Truncating matters because the previous input may have been longer and would leave its
        // tail behind.
        std::ofstream out(saveFolder() / "save.txt", std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        require(out.good(), "the fuzzer can write the save file");
    }
    // Declared outside the store's block because the writer below holds a reference to it and the
    // checks after the block read it.
    std::optional<std::string> written;
    static QuietLog log;
    // The log is shared by all inputs, so without this the line count below would include earlier
    // ones.
    log.clear();
    {
        engine::posix::FileStore store(
            saveFolder(), "save.txt", engine::posix::Writing::InTheCall,
            [&](const std::filesystem::path&, const std::filesystem::path&, std::string_view bytes) {
                // The writer keeps a copy of the bytes and reports success, so what a flush would
                // write can be compared without reading a file back.
                written = std::string(bytes);
                return true;
            });
        store.load();
        require(log.lines() == (parsed ? 0 : 1), "the store logs one line for an unusable save and none otherwise");
        if (!parsed) {
            std::ifstream kept(saveFolder() / "save.txt.rejected", std::ios::binary);
            const std::string keptBytes{std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()};
            require(keptBytes == text, "an unusable save is kept aside byte for byte");
        }
        // If a refused text left some values behind before the parser gave up, the store must
        // still answer 0 for those keys.
        for (const auto& [key, value] : values) {
            require(store.getInt(key) == (parsed ? value : 0), "the store reads back what the save holds");
        }
        store.flush();
        require(store.waitUntilWritten(), "the store's write is reported as done");
    }
    const engine::SaveValues loaded = parsed ? values : engine::SaveValues{};
    // This covers both a refused save and one that parses to no keys: neither may cause a write.
    if (loaded.empty()) {
        require(!written.has_value(), "a store with nothing in it writes no file");
    } else {
        require(written.has_value(), "a flush writes");
        require(*written == engine::saveText(loaded), "a flush writes exactly the values loaded");
    }
}

}  // namespace
}  // namespace tests

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = tests::bytesOf(data, size);
    engine::SaveValues values;
    const bool parsed = !engine::parseSaveText(text, values).has_value();
    tests::checkText(text, values, parsed);
    tests::checkStore(text, values, parsed);
    return 0;
}
