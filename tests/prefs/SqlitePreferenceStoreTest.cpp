/*
 * Checks the preference store on real SQLite files, mostly by writing through the store and then
 * looking at the file from a second connection. That separates what the store answers from memory
 * from what a crash would leave on disk. Batches, injected faults and retries are judged by both
 * views together with the commit count and the saved state. Further tests cover the parsing of
 * fault settings, values and their kinds after a reopen, the table layout, read-only opens and the
 * size of the write-ahead log.
 */
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/core/LogCapture.h"
#include "engine/prefs/PreferenceBatch.h"
#include "tests/prefs/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace tc {
namespace {

namespace fs = std::filesystem;

// The keys another connection sees in the file: what a kill right now would leave.
std::string OnDisk(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string keys;
    // A file that can't be opened gives the same empty string as a table without rows.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // Joining with || turns a value of any kind into text, and the ordering makes the result
        // comparable with a literal. Rows Diamond 100 and Slot 2 give "Diamond=100 Slot=2 ", with
        // a space after each pair.
        sqlite3_prepare_v2(db, "SELECT key || '=' || value FROM prefs ORDER BY key", -1, &stmt, nullptr);
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
            keys += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + " ";
        sqlite3_finalize(stmt);
    }
    // Stands outside the if because SQLite usually hands back a handle to be closed even when the
    // open fails.
    sqlite3_close(db);
    return keys;
}

// Batches nest: the inner scope's end commits nothing, and the outer scope's end writes everything
// in one commit.
TEST(SqlitePreferenceStore, ABatchCommitsOnceWhenTheOutermostScopeEnds) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    auto opened = SqlitePreferenceStore::Open(file, {});
    ASSERT_TRUE(opened.store);
    auto& s = *opened.store;
    s.SetInt("Flag", 1);
    // Taken after the first write, so the check at the end counts the batch alone.
    const int commits = s.CommitCount();
    {
        PreferenceBatch step(s);
        s.SetString("Diamond", "117");
        {
            PreferenceBatch inner(s);
            s.SetInt("Flag", 0);
            s.SetInt("Level", 1);
        }
        EXPECT_EQ(OnDisk(file), "Flag=1 ") << "an inner batch joins the outer one";
        EXPECT_EQ(s.GetInt("Flag"), 0) << "reads see the batch at once";
        EXPECT_FALSE(s.AllSaved());
    }
    EXPECT_EQ(OnDisk(file), "Diamond=117 Flag=0 Level=1 ");
    // Three writes in two nested batches raise the count by one.
    EXPECT_EQ(s.CommitCount(), commits + 1);
    EXPECT_TRUE(s.AllSaved());
}

// The fault throws inside the outer batch after the inner one has ended normally. The inner write
// must still go, since it belongs to the step that failed.
TEST(SqlitePreferenceStore, AnExceptionInABatchDropsTheWholeStep) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    StoreFaults faults;
    faults.throwAfterWrite = 4; // the third write of the step
    auto opened = SqlitePreferenceStore::Open(file, faults);
    ASSERT_TRUE(opened.store);
    auto& s = *opened.store;
    // This write counts towards the fault too: Diamond 100 is write 1, Diamond 70 is 2,
    // CharacterBuyTimes is 3, and Slot is 4, where it throws.
    s.SetString("Diamond", "100");
    LogCapture log;
    EXPECT_THROW(
        {
            PreferenceBatch step(s);
            s.SetString("Diamond", "70");
            {
                PreferenceBatch inner(s);
                s.SetInt("CharacterBuyTimes", 1);
            }
            s.SetInt("Slot", 0);
        },
        std::runtime_error);
    // Reads have to go back as well as the file, otherwise the game would play on with values that
    // were dropped.
    EXPECT_EQ(s.GetString("Diamond"), "100");
    EXPECT_FALSE(s.HasKey("CharacterBuyTimes"));
    EXPECT_FALSE(s.HasKey("Slot"));
    // A dropped step isn't pending, so nothing is left to save.
    EXPECT_TRUE(s.AllSaved());
    EXPECT_EQ(OnDisk(file), "Diamond=100 ");
    EXPECT_TRUE(log.Contains("not saved"));

    s.SetInt("Slot", 2); // the store goes on working
    EXPECT_EQ(OnDisk(file), "Diamond=100 Slot=2 ");
}

// A failed commit throws nothing. The step is kept in memory, reads go on answering from it, and a
// later try saves it.
TEST(SqlitePreferenceStore, AFullDiskKeepsWholeStepsAndSavesThemOnceItCan) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    StoreFaults faults;
    // Commits 2 and 3 fail. Commit 1 saves Flag 1, commit 2 is the batch, commit 3 is Gold, and
    // the retry is the fourth and gets through.
    faults.fullFirst = 2;
    faults.fullLast = 3;
    auto opened = SqlitePreferenceStore::Open(file, faults);
    ASSERT_TRUE(opened.store);
    auto& s = *opened.store;
    s.SetInt("Flag", 1);
    LogCapture log;
    {
        PreferenceBatch step(s);
        s.SetString("Diamond", "117");
        s.SetInt("Flag", 0);
    }
    EXPECT_FALSE(s.AllSaved());
    EXPECT_NE(s.SaveError().find("full"), std::string::npos) << s.SaveError();
    EXPECT_TRUE(log.Contains("Progress is not being saved"));
    s.SetString("Gold", "5"); // the third try fails too
    EXPECT_EQ(OnDisk(file), "Flag=1 ") << "the file holds whole steps only";
    // The value comes from the step still waiting to be saved; the file has no Diamond yet.
    EXPECT_EQ(s.GetString("Diamond"), "117");

    EXPECT_TRUE(s.RetrySave());
    EXPECT_TRUE(s.AllSaved());
    EXPECT_TRUE(s.SaveError().empty());
    EXPECT_TRUE(log.Contains("Progress is saved again"));
    // One retry brings in both waiting steps, the batch and the single Gold write.
    EXPECT_EQ(OnDisk(file), "Diamond=117 Flag=0 Gold=5 ");
}

TEST(StoreFaults, ParsesTheTestFormsAndRefusesTheRest) {
    StoreFaults f;
    EXPECT_TRUE(StoreFaults::Parse("kill-after-commit:12", f));
    EXPECT_EQ(f.killAfterCommit, 12);
    EXPECT_TRUE(StoreFaults::Parse("full-commits:3-5", f));
    EXPECT_EQ(f.fullFirst, 3);
    EXPECT_EQ(f.fullLast, 5);
    // The same object was parsed into twice, so this shows that a new setting replaces the old one
    // and doesn't add to it.
    EXPECT_EQ(f.killAfterCommit, 0);
    EXPECT_TRUE(StoreFaults::Parse("open:busy", f));
    EXPECT_EQ(f.open, StoreFaults::Open::Busy);
    // The list covers an empty text, a missing number, zero, a negative number, trailing
    // characters, a range that runs backwards, an unknown open fault and an unknown setting.
    for (const char* bad : {"", "kill-after-commit:", "kill-after-commit:0", "kill-after-commit:-3",
                            "kill-after-commit:7x", "full-commits:5-3", "open:maybe", "explode:1"}) {
        // A new object per text, so the check that nothing is armed can't be upset by an earlier
        // parse.
        StoreFaults g;
        EXPECT_FALSE(StoreFaults::Parse(bad, g)) << bad;
        EXPECT_FALSE(g.Armed()) << bad;
    }
}

TEST(SqlitePreferenceStore, ValuesSurviveReopenWithTheirKinds) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    {
        auto opened = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_TRUE(opened.userMessage.empty());
        auto& s = *opened.store;
        s.SetInt("Level", -7);
        s.SetFloat("Volume", 0.25f);
        s.SetString("Gold", "123456789012345678901234567890");
        s.SetString("Empty", "");
        // Writing a key again with another kind replaces both value and kind; the row must not
        // stay an integer.
        s.SetInt("Changes", 1);
        s.SetString("Changes", "now text");
        // The key holds a quote and a whole SQL statement. It comes back intact only if keys are
        // never pasted into the SQL text.
        s.SetString("quote'; DROP TABLE prefs; --", "x");
    }
    auto opened = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.store) << opened.error;
    auto& s = *opened.store;
    EXPECT_EQ(s.GetInt("Level"), -7);
    EXPECT_FLOAT_EQ(s.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(s.GetString("Gold"), "123456789012345678901234567890");
    EXPECT_TRUE(s.HasKey("Empty"));
    // A stored empty string is a value, so the default is not used.
    EXPECT_EQ(s.GetString("Empty", "default"), "");
    EXPECT_EQ(s.GetString("Changes"), "now text");
    EXPECT_EQ(s.GetString("quote'; DROP TABLE prefs; --"), "x");

    // Another kind than stored converts where it can; text that is no number gives the default.
    EXPECT_EQ(s.GetInt("Changes", 42), 42);
    // The stored integer -7 reads as the text "-7" here and as -7.0 in the next line, and neither
    // default appears.
    EXPECT_EQ(s.GetString("Level", "d"), std::to_string(s.GetInt("Level")));
    EXPECT_FLOAT_EQ(s.GetFloat("Level", 1.5f), static_cast<float>(s.GetInt("Level")));
    EXPECT_EQ(s.GetInt("Missing", 3), 3);
    EXPECT_FALSE(s.HasKey("Missing"));

    auto dump = s.Dump();
    // Seven writes leave six keys, because Changes was written twice.
    ASSERT_EQ(dump.size(), 6u);
    EXPECT_EQ(dump.front().key, "Changes");
    EXPECT_EQ(dump.front().kind, PreferenceStore::Kind::String);
}

TEST(SqlitePreferenceStore, UsesTheDocumentedSchemaAndWal) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    auto opened = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.store);
    opened.store->SetInt("A", 5);
    opened.store->SetFloat("B", 2.5f);
    opened.store->SetString("C", "c");

    // A second, independent connection sees every committed row while the store is open.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // typeof gives the storage class SQLite really used, so the test ties the kind number to the
    // type of the value beside it.
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value) FROM prefs ORDER BY key", -1, &stmt, nullptr),
        SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + ":" +
                       std::to_string(sqlite3_column_int(stmt, 1)) + ":" +
                       reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2)));
    sqlite3_finalize(stmt);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // WAL mode is recorded in the database file, which is why a separate connection reports it
    // too.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // The kind numbers are part of the file format: 0 for integer, 1 for float and 2 for string.
    // Renumbering them would misread existing stores.
    EXPECT_EQ(rows, (std::vector<std::string>{"A:0:integer", "B:1:real", "C:2:text"}));
}

TEST(SqlitePreferenceStore, ReadOnlyOpenChangesNothing) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    // A missing file is an error here and is not created, unlike with the normal open.
    EXPECT_FALSE(SqlitePreferenceStore::OpenReadOnly(file).store);
    EXPECT_FALSE(fs::exists(file));

    test::WriteBytes(file, "not a database at all, just some text that is long enough........");
    auto garbage = SqlitePreferenceStore::OpenReadOnly(file);
    EXPECT_FALSE(garbage.store);
    EXPECT_NE(garbage.error.find("not a valid preference store"), std::string::npos) << garbage.error;
    // A single entry means the bad file was neither moved aside nor joined by a companion file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);

    fs::remove(file);
    // The temporary store is destroyed at the end of this statement, so it is closed before the
    // read-only open.
    SqlitePreferenceStore::Open(file).store->SetInt("A", 1);
    auto ro = SqlitePreferenceStore::OpenReadOnly(file);
    ASSERT_TRUE(ro.store) << ro.error;
    EXPECT_EQ(ro.store->GetInt("A"), 1);
    LogCapture log;
    // The write is refused with a log line and no exception, so a caller has no other sign of it
    // here.
    ro.store->SetInt("A", 2);
    EXPECT_TRUE(log.Contains("read-only"));
    EXPECT_EQ(SqlitePreferenceStore::OpenReadOnly(file).store->GetInt("A"), 1);
}

// Ten rounds of 500 single commits each end with a finished checkpoint, and the log's size is
// measured after it.
TEST(SqlitePreferenceStore, WorkerCheckpointsKeepTheLogBounded) {
    test::TempDir dir;
    const fs::path file = dir.Path() / "prefs.sqlite3";
    auto opened = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.store);
    auto& s = *opened.store;
    std::uintmax_t largestLog = 0;
    for (int round = 0; round < 10; ++round) {
        for (int i = 0; i < 500; ++i)
            s.SetString("Gold", std::to_string(round * 1000 + i));
        // Twice: the first may be one that started while the writes were still going on.
        for (int pass = 0; pass < 2; ++pass) {
            // Read anew in each pass, so the second pass needs a further checkpoint and can't be
            // satisfied by the first.
            const auto before = s.CheckpointCount();
            s.RequestCheckpoint();
            for (int wait = 0; wait < 500 && s.CheckpointCount() == before; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_GT(s.CheckpointCount(), before) << "the checkpoint worker did not run";
        }
        // A log that is reused from its start keeps its length, so the size found here is the most
        // it has needed so far.
        largestLog = std::max(largestLog, fs::file_size(fs::path(file.string() + "-wal")));
    }
    // Without checkpoints the log would hold all 5000 commits (about 20 MB); with them it is
    // reused from the start after each one.
    EXPECT_LT(largestLog, 1500u * 4096u);
    // The last write is round 9 with i 499, so 9 * 1000 + 499.
    EXPECT_EQ(s.GetString("Gold"), "9499");
}

} // namespace
} // namespace tc
