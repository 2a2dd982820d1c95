/*
 * Starts, resumes and ticks the timed boosts and deals out random offers for two of them. OnInit
 * has to run first with a level, then Actuate, because OnUpdate does nothing until Actuate has set
 * its flag. A purchase enters through the one-argument BeginBoost, which counts it and looks up
 * the duration; a resumed boost goes straight to the two-argument overload, where both paths meet.
 * Between offers OnUpdate counts down a single shared timer, which restarts only when neither
 * right-edge boost is on display.
 */
#include "game/economy/BoostManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/DefaultConfig.h"
#include "game/economy/BoostLevel.h"
#include "game/platform/Platform.h"
#include "game/save/PlayerData.h"

namespace tc::game {

namespace {
// A saved boost with this little time left is cleared instead of resumed.
constexpr float kResumeThresholdSeconds = 0.02f;

// An enum class can hold a value outside its named ones after a cast, and the id is used as an
// index into m_BoughtCounts, so the range is checked first.
bool IsBoostId(BoostId id) {
    const int value = static_cast<int>(id);
    return value >= static_cast<int>(BoostId::TimedBoostDoubleCoin) &&
           value <= static_cast<int>(BoostId::BoostSquad);
}
} // namespace

void BoostManager::OnInit(BoostLevel* level) {
    m_Level = level;
    if (!m_Level)
        Log::Error("Wiring: the boost manager was given no level; no boost will be offered or started.");
    CoinRewardMultiplier = 1.f;
    SpeedMultiplier = 1.f;
    m_DoubleCoinTimedBoost.Init(*this);
    // Cleared before it is filled, so that a second OnInit would not list a boost twice. The list
    // points at members of this object, which is why the class cannot be copied.
    m_RightBoostList.clear();
    m_SquadTimedBoost.Init(*this);
    m_RightBoostList.push_back(&m_SquadTimedBoost);
    m_DoubleSpeedTimedBoost.Init(*this);
    m_RightBoostList.push_back(&m_DoubleSpeedTimedBoost);
}

void BoostManager::Actuate() {
    if (!m_Level)
        return;
    m_IsActuate = true;
    PlayerData& player = m_Level->BoostPlayerData();
    // The comparison is strict: 12.5 s saved resumes with 12.5 s, while 0.01 s takes the else
    // branch and is written back as 0.
    if (float speed = player.DoubleSpeedRemainSeconds(); speed > kResumeThresholdSeconds) {
        Log::Info("Resuming the double-speed boost with {:.1f} s left.", speed);
        BeginBoost(BoostId::TimedBoostDoubleSpeed, speed);
    } else {
        player.SetDoubleSpeedRemainSeconds(0.f);
    }
    if (float coin = player.DoubleCoinRemainSeconds(); coin > kResumeThresholdSeconds) {
        Log::Info("Resuming the double-coin boost with {:.1f} s left.", coin);
        BeginBoost(BoostId::TimedBoostDoubleCoin, coin);
    } else {
        player.SetDoubleCoinRemainSeconds(0.f);
    }
    // The squad is saved as a head count, not as seconds, so its duration argument is 0.
    if (int squad = player.RemainSquadCount(); squad > 0) {
        Log::Info("Resuming the squad with {} members still to deliver.", squad);
        BeginBoost(BoostId::BoostSquad, 0.f);
    }
}

void BoostManager::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    if (!m_IsActuate)
        return;
    // Double coin is not in the right-edge list, so it is ticked on its own and has no say in when
    // the next offer comes.
    m_DoubleCoinTimedBoost.OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_EnableRandomTimer && m_RandomAdsTimer > 0.f) {
        m_RandomAdsTimer -= elapseSeconds;
        if (m_RandomAdsTimer <= 0.f) {
            // The flag is cleared after the call even when no boost could be offered. In that case
            // the check at the end of this same tick can start a new full wait.
            DisplayRandomBoost();
            m_EnableRandomTimer = false;
        }
    }
    int displayDone = 0;
    for (TimedBoost* boost : m_RightBoostList) {
        boost->OnUpdate(elapseSeconds, realElapseSeconds);
        if (boost->IsDisplayDone())
            ++displayDone;
    }
    // Both right-edge boosts must be off display, so displayDone has to reach 2. While one offer
    // is showing it stays at 1 and the wait does not begin. The flag test keeps a running wait
    // from being reset on each frame.
    if (displayDone == static_cast<int>(m_RightBoostList.size()) && !m_EnableRandomTimer) {
        m_EnableRandomTimer = true;
        m_RandomAdsTimer = m_Level->BoostConfig().BoostRamdomInterval;
    }
}

TimedBoost& BoostManager::BoostOf(BoostId id) {
    switch (id) {
    case BoostId::TimedBoostDoubleSpeed:
        return m_DoubleSpeedTimedBoost;
    case BoostId::BoostSquad:
        return m_SquadTimedBoost;
    case BoostId::TimedBoostDoubleCoin:
        break;
    }
    // Also the answer for an id outside the enum, so callers that act on an id check it
    // beforehand.
    return m_DoubleCoinTimedBoost;
}

const TimedBoost& BoostManager::Boost(BoostId id) const {
    // The cast only lets the const overload reuse the switch: BoostOf changes nothing, and the
    // result is handed out as const again.
    return const_cast<BoostManager*>(this)->BoostOf(id);
}

bool BoostManager::IsBoosting(BoostId id) const {
    return !Boost(id).IsBoostDone();
}

void BoostManager::BeginBoost(BoostId id) {
    if (!m_Level || !IsBoostId(id))
        return;
    const DefaultConfig& config = m_Level->BoostConfig();
    // Counted here and not in the two-argument overload, because Actuate calls that one directly
    // for resumed boosts.
    ++m_BoughtCounts[static_cast<std::size_t>(id)];
    m_Level->BoostPlayerData().Stats().BoostUsed();
    switch (id) {
    case BoostId::TimedBoostDoubleCoin:
        BeginBoost(id, config.DoubleCoinBoostDuration);
        break;
    case BoostId::TimedBoostDoubleSpeed:
        BeginBoost(id, config.DoubleSpeedBoostDuration);
        break;
    case BoostId::BoostSquad:
        BeginBoost(id, 0.f);
        break;
    }
}

void BoostManager::BeginBoost(BoostId id, float duration) {
    if (!m_Level)
        return;
    if (!IsBoostId(id))
        return;
    BoostOf(id).BeginBoost(duration);
}

void BoostManager::DisplayRandomBoost() {
    if (!m_Level)
        return;
    // The list is a member that is refilled on each call, so nothing from an earlier offer remains
    // in it.
    m_RandomBoostHelperList.clear();
    for (TimedBoost* boost :
         {static_cast<TimedBoost*>(&m_DoubleSpeedTimedBoost), static_cast<TimedBoost*>(&m_SquadTimedBoost)})
        if (boost->IsDisplayDone() && boost->IsBoostDone())
            m_RandomBoostHelperList.push_back(boost);
    if (m_RandomBoostHelperList.empty())
        return;
    // The pick is used directly as an index, so the upper bound must be exclusive: with two
    // candidates it is 0 or 1, with one it is 0.
    const int pick = m_Level->BoostRandom().Range(0, static_cast<int>(m_RandomBoostHelperList.size()));
    TimedBoost* chosen = m_RandomBoostHelperList[static_cast<std::size_t>(pick)];
    Platform::FlurryLogEventMap(chosen == &m_DoubleSpeedTimedBoost ? FlurryId::DoubleSpeedOffered
                                                                   : FlurryId::SquadOffered);
    chosen->BeginDisplay(m_Level->BoostConfig().BoostDisplayDuration);
}

} // namespace tc::game
