#pragma once

#include "engine/core/BigInteger.h"
#include "game/data/DRFeller.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tc::game {

class PlayerData;

// Character prices of this run (not saved): one per worker row, worked out on first use from
// the row's diamond price and how often that character level was bought.
class PlayerRuntimeData {
public:
    explicit PlayerRuntimeData(const PlayerData& playerData) : m_PlayerData(playerData) {}

    // Creates the price array, every element 0, one per character level: pass
    // DataManager::DrFellers().
    void Init(std::span<const DRFeller* const> fellers);
    // The cached price, computed first while it is 0: ceil(base x 6^n / 5^n).
    BigInteger GetCharacterPrice(int index);
    // Recomputes one price after a purchase.
    void OnCharacterBuyTimesChangedListener(int index);

private:
    bool Valid(int index) const;
    BigInteger Compute(int index) const;

    const PlayerData& m_PlayerData;
    std::vector<std::int64_t> m_BasePrices;
    std::vector<BigInteger> m_CharacterPrice;
};

} // namespace tc::game
