#pragma once

#include "game/forest/VideoTreeLevel.h"
#include "game/ui/VideoTreeFlow.h"

namespace tc::game {

class GameManager;

// The level controller as the video tree and its dialog see it: the figures of the bonus, the
// dialog's opening, the bonus to pay and the crowd's pause.
class VideoTreeLink : public VideoTreeLevel, public VideoTreeFlow {
public:
    // Entry 79 of the count cost list stands in for the count price once it is maxed.
    static constexpr std::size_t kMaxedCountCostIndex = 79;

    explicit VideoTreeLink(GameManager& game) : m_Game(game) {}

    VideoTreeBonusInputs BonusInputs() const override;
    void OfferVideoTreeBonus() override;

    PlayerData* GetPlayerData() override;
    BigInteger CurrentVideoTreeReward() override;
    void PauseGame() override;
    void ResumeGame() override;

private:
    GameManager& m_Game;
};

} // namespace tc::game
