/*
 * Keeps a snapshot of the signs of progress and compares it with the present at the end of every
 * frame. A difference refreshes the snapshot and restarts the quiet timer; without one, game time
 * adds up while a level runs uncovered. Once the timer reaches the limit, Observe records a Stall
 * with a line for each worker, logs it, and stays silent until progress is seen again. Report
 * later turns the recorded stalls into text, so it can be asked for at any point of the run.
 */
#include "game/devtools/StallWatchdog.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIForm.h"
#include "game/devtools/PlayStatsObserver.h"
#include "game/entry/GameEntry.h"
#include "game/forest/BossTree.h"
#include "game/forest/Tree.h"
#include "game/forest/TreeData.h"
#include "game/forest/TreeManager.h"
#include "game/level/GameManager.h"
#include "game/workers/Feller.h"
#include "game/workers/FellerCrowdManager.h"
#include "game/workers/IFellerState.h"

#include <fmt/format.h>

#include <algorithm>

namespace tc::game {

namespace {

// The index counts from zero and is printed from one. Only x and z are shown, the ground plane;
// the trailing remarks appear only for the parts the worker has.
std::string Describe(const char* kind, std::size_t index, const Feller& feller) {
    glm::vec3 at = feller.Transform ? feller.Transform->Position() : glm::vec3(0.f);
    std::string line =
        fmt::format("{} {}: {} ({}) at ({:.1f}, {:.1f}) heading ({:.1f}, {:.1f}), {} logs", kind, index + 1,
                    feller.CurrentState() ? feller.CurrentState()->Name() : "no state",
                    RunTargetTypeName(feller.CurrentRunTargetType), at.x, at.z, feller.TargetPosition.x,
                    feller.TargetPosition.z, feller.WoodCount());
    if (feller.NavAgent)
        line += feller.NavAgent->ReachedEndOfPath() ? ", at its path's end" : ", on its path";
    if (feller.TunningPos)
        line += ", stepping";
    if (feller.Object() && !feller.Object()->ActiveSelf())
        line += ", hidden";
    return line;
}

// Slots without a tree or without tree data add nothing, and a missing manager gives 0 because the
// loop condition tests it first. One sum is enough for the watchdog, which only asks whether it
// changed.
float RemainingTreeHp(const GameManager& game) {
    const TreeManager* trees = game.GetTreeManager();
    float hp = 0.f;
    for (int slot = 0; trees && slot < trees->TotalTreeCount(); ++slot)
        if (const Tree* tree = trees->TreeAt(slot); tree && tree->GetTreeData())
            hp += tree->GetTreeData()->HP();
    return hp;
}

} // namespace

StallWatchdog::StallWatchdog(EngineContext& context, const PlayStatsObserver& observer)
    : m_Context(context), m_Observer(observer) {
    // The callback holds this, so the watchdog must stay at its address for as long as the hook is
    // registered.
    m_Hook = context.AddStageHook(FrameStage::EndOfFrame, [this] { Observe(); });
}

std::vector<int> StallWatchdog::OpenForms() const {
    std::vector<int> ids;
    if (GameEntry::UI)
        for (UIForm* form : GameEntry::UI->GetAllLoadedUIForms())
            ids.push_back(form->SerialId());
    // Sorted so that a mere change of order among the same forms does not pass for a form opening
    // or closing.
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool StallWatchdog::LevelRunsUncovered(const GameManager& game) const {
    const FellerCrowdManager* crowd = game.GetFellerCrowdManager();
    return crowd && crowd->IsActuated() && !crowd->IsPaused() && !game.IsLevelOver() &&
           game.CurrentLevelData();
}

void StallWatchdog::Observe() {
    const GameManager* game = GameEntry::Game;
    if (!game)
        return;
    // Gold earned by play, not the idle income of bought themes nor the bot's spending: those
    // go on while a level is stuck.
    const PlayStats& stats = m_Observer.Stats();
    std::vector<int> forms = OpenForms();
    // Chopping is progress too, though it pays nothing until the logs reach a truck: the boss,
    // and a weak crew's hard trees, each carried log waiting for the worker's next ones.
    const BossTree* boss = game->BossTree();
    // -1 means no boss, so a boss appearing with any health, or going away at 0, still reads as a
    // change.
    const float bossHp = boss && boss->Data() ? boss->Data()->HP() : -1.f;
    const float treeHp = RemainingTreeHp(*game);
    // Exact comparison is meant here, floats included: a rise counts as much as a fall. The
    // snapshot starts with -1 logs, which no real count equals, so the first observation only
    // fills it in.
    if (stats.logsDelivered != m_LastLogs || stats.goldEarned != m_LastGold || forms != m_LastForms ||
        stats.levelsStarted != m_LastLevelsStarted || bossHp != m_LastBossHp || treeHp != m_LastTreeHp) {
        m_LastBossHp = bossHp;
        m_LastTreeHp = treeHp;
        m_LastLogs = stats.logsDelivered;
        m_LastGold = stats.goldEarned;
        m_LastForms = std::move(forms);
        m_LastLevelsStarted = stats.levelsStarted;
        m_QuietSeconds = 0.f;
        m_Reported = false;
        return;
    }
    // A paused or covered level freezes the timer without clearing it: 80 quiet seconds, a pause
    // and 40 more make 120 and are reported.
    if (m_Reported || !LevelRunsUncovered(*game))
        return;
    // Steps of game time, not frames, are summed: at 0.5 s a frame the limit is reached on the
    // 240th quiet frame.
    m_QuietSeconds += m_Context.clock.DeltaTime();
    if (m_QuietSeconds < kQuietSeconds)
        return;
    // Stays set until the snapshot changes; otherwise each further quiet frame would add the same
    // stall again.
    m_Reported = true;
    Stall stall;
    stall.globalLevelIndex = game->GlobalLevelIndex();
    stall.levelSeconds = m_Context.clock.Time() - stats.levelStartTime;
    stall.workers = DescribeWorkers(*game);
    Log::Warning(
        "Stall: level {} ran {:.0f} game s with no log, no gold and no form change ({:.0f} s into the "
        "level).",
        stall.globalLevelIndex + 1, kQuietSeconds, stall.levelSeconds);
    for (const std::string& line : stall.workers)
        Log::Warning("Stall:   {}", line);
    // Moved last, since the log lines above still read the stall's workers.
    m_Stalls.push_back(std::move(stall));
}

// The first line holds the crowd's own counts, so the result is empty only when the level has no
// crowd.
std::vector<std::string> StallWatchdog::DescribeWorkers(const GameManager& game) {
    std::vector<std::string> lines;
    const FellerCrowdManager* crowd = game.GetFellerCrowdManager();
    if (!crowd)
        return lines;
    lines.push_back(
        fmt::format("{} active, {} working", crowd->ActiveFellerCount(), crowd->WorkingFellerCount()));
    for (std::size_t i = 0; i < crowd->Fellers().size(); ++i)
        lines.push_back(Describe("worker", i, *crowd->Fellers()[i]));
    for (std::size_t i = 0; i < crowd->FellerSquad().size(); ++i)
        lines.push_back(Describe("squad member", i, *crowd->FellerSquad()[i]));
    return lines;
}

std::string StallWatchdog::Report() const {
    if (m_Stalls.empty())
        return "Stalls: none\n";
    std::string out;
    for (const Stall& stall : m_Stalls) {
        out += fmt::format("Stall: level {} did nothing for {:.0f} game s, {:.0f} s into the level\n",
                           stall.globalLevelIndex + 1, kQuietSeconds, stall.levelSeconds);
        for (const std::string& line : stall.workers)
            out += "  " + line + "\n";
    }
    return out;
}

} // namespace tc::game
