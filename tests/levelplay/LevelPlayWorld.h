#pragma once

// The whole game in one process on a memory profile, booted through the launcher as the app
// does, then sent to a chosen level with a chosen crew (as the map sends the player). The level
// sweeps and the stall watchdog's tests build on it.
#include "engine/app/EngineContext.h"
#include "engine/framework/Resources.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/data/DataManager.h"
#include "game/devtools/PlayStatsObserver.h"
#include "game/devtools/StallWatchdog.h"
#include "game/entry/GameBootstrap.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GameServices.h"
#include "game/forest/TreeManager.h"
#include "game/level/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"
#include "game/ui/VideoTreeForm.h"
#include "game/workers/FellerCrowdManager.h"
#include "tests/prefs/TempDir.h"
#include "tests/support/TestEngine.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tc::game::testing_support {

// The best character level (the last of the 30), the one every sweep plays with.
constexpr int kBestSkinLevel = 29;

// The shipped worker table with the best character's `workers` set to `workers`, so that the
// count level alone sizes the crew from 1 up.
inline std::string FellerTableWithBestWorkers(int workers) {
    std::filesystem::path shipped;
    for (const auto& root : Resources::DefaultRoots())
        if (std::filesystem::exists(root / "Data/Feller.csv"))
            shipped = root / "Data/Feller.csv";
    std::istringstream in(tc::test::ReadBytes(shipped));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream cellStream(line);
        for (std::string cell; std::getline(cellStream, cell, ',');)
            cells.push_back(cell);
        rows.push_back(std::move(cells));
    }
    // The header is the first "*" line; the best character has the largest display order.
    std::size_t header = 0;
    while (header < rows.size() && (rows[header].empty() || rows[header][0] != "*"))
        ++header;
    const auto& names = rows.at(header);
    auto column = [&](const std::string& name) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return i;
        return names.size();
    };
    const std::size_t workersColumn = column("workers");
    const std::size_t orderColumn = column("display_order");
    std::size_t best = 0;
    int bestOrder = -1;
    for (std::size_t r = header + 1; r < rows.size(); ++r) {
        if (rows[r].size() <= std::max(workersColumn, orderColumn) || rows[r][0] != "*")
            continue;
        if (int order = std::stoi(rows[r][orderColumn]); order > bestOrder) {
            bestOrder = order;
            best = r;
        }
    }
    rows.at(best).at(workersColumn) = std::to_string(workers);
    std::string out;
    for (const auto& cells : rows) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            out += (i ? "," : "") + cells[i];
        out += "\n";
    }
    return out;
}

class LevelPlayWorld {
public:
    LevelPlayWorld() {
        std::filesystem::create_directories(m_Overrides.Path() / "Data");
        tc::test::WriteBytes(m_Overrides.Path() / "Data/Feller.csv", FellerTableWithBestWorkers(1));
        std::vector<std::filesystem::path> roots{m_Overrides.Path()};
        for (auto& root : Resources::DefaultRoots())
            roots.push_back(root);
        context.resources.SetRoots(roots);
        auto prefs = std::make_unique<MemoryPreferenceStore>();
        // The rating form would cover the third and sixth level; the sweeps are about the forest.
        prefs->SetInt("AlreadyRated", 1);
        context.SetPrefs(std::move(prefs));
        services = std::make_unique<GameServices>(context, GameServices::Options{.paintUI = false});
        observer = std::make_unique<PlayStatsObserver>(context.scene);
        GameBootstrap::Install(context);
        GameBootstrap::Launch(context);
        // Through the launcher and the first level's set-up (its routine ends a second in).
        for (int frame = 0; frame < 60 * 5 && !(game() && observer->Stats().levelsStarted >= 1); ++frame)
            Frame();
        for (int frame = 0; frame < 60 * 2; ++frame)
            Frame();
    }
    ~LevelPlayWorld() {
        watchdog.reset();
        observer.reset();
        services.reset();
        GameEntry::Clear();
        DataManager::Reset();
    }
    LevelPlayWorld(const LevelPlayWorld&) = delete;
    LevelPlayWorld& operator=(const LevelPlayWorld&) = delete;

    GameManager* game() const { return GameEntry::Game; }
    PlayerData* player() const { return game() ? game()->GetPlayerData() : nullptr; }
    FellerCrowdManager* crowd() const { return game() ? game()->GetFellerCrowdManager() : nullptr; }

    // Starts level `levelNumber` (from 1) of theme `theme` (from 0) with `crew` workers of the
    // best character, as the map does: theme, then level.
    void Play(int theme, int levelNumber, int crew) {
        game()->ChangeTheme(theme);
        player()->SetCurrentSkin(kBestSkinLevel);
        player()->SetMaxUnlockedSkinLevel(kBestSkinLevel);
        player()->SetCountLevel(crew - 1);
        player()->SetNormalTreeProgress(0);
        player()->SetCurrentAreaIndex(0);
        game()->ChangeLevel(levelNumber - 1);
        m_LogsAtStart = observer->Stats().logsDelivered;
        m_GoldAtStart = observer->Stats().goldEarned;
        m_StartTime = context.clock.Time();
        treesAtStart = game()->GetTreeManager() ? game()->GetTreeManager()->TotalTreeCount() : 0;
    }
    // Runs until the level is over; its game seconds, or nothing when `maxSeconds` ran out.
    std::optional<float> PlayToTheEnd(float maxSeconds) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60.f) && !game()->IsLevelOver(); ++frame)
            Frame();
        if (!game()->IsLevelOver())
            return std::nullopt;
        return context.clock.Time() - m_StartTime;
    }
    std::int64_t LogsSinceStart() const { return observer->Stats().logsDelivered - m_LogsAtStart; }
    BigInteger GoldSinceStart() const { return observer->Stats().goldEarned - m_GoldAtStart; }
    // What every worker does, for a failure message.
    std::string Workers() const {
        std::string out;
        for (const auto& line : StallWatchdog::DescribeWorkers(*game()))
            out += "  " + line + "\n";
        return out;
    }
    // A frame; a player who declines every video tree's bonus closes its dialog.
    void Frame() {
        context.RunFrame(1.0 / 60.0);
        if (auto* video =
                dynamic_cast<VideoTreeForm*>(UIExtension::GetUIForm(GameEntry::UI, UIFormId::VideoTreeForm)))
            if (video->IsNoThanksButtonShown()) {
                video->OnNoThanksButtonClick();
                ++videoTreesDeclined;
            }
    }
    void Watch() { watchdog = std::make_unique<StallWatchdog>(context, *observer); }

    EngineContext context{tc::TestEngineOptions()};
    std::unique_ptr<GameServices> services;
    std::unique_ptr<PlayStatsObserver> observer;
    std::unique_ptr<StallWatchdog> watchdog;
    int treesAtStart = 0;
    int videoTreesDeclined = 0;

private:
    tc::test::TempDir m_Overrides;
    std::int64_t m_LogsAtStart = 0;
    BigInteger m_GoldAtStart;
    float m_StartTime = 0.f;
};

} // namespace tc::game::testing_support
