/*
 * Carries out the debug panel's commands on the running game. Game() is the gate for the commands
 * that need one: without it they return false, zero or a reason, while the time scale and the save
 * dump work regardless. The conditions for a jump or a board fill live in the query methods, and
 * the changing methods ask them again before touching anything. Numbers count from 1 at this
 * surface and become zero-based indexes where the game is called.
 */
#include "game/devtools/DebugActions.h"

#include "engine/app/BaseComponent.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "game/economy/CharacterMergeManager.h"
#include "game/entry/GameEntry.h"
#include "game/level/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveDump.h"
#include "game/workers/FellerCrowdManager.h"

#include <algorithm>
#include <fstream>

namespace tc::game {

DebugActions::DebugActions(EngineContext& context) : m_Context(context) {}

GameManager* DebugActions::Game() const {
    GameManager* game = GameEntry::Game;
    // A game whose player data is not there yet counts as no game, so callers may use
    // GetPlayerData() without a check of their own.
    return game && game->GetPlayerData() ? game : nullptr;
}

bool DebugActions::AddGold(const BigInteger& amount) {
    GameManager* game = Game();
    if (!game)
        return false;
    game->GetPlayerData()->AddGold(amount);
    return true;
}

bool DebugActions::AddDiamonds(const BigInteger& amount) {
    GameManager* game = Game();
    if (!game)
        return false;
    game->GetPlayerData()->AddDiamond(amount);
    return true;
}

float DebugActions::SetTimeScale(float scale) {
    // Out of range values are pulled in, not refused: 25 becomes 10 and 0 becomes 0.1, so time
    // can't be stopped from here.
    scale = std::clamp(scale, kMinTimeScale, kMaxTimeScale);
    // Through the framework's game speed when it runs, so its pause keeps the speed to restore.
    if (GameEntry::Base)
        GameEntry::Base->SetGameSpeed(scale);
    else
        m_Context.clock.SetTimeScale(scale);
    // Reads the clock back, so the caller gets the speed in force and not the one asked for.
    return TimeScale();
}

float DebugActions::TimeScale() const {
    return m_Context.clock.TimeScale();
}

int DebugActions::LevelCount() const {
    GameManager* game = Game();
    return game && game->CurrentThemeRow() ? game->CurrentThemeRow()->TotalLevelCount() : 0;
}

int DebugActions::CurrentLevelNumber() const {
    GameManager* game = Game();
    return game ? game->GetPlayerData()->CurrentThemeLevel() + 1 : 0;
}

std::optional<std::string> DebugActions::QueryJumpToLevel(int number) const {
    GameManager* game = Game();
    // The theme row comes first, since the range test and its message both need the level count
    // from it.
    if (!game || !game->CurrentThemeRow())
        return "no level is loaded";
    if (number < 1 || number > LevelCount())
        return "the theme has levels 1 to " + std::to_string(LevelCount());
    // A finished level's reward is settled first; the jump would pay it to the wrong level.
    if (game->IsLevelOver())
        return "the level is finished: collect its reward first";
    if (game->GetFellerCrowdManager() && game->GetFellerCrowdManager()->PauseCounter() > 0)
        return "a form covers the level: close it first";
    return std::nullopt;
}

bool DebugActions::JumpToLevel(int number) {
    // Once the query passes, a game with player data exists, which is why the pointers below are
    // used without checks.
    if (auto refusal = QueryJumpToLevel(number)) {
        Log::Info("Debug panel: no jump to level {}: {}", number, *refusal);
        return false;
    }
    GameManager* game = Game();
    PlayerData& player = *game->GetPlayerData();
    const int index = number - 1;
    // Lives until the function returns, so it spans both the progress change and the level change.
    auto batch = player.Batch();
    // Progress is only ever raised. A jump to level 8 (index 7) lifts a progress of 5 to 7, while
    // a jump back to level 3 (index 2) leaves it at 5.
    if (player.CurrentThemeProgress() < index)
        player.SetCurrentThemeProgress(index);
    Log::Info("Debug panel: jump to level {} of theme {}", number, player.CurrentTheme() + 1);
    game->ChangeLevel(index);
    return true;
}

int DebugActions::MaxFillLevel() const {
    GameManager* game = Game();
    return game ? game->GetPlayerData()->MaxUnlockedSkinLevel() + 1 : 0;
}

std::optional<std::string> DebugActions::QueryFillMergeBoard(int level) const {
    GameManager* game = Game();
    CharacterMergeManager* merge = game ? game->GetCharacterMergeManager() : nullptr;
    if (!merge)
        return "no merge board";
    if (!merge->HasBoard())
        return "open the board first";
    // MaxFillLevel() is the highest unlocked zero-based skin level plus one, so with skin level 6
    // unlocked the levels 1 to 7 pass.
    if (level < 1 || level > MaxFillLevel())
        return "characters go up to Lv." + std::to_string(MaxFillLevel());
    if (!merge->GetEmptySlot())
        return "the board is full";
    return std::nullopt;
}

int DebugActions::FillMergeBoard(int level) {
    if (auto refusal = QueryFillMergeBoard(level)) {
        Log::Info("Debug panel: the board is not filled: {}", *refusal);
        return 0;
    }
    CharacterMergeManager& merge = *Game()->GetCharacterMergeManager();
    int placed = 0;
    // The board is asked for an empty cell afresh each round, and the loop ends when it has none
    // left.
    while (MergeSlot* cell = merge.GetEmptySlot()) {
        // A refused placement ends the loop, because the same empty cell could otherwise be
        // returned again and again. The level becomes zero-based here: Lv.3 is passed as 2.
        if (!merge.BuyCharacter(*cell, level - 1, CharacterMergeManager::Payment::Free, true))
            break;
        ++placed;
    }
    Log::Info("Debug panel: {} characters of Lv.{} put on the board", placed, level);
    return placed;
}

int DebugActions::ABGroup() const {
    GameManager* game = Game();
    // Group 1 is also the answer while no game runs.
    return game && game->ABTestEnabled() ? 2 : 1;
}

std::optional<std::filesystem::path> DebugActions::WriteSaveDump() const {
    if (m_Context.profileDir.empty())
        return std::nullopt;
    auto file = m_Context.profileDir / kDumpFile;
    // An earlier dump is replaced, not appended to.
    std::ofstream out(file, std::ios::trunc);
    out << SaveDump::Write(m_Context.Prefs());
    // Closing flushes the buffer, so the test below catches a failed open, a failed write and a
    // failed flush alike.
    out.close();
    if (!out) {
        Log::Warning("Debug panel: can't write the save dump {}", file.string());
        return std::nullopt;
    }
    Log::Info("Debug panel: save dump written to {}", file.string());
    return file;
}

} // namespace tc::game
