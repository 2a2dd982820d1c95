// The save's safety net end to end: backups at start and the restore offer when a store is set
// aside, and the export file carried between profiles through the tools.
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tc::testing::Dump;
using tc::testing::FreshProfile;
using tc::testing::GameRun;
using tc::testing::ProbeView;
using tc::testing::RunGame;
using tc::testing::RunTool;
using tc::testing::Tools;
using tc::testing::WriteTimeline;

// The leading space lets the result be appended straight to a command line.
std::string P(const fs::path& profile) {
    return " --profile " + profile.string();
}

// ASSERT_EQ leaves only this helper: after a failure the calling test still runs on, with the
// failure recorded.
void SetGold(const fs::path& profile, const std::string& gold) {
    auto set = RunTool(Tools() + " save set Gold string " + gold + P(profile));
    ASSERT_EQ(set.exitCode, 0) << set.output;
}

// Reads the value from a "key, tab, kind, tab, value" line: "Gold\tstring\t222" gives "222". The
// key needs a line break before it, so the first line of the text is never matched. An absent key
// and an empty value both give "".
std::string Saved(const std::string& dump, const std::string& key) {
    std::smatch m;
    return std::regex_search(dump, m, std::regex("\n" + key + "\t[a-z]+\t([^\n]*)")) ? std::string(m[1]) : "";
}

// The dump without its first line, which names the file.
std::string Keys(const fs::path& profile) {
    std::string dump = Dump(profile);
    // The file name would make the dumps of two profiles differ even with equal keys. With no line
    // break, npos + 1 wraps to 0 and the whole dump is returned.
    return dump.substr(dump.find('\n') + 1);
}

// Throws when the profile has no backups folder, so call it only after a run that has made one.
std::vector<fs::path> Backups(const fs::path& profile) {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(profile / "backups"))
        files.push_back(e.path());
    // Directory order is unspecified. The tests take back() as the newest backup, which relies on
    // the file names sorting by age.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SaveSafetyApp, ACorruptStoreWithBackupsRestoresTheNewestGoodOneByTheOfferedButton) {
    auto profile = FreshProfile("tc_save_restore_offer");
    // Three starts, each backing up the save it found: 111, then 222, then 333 gold.
    for (const char* gold : {"111", "222", "333"}) {
        SetGold(profile, gold);
        ASSERT_EQ(RunGame("--headless --no-bot --frames 30" + P(profile)).exitCode, 0);
    }
    auto backups = Backups(profile);
    ASSERT_EQ(backups.size(), 3u);
    // The newest copy is damaged, and so is the store.
    std::ofstream(backups.back(), std::ios::trunc) << "half a copy";
    // The temporary stream closes at the end of the statement, so the damage is on disk before the
    // game starts.
    std::ofstream(profile / "prefs.sqlite3", std::ios::trunc) << "not a store any more";
    // SQLite can read committed pages from the write-ahead log, so a leftover one could stand in
    // for the ruined store. Removing a file that does not exist is no error.
    for (const char* companion : {"prefs.sqlite3-wal", "prefs.sqlite3-shm"})
        fs::remove(profile / companion);

    // Offsets count from the moment the awaited button appears. The click lands between the two
    // probes, so "offer" sees the form and "after" sees what the button did.
    auto timeline = WriteTimeline(profile, "await SaveMovedForm/Body/Restore\n"
                                           "+120 probe offer\n"
                                           "+121 click 210 420\n"
                                           "+130 probe after\n"
                                           "+131 quit\n");
    GameRun run = RunGame("--headless --no-bot --frames 2000 --timeline " + timeline.string() + P(profile));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto offer = ProbeView::Of(run.output, "offer");
    // Has to be an ASSERT, because the next lines dereference what Find returns.
    ASSERT_TRUE(offer.Find("SaveMovedForm/Body/Restore")) << run.output;
    // The timeline clicks this very point. If the button moves, the failure shows here and not
    // just as a click without effect.
    EXPECT_EQ(offer.Find("SaveMovedForm/Body/Restore")->x, 210.f);
    EXPECT_EQ(offer.Find("SaveMovedForm/Body/Restore")->y, 420.f);
    // The time depends on when the test runs, so only its shape is checked.
    EXPECT_TRUE(std::regex_search(offer.TextOf("SaveMovedForm/Body/Message"),
                                  std::regex(R"(Restore the save of [0-9]{2}:[0-9]{2}\?)")))
        << offer.TextOf("SaveMovedForm/Body/Message");
    EXPECT_EQ(offer.TextOf("SaveMovedForm/Body/Ok/Label"), "START OVER");
    auto after = ProbeView::Of(run.output, "after");
    EXPECT_FALSE(after.Shows("SaveMovedForm/Body")) << run.output;
    EXPECT_TRUE(after.Shows("MainMenuForm/Background/Top/Gold/Amount"))
        << "the game plays on the restored save";
    // 333 was in the damaged copy, so 222 is the newest gold still readable; 111 would mean the
    // restore went too far back.
    EXPECT_EQ(after.TextOf("MainMenuForm/Background/Top/Gold/Amount"), "222");
    EXPECT_EQ(Saved(Dump(profile), "Gold"), "222");
    // An ASSERT that fails returns before this, which leaves the profile on disk to look at.
    fs::remove_all(profile);
}

TEST(SaveSafetyApp, HalfAnHourOfPlayTakesABackupBesideTheOneAtStart) {
    auto profile = FreshProfile("tc_save_half_hour");
    SetGold(profile, "7");
    // 1805 seconds is five past the half hour: enough for the first timed backup, far short of a
    // second at 3600.
    ASSERT_EQ(RunGame("--headless --no-bot --seconds 1805" + P(profile)).exitCode, 0);
    // One at start, one after 30 minutes, no more.
    EXPECT_EQ(Backups(profile).size(), 2u);
    fs::remove_all(profile);
}

TEST(SaveSafetyApp, ExportThenImportOnAFreshProfileGivesAnIdenticalDump) {
    auto played = FreshProfile("tc_save_export_played");
    // Runs without --no-bot, unlike the other tests here, so that the save gathers progress worth
    // carrying.
    ASSERT_EQ(RunGame("--headless --seconds 90" + P(played)).exitCode, 0);
    const fs::path file = played / "carried.json";
    auto exported = RunTool(Tools() + " save export " + file.string() + P(played));
    ASSERT_EQ(exported.exitCode, 0) << exported.output;

    auto fresh = FreshProfile("tc_save_export_fresh");
    auto imported = RunTool(Tools() + " save import " + file.string() + P(fresh));
    ASSERT_EQ(imported.exitCode, 0) << imported.output;
    EXPECT_EQ(Keys(fresh), Keys(played));
    // Guards against an empty success: two dumps that both lack progress would also be equal.
    EXPECT_NE(Saved(Keys(fresh), "ThemeProgress"), "") << "the played save has progress: " << Keys(played);
    fs::remove_all(played);
    fs::remove_all(fresh);
}

TEST(SaveSafetyApp, ATamperedExportIsRefusedAndChangesNothingAndAGoodOneKeepsTheOldSaveAsABackup) {
    auto from = FreshProfile("tc_save_tamper_from");
    SetGold(from, "5000");
    const fs::path file = from / "carried.json";
    ASSERT_EQ(RunTool(Tools() + " save export " + file.string() + P(from)).exitCode, 0);
    std::string text;
    {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const fs::path tampered = from / "tampered.json";
    // Only the quoted value is replaced and the rest of the export stays as it was, so the
    // checksum in it no longer fits the content.
    std::ofstream(tampered) << std::regex_replace(text, std::regex("\"5000\""), "\"9000000\"");

    auto into = FreshProfile("tc_save_tamper_into");
    SetGold(into, "42");
    // One start gives this profile a backup, so the list taken below has a folder to read and
    // something to compare.
    ASSERT_EQ(RunGame("--headless --no-bot --frames 30" + P(into)).exitCode, 0);
    const std::string before = Keys(into);
    const auto backupsBefore = Backups(into);
    auto refused = RunTool(Tools() + " save import " + tampered.string() + P(into));
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.output.find("checksum does not match"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("Nothing was changed"), std::string::npos) << refused.output;
    EXPECT_EQ(Keys(into), before);
    // Compares the paths, so a backup added, removed or renamed by the refused import would show.
    EXPECT_EQ(Backups(into), backupsBefore);

    auto accepted = RunTool(Tools() + " save import " + file.string() + P(into));
    ASSERT_EQ(accepted.exitCode, 0) << accepted.output;
    EXPECT_EQ(Keys(into), Keys(from));
    const auto backups = Backups(into);
    ASSERT_EQ(backups.size(), backupsBefore.size() + 1);
    // The replaced save is the newest backup: dump it through a profile of its own.
    auto look = FreshProfile("tc_save_tamper_look");
    // Dump works on a profile, so the backup is copied in under the store's own name. copy_file
    // throws if the target exists, hence a fresh profile.
    fs::copy_file(backups.back(), look / "prefs.sqlite3");
    EXPECT_EQ(Saved(Dump(look), "Gold"), "42");
    fs::remove_all(from);
    fs::remove_all(into);
    fs::remove_all(look);
}

} // namespace
