#include "game/devtools/HeadlessPlay.h"

#include "engine/app/EngineContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBindList.h"
#include "game/entry/GameEntry.h"
#include "game/level/GameManager.h"
#include "game/numbers/NumberUtility.h"
#include "game/save/PlayerData.h"
#include "game/ui/CharacterMergeForm.h"
#include "game/ui/GameFinishForm.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"
#include "game/workers/FellerCrowdManager.h"

#include <fmt/format.h>

namespace tc::game {

namespace {

// Frames between two taps, so every tap lands on a settled screen.
constexpr int kTapCooldownFrames = 20;
// Start taps on one visit of the merge board before the bot gives up.
constexpr int kMaxStartTaps = 10;

std::optional<glm::vec2> CenterOf(SceneObject* object) {
    RectTransform* rect = object ? RectTransform::Of(*object) : nullptr;
    if (!rect)
        return std::nullopt;
    return rect->WorldRect().Center();
}

} // namespace

HeadlessPlay::HeadlessPlay(EngineContext& context, bool autobuy) : m_Context(context), m_AutoBuy(autobuy) {
    m_DecideHook = context.AddStageHook(FrameStage::EndOfFrame, [this] { Decide(); });
}

HeadlessPlay::~HeadlessPlay() {
    m_Context.RemoveStageHook(m_DecideHook);
    m_Context.RemoveStageHook(m_TouchHook);
}

GameManager* HeadlessPlay::Game() const {
    return GameEntry::Game;
}

std::optional<glm::vec2> HeadlessPlay::CheapestUpgradeTap(int& kind) const {
    GameManager* game = Game();
    auto* menu = MainMenuForm::Find(GameEntry::UI);
    if (!game || !menu || game->IsGameOver || !game->m_FellerCrowdManager || !game->GetPlayerData())
        return std::nullopt;
    FellerCrowdManager& crowd = *game->m_FellerCrowdManager;
    if (!crowd.IsActuated())
        return std::nullopt;
    const BigInteger& gold = game->GetPlayerData()->Gold();
    const BigInteger* costs[3] = {&crowd.CurrentSpeedCost, &crowd.CurrentCountCost,
                                  &crowd.CurrentCapacityCost};
    kind = -1;
    for (int i = 0; i < 3; ++i) {
        const BigInteger& cost = *costs[i];
        if (cost < BigInteger(0) || cost > gold)
            continue;
        if (kind < 0 || cost < *costs[kind])
            kind = i;
    }
    if (kind < 0)
        return std::nullopt;
    return menu->UpgradeButtonReferencePos(kind);
}

void HeadlessPlay::Decide() {
    // The touch goes in right after the runner clears the frame's input, so the UI sees it.
    if (!m_TouchHook)
        m_TouchHook = m_Context.AddStageHook(FrameStage::Input, [this] { Touch(); });
    if (m_PendingTap || m_Holding || --m_Cooldown > 0)
        return;
    GameManager* game = Game();
    if (!game)
        return;
    auto* ui = GameEntry::UI;
    if (auto* finish = dynamic_cast<GameFinishForm*>(UIExtension::GetUIForm(ui, UIFormId::GameFinishForm))) {
        if (finish->IsGetButtonShown() && !finish->IsCollected()) {
            m_PendingTap = finish->GetButtonReferencePos();
            ++m_Collects;
        }
        return;
    }
    if (auto* merge =
            dynamic_cast<CharacterMergeForm*>(UIExtension::GetUIForm(ui, UIFormId::CharacterMergeForm))) {
        auto* binds = merge->GetObject().GetComponent<UIBindList>();
        if (++m_MergeStartsThisVisit > kMaxStartTaps) {
            if (game->StopReason.empty())
                game->StopReason =
                    "the bot could not get past the merge board (its tutorial wants more than the "
                    "start button)";
            return;
        }
        if (auto start = CenterOf(binds ? binds->Get(CharacterMergeForm::BtnStart) : nullptr)) {
            m_PendingTap = *start;
            ++m_MergeStarts;
        }
        return;
    }
    m_MergeStartsThisVisit = 0;
    if (!m_AutoBuy)
        return;
    int kind = -1;
    if (auto tap = CheapestUpgradeTap(kind)) {
        m_PendingTap = *tap;
        ++m_Upgrades;
        ++m_UpgradesByKind[kind];
    }
}

void HeadlessPlay::Touch() {
    if (m_Holding) {
        m_Context.input.PointerUp(m_HoldAt);
        m_Holding = false;
        m_Cooldown = kTapCooldownFrames;
        return;
    }
    if (!m_PendingTap)
        return;
    m_HoldAt = *m_PendingTap;
    m_PendingTap.reset();
    m_Context.input.PointerDown(m_HoldAt);
    m_Holding = true;
}

std::string HeadlessPlay::Report(double wallSeconds) const {
    GameManager* game = Game();
    if (!game)
        return "Report: the level controller never started.\n";
    const PlayStats& s = game->Stats;
    double simulated = m_Context.clock.TimePrecise();
    std::string out;
    out += fmt::format("Levels started: {}, finished: {}\n", s.levelsStarted, s.levelsFinished);
    out += fmt::format("Logs delivered: {}\n", s.logsDelivered);
    out += fmt::format("Gold earned: {} ({})\n", s.goldEarned.ToString(),
                       NumberUtility::GetDisplayNumber(s.goldEarned));
    if (auto* player = game->GetPlayerData())
        out += fmt::format("Gold now: {}, diamonds: {}, level {} of theme {}\n", player->Gold().ToString(),
                           player->Diamond().ToString(), player->CurrentThemeLevel() + 1,
                           player->CurrentTheme() + 1);
    for (std::size_t i = 0; i < s.levelSeconds.size(); ++i)
        out += fmt::format("Level {} took {:.1f} game s\n", i + 1, s.levelSeconds[i]);
    out += fmt::format("Bot taps: {} collects, {} merge-board starts", m_Collects, m_MergeStarts);
    if (m_AutoBuy)
        out += fmt::format(", {} upgrades (speed {}, count {}, capacity {})", m_Upgrades, m_UpgradesByKind[0],
                           m_UpgradesByKind[1], m_UpgradesByKind[2]);
    out += "\n";
    if (!game->StopReason.empty())
        out += "Stopped: " + game->StopReason + "\n";
    double speed = wallSeconds > 0 ? simulated / wallSeconds : 0;
    out += fmt::format("Simulation speed: {:.0f} game s per wall s\n", speed);
    return out;
}

} // namespace tc::game
