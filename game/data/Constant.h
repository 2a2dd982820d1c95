#pragma once

#include <string_view>

// Shared constants of the game, in nested groups. Other folders add their own groups to this
// namespace in their own headers (the save keys live with the player data).
namespace tc::game::Constant {

namespace Chatacter {
// Character prices grow by 6/5 per purchase.
inline constexpr int PriceMultiplierMolecule = 6;
inline constexpr int PriceMultiplierDenominator = 5;
inline constexpr int SquadSkinId = 30000;
inline constexpr int TotalSlotCount = 12;
inline constexpr int TotalCharacterCount = 30;
} // namespace Chatacter

namespace CollectEffect {
inline constexpr int NormalCollectCount = 10;
inline constexpr int VideoCollectCount = 20;
} // namespace CollectEffect

namespace Flurry {
inline constexpr std::string_view VideoAdsSuccess = "{0}_Success";
} // namespace Flurry

namespace Hint {
inline constexpr std::string_view NoDiamond = "NOT ENOUGH DIAMONDS";
inline constexpr std::string_view NoEmptySlot = "SPACE IS FULL";
inline constexpr std::string_view NoVideoAds = "AD IS NOT READY";
} // namespace Hint

namespace Theme {
inline constexpr int TotalTheme = 5;
inline constexpr std::string_view CommingSoonSpriteName = "game_map_coming";
} // namespace Theme

} // namespace tc::game::Constant
