#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace tc {
class Resources;
}

namespace tc::game {

// Global tuning of the game, read from the asset "Config/DefaultConfig". Fields the asset leaves
// out keep the code defaults below; the fields without one stay zero or empty.
struct DefaultConfig {
    float fellerLevelUpSpeed = 0.0f;
    float truckSpeed = 0.0f;
    float squadSpeedMultiplier = 0.0f;
    float squadCountMultiplier = 0.0f;
    float squadCapacityMultiplier = 0.0f;
    float squadDamageMultiplier = 0.0f;
    int squadMinCount = 0;
    float DoubleCoinBoostDuration = 90.0f;
    float DoubleSpeedBoostDuration = 60.0f;
    float BoostDisplayDuration = 30.0f;
    float BoostRamdomInterval = 15.0f;
    std::vector<int> BossLevels;
    int MaxOfflineSeconds = 9000;
    int MinOfflineSeconds = 120;
    std::string VideoTreeAssetName;
    int VideoTreeInterval = 120;
    int ParachuteRewardInterval = 60;
    float InterstitialInterval = 30.0f;

    static constexpr const char* AssetPath = "Config/DefaultConfig";

    // True when the global level index is one of BossLevels.
    bool IsBossLevel(int levelIndex) const;

    // Reads the fields present in the JSON object; a field of the wrong type is logged and keeps
    // its default.
    static DefaultConfig FromJson(const nlohmann::json& json);
    // The asset, or the code defaults (with a warning) when it is missing.
    static DefaultConfig Load(const Resources& resources);
    nlohmann::json ToJson() const;
};

} // namespace tc::game
