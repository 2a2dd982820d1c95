#pragma once

#include "engine/core/BigInteger.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tc {
class EngineContext;
}

namespace tc::game {

class GameManager;

// What the debug panel does to a running game, each as a check and then a change, so a refusal
// says why and changes nothing. Amounts go through the player data's own operations (events fire,
// forms update); the level jump is the level controller's own level change. Levels and
// character levels are numbered from 1, as the HUD and the merge board show them.
class DebugActions {
public:
    static constexpr float kMinTimeScale = 0.1f;
    static constexpr float kMaxTimeScale = 10.f;

    explicit DebugActions(EngineContext& context);

    // Adds to the gold or the diamonds; false without a running game.
    bool AddGold(const BigInteger& amount);
    bool AddDiamonds(const BigInteger& amount);

    // The scaled clock's speed, held to 0.1x-10x; returns the scale set.
    float SetTimeScale(float scale);
    float TimeScale() const;

    // Levels of the current theme, and the one playing (from 1); 0 without a game.
    int LevelCount() const;
    int CurrentLevelNumber() const;
    // Why the jump to this level can't be made now, or nothing when it can.
    std::optional<std::string> QueryJumpToLevel(int number) const;
    // Plays the level from its start; the levels before it count as finished, so the theme's
    // progress never trails the level. False, changing nothing, when the query refuses.
    bool JumpToLevel(int number);

    // The highest character level the board can be filled with (from 1); 0 without a game.
    int MaxFillLevel() const;
    std::optional<std::string> QueryFillMergeBoard(int level) const;
    // Puts a free character of the level into every open empty cell of the shown board; returns
    // how many were placed (0 when the query refuses).
    int FillMergeBoard(int level);

    // This run's A/B group (1 or 2) as the host answered it at start-up.
    int ABGroup() const;

    // Writes the save's dump (every key with its kind and value) beside the save, in the profile
    // folder; returns the file, or nothing when it can't be written.
    std::optional<std::filesystem::path> WriteSaveDump() const;
    static constexpr const char* kDumpFile = "save-dump.txt";

private:
    GameManager* Game() const;

    EngineContext& m_Context;
};

} // namespace tc::game
