#pragma once

#include "engine/core/BigInteger.h"
#include "engine/core/ListenerHandle.h"
#include "game/level/LevelObserver.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tc {
class EngineContext;
}

namespace tc::game {

class BoostManager;

// The compact log of what happened in a headless run, one line per event, "<frame> <event>
// key=value...": level starts and ends, rewards paid, purchases, merges, theme purchases, craft
// tasks built and areas completed, boosts begun, forms opened and closed, videos shown. A seeded
// run writes the same log every time, so a committed copy shows any change to play as a diff; the
// crash harness counts payments in it. Lines are written at the end of the frame they happened
// in, after that frame's store commits, and the file is appended to, so the sessions of one
// profile share one log and a kill keeps every line before it.
class EventLog {
public:
    // Appends to the file (created when missing); IsOpen says whether it could.
    EventLog(EngineContext& context, const std::filesystem::path& file);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    bool IsOpen() const { return m_File != nullptr; }

    // Events the level controller reports (through the run's play-stats observer).
    void LevelStarted();
    // goldEarned: what the run has earned so far (logs and boss rewards).
    void LevelFinished(const BigInteger& goldEarned);
    void RewardPaid(LevelObserver::Reward kind, int globalLevel, const BigInteger& amount, bool settled);
    void ThemeBought();
    // Events the craft manager and the area complete form report (through the same observer).
    void TaskBuilt(int areaId, int taskIndex, const BigInteger& cost, const BigInteger& woodAfter);
    void AreaCompleted(int areaId, const BigInteger& reward);
    void AreaRewardPaid(int areaId, const BigInteger& amount, bool settled);

private:
    // Compares the player's state with the last frame's (purchases, merges, forms, videos) and
    // writes the frame's lines.
    void EndOfFrame();
    void Add(const std::string& text);
    void WatchPurchases();
    void WatchBoard();
    void WatchForms();
    void WatchVideos();
    void WatchBoosts();

    EngineContext& m_Context;
    std::FILE* m_File = nullptr;
    ListenerHandle m_Hook;
    std::string m_Lines;
    // What the last frame showed.
    bool m_Primed = false;
    int m_Upgrades[3] = {0, 0, 0};
    std::vector<int> m_Board;
    std::uint32_t m_OpenForms = 0;
    std::size_t m_HostCalls = 0;
    std::string m_VideoKind;
    // The boost manager whose purchases were counted, and its counts then.
    const BoostManager* m_Boosts = nullptr;
    int m_BoostsBought[3] = {0, 0, 0};
};

} // namespace tc::game
