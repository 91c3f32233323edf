/*
 * Exercises the key-value save store on real files in a temporary folder, running the bulk of the
 * tests once for each way of writing. A typical test puts bytes at the save path, makes a store
 * through the fixture, calls load() once, changes values, flushes, then compares the file's bytes
 * and the captured log. Block scopes matter: a live store holds its folder, so a restart is played
 * by ending one store before making the next. Later sections cover unusable files, storage that
 * refuses writes, and bad keys, whose tests differ between debug and NDEBUG builds.
 */
#include "engine/posix/FileStore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "tests/posix/PosixTestSupport.h"
#include "tests/posix/SaveFolder.h"

namespace tests {
namespace {

namespace fs = std::filesystem;
using tests::readBytes;
using tests::TempFolder;
using tests::writeBytes;

// Asks for the status of the entry itself, so a dangling symbolic link would still count as
// present. The error_code overload keeps a failed lookup from throwing in the middle of a test.
bool isPresent(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Every case holds for both ways the store can write: on its writer's thread (the desktop and
// headless builds) and in flush() itself (a build without threads).
struct WritingCase {
    // Becomes the last part of the test's name, where gtest accepts letters and digits but no
    // spaces or punctuation.
    const char* name;
    engine::posix::Writing writing;
};

const WritingCase kWritings[] = {
    {"OnItsOwnThread", engine::posix::Writing::OnItsOwnThread},
    {"InTheCall", engine::posix::Writing::InTheCall},
};

// Found by gtest through argument-dependent lookup, so it has to stay in the same namespace as
// WritingCase. Without it a failing test would show its parameter as raw bytes.
void PrintTo(const WritingCase& row, std::ostream* out) { *out << row.name; }

// gtest builds a new fixture for each test, so no test sees another's folder or log lines. Loops
// inside a test do share both, which is why they clear the log and rewrite the save file for each
// row.
class FileStoreTest : public ::testing::TestWithParam<WritingCase> {
protected:
    // Has to name the same file as makeStore's default argument, or the byte checks would look at
    // a file the store never touches.
    fs::path saveFile() const { return temp.path() / "save.txt"; }
    // The store is returned as an unnamed temporary, so it is built straight in the caller's
    // variable and FileStore needs no copy or move constructor. Naming it in a local first would
    // change that.
    engine::posix::FileStore makeStore(fs::path folder, std::string fileName = "save.txt") const {
        return engine::posix::FileStore(std::move(folder), std::move(fileName), GetParam().writing);
    }

    TempFolder temp;
    LogCapture capture;
    // Refers into capture, so capture must stay declared above it: members are initialized in the
    // order of declaration.
    engine::headless::CapturedLog& log = capture.log();
};

// The lambda puts the row's name in place of the index, giving names such as
// Writings/FileStoreTest.ValuesSurviveARestart/InTheCall.
INSTANTIATE_TEST_SUITE_P(Writings, FileStoreTest, ::testing::ValuesIn(kWritings),
                         [](const ::testing::TestParamInfo<WritingCase>& info) { return info.param.name; });

// ---- ordinary use ----------------------------------------------------------------------------

TEST_P(FileStoreTest, FirstRunReadsZeroSilentlyAndWritesNothing) {
    engine::posix::FileStore store = makeStore(temp.path());
    store.load();
    EXPECT_EQ(store.getInt("CompleteLevel"), 0);
    EXPECT_EQ(store.getInt("NeverSet"), 0);
    EXPECT_TRUE(log.lines().empty());
    // A missing file is the normal first run: load() neither complains about it nor creates it.
    EXPECT_FALSE(isPresent(saveFile()));
    EXPECT_EQ(store.path(), saveFile());
}

TEST_P(FileStoreTest, TheFileIsReadWhenLoadedNotWhenTheStoreIsMade) {
    // The junk is there while the store is made and gone before load(). A constructor that read
    // the file would log a complaint at once, and one that kept the old contents could not return
    // 3 later.
    ASSERT_TRUE(writeBytes(saveFile(), "not a save file"));
    engine::posix::FileStore store = makeStore(temp.path());
    EXPECT_TRUE(log.lines().empty()) << "nothing read, so nothing to complain of yet";
    ASSERT_TRUE(writeBytes(saveFile(), "CompleteLevel=3\n"));
    store.load();
    EXPECT_EQ(store.getInt("CompleteLevel"), 3);
    EXPECT_TRUE(log.lines().empty());
}

TEST_P(FileStoreTest, ValuesSurviveARestart) {
    {
        // This store ends with the block. Were it still alive, the restarted one would count as a
        // second copy on the folder and log a line, and the empty-log check at the end would fail.
        engine::posix::FileStore store = makeStore(temp.path());
        store.load();
        store.setInt("CompleteLevel", 7);
        store.setInt("HintsUsed", 3);
        store.setInt("Volume", 80);
        ASSERT_TRUE(flushAndWait(store));
    }
    engine::posix::FileStore restarted = makeStore(temp.path());
    restarted.load();
    EXPECT_EQ(restarted.getInt("CompleteLevel"), 7);
    EXPECT_EQ(restarted.getInt("HintsUsed"), 3);
    EXPECT_EQ(restarted.getInt("Volume"), 80);
    EXPECT_EQ(restarted.getInt("NeverSet"), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_P(FileStoreTest, EveryInt32RoundTripsExactly) {
    // INT_MIN and its neighbour are here because the magnitude of INT_MIN is one more than
    // INT_MAX: a parser that read the digits into an int and then applied the sign would overflow
    // on it.
    const std::vector<int> values = {0,         1,          -1,      9,           10,      -10,
                                     123456789, -987654321, INT_MAX, INT_MAX - 1, INT_MIN, INT_MIN + 1};
    {
        engine::posix::FileStore store = makeStore(temp.path());
        store.load();
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The keys run from k0 to k11 and the file is sorted by bytes, so k10 comes before k2.
            // Values therefore return in another order than they were set and must be matched by
            // key.
            store.setInt("k" + std::to_string(i), values[i]);
        }
        ASSERT_TRUE(flushAndWait(store));
    }
    engine::posix::FileStore restarted = makeStore(temp.path());
    restarted.load();
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(restarted.getInt("k" + std::to_string(i)), values[i]) << "value " << values[i];
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_P(FileStoreTest, FileIsSortedKeyValueLinesWithTrailingNewline) {
    engine::posix::FileStore store = makeStore(temp.path());
    store.load();
    store.setInt("b", 2);
    store.setInt("CompleteLevel", 5);
    store.setInt("a", -3);
    store.setInt("Zoom", INT_MIN);
    store.setInt("b", 20);  // a second set replaces, never adds a line
    store.setInt("Level\xc3\xa9", 1);
    ASSERT_TRUE(flushAndWait(store));
    // Byte order: upper case before lower case, UTF-8 after ASCII.
    EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=5\nLevel\xc3\xa9=1\nZoom=-2147483648\na=-3\nb=20\n");
    // The save file itself exists by now, so leftovers() does not count it; what this rules out is
    // a temporary file left beside it.
    EXPECT_EQ(leftovers(temp.path()), std::vector<std::string>{});
}

TEST_P(FileStoreTest, AStoreWithNoKeysWritesNoFile) {
    // An empty file would read as an unusable one.
    engine::posix::FileStore store = makeStore(temp.path());
    store.load();
    // Having nothing to write counts as success: the flush reports true although no file appears.
    ASSERT_TRUE(flushAndWait(store));
    EXPECT_FALSE(isPresent(saveFile()));
    EXPECT_TRUE(log.lines().empty());
}

TEST_P(FileStoreTest, SetIntTouchesOnlyMemoryUntilFlush) {
    ASSERT_TRUE(writeBytes(saveFile(), "CompleteLevel=2\n"));
    engine::posix::FileStore store = makeStore(temp.path());
    store.load();
    store.setInt("CompleteLevel", 3);
    EXPECT_EQ(store.getInt("CompleteLevel"), 3);
    // Memory already says 3 while the file still says 2; the two agree again only after the flush
    // below.
    EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=2\n");

    ASSERT_TRUE(flushAndWait(store));
    EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=3\n");
    // Loaded keys are written back along with new ones.
    store.setInt("Other", 1);
    ASSERT_TRUE(flushAndWait(store));
    // The whole file is written anew from memory. An append would leave the old line in place, and
    // writing just the changed key would lose CompleteLevel.
    EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=3\nOther=1\n");
}

TEST_P(FileStoreTest, FlushCreatesMissingFolders) {
    // Three levels are missing, so creating just the last folder would not be enough.
    const fs::path folder = temp.path() / "a" / "b" / "c";
    engine::posix::FileStore store = makeStore(folder);
    store.load();
    store.setInt("CompleteLevel", 4);
    ASSERT_TRUE(flushAndWait(store));
    EXPECT_EQ(readBytes(folder / "save.txt"), "CompleteLevel=4\n");
    EXPECT_TRUE(log.lines().empty());
}

TEST_P(FileStoreTest, UsesTheGivenFileName) {
    engine::posix::FileStore store = makeStore(temp.path(), "profile.txt");
    store.load();
    EXPECT_EQ(store.path(), temp.path() / "profile.txt");
    store.setInt("CompleteLevel", 6);
    ASSERT_TRUE(flushAndWait(store));
    EXPECT_EQ(readBytes(temp.path() / "profile.txt"), "CompleteLevel=6\n");
    EXPECT_FALSE(isPresent(saveFile()));
    // The default name in the same folder still reads as a first run: the value went to
    // profile.txt and nowhere else.
    EXPECT_EQ(loadedStore(temp.path()).getInt("CompleteLevel"), 0);
    EXPECT_EQ(loadedStore(temp.path(), "profile.txt").getInt("CompleteLevel"), 6);
}

TEST_P(FileStoreTest, StaleTemporaryFilesAreNeverReadAndAreRemovedByTheFoldersWriter) {
    ASSERT_TRUE(writeBytes(saveFile(), "CompleteLevel=2\n"));
    // What writers killed mid-write leave: this one's temporary files and the name used before,
    // longer than the next content, and not valid. Nothing else beside them is touched.
    const std::vector<fs::path> stale = {temp.path() / "save.txt.tmp", temp.path() / "save.txt.tmp-4242-0",
                                         temp.path() / "save.txt.tmp-17-3"};
    for (const fs::path& file : stale) {
        ASSERT_TRUE(writeBytes(file, "CompleteLevel=99999\nGarbage\x01\x02 and more bytes"));
    }
    // Near misses for the clean-up. This name starts with "save.txt.tmp" but has no dash and
    // numbers after it, so matching on that prefix alone would delete it. The next one has the
    // right ending but belongs to another file name.
    ASSERT_TRUE(writeBytes(temp.path() / "save.txt.tmpfile", "not ours"));
    ASSERT_TRUE(writeBytes(temp.path() / "profile.txt.tmp-1-1", "another store's"));
    engine::posix::FileStore store = makeStore(temp.path());
    store.load();
    EXPECT_EQ(store.getInt("CompleteLevel"), 2);
    EXPECT_TRUE(log.lines().empty());
    // No flush has happened yet, so it is load() that removes the stale files.
    for (const fs::path& file : stale) {
        EXPECT_FALSE(isPresent(file)) << file;
    }
    EXPECT_TRUE(isPresent(temp.path() / "save.txt.tmpfile"));
    EXPECT_TRUE(isPresent(temp.path() / "profile.txt.tmp-1-1"));

    store.setInt("CompleteLevel", 3);
    ASSERT_TRUE(flushAndWait(store));
    // The stale contents were longer than this line. Reusing such a file without cutting it short
    // would leave junk after the line break.
    EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=3\n");
    EXPECT_TRUE(log.lines().empty());
}

TEST_P(FileStoreTest, ASecondStoreOnTheFolderSaysSoReadsTheSaveAndNeverWrites) {
    ASSERT_TRUE(writeBytes(saveFile(), "CompleteLevel=6\n"));
    engine::posix::FileStore first = makeStore(temp.path());
    first.load();
    // The first store to load gets the right to save and keeps it for as long as it lives,
    // whatever later stores do.
    EXPECT_TRUE(first.saves());
    EXPECT_TRUE(log.lines().empty());
    {
        // Made while the first is alive, which is what turns it into a second copy. It shares the
        // process with the first, so the check between copies has to work within one process too.
        engine::posix::FileStore second = makeStore(temp.path());
        second.load();
        EXPECT_FALSE(second.saves());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.texts()[0], "FileStore: another copy of the game is saving in " + temp.path().string() +
                                      "; this one plays on without saving");
        // Losing the right to save does not stop the reading: the second copy starts from the
        // saved progress.
        EXPECT_EQ(second.getInt("CompleteLevel"), 6);
        second.setInt("CompleteLevel", 7);
        EXPECT_FALSE(flushAndWait(second)) << "the values are in memory only";
        EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=6\n");
        EXPECT_EQ(log.lines().size(), 1u) << "said once, at the start";
    }
    // The second store has been destroyed by now. Its end must not give up the first one's hold on
    // the folder or disturb its file.
    first.setInt("CompleteLevel", 8);
    EXPECT_TRUE(flushAndWait(first));
    EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=8\n");
}

TEST_P(FileStoreTest, AByteOrderMarkIsSkippedAndNeverWrittenBack) {
    // What an editor that adds the mark leaves: before, it made a key of its own, the progress
    // read as 0 without a word and the junk key stayed in every later save.
    ASSERT_TRUE(writeBytes(saveFile(),
                           "\xEF\xBB\xBF"
                           "CompleteLevel=4\n"));
    engine::posix::FileStore store = makeStore(temp.path());
    store.load();
    EXPECT_EQ(store.getInt("CompleteLevel"), 4);
    EXPECT_TRUE(log.lines().empty());
    store.setInt("CompleteLevel", 5);
    ASSERT_TRUE(flushAndWait(store));
    // Comparing all the bytes shows both that the mark is gone and that no extra key came from it.
    EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=5\n");
}

// Files the store never writes itself but must still accept, e.g. after a hand edit.
struct AcceptedCase {
    const char* name;
    std::string bytes;
    // The keys to look up after loading, with the value each must give.
    std::map<std::string, int> values;
};

TEST_P(FileStoreTest, AcceptsEveryWellFormedFile) {
    // The byte-order mark stands in a literal of its own because a \x escape swallows all the hex
    // digits that follow. Joined to the next piece, the b of "b=1" would become part of the last
    // escape.
    const std::vector<AcceptedCase> cases = {
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "b=1\n",
         {{"b", 1}}},
        {"unsorted keys", "b=1\na=2\n", {{"a", 2}, {"b", 1}}},
        {"leading zeros", "CompleteLevel=007\n", {{"CompleteLevel", 7}}},
        {"negative zero", "CompleteLevel=-0\n", {{"CompleteLevel", 0}}},
        {"space inside a key", "Best Time=12\n", {{"Best Time", 12}}},
        {"UTF-8 key", "Niveau\xc3\xa9=4\n", {{"Niveau\xc3\xa9", 4}}},
        {"both int32 ends", "hi=2147483647\nlo=-2147483648\n", {{"hi", INT_MAX}, {"lo", INT_MIN}}},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(saveFile(), c.bytes));
        log.clear();
        // Lives for one row. It is destroyed before the next row writes its file, so the next
        // store is again the sole one on the folder and logs nothing.
        engine::posix::FileStore store = makeStore(temp.path());
        store.load();
        EXPECT_TRUE(log.lines().empty()) << (log.lines().empty() ? "" : log.texts().front());
        for (const auto& [key, value] : c.values) {
            EXPECT_EQ(store.getInt(key), value) << key;
        }
    }
}

// ---- files that are not save files -----------------------------------------------------------

struct CorruptCase {
    const char* name;
    std::string bytes;
    const char* reason;  // a fragment of the log line that says what is wrong
};

// Builds the rows for the rejection test. Each pairs the bytes with a fragment of the expected
// reason, so a file refused for the wrong cause fails as well.
std::vector<CorruptCase> corruptCases() {
    std::string huge;
    // Grows past 2u << 20, that is 2097152 bytes. The current length serves as the key, giving k0,
    // k5, k10, k16 and so on: it rises with each line, so no key repeats. All lines are well
    // formed, which leaves size as the one thing wrong with the file.
    while (huge.size() <= (2u << 20)) {
        huge += "k" + std::to_string(huge.size()) + "=1\n";
    }
    // Rows that hold a NUL pass an explicit length, since a string built from a bare literal would
    // stop at the first NUL. "CompleteLevel=3\0\n" is 13 letters, the '=', the 3, the NUL and the
    // line feed: 17. Change the length along with the literal.
    return {
        // What a person could still read a progress of 4 from.
        {"CRLF line ends", "CompleteLevel=4\r\n", "not text"},
        {"no final line break", "CompleteLevel=4", "torn"},
        {"spaces around '='", "CompleteLevel = 4\n", "not a decimal integer"},
        {"plus sign", "CompleteLevel=+4\n", "not a decimal integer"},
        {"a key twice with one value", "CompleteLevel=4\nCompleteLevel=4\n", "repeats"},
        {"a valid line and a torn tail", "CompleteLevel=4\nComple", "torn"},
        {"empty file", "", "empty"},
        {"only a byte-order mark", "\xEF\xBB\xBF", "empty"},
        // And what no one could.
        {"garbage bytes", std::string("\x89PNG\r\n\x1a\n\xff\xfe\x00\x10", 12), "not text"},
        {"binary zeros", std::string(64, '\0'), "not text"},
        {"line without '='", "CompleteLevel 3\n", "no '='"},
        {"blank line", "Alpha=1\n\nCompleteLevel=3\n", "line 2 has no '='"},
        {"word for a value", "CompleteLevel=three\n", "not a decimal integer"},
        {"number then junk", "CompleteLevel=3x\n", "not a decimal integer"},
        {"space before the value", "CompleteLevel= 3\n", "not a decimal integer"},
        {"empty value", "CompleteLevel=\n", "not a decimal integer"},
        {"just above INT_MAX", "CompleteLevel=2147483648\n", "32-bit range"},
        {"just below INT_MIN", "CompleteLevel=-2147483649\n", "32-bit range"},
        {"far out of range", "CompleteLevel=99999999999999999999999\n", "32-bit range"},
        {"torn in the key", "Alpha=1\nComple", "torn"},
        {"empty key", "Alpha=1\n=5\n", "empty key"},
        {"NUL inside a value", std::string("CompleteLevel=3\0\n", 17), "not text"},
        {"repeated key", "CompleteLevel=1\nCompleteLevel=2\n", "repeats"},
        {"larger than any save", huge, "larger than"},
    };
}

// The name has no number or date in it, so a folder keeps one rejected file at a time.
fs::path rejectedFile(const fs::path& folder) { return folder / "save.txt.rejected"; }

TEST_P(FileStoreTest, AnUnusableFileIsKeptAsRejectedByteForByteBeforeTheNextSave) {
    // Each row's file replaces the one kept before it: the newest is kept.
    for (const CorruptCase& c : corruptCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(saveFile(), c.bytes));
        log.clear();
        {
            // The block ends this store before the next row makes its own. If it lived on, the
            // next one would be the second copy: saves() would be false and an extra line logged.
            engine::posix::FileStore store = makeStore(temp.path());
            store.load();
            EXPECT_TRUE(store.saves());
            // Nothing of a bad file is believed, not even its well-formed first lines.
            EXPECT_EQ(store.getInt("CompleteLevel"), 0);
            // Three rows put a valid Alpha=1 ahead of the bad line: the blank line, the torn key
            // and the empty key. Reading 1 here would mean the lines before the error had been
            // kept.
            EXPECT_EQ(store.getInt("Alpha"), 0);
            ASSERT_EQ(log.lines().size(), 1u);
            const std::string line = log.texts()[0];
            // rfind with position 0 can match at the very start only, so this is a test for the
            // prefix.
            EXPECT_EQ(line.rfind("FileStore: ignoring unusable save file " + saveFile().string() + " (", 0), 0u)
                << line;
            EXPECT_NE(line.find(c.reason), std::string::npos) << line;
            EXPECT_NE(line.find("kept as " + rejectedFile(temp.path()).string() + ";"), std::string::npos) << line;
            EXPECT_EQ(readBytes(rejectedFile(temp.path())), c.bytes) << "kept byte for byte";
            // The file was moved, not copied, and already during load(): the save path is free
            // before any flush.
            EXPECT_FALSE(isPresent(saveFile()));

            store.setInt("CompleteLevel", 4);
            ASSERT_TRUE(flushAndWait(store));
            EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=4\n");
            EXPECT_EQ(readBytes(rejectedFile(temp.path())), c.bytes) << "the save leaves the kept file alone";
        }
        EXPECT_EQ(loadedStore(temp.path()).getInt("CompleteLevel"), 4);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// Files that cannot be read at all are moved aside as they are, unread.
TEST_P(FileStoreTest, AFileThatCannotBeReadIsMovedAsideAsItIs) {
    // One row: make() puts something unreadable at the save path, and check() looks at it under
    // the rejected name. check() runs twice, after load() and after the next save, so it must give
    // the same result when repeated.
    struct Unreadable {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::function<void(const fs::path&)> check;
        const char* reason;
    };
    // A pipe with no writer would hold up a plain blocking open for ever, so this row also shows
    // that load() returns without waiting on it. The folder row has a file inside to prove that
    // its contents move along.
    std::vector<Unreadable> cases = {
        {"a named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
         [](const fs::path& kept) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(kept))); }, "not a regular file"},
        {"a folder",
         [](const fs::path& at) {
             fs::create_directories(at / "inside");
             ASSERT_TRUE(writeBytes(at / "inside" / "note", "kept"));
         },
         [](const fs::path& kept) { EXPECT_EQ(readBytes(kept / "inside" / "note"), "kept"); }, "not a regular file"},
    };
    if (::geteuid() != 0) {  // root reads any file
        // Renaming needs rights on the folder, not on the file, so a file that cannot be opened
        // can still be moved aside.
        cases.push_back({"a file without read permission",
                         [](const fs::path& at) {
                             ASSERT_TRUE(writeBytes(at, "CompleteLevel=4\n"));
                             fs::permissions(at, fs::perms::none);
                         },
                         [](const fs::path& kept) {
                             // The permissions travel with the file when it is renamed, so read
                             // access has to be given back before its bytes can be compared.
                             fs::permissions(kept, fs::perms::owner_read);
                             EXPECT_EQ(readBytes(kept), "CompleteLevel=4\n");
                         },
                         "cannot open"});
    }
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // The kept item of the last row may be a folder with contents, which rename() will not
        // replace, so each row starts with neither name in use. remove_all is needed because
        // remove() refuses a folder that is not empty.
        fs::remove_all(rejectedFile(temp.path()), ignored);
        fs::remove_all(saveFile(), ignored);
        c.make(saveFile());
        log.clear();
        {
            engine::posix::FileStore store = makeStore(temp.path());
            store.load();
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.texts()[0].find(c.reason), std::string::npos) << log.texts()[0];
            EXPECT_NE(log.texts()[0].find("kept as " + rejectedFile(temp.path()).string()), std::string::npos)
                << log.texts()[0];
            c.check(rejectedFile(temp.path()));
            store.setInt("CompleteLevel", 4);
            ASSERT_TRUE(flushAndWait(store));
        }
        EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=4\n");
        c.check(rejectedFile(temp.path()));
    }
}

TEST_P(FileStoreTest, AFileThatCannotBeKeptAsideStaysAndNothingIsSaved) {
    // rename() cannot put a file over a folder that holds something.
    fs::create_directories(rejectedFile(temp.path()) / "inside");
    // The carriage return is what makes this file unusable; the progress in it is still plain to a
    // person, so it is worth keeping.
    ASSERT_TRUE(writeBytes(saveFile(), "CompleteLevel=4\r\n"));
    {
        engine::posix::FileStore store = makeStore(temp.path());
        store.load();
        // With nowhere to move the file, a save would overwrite its sole copy. The store gives up
        // saving for the whole run instead.
        EXPECT_FALSE(store.saves());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.texts()[0].find("cannot be kept as " + rejectedFile(temp.path()).string()), std::string::npos)
            << log.texts()[0];
        EXPECT_NE(log.texts()[0].find("nothing is saved in this run"), std::string::npos) << log.texts()[0];
        store.setInt("CompleteLevel", 1);
        EXPECT_FALSE(flushAndWait(store));
    }
    // Read after the store has been destroyed, so this covers its destructor as well as the
    // refused flush.
    EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=4\r\n");
}

TEST_P(FileStoreTest, ASecondCopyLeavesAnUnusableFileToTheCopyThatSaves) {
    ASSERT_TRUE(writeBytes(saveFile(), "CompleteLevel=4"));
    engine::posix::FileStore first = makeStore(temp.path());
    // Moves the torn "CompleteLevel=4" to the rejected name and leaves the save path empty. The
    // next line puts a second torn file there, with a 5 so that the two can be told apart.
    first.load();
    ASSERT_TRUE(writeBytes(saveFile(), "CompleteLevel=5"));
    log.clear();
    engine::posix::FileStore second = makeStore(temp.path());
    second.load();
    // The first line says that another copy is saving, the second that the file is unusable.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.texts()[1].find("ignoring unusable save file"), std::string::npos) << log.texts()[1];
    EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=5");
    // Still the 4. Had the second copy moved its own file aside, the 5 would have replaced it here
    // and the save path would be empty.
    EXPECT_EQ(readBytes(rejectedFile(temp.path())), "CompleteLevel=4");
}

// ---- storage that cannot be written ----------------------------------------------------------

TEST_P(FileStoreTest, UnwritableFolderFailsWithOneLogLinePerFlushAndKeepsValues) {
    ASSERT_TRUE(writeBytes(temp.path() / "plain-file", "not a folder\n"));
    // These paths refuse writes even to root, whereas root could write to a folder that merely had
    // its write permission removed. The test therefore gives the same result under either kind of
    // user.
    const std::vector<std::pair<const char*, fs::path>> folders = {
        {"folder under a regular file", temp.path() / "plain-file" / "data"},
        {"file where the folder should be", temp.path() / "plain-file"},
        {"inside /proc", "/proc"},
        {"new folder under /proc", "/proc/casebook-no-such-folder/data"},
    };
    for (const auto& [name, folder] : folders) {
        SCOPED_TRACE(name);
        log.clear();
        engine::posix::FileStore store = makeStore(folder);
        store.load();
        EXPECT_TRUE(log.lines().empty()) << "a save file that cannot exist is simply absent";
        store.setInt("CompleteLevel", 9);

        EXPECT_FALSE(flushAndWait(store));
        ASSERT_EQ(log.lines().size(), 1u);
        // The line names the full path, so a player or maintainer can tell which location failed.
        EXPECT_NE(log.texts()[0].find(store.path().string()), std::string::npos) << log.texts()[0];
        EXPECT_EQ(store.getInt("CompleteLevel"), 9);

        // Nothing was set since the last attempt, yet the flush tries again and reports again. A
        // failure must not mark the values as saved.
        EXPECT_FALSE(flushAndWait(store));
        EXPECT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(store.getInt("CompleteLevel"), 9);
    }
    EXPECT_EQ(readBytes(temp.path() / "plain-file"), "not a folder\n");

    log.clear();
    // A writable folder straight after the failures shows that they leave nothing behind that
    // would hinder another store.
    engine::posix::FileStore writable = makeStore(temp.path() / "fresh");
    writable.load();
    writable.setInt("CompleteLevel", 9);
    EXPECT_TRUE(flushAndWait(writable));
    EXPECT_TRUE(log.lines().empty());
}

TEST_P(FileStoreTest, FailedFlushIsRetriedByTheNextFlush) {
    const fs::path blocker = temp.path() / "blocker";
    ASSERT_TRUE(writeBytes(blocker, "x"));
    // The parent of the data folder is a regular file, so creating the folder fails until that
    // file is removed.
    engine::posix::FileStore store = makeStore(blocker / "data");
    store.load();
    store.setInt("CompleteLevel", 12);
    ASSERT_FALSE(flushAndWait(store));

    std::error_code error;
    ASSERT_TRUE(fs::remove(blocker, error)) << error.message();
    // No setInt() comes between the two flushes: the value from before the failure is still
    // waiting to be written.
    ASSERT_TRUE(flushAndWait(store));
    EXPECT_EQ(loadedStore(blocker / "data").getInt("CompleteLevel"), 12);
    // The one line is from the failed flush; the successful retry adds none.
    EXPECT_EQ(log.lines().size(), 1u);
}

// Lowers the limit on the size of files this process writes for as long as it lives, with the
// signal that would end the process ignored: writes past the limit fail with EFBIG.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Ignored before the limit is lowered, so there is no moment when a write could raise the
        // signal with its default action, which ends the process. The previous handler is returned
        // here and kept for the destructor.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        // Changes the soft limit alone. A process without privileges cannot raise its hard limit
        // again, so lowering that too would make the destructor's restore fail.
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Undoes the constructor in reverse: the limit goes back up first, and the signal gets its old
    // handler after that.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    // Copying is ruled out because the settings belong to the whole process: the first of two
    // copies to end would lift the limit while the other still counted on it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST_P(FileStoreTest, WriteErrorRemovesTheTemporaryFileAndKeepsTheOldSave) {
    ASSERT_TRUE(writeBytes(saveFile(), "CompleteLevel=1\n"));
    engine::posix::FileStore store = makeStore(temp.path());
    store.load();
    store.setInt("CompleteLevel", 2);
    {
        // "CompleteLevel=2\n" is 16 bytes, so at most the first 4 can be written before the limit
        // stops the rest. The limit covers the whole process and so reaches the store's own thread
        // too.
        const FileSizeLimit limit(4);
        // Waiting inside the block matters: with a writer thread, the write might otherwise start
        // after the limit had been lifted and succeed.
        EXPECT_FALSE(flushAndWait(store));
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.texts()[0].find(saveFile().string()), std::string::npos) << log.texts()[0];
    EXPECT_NE(log.texts()[0].find("write temporary file: File too large"), std::string::npos) << log.texts()[0];
    EXPECT_EQ(leftovers(temp.path()), std::vector<std::string>{}) << "the temporary file is removed";
    // The failed write went to the temporary file, so the old save still has its full contents.
    EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=1\n");

    // The limit is gone, and the same store saves the 2 it kept in memory without being told
    // again.
    EXPECT_TRUE(flushAndWait(store));
    EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=2\n");
}

TEST_P(FileStoreTest, AFolderInPlaceOfTheFileIsMovedAsideWithWhatItHolds) {
    std::error_code error;
    // The inner folder makes this one non-empty, so it cannot simply be deleted or replaced by a
    // file.
    fs::create_directories(saveFile() / "inside", error);
    ASSERT_FALSE(error) << error.message();

    engine::posix::FileStore store = makeStore(temp.path());
    store.load();
    EXPECT_EQ(store.getInt("CompleteLevel"), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.texts()[0].find(saveFile().string()), std::string::npos) << log.texts()[0];
    EXPECT_TRUE(fs::is_directory(rejectedFile(temp.path()) / "inside", error));

    store.setInt("CompleteLevel", 3);
    EXPECT_TRUE(flushAndWait(store));
    EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=3\n");
    // Still the one line from load(): once the folder is out of the way, saving is ordinary again.
    EXPECT_EQ(log.lines().size(), 1u);
}

// ---- keys the file format cannot hold ----------------------------------------------------------

const std::vector<std::pair<const char*, std::string>> kBadKeys = {
    {"empty", ""},
    {"contains '='", "a=b"},
    {"line feed", "two\nlines"},
    {"carriage return", "two\rlines"},
    {"NUL byte", std::string("a\0b", 3)},
};

#ifndef NDEBUG

// Each of these keys would spoil the line format: "a=b" set to 1 would give "a=b=1", and a line
// feed would split one entry in two. The suite's name ends in DeathTest so that gtest runs it
// ahead of the ordinary suites, before their stores have started threads.
TEST(FileStoreKeyDeathTest, BadKeysAssertNamingTheFunction) {
    TempFolder temp;
    for (const auto& [name, key] : kBadKeys) {
        SCOPED_TRACE(name);
        // The statement runs in a child process, so the store made in it never exists in the
        // parent and cannot hold the folder for the next check. The text is matched against what
        // the child prints to stderr.
        EXPECT_DEATH(
            {
                engine::posix::FileStore store(temp.path());
                store.load();
                store.setInt(key, 1);
            },
            "FileStore::setInt: key must");
        // Reading with a bad key is held to the same rule as writing, under its own function name.
        EXPECT_DEATH(
            {
                engine::posix::FileStore store(temp.path());
                store.load();
                (void)store.getInt(key);
            },
            "FileStore::getInt: key must");
    }
}

TEST(FileStoreUseDeathTest, EveryCallBeforeLoadAssertsNamingTheFunction) {
    TempFolder temp;
    // Pairs each message with the call that must produce it. The lambdas capture nothing, which
    // lets them convert to plain function pointers.
    const std::pair<const char*, void (*)(engine::posix::FileStore&)> calls[] = {
        {"FileStore::getInt: the store is used before load", [](engine::posix::FileStore& s) { (void)s.getInt("a"); }},
        {"FileStore::setInt: the store is used before load", [](engine::posix::FileStore& s) { s.setInt("a", 1); }},
        {"FileStore::flush: the store is used before load", [](engine::posix::FileStore& s) { (void)s.flush(); }},
        {"FileStore::load: the file is read once",
         [](engine::posix::FileStore& s) {
             // The first call is the allowed one and must pass; the second is the one that has to
             // stop the process.
             s.load();
             s.load();
         }},
    };
    for (const auto& [message, call] : calls) {
        SCOPED_TRACE(message);
        // The message serves as the pattern. It holds no characters special to a regular
        // expression, so it matches literally; keep that in mind when adding a row.
        EXPECT_DEATH(
            {
                engine::posix::FileStore store(temp.path());
                call(store);
            },
            message);
    }
}

#else

// The NDEBUG counterpart of the bad key death test: with assertions compiled out, the store has to
// turn the key away itself and carry on.
TEST_P(FileStoreTest, BadKeysAreRefusedSoTheFileStaysReadable) {
    engine::posix::FileStore store = makeStore(temp.path());
    store.load();
    store.setInt("CompleteLevel", 1);
    for (const auto& [name, key] : kBadKeys) {
        SCOPED_TRACE(name);
        log.clear();
        store.setInt(key, 5);
        // Counted before getInt() is called, so this one line comes from setInt() alone.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(store.getInt(key), 0);
    }
    ASSERT_TRUE(flushAndWait(store));
    // One good key was set among the bad ones, and it is all that reaches the file. A bad key let
    // through would show up here as an extra or broken line.
    EXPECT_EQ(readBytes(saveFile()), "CompleteLevel=1\n");
}

#endif

}  // namespace
}  // namespace tests
