#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GpuInstancingMaterialsManager.h"
#include "game/entry/ProcedureGame.h"
#include "game/entry/ProcedureGameInit.h"
#include "game/entry/ProcedureLaunch.h"
#include "game/feedback/SoundExtension.h"
#include "game/level/GameManager.h"
#include "game/save/PlayerPrefs.h"
#include "game/save/SaveKey.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

namespace tc::game {

namespace {

struct SoundSetting {
    const char* group;
    float volumeDefault;
};
constexpr SoundSetting kSoundSettings[] = {{"Music", 0.3f}, {"Sound", 1.0f}, {"UISound", 1.0f}};

} // namespace

void ProcedureLaunch::OnEnter(ProcedureManager&) {
    Log::Info("ProcedureLaunch OnEnter, frame {}", m_Context.scenes.SceneFrame());
    auto* game = GameEntry::Game;
    if (m_Context.deviceModel == "Galaxy Nexus") {
        if (game)
            game->SetLowEndDevice(true);
        m_Context.quality.antiAliasing = 0;
        if (game)
            game->DoI9250Stuffs();
    }
    if (m_Context.deviceModel == "Nexus 10") {
        m_Context.quality.antiAliasing = 0;
        GpuInstancingMaterialsManager::Excute(m_Context);
    }
    m_Context.input.SetMultiTouchEnabled(false);
    m_Context.input.SetNeverSleep(true);
    InitSoundSettings();
}

void ProcedureLaunch::OnUpdate(ProcedureManager& owner, float, float) {
    owner.ChangeProcedure<ProcedureGameInit>();
}

void ProcedureLaunch::InitSoundSettings() {
    auto& prefs = m_Context.Prefs();
    for (auto& s : kSoundSettings) {
        std::string group = s.group;
        bool muted = PlayerPrefs::GetBool(
            prefs, Constant::SaveKey::Format(Constant::SaveKey::SoundGroupMuted, group), false);
        SoundExtension::Mute(GameEntry::Sound, group, muted);
        float volume = prefs.GetFloat(Constant::SaveKey::Format(Constant::SaveKey::SoundGroupVolume, group),
                                      s.volumeDefault);
        SoundExtension::SetVolume(GameEntry::Sound, group, volume);
    }
}

void ProcedureGameInit::OnEnter(ProcedureManager&) {
    Log::Info("ProcedureGameInit OnEnter, frame {}", m_Context.scenes.SceneFrame());
    m_Context.clock.SetTargetFrameRate(60);
    if (auto* game = GameEntry::Game) {
        game->CheckABTestState();
        DataManager::LoadData(m_Context.resources, game->ABTestEnabled());
        game->LoadData();
        game->ProcessInitLevel();
        game->InitThemeManager();
        game->InitCraftManager();
    } else {
        Log::Error("No GameManager in the main scene.");
    }
    if (auto* game = GameEntry::Game)
        game->OpenBannerForm();
}

void ProcedureGameInit::OnUpdate(ProcedureManager& owner, float, float) {
    owner.ChangeProcedure<ProcedureGame>();
}

void ProcedureGame::OnEnter(ProcedureManager&) {
    Log::Info("ProcedureGame OnEnter, frame {}", m_Context.scenes.SceneFrame());
    if (auto* game = GameEntry::Game)
        game->StartGame();
    if (!m_Context.startupNotice.empty()) {
        UIExtension::OpenUIForm(GameEntry::UI, UIFormId::SaveMovedForm, m_Context.startupNotice);
        m_Context.startupNotice.clear();
    }
}

} // namespace tc::game
