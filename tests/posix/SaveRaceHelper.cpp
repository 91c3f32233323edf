// A writer of one data folder in a process of its own, for the tests of writers that race:
//
//   save_race_helper replace SECONDS TAG FOLDER   replaces FOLDER/save.txt with replaceAtomically
//                                                 alone (no folder lock) for SECONDS
//   save_race_helper store SECONDS TAG FOLDER     the same through a FileStore, as the game saves
//   save_race_helper save-on-cue FOLDER           loads a FileStore, prints its process number,
//                                                 waits for a line on standard input, then saves once
//
// Every file written is a whole race file (tests/posix/RaceFile.h). The first two print
// "loaded saving=S" once ready to write, then "written N" (writes that reached the disk) at the
// end; exit status 0 unless a write the writer could make failed.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/posix/AtomicReplace.h"
#include "engine/posix/FileStore.h"
#include "tests/posix/RaceFile.h"

namespace {

namespace fs = std::filesystem;

int replaceFor(double seconds, int tag, const fs::path& folder) {
    std::printf("loaded saving=1\n");
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int written = 0;
    bool failed = false;
    for (int count = 1; std::chrono::steady_clock::now() < end; ++count) {
        const std::string text = engine::saveText(tests::raceValues(tag, count));
        if (engine::posix::replaceAtomically(folder, folder / "save.txt", text)) {
            ++written;
        } else {
            failed = true;
        }
    }
    std::printf("written %d\n", written);
    return failed ? 1 : 0;
}

int storeFor(double seconds, int tag, const fs::path& folder) {
    engine::posix::FileStore store(folder);
    store.load();
    std::printf("loaded saving=%d\n", store.saves() ? 1 : 0);
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int written = 0;
    bool failed = false;
    for (int count = 1; std::chrono::steady_clock::now() < end; ++count) {
        for (const auto& [key, value] : tests::raceValues(tag, count)) {
            store.setInt(key, value);
        }
        store.flush();
        if (store.waitUntilWritten()) {
            ++written;
        } else if (store.saves()) {
            failed = true;
        }
    }
    std::printf("written %d\n", written);
    return failed ? 1 : 0;
}

int saveOnCue(const fs::path& folder) {
    engine::posix::FileStore store(folder);
    store.load();
    std::printf("%ld\n", static_cast<long>(::getpid()));
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    store.setInt("CompleteLevel", 5);
    store.flush();
    return store.waitUntilWritten() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if ((mode == "replace" || mode == "store") && argc == 5) {
        const double seconds = std::atof(argv[2]);
        const int tag = std::atoi(argv[3]);
        return mode == "replace" ? replaceFor(seconds, tag, argv[4]) : storeFor(seconds, tag, argv[4]);
    }
    if (mode == "save-on-cue" && argc == 3) {
        return saveOnCue(argv[2]);
    }
    std::fprintf(stderr, "usage: save_race_helper replace|store SECONDS TAG FOLDER | save-on-cue FOLDER\n");
    return 2;
}
