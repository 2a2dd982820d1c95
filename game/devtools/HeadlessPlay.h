#pragma once

#include <string>

namespace tc {
class EngineContext;
}

namespace tc::game {

class GameManager;

// Headless play: buys the cheapest affordable upgrade whenever it can (with autobuy on), through
// the crowd manager's own level-up operations, and writes the end-of-run report.
class HeadlessPlay {
public:
    HeadlessPlay(EngineContext& context, bool autobuy);
    ~HeadlessPlay();
    HeadlessPlay(const HeadlessPlay&) = delete;
    HeadlessPlay& operator=(const HeadlessPlay&) = delete;

    int UpgradesBought() const { return m_Upgrades; }
    // The report lines: levels, trees and logs, gold, seconds per level, purchases, speed.
    std::string Report(double wallSeconds) const;

private:
    void Step();
    GameManager* Game() const;

    EngineContext& m_Context;
    bool m_AutoBuy;
    int m_Hook = 0;
    int m_Upgrades = 0;
    int m_UpgradesByKind[3] = {0, 0, 0};
};

} // namespace tc::game
