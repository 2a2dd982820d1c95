/*
 * Drives the opening of a profile folder from the outside: the tests fill temporary folders with
 * real stores, damage or block them, open them again and compare what is left. Two questions
 * recur, namely which files a failed open may touch and whether values written earlier come back.
 * Snapshots of the folder answer the first, so a test that holds a store open lets its background
 * checkpoint finish before taking one. Bad file contents and injected open faults run as
 * parameterised suites with one table row per case. The path test at the end changes the process
 * environment while it runs.
 */
#include "engine/prefs/ProfileStore.h"
#include "engine/core/LogCapture.h"
#include "engine/prefs/ProfilePaths.h"
#include "tests/prefs/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tc {
namespace {

namespace fs = std::filesystem;

// Every file of the folder with a hash of its bytes.
std::map<std::string, std::size_t> Snapshot(const fs::path& dir) {
    // Keyed by bare file name, so comparing two snapshots shows a file that was added, removed or
    // renamed as well as one whose bytes changed.
    std::map<std::string, std::size_t> files;
    for (auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = std::hash<std::string>{}(test::ReadBytes(entry.path()));
    return files;
}

// Waits until the store's worker has checkpointed everything written so far, after which the
// store leaves its files alone until the next write.
void WaitUntilQuiet(SqlitePreferenceStore& store) {
    // Read before the request: a checkpoint that finished between the two calls would otherwise be
    // counted already, and the loop would wait for another one.
    const auto before = store.CheckpointCount();
    store.RequestCheckpoint();
    // Gives up after 500 waits of 10 ms, about 5 seconds, without failing the test itself.
    for (int i = 0; i < 500 && store.CheckpointCount() == before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// SIGKILL can't be caught, so no destructor or exit handler runs in the child. What the parent
// reads back is what the Set calls had put in the file by the time they returned.
TEST(ProfileStore, WriteSurvivesSigkill) {
    test::TempDir dir;
    // Carries one byte from child to parent once the writes have returned, so the kill can't land
    // in the middle of them.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto profile = ProfileStore::Open(dir.Path());
        // Leaves without running the exit handlers and destructors copied from the test process.
        // The exit also closes the child's write end, so the parent's read returns 0 and its
        // assertion fails.
        if (!profile.store)
            _exit(2);
        for (int i = 0; i < 300; ++i)
            profile.store->SetInt("Counter", i);
        profile.store->SetString("Gold", "987654321987654321");
        profile.store->SetFloat("DoubleRemainSeconds", 12.5f);
        char byte = 1;
        (void)!write(ready[1], &byte, 1);
        // Keeps the store open until the kill. Falling out of this block would run the parent's
        // half of the test in the child.
        for (;;)
            pause();
    }
    // With the parent's own write end still open, the read below would block for good if the child
    // ended without sending its byte.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "child could not open the profile";
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting for the child makes sure that the process is gone, and its locks with it, before the
    // profile is opened again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The dead child's lock is gone and every write it returned from is there.
    auto profile = ProfileStore::Open(dir.Path());
    ASSERT_TRUE(profile.store) << profile.error;
    EXPECT_TRUE(profile.userMessage.empty()) << profile.userMessage;
    EXPECT_EQ(profile.store->GetString("Gold"), "987654321987654321");
    // The loop wrote 0 to 299 to one key, so the last value wins.
    EXPECT_EQ(profile.store->GetInt("Counter"), 299);
    EXPECT_FLOAT_EQ(profile.store->GetFloat("DoubleRemainSeconds"), 12.5f);
}

// Both opens come from one process, so the lock must also conflict between two opens in the same
// process.
TEST(ProfileStore, SecondInstanceIsRefusedAndChangesNothing) {
    test::TempDir dir;
    auto first = ProfileStore::Open(dir.Path());
    ASSERT_TRUE(first.store) << first.error;
    first.store->SetString("Gold", "10");
    // A checkpoint running between the two snapshots would change the files and look like the work
    // of the second open.
    WaitUntilQuiet(*first.store);
    const auto before = Snapshot(dir.Path());

    auto second = ProfileStore::Open(dir.Path());
    EXPECT_FALSE(second.store);
    EXPECT_NE(second.error.find("already in use"), std::string::npos) << second.error;
    // The error names the process holding the lock, which here is the test itself.
    EXPECT_NE(second.error.find(std::to_string(getpid())), std::string::npos) << second.error;
    EXPECT_EQ(Snapshot(dir.Path()), before);

    // The first instance goes on working, and once it is gone the profile opens again.
    first.store->SetString("Gold", "20");
    // Destroying the store is what frees the profile; the third open would be refused before this.
    first.store.reset();
    auto third = ProfileStore::Open(dir.Path());
    ASSERT_TRUE(third.store) << third.error;
    EXPECT_EQ(third.store->GetString("Gold"), "20");
}

// Deleting a file removes just its name, and a later open by that name would create a new file
// with a lock of its own. The refusal therefore has to rest on more than the file now found under
// the lock's name.
TEST(ProfileStore, LockHoldsWhenTheLockFileIsDeleted) {
    test::TempDir dir;
    auto first = ProfileStore::Open(dir.Path());
    ASSERT_TRUE(first.store) << first.error;
    fs::remove(ProfilePaths::LockFile(dir.Path()));

    auto second = ProfileStore::Open(dir.Path());
    EXPECT_FALSE(second.store);
    EXPECT_NE(second.error.find("already in use"), std::string::npos) << second.error;
    first.store.reset();
    EXPECT_TRUE(ProfileStore::Open(dir.Path()).store);
}

// Builds a real store and returns its main file as bytes. The inner scope closes the store first,
// because in WAL mode recent rows may still sit in the companion log.
std::string ValidStoreBytes(const fs::path& scratch) {
    {
        auto s = SqlitePreferenceStore::Open(scratch);
        // 400 values of 40 characters are 16000 bytes before any overhead, so the file is well
        // longer than the 5596 bytes the Truncated case keeps.
        for (int i = 0; i < 400; ++i)
            s.store->SetString("Key" + std::to_string(i), std::string(40, 'a' + i % 26));
    }
    return test::ReadBytes(scratch);
}

// The result is a sound SQLite database with a table of the expected name but other columns, so a
// check of the file format alone would accept it.
std::string WrongSchemaBytes(const fs::path& scratch) {
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('Gold', x'00');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return test::ReadBytes(scratch);
}

struct BadFileCase {
    const char* name;
    // Produces the bad content. It gets a path in a separate folder, so files SQLite creates on
    // the way don't turn up in the profile under test.
    std::function<std::string(const fs::path& scratch)> bytes;
};

class BadStoreFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadStoreFile, IsMovedAsideKeptAndReplacedByAFreshStore) {
    test::TempDir scratchDir;
    test::TempDir dir;
    const std::string bytes = GetParam().bytes(scratchDir.Path() / "scratch.sqlite3");
    const fs::path file = ProfilePaths::PrefsFile(dir.Path());
    test::WriteBytes(file, bytes);

    LogCapture log;
    auto profile = ProfileStore::Open(dir.Path());
    ASSERT_TRUE(profile.store) << profile.error;
    // The open succeeds and still carries a message, because the player has to learn that the old
    // values were set aside.
    ASSERT_FALSE(profile.userMessage.empty());

    std::vector<fs::path> moved;
    for (auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().starts_with("prefs.sqlite3.bad-"))
            moved.push_back(entry.path());
    ASSERT_EQ(moved.size(), 1u);
    // Equal bytes show that the file was moved as it was, with no attempt to repair it first.
    EXPECT_EQ(test::ReadBytes(moved[0]), bytes);
    EXPECT_NE(profile.userMessage.find(moved[0].string()), std::string::npos) << profile.userMessage;
    EXPECT_TRUE(log.Contains(moved[0].string()));

    // Nothing is salvaged into the new store, even from the truncated file, whose beginning is
    // intact.
    EXPECT_TRUE(profile.store->Dump().empty());
    profile.store->SetString("Gold", "5");
    profile.store.reset();
    auto again = ProfileStore::Open(dir.Path());
    ASSERT_TRUE(again.store);
    // The message belongs to the open that moved the file; the next one finds a good store and
    // stays silent.
    EXPECT_TRUE(again.userMessage.empty());
    EXPECT_EQ(again.store->GetString("Gold"), "5");
}

INSTANTIATE_TEST_SUITE_P(Cases, BadStoreFile,
                         testing::Values(BadFileCase{"Garbage",
                                                     [](const fs::path&) {
                                                         return std::string(5000, '\x5a') + "garbage";
                                                     }},
                                         BadFileCase{"Truncated",
                                                     [](const fs::path& p) {
                                                         // Keeps 5596 bytes: the SQLite header survives, but
                                                         // the file stops partway through a 4096-byte page.
                                                         return ValidStoreBytes(p).substr(0, 4096 + 1500);
                                                     }},
                                         BadFileCase{"WrongSchema", WrongSchemaBytes}),
                         [](const auto& info) { return std::string(info.param.name); });

// A valid store holding Gold 777.
bool SaveGold(const fs::path& file) {
    // The store is closed when this function returns, so callers can snapshot or lock the file at
    // once.
    auto s = SqlitePreferenceStore::Open(file, {});
    if (s.store)
        s.store->SetString("Gold", "777");
    return s.store != nullptr;
}

// A store that can't be opened for any reason but its own bytes stops the game: no file is
// moved, replaced or changed, and the message says what the player can do.
struct OpenFailureCase {
    const char* name;
    StoreFaults::Open fault;
    // This and the advice are matched as substrings of the error, so the rest of the wording may
    // change freely.
    const char* reason;
    const char* advice;
};

class StoreOpenFailure : public testing::TestWithParam<OpenFailureCase> {};

TEST_P(StoreOpenFailure, LeavesEveryFileAsItWas) {
    test::TempDir dir;
    const fs::path file = ProfilePaths::PrefsFile(dir.Path());
    ASSERT_TRUE(SaveGold(file));
    const auto before = Snapshot(dir.Path());
    StoreFaults faults;
    faults.open = GetParam().fault;
    LogCapture log;
    auto opened = SqlitePreferenceStore::Open(file, faults);
    EXPECT_FALSE(opened.store);
    // A failed open speaks through error alone; userMessage accompanies an open that worked after
    // setting a file aside.
    EXPECT_TRUE(opened.userMessage.empty());
    EXPECT_NE(opened.error.find(GetParam().reason), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find(GetParam().advice), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find("Nothing was changed"), std::string::npos) << opened.error;
    EXPECT_EQ(Snapshot(dir.Path()), before);

    // Opening the same file with no fault armed shows that the failure came from the injected
    // fault and the value was still there.
    auto again = SqlitePreferenceStore::Open(file, {});
    ASSERT_TRUE(again.store) << again.error;
    EXPECT_EQ(again.store->GetString("Gold"), "777");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StoreOpenFailure,
    testing::Values(OpenFailureCase{"CantOpen", StoreFaults::Open::CantOpen, "unable to open", "can be read"},
                    OpenFailureCase{"Full", StoreFaults::Open::Full, "full", "free some space"},
                    OpenFailureCase{"Busy", StoreFaults::Open::Busy, "locked", "Another program"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileStore, AStoreLockedByAnotherProgramIsNotSetAside) {
    test::TempDir dir;
    const fs::path file = ProfilePaths::PrefsFile(dir.Path());
    ASSERT_TRUE(SaveGold(file));
    // Another program holds the file's exclusive lock, as a database browser writing to it would.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The insert stays uncommitted and the transaction open across the next open. The rollback
    // further down discards it, which is why the key Other must be missing at the end.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT INTO prefs VALUES('Other', 0, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const auto before = Snapshot(dir.Path());
    auto profile = ProfileStore::Open(dir.Path());
    EXPECT_FALSE(profile.store);
    EXPECT_NE(profile.error.find("Another program"), std::string::npos) << profile.error;
    // Looks at the store file by name and not at the whole folder, since opening a profile also
    // involves a lock file that the first snapshot doesn't have.
    EXPECT_EQ(Snapshot(dir.Path()).count("prefs.sqlite3"), 1u);
    for (const auto& [name, hash] : Snapshot(dir.Path()))
        EXPECT_FALSE(name.starts_with("prefs.sqlite3.bad-")) << name;
    EXPECT_EQ(Snapshot(dir.Path())["prefs.sqlite3"], before.at("prefs.sqlite3"));
    // Ending the transaction and closing the connection releases the exclusive lock, without which
    // the reopen below would fail like the first.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    auto again = ProfileStore::Open(dir.Path());
    ASSERT_TRUE(again.store) << again.error;
    EXPECT_EQ(again.store->GetString("Gold"), "777");
    EXPECT_FALSE(again.store->HasKey("Other"));
}

// SQLite takes a file of zero bytes for a new, empty database, so this must not go down the path
// that moves bad files aside.
TEST(ProfileStore, EmptyFileIsAFreshStoreNotABadOne) {
    test::TempDir dir;
    test::WriteBytes(ProfilePaths::PrefsFile(dir.Path()), "");
    auto profile = ProfileStore::Open(dir.Path());
    ASSERT_TRUE(profile.store) << profile.error;
    EXPECT_TRUE(profile.userMessage.empty());
}

TEST(ProfilePaths, DefaultFolderFollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";

    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(ProfilePaths::DefaultProfileDir(), fs::path("/data/xdg/timbercrew"));
    // A relative value is ignored, and the result is the same as with the variable unset.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(ProfilePaths::DefaultProfileDir(), fs::path(home) / ".local/share/timbercrew");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(ProfilePaths::DefaultProfileDir(), fs::path(home) / ".local/share/timbercrew");
    EXPECT_EQ(ProfilePaths::PrefsFile("/p"), fs::path("/p/prefs.sqlite3"));

    // If the variable was missing at the start, the unsetenv above has already put that back.
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

} // namespace
} // namespace tc
