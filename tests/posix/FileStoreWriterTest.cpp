// The store's writes happen off the game thread: a slow disk holds up no flush, flushes during a
// write coalesce, and nothing flushed is lost by waiting or by the store going.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/posix/FileStore.h"
#include "tests/posix/PosixTestSupport.h"
#include "tests/support/SlowDisk.h"

namespace tests {
namespace {

namespace fs = std::filesystem;
using engine::posix::FileStore;
using engine::posix::Writing;

class FileStoreWriterTest : public ::testing::Test {
protected:
    fs::path saveFile() const { return temp.path() / "save.txt"; }
    static std::string level(int n) { return "CompleteLevel=" + std::to_string(n) + "\n"; }

    TempFolder temp;
    LogCapture capture;
    SlowDisk disk;
};

TEST_F(FileStoreWriterTest, FlushesDuringASlowWriteReturnAtOnceAndCoalesceIntoOneWriteOfTheNewestValues) {
    FileStore store(temp.path(), "save.txt", Writing::OnItsOwnThread, disk.replaceFile());
    store.load();
    store.setInt("CompleteLevel", 1);
    store.flush();
    disk.waitUntilWriting(1);

    // The first write is held at the disk's gate until open(): every flush below returns while
    // it is still in progress, or the test would never get past them.
    for (int n = 2; n <= 5; ++n) {
        store.setInt("CompleteLevel", n);
        store.flush();
    }
    EXPECT_EQ(disk.written(), std::vector<std::string>{level(1)}) << "the later flushes wait for the first write";
    EXPECT_EQ(disk.inProgress(), 1);
    EXPECT_FALSE(readBytes(saveFile())) << "nothing is on disk before the first write ends";
    EXPECT_EQ(store.getInt("CompleteLevel"), 5);

    disk.open();
    EXPECT_TRUE(store.waitUntilWritten());
    EXPECT_EQ(disk.written(), (std::vector<std::string>{level(1), level(5)}));
    EXPECT_EQ(disk.inProgress(), 0);
    EXPECT_FALSE(disk.wroteOnTheTestThread());
    EXPECT_EQ(readBytes(saveFile()), level(5));
    EXPECT_TRUE(capture.log().lines().empty());
}

TEST_F(FileStoreWriterTest, AStoreThatGoesDuringASlowWriteWritesTheNewestValuesFirst) {
    auto store = std::make_unique<FileStore>(temp.path(), "save.txt", Writing::OnItsOwnThread, disk.replaceFile());
    store->load();
    store->setInt("CompleteLevel", 1);
    store->flush();
    disk.waitUntilWriting(1);
    store->setInt("CompleteLevel", 2);
    store->flush();

    // The store may already wait in its destructor when the gate opens, or not yet: either way
    // it is gone only once both writes are done.
    std::thread leaving([&store] { store.reset(); });
    disk.open();
    leaving.join();
    EXPECT_EQ(disk.written(), (std::vector<std::string>{level(1), level(2)}));
    EXPECT_EQ(disk.inProgress(), 0);
    EXPECT_EQ(readBytes(saveFile()), level(2));
}

TEST_F(FileStoreWriterTest, WithoutAThreadEachFlushWritesInTheCall) {
    FileStore store(temp.path(), "save.txt", Writing::InTheCall, disk.replaceFile());
    store.load();
    for (int n = 1; n <= 3; ++n) {
        store.setInt("CompleteLevel", n);
        store.flush();
        EXPECT_EQ(disk.inProgress(), 0);
        EXPECT_EQ(readBytes(saveFile()), level(n)) << "on disk when flush() returns, with no wait";
    }
    EXPECT_TRUE(disk.wroteOnTheTestThread());
    EXPECT_EQ(disk.written(), (std::vector<std::string>{level(1), level(2), level(3)}));
    EXPECT_TRUE(store.waitUntilWritten());
}

}  // namespace
}  // namespace tests
