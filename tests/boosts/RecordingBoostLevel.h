/*
 * Lets a boost manager run without a scene, a window or a crowd. The manager calls the level and
 * its buttons through their interfaces, and each call is turned into a plain field or counter that
 * a test reads afterwards. Player data is the real class on an in-memory store, so saved seconds
 * and squad counts outlive a manager and can be handed to the next one. Tests also write to that
 * data to play the part of the rest of the game, such as a squad delivering.
 */
#pragma once

// The rest of the game as the boosts see it, recorded: each button's faces, clickability and
// place in the column, the crowd's speed updates and squads, and the trucks' glow.

#include "engine/core/Random.h"
#include "engine/framework/EventBus.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/data/DefaultConfig.h"
#include "game/economy/BoostButtonView.h"
#include "game/economy/BoostLevel.h"
#include "game/save/PlayerData.h"

#include <array>
#include <string>
#include <vector>

namespace tc::game::boost_testing {

// Holds the latest state and counts the shows and transitions, so a test can tell a repeated call
// from a state that merely stayed the same.
class RecordingButton final : public BoostButtonView {
public:
    void SetClickState(bool isClickable) override { clickable = isClickable; }
    bool IsClickable() const override { return clickable; }
    void SetButtonState(bool isVideoState) override { videoState = isVideoState; }
    // The slide ends at once here: clickable in the video state.
    void TransitionToVideoState() override {
        clickable = true;
        videoState = true;
        ++transitions;
    }
    void ShowButton() override {
        visible = true;
        clickable = true;
        videoState = true;
        ++shows;
    }
    // Leaves the video state and the show count as they were; only visibility and clickability are
    // withdrawn.
    void HideButton() override {
        visible = false;
        clickable = false;
    }
    bool IsVisible() const override { return visible; }
    void SetContent(std::string_view text) override { content = std::string(text); }
    void RefreshBoostTimer(float percent) override { boostFill = percent; }
    void RefreshBoostSeconds(float remainSeconds) override { boostSeconds = remainSeconds; }
    void RefreshDisplayTimer(float percent) override { displayFill = percent; }

    bool clickable = true;
    bool videoState = true;
    bool visible = false;
    int shows = 0;
    int transitions = 0;
    std::string content;
    // A fill of -1 means never refreshed, which a real share from 0 to 1 cannot be mistaken for.
    float boostFill = -1.f, boostSeconds = -1.f, displayFill = -1.f;
};

class RecordingBoostLevel final : public BoostLevel {
public:
    // The player is built from the store and the event bus, so both must stay declared before it:
    // members are initialised in the order of declaration.
    RecordingBoostLevel() : player(store, events, false) {}

    PlayerData& BoostPlayerData() override { return player; }
    const DefaultConfig& BoostConfig() const override { return config; }
    Random& BoostRandom() override { return random; }
    void UpdateCrowdSpeed(UpdateSpeedType updateType) override { speedUpdates.push_back(updateType); }
    void SpawnSquad() override {
        ++squadsSpawned;
        // Fills the count only when no member is left. After an interrupted squad of 4 it stays 4;
        // from 0 it becomes 6.
        if (player.RemainSquadCount() <= 0)
            player.SetRemainSquadCount(squadSize);
    }
    int SquadSize() const override { return squadSize; }
    void SetTruckDoubleCoinEffectState(bool isActive) override { truckGlow = isActive; }
    // The id is used as the index, so it must be 0, 1 or 2. The manager and the tests reach the
    // same button object.
    BoostButtonView* BoostButton(BoostId id) override { return &buttons[static_cast<std::size_t>(id)]; }

    RecordingButton& Button(BoostId id) { return buttons[static_cast<std::size_t>(id)]; }

    MemoryPreferenceStore store;
    EventBus events;
    PlayerData player;
    DefaultConfig config;
    // A fixed seed makes the order of the offers the same in each run.
    Random random{7};
    std::vector<UpdateSpeedType> speedUpdates;
    int squadsSpawned = 0;
    int squadSize = 6;
    bool truckGlow = false;
    std::array<RecordingButton, 3> buttons;
};

} // namespace tc::game::boost_testing
