#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace tc {
class EngineContext;
}

namespace tc::game {

class GameManager;

// Headless play: a bot taps the screen as a player would — the level-finish form's collect
// button when it shows, the merge board's start button, and (with autobuy) the cheapest
// affordable upgrade button of the main menu — and the end-of-run report.
class HeadlessPlay {
public:
    HeadlessPlay(EngineContext& context, bool autobuy);
    ~HeadlessPlay();
    HeadlessPlay(const HeadlessPlay&) = delete;
    HeadlessPlay& operator=(const HeadlessPlay&) = delete;

    int UpgradesBought() const { return m_Upgrades; }
    int Collects() const { return m_Collects; }
    // The report lines: levels, logs, gold, seconds per level, what the bot did, speed.
    std::string Report(double wallSeconds) const;

private:
    void Decide();
    void Touch();
    std::optional<glm::vec2> CheapestUpgradeTap(int& kind) const;
    GameManager* Game() const;

    EngineContext& m_Context;
    bool m_AutoBuy;
    int m_DecideHook = 0;
    int m_TouchHook = 0;
    std::optional<glm::vec2> m_PendingTap;
    bool m_Holding = false;
    glm::vec2 m_HoldAt{0.f};
    int m_Cooldown = 0;
    int m_Upgrades = 0;
    int m_UpgradesByKind[3] = {0, 0, 0};
    int m_Collects = 0;
    int m_MergeStarts = 0;
    int m_MergeStartsThisVisit = 0;
};

} // namespace tc::game
