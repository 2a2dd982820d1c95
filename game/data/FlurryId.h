#pragma once

#include <array>

namespace tc::game {

// The rows of the analytics table ("Flurry") the game sends.
enum class FlurryId : int {
    // A level below 50 started / finished for the first time (value: the level number).
    LevelStart = 10001,
    LevelComplete = 10002,
    // A level below 25 finished for the first time (param: the level; value: the level or skin).
    LevelSpeedLevel = 20001,
    LevelCountLevel = 20002,
    LevelCapacityLevel = 20003,
    LevelCharacter = 20004,
    // Every watched reward video, and the video of each offer.
    VideoWatched = 30001,
    VideoDoubleCoin = 30002,
    VideoDoubleSpeed = 30003,
    VideoSquad = 30004,
    VideoTree = 30005,
    VideoOfflineReward = 30006,
    VideoLevelReward = 30007,
    VideoMergeSlot = 30008,
    VideoShopCharacter = 30009,
    VideoParachute = 30010,
    DoubleSpeedOffered = 30011,
    SquadOffered = 30012,
    VideoTreeFelled = 30013,
    OfflineRewardShown = 30014,
    LevelFinished = 30015,
    MergeBoardShop = 30016,
    ParachuteAvailable = 30017,
    InterstitialRequested = 30018,
    InterstitialClosed = 30019,
    // Characters (value: the level).
    NewMaxCharacter = 40001,
    CharacterBought = 40002,
    CharacterByVideo = 40003,
    CraftTaskCompleted = 60001,
};

inline constexpr std::array AllFlurryIds = {
    FlurryId::LevelStart,         FlurryId::LevelComplete,      FlurryId::LevelSpeedLevel,
    FlurryId::LevelCountLevel,    FlurryId::LevelCapacityLevel, FlurryId::LevelCharacter,
    FlurryId::VideoWatched,       FlurryId::VideoDoubleCoin,    FlurryId::VideoDoubleSpeed,
    FlurryId::VideoSquad,         FlurryId::VideoTree,          FlurryId::VideoOfflineReward,
    FlurryId::VideoLevelReward,   FlurryId::VideoMergeSlot,     FlurryId::VideoShopCharacter,
    FlurryId::VideoParachute,     FlurryId::DoubleSpeedOffered, FlurryId::SquadOffered,
    FlurryId::VideoTreeFelled,    FlurryId::OfflineRewardShown, FlurryId::LevelFinished,
    FlurryId::MergeBoardShop,     FlurryId::ParachuteAvailable, FlurryId::InterstitialRequested,
    FlurryId::InterstitialClosed, FlurryId::NewMaxCharacter,    FlurryId::CharacterBought,
    FlurryId::CharacterByVideo,   FlurryId::CraftTaskCompleted,
};

} // namespace tc::game
