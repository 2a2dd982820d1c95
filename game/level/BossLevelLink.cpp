#include "game/level/BossLevelLink.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Clock.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/data/Constant.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/EffectComponent.h"
#include "game/feedback/SoundExtension.h"
#include "game/level/GameManager.h"
#include "game/save/PlayerData.h"
#include "game/ui/HPBar.h"
#include "game/ui/MainMenuForm.h"
#include "game/ui/ThemeProgressItem.h"
#include "game/workers/Feller.h"
#include "game/workers/FellerCrowdManager.h"

namespace tc::game {

namespace {
// Longest wait for logs still on their way to the truck when the boss's coins are home.
constexpr float kDeliveryWaitSeconds = 30.f;

bool AnyWoodCarried(const GameManager& game) {
    const FellerCrowdManager* crowd = game.GetFellerCrowdManager();
    if (!crowd)
        return false;
    for (const auto* list : {&crowd->Fellers(), &crowd->FellerSquad()})
        for (const auto& feller : *list)
            if (feller && feller->HasWoodCarried())
                return true;
    return false;
}

Routine GameOverAfterDeliveries(GameManager& game) {
    const Clock& clock = game.GetScene().GetClock();
    const float until = clock.Time() + kDeliveryWaitSeconds;
    co_await Until([&game, &clock, until] { return !AnyWoodCarried(game) || clock.Time() >= until; });
    if (!game.IsLevelOver())
        game.GameOver();
}
} // namespace

PlayerData* BossLevelLink::BossPlayerData() const {
    return m_Game.GetPlayerData();
}

void BossLevelLink::ShowBossHPBar(bool shown) {
    MainMenuForm* menu = MainMenuForm::Find(GameEntry::UI);
    if (!menu)
        return;
    if (HPBar* bar = menu->BossHPBar())
        bar->GetObject().SetActive(shown);
    if (ThemeProgressItem* progress = menu->ThemeProgressUI())
        progress->GetObject().SetActive(!shown);
}

void BossLevelLink::RefreshBossHPBar(float fromRatio, float toRatio) {
    MainMenuForm* menu = MainMenuForm::Find(GameEntry::UI);
    if (HPBar* bar = menu ? menu->BossHPBar() : nullptr)
        bar->Refresh(fromRatio, toRatio);
}

void BossLevelLink::SetMenuButtonsState(bool active) {
    if (MainMenuForm* menu = MainMenuForm::Find(GameEntry::UI))
        menu->SetInteractiveButtonsState(active);
}

void BossLevelLink::PauseCrowdSpawn() {
    if (m_Game.GetFellerCrowdManager())
        m_Game.GetFellerCrowdManager()->PauseSpawn = true;
}

glm::vec3 BossLevelLink::GoldCounterWorldPos(float bossZ) const {
    Camera* camera = m_Game.GetMainCamera();
    MainMenuForm* menu = MainMenuForm::Find(GameEntry::UI);
    if (!camera || !menu)
        return glm::vec3(0.f);
    const glm::vec2 screen = menu->GetGoldScreenPos() /
                             camera->GetScene().Service<EngineContext>()->ReferenceScreen() *
                             camera->TargetSize();
    const float depth = bossZ - camera->GetTransform().Position().z;
    return camera->ScreenToWorldPoint(glm::vec3(screen, depth));
}

void BossLevelLink::ShowBossExplosion(Transform& parent, const glm::vec3& localPosition) {
    if (GameEntry::Effect)
        GameEntry::Effect->ShowEffect(EffectId::BossExplosionEffectID, localPosition, &parent);
}

void BossLevelLink::PlayBossSound(SoundId soundId) {
    SoundExtension::PlaySound(GameEntry::Sound, soundId);
}

void BossLevelLink::ShakeCamera() {
    m_Game.ShakeCamera();
}

void BossLevelLink::PayBossReward() {
    PlayerData* player = m_Game.GetPlayerData();
    if (!player)
        return;
    // The gold and the cleared flag land together: a kill between them can't pay twice. The
    // level is won from here on: a kill before its end settles it at the next start instead of
    // bringing the boss back to be felled and paid again.
    auto batch = player->Batch();
    m_Game.AddBossGoldReward();
    player->SetHasCachedBossReward(false);
    player->SetHasCachedGameFinishReward(true);
}

void BossLevelLink::BossLevelOver() {
    // Logs still carried when the boss falls are paid before the level ends.
    if (!AnyWoodCarried(m_Game)) {
        m_Game.GameOver();
        return;
    }
    m_Game.StartRoutine(GameOverAfterDeliveries(m_Game));
}

void BossLevelLink::KeepUntilLevelReset(SceneObject* object) {
    m_Game.KeepUntilLevelReset(object);
}

} // namespace tc::game
