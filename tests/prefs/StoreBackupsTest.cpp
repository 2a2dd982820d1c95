#include "engine/prefs/StoreBackups.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Sha256.h"
#include "engine/prefs/PreferenceBatch.h"
#include "engine/prefs/ProfilePaths.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/prefs/TempDir.h"

#include <gtest/gtest.h>

namespace tc {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<SqlitePreferenceStore> OpenStore(const fs::path& dir) {
    auto opened = SqlitePreferenceStore::Open(ProfilePaths::PrefsFile(dir), {});
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
}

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
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(GoldIn(list[i].file), 7 - static_cast<int>(i)) << list[i].file;
    // One file a copy: the copy is no WAL store with companions.
    for (auto& entry : fs::directory_iterator(backups.Folder()))
        EXPECT_EQ(entry.path().extension(), ".sqlite3") << entry.path();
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
        EXPECT_FALSE(backups.Take(*store, error));
        EXPECT_NE(error.find("game step"), std::string::npos) << error;
    }
    EXPECT_TRUE(backups.List().empty());
    ASSERT_TRUE(backups.Take(*store, error)) << error;
    EXPECT_EQ(GoldIn(backups.List().at(0).file), 2);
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
    test::WriteBytes(backups.List().at(0).file, "not a database at all, just a broken copy");

    LogCapture log;
    auto offer = backups.NewestThatOpens();
    ASSERT_TRUE(offer);
    EXPECT_EQ(GoldIn(offer->file), 10);
    EXPECT_TRUE(log.Contains("can't be used"));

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
    EXPECT_EQ(Sha256::Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    Sha256 pieces;
    for (int i = 0; i < 1000; ++i)
        pieces.Update(std::string(1000, 'a'));
    EXPECT_EQ(pieces.HexDigest(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

} // namespace
} // namespace tc
