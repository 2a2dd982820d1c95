/*
 * Turns the JSON settings asset into a DefaultConfig and back. Reading starts from the code
 * defaults and replaces a field only when its key is present and its value converts, so a partial
 * file is enough. Load returns the plain defaults when the asset yields no JSON. ToJson writes the
 * same keys that FromJson reads, so its output can be loaded again.
 */
#include "game/data/DefaultConfig.h"

#include "engine/core/Log.h"
#include "engine/framework/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tc::game {

namespace {

template <typename T> void Read(const nlohmann::json& json, const char* name, T& field) {
    auto it = json.find(name);
    if (it == json.end())
        return;
    try {
        // If get throws, the assignment has not happened and the default survives. Another kind of
        // number is converted rather than rejected: 2.7 read into an int becomes 2 without a
        // warning.
        field = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        Log::Warning("DefaultConfig field '{}' has the wrong type; the default is kept.", name);
    }
}

} // namespace

bool DefaultConfig::IsBossLevel(int levelIndex) const {
    return std::find(BossLevels.begin(), BossLevels.end(), levelIndex) != BossLevels.end();
}

DefaultConfig DefaultConfig::FromJson(const nlohmann::json& json) {
    DefaultConfig config;
    // Without this check, find would match nothing in an array or a number and the defaults would
    // be used with no warning.
    if (!json.is_object()) {
        Log::Warning("DefaultConfig is not a JSON object; the code defaults are used.");
        return config;
    }
    Read(json, "fellerLevelUpSpeed", config.fellerLevelUpSpeed);
    Read(json, "truckSpeed", config.truckSpeed);
    Read(json, "squadSpeedMultiplier", config.squadSpeedMultiplier);
    Read(json, "squadCountMultiplier", config.squadCountMultiplier);
    Read(json, "squadCapacityMultiplier", config.squadCapacityMultiplier);
    Read(json, "squadDamageMultiplier", config.squadDamageMultiplier);
    Read(json, "squadMinCount", config.squadMinCount);
    Read(json, "DoubleCoinBoostDuration", config.DoubleCoinBoostDuration);
    Read(json, "DoubleSpeedBoostDuration", config.DoubleSpeedBoostDuration);
    Read(json, "BoostDisplayDuration", config.BoostDisplayDuration);
    Read(json, "BoostRamdomInterval", config.BoostRamdomInterval);
    // The array replaces the default list as a whole; the two are not merged. With [5, 10],
    // IsBossLevel is true for 5 and 10 only.
    Read(json, "BossLevels", config.BossLevels);
    Read(json, "MaxOfflineSeconds", config.MaxOfflineSeconds);
    Read(json, "MinOfflineSeconds", config.MinOfflineSeconds);
    Read(json, "VideoTreeAssetName", config.VideoTreeAssetName);
    Read(json, "VideoTreeInterval", config.VideoTreeInterval);
    Read(json, "ParachuteRewardInterval", config.ParachuteRewardInterval);
    Read(json, "InterstitialInterval", config.InterstitialInterval);
    return config;
}

DefaultConfig DefaultConfig::Load(const Resources& resources) {
    auto json = resources.LoadJson(AssetPath);
    if (!json)
        return DefaultConfig{};
    return FromJson(*json);
}

nlohmann::json DefaultConfig::ToJson() const {
    // Keep these keys spelled exactly as in FromJson; a key changed on one side only would load
    // back as the default.
    return {{"fellerLevelUpSpeed", fellerLevelUpSpeed},
            {"truckSpeed", truckSpeed},
            {"squadSpeedMultiplier", squadSpeedMultiplier},
            {"squadCountMultiplier", squadCountMultiplier},
            {"squadCapacityMultiplier", squadCapacityMultiplier},
            {"squadDamageMultiplier", squadDamageMultiplier},
            {"squadMinCount", squadMinCount},
            {"DoubleCoinBoostDuration", DoubleCoinBoostDuration},
            {"DoubleSpeedBoostDuration", DoubleSpeedBoostDuration},
            {"BoostDisplayDuration", BoostDisplayDuration},
            {"BoostRamdomInterval", BoostRamdomInterval},
            {"BossLevels", BossLevels},
            {"MaxOfflineSeconds", MaxOfflineSeconds},
            {"MinOfflineSeconds", MinOfflineSeconds},
            {"VideoTreeAssetName", VideoTreeAssetName},
            {"VideoTreeInterval", VideoTreeInterval},
            {"ParachuteRewardInterval", ParachuteRewardInterval},
            {"InterstitialInterval", InterstitialInterval}};
}

} // namespace tc::game
