/*
 * Caches one price per character level, filled on demand from the row's base price and the counts
 * in PlayerData. Init must run first: until then Valid refuses every index, and a price request
 * logs an error and gives a default BigInteger.
 */
#include "game/save/PlayerRuntimeData.h"

#include "engine/core/Log.h"
#include "game/numbers/NumberUtility.h"
#include "game/save/PlayerData.h"

namespace tc::game {

void PlayerRuntimeData::Init(std::span<const DRFeller* const> fellers) {
    m_BasePrices.clear();
    // A null row still adds an entry, so later rows keep their index.
    for (const DRFeller* row : fellers)
        m_BasePrices.push_back(row ? row->diamond_price : 0);
    m_CharacterPrice.assign(m_BasePrices.size(), BigInteger());
}

bool PlayerRuntimeData::Valid(int index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < m_CharacterPrice.size())
        return true;
    Log::Error("No character price for level {}", index);
    return false;
}

BigInteger PlayerRuntimeData::Compute(int index) const {
    const auto& times = m_PlayerData.CharacterBuyTimes;
    const int buyTimes =
        static_cast<std::size_t>(index) < times.size() ? times[static_cast<std::size_t>(index)] : 0;
    return NumberUtility::CalculateCharacterPrice(m_BasePrices[static_cast<std::size_t>(index)], buyTimes);
}

BigInteger PlayerRuntimeData::GetCharacterPrice(int index) {
    if (!Valid(index))
        return {};
    BigInteger& price = m_CharacterPrice[static_cast<std::size_t>(index)];
    // Zero doubles as the mark for not yet computed, so a price that is really 0 is worked out
    // again on each call.
    if (price.IsZero())
        price = Compute(index);
    return price;
}

void PlayerRuntimeData::OnCharacterBuyTimesChangedListener(int index) {
    // Compute reads the live count, so call this after CharacterBuyTimes has changed.
    if (Valid(index))
        m_CharacterPrice[static_cast<std::size_t>(index)] = Compute(index);
}

} // namespace tc::game
