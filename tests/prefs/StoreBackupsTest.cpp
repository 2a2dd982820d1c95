/*
 * Tests copies of a live preference store: taking them, dropping old ones, offering the newest
 * usable one and restoring from it. A copy is made either in one call with Take, or with Start,
 * polling Done and then Finish while the game keeps writing. The tests open the copies read-only
 * and compare their content with what the store held at the time. The last test checks the SHA-256
 * code against published results.
 */
#include "engine/prefs/StoreBackups.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Sha256.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/ProfilePaths.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/prefs/TempDir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace tc {
namespace {

namespace fs = std::filesystem;

// Uses EXPECT because ASSERT can't be used in a function that returns a value. After a failure the
// caller therefore gets a null pointer.
std::unique_ptr<SqlitePreferenceStore> OpenStore(const fs::path& dir) {
    auto opened = SqlitePreferenceStore::Open(ProfilePaths::PrefsFile(dir), {});
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
}

// Gives -1 both for a copy that won't open and for one without Gold, which no test here writes as
// a real amount.
int GoldIn(const fs::path& file) {
    auto opened = SqlitePreferenceStore::OpenReadOnly(file);
    return opened.store ? opened.store->GetInt("Gold", -1) : -1;
}

TEST(StoreBackups, KeepsTheNewestFiveCopiesEachAWholeReadableStore) {
    test::TempDir dir;
    auto store = OpenStore(dir.Path());
    StoreBackups backups(dir.Path());
    std::string error;
    for (int gold = 1; gold <= 7; ++gold) {
        store->SetInt("Gold", gold);
        ASSERT_TRUE(backups.Take(*store, error)) << error;
    }
    auto list = backups.List();
    ASSERT_EQ(list.size(), static_cast<std::size_t>(StoreBackups::Kept));
    // The list runs from newest to oldest: entry 0 holds 7, entry 1 holds 6 and so on. Reading the
    // value also proves that each copy opens.
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(GoldIn(list[i].file), 7 - static_cast<int>(i)) << list[i].file;
    // One file a copy: the copy is no WAL store with companions.
    for (auto& entry : fs::directory_iterator(backups.Folder()))
        EXPECT_EQ(entry.path().extension(), ".sqlite3") << entry.path();
    // takenAt is in seconds since the epoch; the 5 seconds allow for the time the test itself
    // takes.
    EXPECT_NEAR(static_cast<double>(list[0].takenAt), static_cast<double>(std::time(nullptr)), 5.0);
}

TEST(StoreBackups, NoCopyWhileAGameStepIsBeingWritten) {
    test::TempDir dir;
    auto store = OpenStore(dir.Path());
    StoreBackups backups(dir.Path());
    store->SetInt("Gold", 1);
    std::string error;
    {
        PreferenceBatch step(*store);
        store->SetInt("Gold", 2);
        // A copy taken now would have to hold half a step or leave out values the game already
        // sees, so it is refused.
        EXPECT_FALSE(backups.Take(*store, error));
        EXPECT_NE(error.find("game step"), std::string::npos) << error;
    }
    // The refused attempt must not leave a file that could later be offered as a backup.
    EXPECT_TRUE(backups.List().empty());
    ASSERT_TRUE(backups.Take(*store, error)) << error;
    EXPECT_EQ(GoldIn(backups.List().at(0).file), 2);
}

// Returns SQLite's own verdict, "ok" for a whole database. The initial text also stays if the
// check can't be prepared or gives no row.
std::string IntegrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "can't open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return result;
}

// The half-hourly copy is made by the store's worker while the game goes on writing.
TEST(StoreBackups, ACopyMadeWhilePlayGoesOnIsWholeAndLosesNoWriteMadeDuringIt) {
    test::TempDir dir;
    auto store = OpenStore(dir.Path());
    StoreBackups backups(dir.Path());
    {
        // Big enough that the copy takes a while: the writes below overlap it.
        PreferenceBatch step(*store);
        // 20000 values of 100 characters make about 2 MB. The zero-padded numbers keep the keys in
        // numeric order when sorted as text.
        for (int i = 0; i < 20000; ++i)
            store->SetString(fmt::format("Level.{:05}", i), std::string(100, char('a' + i % 26)));
    }
    const auto before = store->Dump();
    std::string error;
    auto pending = backups.Start(*store, error);
    ASSERT_TRUE(pending) << error;
    // A second copy is refused while this one runs; nothing waits for it.
    std::string second;
    // Asked once and remembered: on a fast machine the copy may already be finished, and then
    // there is no overlap to test.
    const bool overlapped = !pending->Done();
    if (overlapped) {
        EXPECT_FALSE(backups.Start(*store, second));
    }
    int written = 0;
    // Writes at least 20 steps even if the copy is done, and at most 200; in between it stops when
    // the copy finishes.
    for (; written < 200 && (written < 20 || !pending->Done()); ++written) {
        // Both keys of a step carry the same number, which later shows whether the copy caught a
        // step in half.
        PreferenceBatch step(*store);
        store->SetInt(fmt::format("During.{}", written), written);
        store->SetString("Level.00000", fmt::format("changed {}", written));
    }
    for (int wait = 0; !pending->Done() && wait < 1000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(pending->Done());
    // Called once Done is true; after it the copy appears in the list.
    ASSERT_TRUE(backups.Finish(*pending, error)) << error;

    ASSERT_EQ(backups.List().size(), 1u);
    EXPECT_EQ(IntegrityOf(pending->file), "ok");
    auto copy = SqlitePreferenceStore::OpenReadOnly(pending->file);
    ASSERT_TRUE(copy.store) << copy.error;
    // The copy is the store as it was when the copy began: the keys before, and whole steps
    // of those written meanwhile (each step's two keys agree).
    std::size_t matched = 0;
    const auto copied = copy.store->Dump();
    // Counts the steps the copy caught. With During.0 to During.2 present this is 3, and
    // Level.00000 must then read "changed 2"; with none it must still have its first value.
    int stepsIn = 0;
    for (const auto& entry : copied)
        if (entry.key.rfind("During.", 0) == 0)
            ++stepsIn;
    for (const auto& entry : copied) {
        if (entry.key.rfind("During.", 0) == 0)
            continue;
        // Guards the index below in case the copy holds more old keys than the store had.
        ASSERT_LT(matched, before.size());
        EXPECT_EQ(entry.key, before[matched].key);
        const std::string expected = entry.key == "Level.00000" && stepsIn > 0
                                         ? fmt::format("changed {}", stepsIn - 1)
                                         : before[matched].stringValue;
        EXPECT_EQ(entry.stringValue, expected) << entry.key;
        ++matched;
    }
    // The loop can't notice keys missing from the end of the copy; this does.
    EXPECT_EQ(matched, before.size());
    // Every write made during the copy reached the store's file.
    store.reset();
    auto reopened = OpenStore(dir.Path());
    for (int i = 0; i < written; ++i)
        EXPECT_EQ(reopened->GetInt(fmt::format("During.{}", i), -1), i);
    EXPECT_EQ(reopened->GetString("Level.00000"), fmt::format("changed {}", written - 1));
}

TEST(StoreBackups, TheOfferSkipsADamagedNewestCopyAndRestoreReplacesEveryKey) {
    test::TempDir dir;
    auto store = OpenStore(dir.Path());
    StoreBackups backups(dir.Path());
    std::string error;
    store->SetInt("Gold", 10);
    store->SetString("Only.InTheBackup", "kept");
    ASSERT_TRUE(backups.Take(*store, error)) << error;
    store->SetInt("Gold", 20);
    ASSERT_TRUE(backups.Take(*store, error)) << error;
    // Spoils the newest copy, the one with Gold 20, so the offer has to fall back to the one with
    // 10.
    test::WriteBytes(backups.List().at(0).file, "not a database at all, just a broken copy");

    LogCapture log;
    auto offer = backups.NewestThatOpens();
    ASSERT_TRUE(offer);
    EXPECT_EQ(GoldIn(offer->file), 10);
    EXPECT_TRUE(log.Contains("can't be used"));

    // Makes the store differ both ways, with one key missing and one extra. A restore that merely
    // wrote the copy's keys would leave Played.Since behind.
    store->DeleteKey("Only.InTheBackup");
    store->SetInt("Played.Since", 3);
    ASSERT_TRUE(backups.Restore(*store, *offer, error)) << error;
    EXPECT_EQ(store->GetInt("Gold"), 10);
    EXPECT_EQ(store->GetString("Only.InTheBackup"), "kept");
    EXPECT_FALSE(store->HasKey("Played.Since"));
    // On disk too, once: the restore is one commit.
    store.reset();
    auto reopened = OpenStore(dir.Path());
    EXPECT_EQ(reopened->GetInt("Gold"), 10);
    EXPECT_FALSE(reopened->HasKey("Played.Since"));
}

TEST(Sha256, MatchesTheStandardVectorsAcrossTheBlockBoundaries) {
    EXPECT_EQ(Sha256::Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes plus the padding byte and the 8-byte length come to 65, one more than a
    // block, so the padding spills into a second one.
    EXPECT_EQ(Sha256::Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // One million letters in pieces of 1000. As 1000 is 15 * 64 + 40, pieces end inside a block
    // and the rest must carry over to the next update.
    Sha256 pieces;
    for (int i = 0; i < 1000; ++i)
        pieces.Update(std::string(1000, 'a'));
    EXPECT_EQ(pieces.HexDigest(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

} // namespace
} // namespace tc
