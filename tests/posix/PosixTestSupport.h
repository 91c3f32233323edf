#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "engine/posix/FileStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace tests {

using tests::TempFolder;

// A store on `folder` with its file read, as a host has it once its engine exists.
inline engine::posix::FileStore loadedStore(const std::filesystem::path& folder,
                                            const std::string& fileName = "save.txt") {
    engine::posix::FileStore store(folder, fileName);
    store.load();
    return store;
}

// Hands the values over and waits for their write: true when they are on disk.
inline bool flushAndWait(engine::KeyValueStore& store) {
    store.flush();
    return store.waitUntilWritten();
}

// The file's bytes, or nothing when it cannot be opened.
inline std::optional<std::string> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace tests
