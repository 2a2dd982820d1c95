/*
 * Turns a headless run into a text log of frame-stamped lines. Level, reward, theme and craft
 * events are pushed in through the public methods. Purchases, board changes, forms, boosts and
 * videos are found by polling at the end of each frame, when the watchers compare the current
 * state with what the last frame left in the members. Both paths go through Add, which only
 * gathers text; EndOfFrame writes and flushes it, and the destructor writes the rest. The first
 * pass with player data serves as a baseline, so upgrades and characters already owned are not
 * logged as new.
 */
#include "game/devtools/EventLog.h"

#include "engine/app/EngineContext.h"
#include "engine/host/ScriptedHost.h"
#include "engine/ui/UIComponent.h"
#include "game/economy/BoostManager.h"
#include "game/entry/GameEntry.h"
#include "game/level/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"
#include "game/workers/FellerCrowdManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace tc::game {

namespace {

// Indexed by form id, and ids start at 1, so slot 0 stays empty. The size follows LastUIFormId: a
// name too many does not compile, while a name too few leaves a null pointer at the end, so a new
// form needs its name here in id order.
constexpr std::array<const char*, static_cast<int>(LastUIFormId) + 1> kFormNames = {
    "",       "MainMenu",   "Merge",      "Shop",      "Unlock",       "Finish",
    "Map",    "Transition", "Rate",       "Offline",   "VideoTree",    "Quit",
    "Banner", "Craft",      "CraftBuild", "CraftArea", "AreaComplete", "SaveMoved"};
constexpr const char* kUpgradeNames[] = {"speed", "count", "capacity"};
constexpr const char* kRewardNames[] = {"finish", "boss", "offline"};
// In BoostId order.
constexpr const char* kBoostNames[] = {"double-coin", "double-speed", "squad"};

// Null until the level controller exists; callers take that as nothing to log yet.
PlayerData* Player() {
    return GameEntry::Game ? GameEntry::Game->GetPlayerData() : nullptr;
}

// The characters on the board, as a sorted list of levels.
std::vector<int> BoardOf(const PlayerData& player) {
    // Negative ids are skipped and cell positions are dropped: slots 3, -1, 1, 3 give 1, 3, 3.
    // Moving a character to another cell therefore gives the same list. The sort is also what
    // set_difference in WatchBoard requires.
    std::vector<int> levels;
    for (int id : player.MergeSlotCharacterIDs)
        if (id >= 0)
            levels.push_back(id);
    std::sort(levels.begin(), levels.end());
    return levels;
}

} // namespace

EventLog::EventLog(EngineContext& context, const std::filesystem::path& file) : m_Context(context) {
    m_File = std::fopen(file.c_str(), "ab");
    if (!m_File)
        return;
    Add("session");
    // Registered only once the file is open, so EndOfFrame can count on m_File.
    m_Hook = context.AddStageHook(FrameStage::EndOfFrame, [this] { EndOfFrame(); });
}

EventLog::~EventLog() {
    // The hook goes first, so that no frame end can write to the closed file. No later frame end
    // will flush "end", so it is written here.
    m_Hook.Reset();
    if (!m_File)
        return;
    Add("end");
    std::fputs(m_Lines.c_str(), m_File);
    std::fclose(m_File);
}

void EventLog::Add(const std::string& text) {
    m_Lines += fmt::format("{} {}\n", m_Context.clock.FrameCount(), text);
}

void EventLog::LevelStarted() {
    GameManager* game = GameEntry::Game;
    PlayerData* player = Player();
    if (!game || !player)
        return;
    Add(fmt::format("level-start g={} theme={} level={}", game->GlobalLevelIndex(), player->CurrentTheme(),
                    player->CurrentThemeLevel()));
}

void EventLog::LevelFinished(const BigInteger& goldEarned) {
    GameManager* game = GameEntry::Game;
    PlayerData* player = Player();
    if (!game || !player)
        return;
    // Wood still pending is added to the wood already credited, so the figure does not depend on
    // how much has been moved over yet.
    Add(fmt::format("level-end g={} gold={} diamonds={} wood={} earned={}", game->GlobalLevelIndex(),
                    player->Gold().ToString(), player->Diamond().ToString(),
                    (player->WoodAmount() + player->PendingWoodAmount()).ToString(), goldEarned.ToString()));
}

void EventLog::RewardPaid(LevelObserver::Reward kind, int globalLevel, const BigInteger& amount,
                          bool settled) {
    // The kind is used as an index, so kRewardNames must keep the order of the Reward enum.
    Add(fmt::format("pay {} g={} amount={}{}", kRewardNames[static_cast<int>(kind)], globalLevel,
                    amount.ToString(), settled ? " settled" : ""));
}

void EventLog::ThemeBought() {
    if (PlayerData* player = Player())
        Add(fmt::format("theme-bought theme={} gold={}", player->MaxUnlockedTheme(),
                        player->Gold().ToString()));
}

void EventLog::TaskBuilt(int areaId, int taskIndex, const BigInteger& cost, const BigInteger& woodAfter) {
    Add(fmt::format("task area={} index={} cost={} wood={}", areaId, taskIndex, cost.ToString(),
                    woodAfter.ToString()));
}

void EventLog::AreaCompleted(int areaId, const BigInteger& reward) {
    Add(fmt::format("area-complete area={} reward={}", areaId, reward.ToString()));
}

void EventLog::AreaRewardPaid(int areaId, const BigInteger& amount, bool settled) {
    Add(fmt::format("pay area area={} amount={}{}", areaId, amount.ToString(), settled ? " settled" : ""));
}

void EventLog::WatchPurchases() {
    PlayerData* player = Player();
    if (!player)
        return;
    const int now[3] = {player->CurrentSpeedLevel(), player->CurrentCountLevel(),
                        player->CurrentCapacityLevel()};
    for (int i = 0; i < 3; ++i) {
        // The levels are the current theme's: a change of theme moves them, a purchase adds one.
        if (m_Primed && now[i] == m_Upgrades[i] + 1)
            Add(fmt::format("buy {} {} gold={}", kUpgradeNames[i], now[i], player->Gold().ToString()));
        m_Upgrades[i] = now[i];
    }
}

void EventLog::WatchBoard() {
    PlayerData* player = Player();
    if (!player)
        return;
    std::vector<int> board = BoardOf(*player);
    if (m_Primed && board != m_Board) {
        std::vector<int> gone, came;
        // Both differences respect repeats. From 1, 1, 3 to 2, 3 the gone list is 1, 1 and the
        // come list is 2, which logs "merge 2".
        std::set_difference(m_Board.begin(), m_Board.end(), board.begin(), board.end(),
                            std::back_inserter(gone));
        std::set_difference(board.begin(), board.end(), m_Board.begin(), m_Board.end(),
                            std::back_inserter(came));
        // Two of a level gone and one of the next come: a merge; one come alone: a new character.
        if (gone.size() == 2 && came.size() == 1 && gone[0] == gone[1] && came[0] == gone[0] + 1)
            Add(fmt::format("merge {}", came[0]));
        else {
            for (int level : came)
                Add(fmt::format("character {} diamonds={}", level, player->Diamond().ToString()));
            for (int level : gone)
                Add(fmt::format("character-gone {}", level));
        }
    }
    // Stored on the unprimed pass too, which gives the next frame its baseline.
    m_Board = std::move(board);
}

void EventLog::WatchForms() {
    // One bit per form id, so ids must stay below 32. The mask starts empty and is not held back
    // by m_Primed: forms already open at the first look are logged as opened. A form that opens
    // and closes between two frame ends leaves no line.
    std::uint32_t open = 0;
    for (int id = 1; id <= static_cast<int>(LastUIFormId); ++id)
        if (GameEntry::UI && UIExtension::HasUIForm(GameEntry::UI, id))
            open |= 1u << id;
    for (int id = 1; id <= static_cast<int>(LastUIFormId); ++id) {
        const std::uint32_t bit = 1u << id;
        if ((open & bit) != (m_OpenForms & bit))
            Add(fmt::format("{} {}", (open & bit) ? "open" : "close",
                            kFormNames[static_cast<std::size_t>(id)]));
    }
    m_OpenForms = open;
}

void EventLog::WatchVideos() {
    auto* scripted = dynamic_cast<const ScriptedHost*>(&m_Context.Host());
    if (!scripted)
        return;
    // Each video follows the analytics event of its offer ("video_ads", the offer, "show").
    for (; m_HostCalls < scripted->calls.size(); ++m_HostCalls) {
        // m_HostCalls is a cursor into the host's call list, so each call is read once. The
        // offer's name is kept across frames, because the video call may come in a later one.
        const auto& call = scripted->calls[m_HostCalls];
        if (call.method == "flurryLogEventMap" && call.args.size() > 1 && call.args[0] == "video_ads" &&
            call.args[1] != "reward_video")
            m_VideoKind = call.args[1];
        else if (call.method == "internalShowVideoAds")
            Add("video " + (m_VideoKind.empty() ? std::string("unknown") : m_VideoKind));
    }
}

void EventLog::WatchBoosts() {
    GameManager* game = GameEntry::Game;
    FellerCrowdManager* crowd = game ? game->GetFellerCrowdManager() : nullptr;
    const BoostManager* boosts = crowd ? crowd->BoostManager() : nullptr;
    if (!boosts)
        return;
    // A new boost manager starts its counts again: nothing was bought yet.
    const bool same = boosts == m_Boosts;
    m_Boosts = boosts;
    for (int i = 0; i < 3; ++i) {
        const int now = boosts->BoughtCount(static_cast<BoostId>(i));
        // One line for each purchase since the last look: a count going from 1 to 3 logs two. For
        // a new manager the loop starts at 0, so purchases made before this look are logged too.
        for (int n = same ? m_BoostsBought[i] : 0; n < now; ++n)
            Add(fmt::format("boost {}", kBoostNames[i]));
        m_BoostsBought[i] = now;
    }
}

void EventLog::EndOfFrame() {
    // Forms are found through the form table, which loads with the player data.
    if (Player()) {
        WatchPurchases();
        WatchBoard();
        WatchForms();
        WatchBoosts();
        // Set after the watchers have run once, so their first pass compares with nothing.
        m_Primed = true;
    }
    WatchVideos();
    if (m_Lines.empty())
        return;
    std::fputs(m_Lines.c_str(), m_File);
    // Flushed each time there are lines, so a killed process loses at most the frame it was in.
    std::fflush(m_File);
    m_Lines.clear();
}

} // namespace tc::game
