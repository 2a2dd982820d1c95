// The random-moment kill harness: the headless game plays one profile session after session and
// is killed with SIGKILL at seeded random moments (a random frame through the timeline's kill, or
// a random wall delay that can land anywhere, inside a store commit too); now and then a session
// ends cleanly and the next comes back after time away. After every session the harness checks
// the store, what only grows, and that every reward was paid exactly once, counted from the saves
// and the event log all sessions share; at the end, the progress against the same sessions ended
// cleanly, and (reported) an uninterrupted run of the same game time, which must not stall.
//
// TC_RANDOM_KILLS (default 24) and TC_RANDOM_KILL_SEED (default 1) set the run, and
// TC_RANDOM_KILL_LEVEL the first theme's level it starts at (default 14, its boss level, so the boss and
// the map come within a few dozen kills; 0 is a fresh profile); scripts/kill-harness.sh runs
// hundreds.
#include "tests/support/GameProcess.h"
#include "tests/support/SaveDump.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Save = tc::testing::SaveDump;
using tc::testing::Dump;

constexpr const char* kPlay = "--headless --autobuy --videos none";

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// ---- What only grows ------------------------------------------------------------------------

// How a saved key grows: a plain value, each element of an array, a family of markers
// ("LevelComplete_" + N) none of which may vanish, or a bit mask that only gains bits while the
// key named by `within` keeps its value.
enum class Growth { Value, EachElement, Markers, MaskWithin };

struct GrowingKey {
    std::string key;
    Growth growth = Growth::Value;
    std::string within = {};
};

// The one list of what never goes back. The theme level wraps by design and is not here.
const std::vector<GrowingKey> kGrowing = {
    {"ThemeProgress", Growth::EachElement},
    {"MaxUnlockedTheme"},
    {"LevelComplete_", Growth::Markers},
    {"MaxUnlockedSkinLevel"},
    {"MergeSlotLayoutConfigIndex"},
    {"CharacterBuyTimes", Growth::EachElement},
    {"SpeedLevel", Growth::EachElement},
    {"CountLevel", Growth::EachElement},
    {"CapacityLevel", Growth::EachElement},
    {"CurrentCraftAreaIndex"},
    {"CurrentCraftAreaProgress", Growth::MaskWithin, "CurrentCraftAreaIndex"},
};

void CheckGrowth(const Save& later, const Save& earlier, const std::string& what,
                 std::vector<std::string>& problems) {
    auto back = [&](const std::string& name, long long before, long long now) {
        problems.push_back(name + " went back " + what + ": " + std::to_string(before) + " -> " +
                           std::to_string(now));
    };
    for (const GrowingKey& g : kGrowing) {
        switch (g.growth) {
        case Growth::Value:
            if (later.Value(g.key, 0) < earlier.Value(g.key, 0))
                back(g.key, earlier.Value(g.key, 0), later.Value(g.key, 0));
            break;
        case Growth::EachElement: {
            const auto before = earlier.Array(g.key);
            for (std::size_t i = 0; i < before.size(); ++i)
                if (later.Element(g.key, i) < before[i])
                    back(g.key + "[" + std::to_string(i) + "]", before[i], later.Element(g.key, i));
            break;
        }
        case Growth::Markers:
            for (const auto& [key, value] : earlier.values)
                if (key.rfind(g.key, 0) == 0 && !later.Has(key))
                    problems.push_back(key + " vanished " + what);
            break;
        case Growth::MaskWithin:
            if (later.Value(g.within, 0) == earlier.Value(g.within, 0) &&
                (earlier.Value(g.key, 0) & ~later.Value(g.key, 0)) != 0)
                back(g.key, earlier.Value(g.key, 0), later.Value(g.key, 0));
            break;
        }
    }
}

// ---- The event log --------------------------------------------------------------------------

struct Event {
    long long frame = 0;
    std::string kind; // "level-start", "pay", "session", ...
    std::string what; // the first word after it: "finish", "boss", "offline"...
    long long level = -1;
    long long area = -1;  // craft lines: the area's id
    long long index = -1; // task lines: the task's place in its area
    long long amount = 0; // a payment's amount, an area's reward
    bool settled = false;
};

struct Session {
    std::vector<Event> events;
    bool clean = false; // ended by itself ("end"), not killed
    long long lastFrame = 0;
};

std::vector<Session> ReadLog(const std::filesystem::path& file) {
    std::vector<Session> sessions;
    std::ifstream in(file);
    const std::regex level(R"( g=(-?[0-9]+))"), amount(R"( (?:amount|reward)=([0-9]+))"),
        area(R"( area=(-?[0-9]+))"), index(R"( index=([0-9]+))");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Event e;
        words >> e.frame >> e.kind >> e.what;
        if (e.kind == "session") {
            sessions.emplace_back();
            continue;
        }
        if (sessions.empty())
            continue;
        if (std::regex_search(line, m, level))
            e.level = std::stoll(m[1]);
        if (std::regex_search(line, m, amount))
            e.amount = std::stoll(m[1]);
        if (std::regex_search(line, m, area))
            e.area = std::stoll(m[1]);
        if (std::regex_search(line, m, index))
            e.index = std::stoll(m[1]);
        e.settled = line.ends_with(" settled");
        sessions.back().lastFrame = e.frame;
        sessions.back().clean = sessions.back().clean || e.kind == "end";
        sessions.back().events.push_back(e);
    }
    return sessions;
}

// ---- Rewards paid exactly once ----------------------------------------------------------------

// How a reward may be paid: once per play of its level (a level's play runs from its start to the
// start of another level, across restarts), or once per time away (a clean end to the next
// payment), or once ever for its area.
enum class PaidOnce { PerPlay, PerAway, PerArea };

struct RewardRule {
    std::string name; // the word after "pay" in the event log
    PaidOnce rule;
};

const std::vector<RewardRule> kRewards = {
    {"finish", PaidOnce::PerPlay},
    {"boss", PaidOnce::PerPlay},
    {"offline", PaidOnce::PerAway},
    {"area", PaidOnce::PerArea},
};

struct Tally {
    std::map<std::string, int> paid;
    std::vector<std::string> problems;
};

// cutAreas: areas whose payment a kill cut from the log (the diamonds show it was made).
Tally CountRewards(const std::vector<Session>& sessions, const std::set<long long>& cutAreas) {
    Tally tally;
    long long playing = -1;                  // the level in play
    std::map<std::string, int> paidThisPlay; // per reward name
    bool awayOpen = false;
    int paidThisAway = 0;
    std::set<long long> paidAreas = cutAreas;
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        for (const Event& e : sessions[s].events) {
            if (e.kind == "level-start" && e.level != playing) {
                playing = e.level;
                paidThisPlay.clear();
            }
            if (e.kind != "pay")
                continue;
            ++tally.paid[e.what];
            const std::string where =
                "session " + std::to_string(s + 1) + " frame " + std::to_string(e.frame);
            for (const RewardRule& rule : kRewards) {
                if (rule.name != e.what)
                    continue;
                if (rule.rule == PaidOnce::PerPlay && ++paidThisPlay[e.what] > 1)
                    tally.problems.push_back(where + ": " + e.what + " reward of level " +
                                             std::to_string(e.level) + " paid twice in one play");
                if (rule.rule == PaidOnce::PerPlay && e.level != playing && !e.settled)
                    tally.problems.push_back(where + ": " + e.what + " reward paid for level " +
                                             std::to_string(e.level) + " while level " +
                                             std::to_string(playing) + " plays");
                if (rule.rule == PaidOnce::PerAway && (!awayOpen || ++paidThisAway > 1))
                    tally.problems.push_back(where + ": offline reward paid with no time away left unpaid");
                if (rule.rule == PaidOnce::PerArea && !paidAreas.insert(e.area).second)
                    tally.problems.push_back(where + ": " + e.what + " reward of area " +
                                             std::to_string(e.area) + " paid again");
            }
            if (e.what == "offline")
                awayOpen = false;
        }
        // Time away is measured from a clean quit.
        if (sessions[s].clean) {
            awayOpen = true;
            paidThisAway = 0;
        }
    }
    return tally;
}

// Diamonds the save must hold: the first 100, every level-finish payment of the log (no videos:
// the plain reward) and the area rewards, less the characters bought.
long long ExpectedDiamonds(const std::vector<Session>& sessions, const Save& save,
                           const std::vector<long long>& prices) {
    long long diamonds = 100;
    for (const Session& s : sessions)
        for (const Event& e : s.events)
            if (e.kind == "pay" && (e.what == "finish" || e.what == "area"))
                diamonds += e.amount;
    return diamonds - tc::testing::CharacterSpending(save, prices);
}

// ---- Craft areas against the log ------------------------------------------------------------------

// The area table: ids and task counts in build order.
struct Areas {
    std::vector<long long> ids, taskCounts;
    static Areas Load() {
        return {tc::testing::TableColumn("AreaData", "id"),
                tc::testing::TableColumn("AreaData", "task_count")};
    }
    // The areas the save shows built: every one before the current, and the current when it is
    // complete (the last area stays on its full mask).
    std::set<long long> Completed(const Save& save) const {
        std::set<long long> done;
        const auto current = static_cast<std::size_t>(save.Value("CurrentCraftAreaIndex", 0));
        for (std::size_t i = 0; i < current && i < ids.size(); ++i)
            done.insert(ids[i]);
        if (current < ids.size()) {
            const long long full = (1LL << taskCounts[current]) - 1;
            if ((save.Value("CurrentCraftAreaProgress", 0) & full) == full)
                done.insert(ids[current]);
        }
        return done;
    }
};

// What the log says was built, held to the save: a task is built once (its wood spent once), and
// every task the log has built is still built in the save; an area's reward is paid only for an
// area the save has complete.
void CheckCraft(const std::vector<Session>& sessions, const Save& save, const Areas& areas,
                const std::string& what, std::vector<std::string>& problems) {
    const auto current = static_cast<std::size_t>(save.Value("CurrentCraftAreaIndex", 0));
    const long long mask = save.Value("CurrentCraftAreaProgress", 0);
    const std::set<long long> completed = areas.Completed(save);
    std::set<std::pair<long long, long long>> built;
    for (const Session& s : sessions)
        for (const Event& e : s.events) {
            if (e.kind == "task") {
                const std::string task =
                    "task " + std::to_string(e.index) + " of area " + std::to_string(e.area);
                if (!built.insert({e.area, e.index}).second)
                    problems.push_back(task + " built twice " + what);
                const auto place = std::find(areas.ids.begin(), areas.ids.end(), e.area);
                const auto at = static_cast<std::size_t>(place - areas.ids.begin());
                if (place == areas.ids.end() || at > current || (at == current && !(mask >> e.index & 1)))
                    problems.push_back(task + " is in the log but not in the save " + what);
            }
            if (e.kind == "pay" && e.what == "area" && !completed.contains(e.area))
                problems.push_back("area " + std::to_string(e.area) + " paid but not complete in the save " +
                                   what);
        }
}

// The areas completed in the log whose reward no line pays yet, with that reward.
std::map<long long, long long> OwedAreas(const std::vector<Session>& sessions,
                                         const std::set<long long>& cut) {
    std::map<long long, long long> owed;
    for (const Session& s : sessions)
        for (const Event& e : s.events) {
            if (e.kind == "area-complete" && !cut.contains(e.area))
                owed[e.area] = e.amount;
            if (e.kind == "pay" && e.what == "area")
                owed.erase(e.area);
        }
    return owed;
}

// Levels the log started and has not paid since their last start. A wall kill that cuts a level's
// end, and then a start-up killed before it logs the settled payment, leaves only the diamonds.
std::set<long long> UnpaidStarts(const std::vector<Session>& sessions) {
    std::map<long long, bool> paid;
    for (const Session& s : sessions)
        for (const Event& e : s.events) {
            if (e.kind == "level-start")
                paid[e.level] = false;
            if (e.kind == "pay" && e.what == "finish")
                paid[e.level] = true;
        }
    std::set<long long> unpaid;
    for (const auto& [level, done] : paid)
        if (!done)
            unpaid.insert(level);
    return unpaid;
}

// ---- The store --------------------------------------------------------------------------------

// SQLite's full integrity check, read-only, so the game's own recovery is what the restart sees.
std::string IntegrityOf(const std::filesystem::path& store) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        result = std::string("can't open: ") + sqlite3_errmsg(db);
    } else {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW)
                result += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        } else {
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

// ---- Running the game -------------------------------------------------------------------------

// Starts the game with these words as its arguments, kills it after the delay (if it still runs),
// and returns its exit status as a shell reports it.
int RunAndKill(const std::string& args, std::chrono::milliseconds delay) {
    std::vector<std::string> words{TC_GAME_BINARY};
    std::istringstream in(args);
    for (std::string w; in >> w;)
        words.push_back(w);
    pid_t pid = fork();
    if (pid == 0) {
        unsetenv("TC_NO_LOG_FILE");
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (auto& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto until = std::chrono::steady_clock::now() + delay;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Frames of the level-finish payments, in order (one session's frames, or every session's).
std::vector<long long> PaidFrames(const std::vector<Session>& sessions) {
    std::vector<long long> frames;
    for (const Session& s : sessions)
        for (const Event& e : s.events)
            if (e.kind == "pay" && e.what == "finish")
                frames.push_back(e.frame);
    return frames;
}

// A profile at this level of the first theme, the levels before it finished, with eight workers
// and the wood of the first craft area and a little more, so the kills land among the builds too.
void Prepare(const std::filesystem::path& profile, int level) {
    if (level <= 0)
        return;
    // Theme arrays are a type byte and five little-endian ints, in Base64.
    auto themeArray = [](int first) {
        static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::vector<unsigned char> bytes(21, 0);
        bytes[0] = 1;
        bytes[1] = static_cast<unsigned char>(first);
        std::string out;
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            const unsigned v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
            for (int k = 3; k >= 0; --k)
                out += kDigits[(v >> (6 * k)) & 63];
        }
        return out;
    };
    for (const std::string& key :
         {"ThemeLevel string " + themeArray(level), "ThemeProgress string " + themeArray(level),
          "CountLevel string " + themeArray(7), std::string("WoodAmount string 260"),
          std::string("AlreadyRated int 1"), std::string("FirstLevelFinished int 1")})
        ASSERT_EQ(
            tc::testing::RunTool(tc::testing::Tools() + " save set " + key + " --profile " + profile.string())
                .exitCode,
            0)
            << key;
}

TEST(RandomKills, EveryKillRestartsIntoAStoreThatLostNothingAndPaysEachRewardOnce) {
    const int kills = EnvInt("TC_RANDOM_KILLS", 24);
    const auto seed = static_cast<std::uint64_t>(EnvInt("TC_RANDOM_KILL_SEED", 1));
    const std::vector<long long> prices = tc::testing::TableColumn("Feller", "diamond_price");
    ASSERT_GT(prices.size(), 2u);
    const std::vector<long long> finishRewards = tc::testing::TableColumn("LevelData", "diamond_reward");
    const Areas areas = Areas::Load();
    ASSERT_FALSE(areas.ids.empty());
    ASSERT_EQ(areas.ids.size(), areas.taskCounts.size());
    std::mt19937_64 random(seed);
    const int startLevel = EnvInt("TC_RANDOM_KILL_LEVEL", 14);
    auto profile = tc::testing::FreshProfile("tc_random_kills_" + std::to_string(seed));
    Prepare(profile, startLevel);
    const auto log = profile / "events.log";
    const std::string common =
        std::string(kPlay) + " --profile " + profile.string() + " --event-log " + log.string();

    int killed = 0, wallKills = 0, frameKills = 0, cleanEnds = 0, restarts = 0;
    long long gameFrames = 0, cutDiamonds = 0;
    int cutLines = 0;
    // Wall kills that landed before the game wrote its first line (a slow start-up).
    int killedBeforeLog = 0;
    std::size_t loggedSessions = 0;
    // Areas whose payment the diamonds show and a kill cut from the log.
    std::set<long long> cutAreas;
    // Levels whose end and settled payment kills both cut from the log.
    std::set<long long> cutFinishes;
    // The clock moves forward by each time away and never back, as a player's would: the log-off
    // time a session saves carries its offset, so every later session keeps it.
    long long clock = 0;
    std::optional<Save> previous;
    std::vector<std::string> problems;
    // What each session was given: its time away and its frames, for the twin without kills.
    struct Planned {
        long long away, frames;
    };
    std::vector<Planned> plan;
    for (int session = 1; killed < kills; ++session) {
        const int mode = static_cast<int>(random() % 10);
        const long long frames = 300 + static_cast<long long>(random() % 4500);
        std::string args = common + " --seed " + std::to_string(session);
        plan.push_back({clock, 0});
        if (clock > 0)
            args += " --away " + std::to_string(clock);
        int exit = 0;
        const bool wall = mode >= 6 && mode <= 8;
        if (mode == 9) {
            exit = RunAndKill(args + " --frames " + std::to_string(frames), std::chrono::minutes(10));
            clock += 600 + static_cast<long long>(random() % 10800);
            ++cleanEnds;
        } else if (wall) {
            const auto delay = std::chrono::milliseconds(200 + random() % 2300);
            exit = RunAndKill(args + " --frames 10000000", delay);
            ++wallKills;
        } else {
            auto timeline = tc::testing::WriteTimeline(profile, std::to_string(frames) + " kill\n");
            exit = RunAndKill(args + " --frames 10000000 --timeline " + timeline.string(),
                              std::chrono::minutes(10));
            ++frameKills;
        }
        if (mode != 9) {
            ++killed;
            EXPECT_EQ(exit, 128 + SIGKILL) << "session " << session << " was killed";
        } else {
            EXPECT_EQ(exit, 0) << "session " << session << " ended cleanly";
        }
        restarts += session > 1;
        const std::string where = "after session " + std::to_string(session) +
                                  (mode == 9 ? " (clean)"
                                   : wall    ? " (wall kill)"
                                             : " (frame kill)");

        // The store as the kill left it: whole, never set aside, and nothing that only grows lower.
        const std::string integrity = IntegrityOf(profile / "prefs.sqlite3");
        if (integrity != "ok")
            problems.push_back(where + ": integrity check says " + integrity);
        for (const auto& entry : std::filesystem::directory_iterator(profile))
            if (entry.path().filename().string().starts_with("prefs.sqlite3.bad-"))
                problems.push_back(where + ": the store was set aside as " +
                                   entry.path().filename().string());
        const Save save = Save::Of(Dump(profile));
        if (previous)
            CheckGrowth(save, *previous, where, problems);

        auto sessions = ReadLog(log);
        const bool logged = sessions.size() > loggedSessions;
        loggedSessions = sessions.size();
        if (!logged && !wall) {
            problems.push_back(where + ": the session wrote no event log");
            break;
        }
        killedBeforeLog += !logged;
        // A wall kill's session ran at least to its last line; one killed before its first line
        // played nothing.
        plan.back().frames = !logged ? 0 : wall ? sessions.back().lastFrame : frames;
        gameFrames += plan.back().frames;
        // A wall kill can land after a commit and before the frame's log lines: the diamonds then
        // show one level-finish payment the log lacks. That and only that is a cut line.
        const long long expected = ExpectedDiamonds(sessions, save, prices) + cutDiamonds;
        const long long diamonds = save.Value("Diamond", 100);
        // The session finished a level whose payment it did not log.
        bool endsOwed = false;
        // Killed before its first line, a start-up that settled an owed finish shows in the diamonds
        // alone, so the last logged session still says what was owed.
        for (const Event& e : sessions.empty() ? std::vector<Event>{} : sessions.back().events)
            endsOwed = e.kind == "level-end"                   ? true
                       : e.kind == "pay" && e.what == "finish" ? false
                                                               : endsOwed;
        // Or an owed area reward paid (by the form, or at the start-up) and its line cut.
        long long cutArea = -1;
        for (const auto& [area, reward] : OwedAreas(sessions, cutAreas))
            if (diamonds - expected == reward)
                cutArea = area;
        long long cutFinish = -1;
        for (long long level : UnpaidStarts(sessions))
            if (level >= 0 && level < static_cast<long long>(finishRewards.size()) &&
                !cutFinishes.contains(level) && diamonds - expected == finishRewards[level])
                cutFinish = level;
        if (diamonds != expected) {
            if (wall && ((endsOwed && diamonds > expected) || cutArea >= 0 || cutFinish >= 0)) {
                ++cutLines;
                cutDiamonds += diamonds - expected;
                if (!endsOwed && cutArea >= 0)
                    cutAreas.insert(cutArea);
                else if (!endsOwed && cutFinish >= 0)
                    cutFinishes.insert(cutFinish);
            } else {
                problems.push_back(where + ": diamonds " + std::to_string(diamonds) +
                                   ", the log and the save say " + std::to_string(expected));
            }
        }
        CheckCraft(sessions, save, areas, where, problems);
        previous = save;
    }

    // Once more without a kill: what a kill left owed is settled, then the counts.
    const auto last = RunAndKill(common + " --seed 999 --frames 600", std::chrono::minutes(10));
    EXPECT_EQ(last, 0);
    const auto sessions = ReadLog(log);
    gameFrames += 600;
    const Save final = Save::Of(Dump(profile));
    if (previous)
        CheckGrowth(final, *previous, "at the last restart", problems);
    Tally tally = CountRewards(sessions, cutAreas);
    problems.insert(problems.end(), tally.problems.begin(), tally.problems.end());
    CheckCraft(sessions, final, areas, "at the end", problems);
    // The last start paid whatever was owed: every completed area is paid, once (the tally saw to that).
    std::set<long long> paidAreas = cutAreas;
    for (const Session& s : sessions)
        for (const Event& e : s.events)
            if (e.kind == "pay" && e.what == "area")
                paidAreas.insert(e.area);
    if (final.Value("CachedAreaCompleteDiamond", 0) != 0)
        problems.push_back("an area reward is still owed after a clean start");
    for (long long area : areas.Completed(final))
        if (!paidAreas.contains(area))
            problems.push_back("area " + std::to_string(area) + " is complete and its reward never paid");
    int tasksBuilt = 0;
    for (const Session& s : sessions)
        tasksBuilt += static_cast<int>(
            std::count_if(s.events.begin(), s.events.end(), [](const Event& e) { return e.kind == "task"; }));
    if (final.Value("HasCachedGameFinishReward", 0) == 0 && final.Value("HasCachedBossReward", 0) == 0 &&
        final.Value("Diamond", 100) != ExpectedDiamonds(sessions, final, prices) + cutDiamonds)
        problems.push_back("diamonds at the end do not balance with the payments");

    // An uninterrupted run of the same game time gets about as far.
    auto reference = tc::testing::FreshProfile("tc_random_kills_reference_" + std::to_string(seed));
    Prepare(reference, startLevel);
    const auto referenceLog = reference / "events.log";
    const auto referenceRun =
        tc::testing::RunGame(std::string(kPlay) + " --profile " + reference.string() + " --event-log " +
                             referenceLog.string() + " --frames " + std::to_string(gameFrames));
    EXPECT_EQ(referenceRun.exitCode, 0);
    if (referenceRun.output.find("Stalls: none") == std::string::npos)
        problems.push_back("the uninterrupted run stalled:\n" +
                           referenceRun.output.substr(
                               std::min(referenceRun.output.size(), referenceRun.output.find("Stall"))));
    const auto referenceFrames = PaidFrames(ReadLog(referenceLog));
    const int referenceLevels = static_cast<int>(referenceFrames.size());
    const int killedLevels = static_cast<int>(PaidFrames(sessions).size());
    // A restart costs time by design (the start-up, the crew walking out again from the spawn
    // point, the logs it carried): the twin plays the same sessions and quits each cleanly, so
    // only what the kills lost tells the two apart.
    auto twin = tc::testing::FreshProfile("tc_random_kills_twin_" + std::to_string(seed));
    Prepare(twin, startLevel);
    const auto twinLog = twin / "events.log";
    for (std::size_t i = 0; i < plan.size(); ++i)
        RunAndKill(std::string(kPlay) + " --profile " + twin.string() + " --event-log " + twinLog.string() +
                       " --seed " + std::to_string(i + 1) + " --frames " + std::to_string(plan[i].frames) +
                       (plan[i].away > 0 ? " --away " + std::to_string(plan[i].away) : ""),
                   std::chrono::minutes(10));
    const int twinLevels = static_cast<int>(PaidFrames(ReadLog(twinLog)).size());
    const int slack = 1 + kills / 10;
    if (killedLevels < twinLevels - slack)
        problems.push_back("levels paid: " + std::to_string(killedLevels) + " with kills, " +
                           std::to_string(twinLevels) + " in the same sessions ended cleanly, " +
                           std::to_string(referenceLevels) + " uninterrupted");

    std::cout << "Random kills (seed " << seed << "): " << killed << " kills (" << frameKills
              << " at a frame, " << wallKills << " at a wall moment), " << cleanEnds << " clean ends, "
              << restarts << " restarts, " << gameFrames / 60 << " game s; rewards paid: finish "
              << tally.paid["finish"] << ", boss " << tally.paid["boss"] << ", offline "
              << tally.paid["offline"] << ", area " << tally.paid["area"] << "; craft tasks built "
              << tasksBuilt << ", areas complete " << areas.Completed(final).size()
              << "; log lines cut by a kill: " << cutLines
              << "; killed before the first line: " << killedBeforeLog << "; levels " << killedLevels
              << " (the same sessions ended cleanly: " << twinLevels << "; uninterrupted: " << referenceLevels
              << "); problems: " << problems.size() << "\n";
    for (const auto& p : problems)
        ADD_FAILURE() << p;
    if (problems.empty()) {
        std::filesystem::remove_all(profile);
        std::filesystem::remove_all(reference);
        std::filesystem::remove_all(twin);
    }
}

} // namespace
