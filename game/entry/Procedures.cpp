/*
 * Takes the game from launch to a running level in three procedures: device switches and sound,
 * then tables and player data, then the level start. The first two move on from OnUpdate, not from
 * OnEnter, so their set-up is done before the next begins. The second stays put while the player
 * decides about a backup, and loads the player data only after the answer. The steps that need
 * GameEntry::Game are left out when it is null.
 */
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/entry/GameEntry.h"
#include "game/entry/GpuInstancingMaterialsManager.h"
#include "game/entry/ProcedureGame.h"
#include "game/entry/ProcedureGameInit.h"
#include "game/entry/ProcedureLaunch.h"
#include "game/feedback/HintComponent.h"
#include "game/feedback/SoundExtension.h"
#include "game/level/GameManager.h"
#include "game/save/GameSettings.h"
#include "game/save/PlayerPrefs.h"
#include "game/save/SaveKey.h"
#include "game/ui/SaveMovedForm.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

#include <fmt/format.h>

#include <ctime>

namespace tc::game {

namespace {

// A sound group and the volume it gets when the preferences hold none for it.
struct SoundSetting {
    const char* group;
    float volumeDefault;
};
constexpr SoundSetting kSoundSettings[] = {{"Music", 0.3f}, {"Sound", 1.0f}, {"UISound", 1.0f}};

// When a backup was taken, in the player's time: the hour alone today, with the day before.
std::string BackupTime(std::time_t takenAt) {
    std::tm then{}, today{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&takenAt, &then);
    localtime_r(&now, &today);
    // The year is compared too, because the day of the year alone would take the same day of an
    // earlier year for today.
    const bool sameDay = then.tm_year == today.tm_year && then.tm_yday == today.tm_yday;
    char buffer[32];
    // A backup taken at 14:05 reads "14:05" today and "03 May 14:05" if it dates from the third of
    // May.
    std::strftime(buffer, sizeof(buffer), sameDay ? "%H:%M" : "%d %b %H:%M", &then);
    return buffer;
}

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
    InitSoundSettings(m_Context);
}

void ProcedureLaunch::OnUpdate(ProcedureManager& owner, float, float) {
    owner.ChangeProcedure<ProcedureGameInit>();
}

// Builds the preference keys from each group's name and reads them afresh on every call, so
// calling it again after the preferences have changed applies the new values. A group with no
// stored flag is not muted.
void ProcedureLaunch::InitSoundSettings(EngineContext& context) {
    auto& prefs = context.Prefs();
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
        // Comes before the tables are loaded, because LoadData is told whether the test is
        // enabled.
        game->CheckABTestState();
        DataManager::LoadData(m_Context.resources, game->ABTestEnabled());
    }
    // When an offer is made, Answered calls LoadGame instead, so it runs once on either path.
    if (!OfferBackup())
        LoadGame();
}

// Must run after any restore, since the settings applied first are read from the preferences that
// a restore changes.
void ProcedureGameInit::LoadGame() {
    GameSettings(m_Context.Prefs()).Apply(m_Context);
    if (auto* game = GameEntry::Game) {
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
    // Without this wait ProcedureGame would start the level before LoadGame had run.
    if (m_AwaitingAnswer)
        return;
    owner.ChangeProcedure<ProcedureGame>();
}

// Returns true when the form has been asked to open and loading must wait. It takes both a notice
// and a backup; a notice alone stays in the context for ProcedureGame to show.
bool ProcedureGameInit::OfferBackup() {
    if (m_Context.startupNotice.empty() || !m_Context.startupBackup)
        return false;
    SaveMovedForm::Offer offer;
    // Taking the notice leaves it empty, so ProcedureGame::OnEnter doesn't show it a second time.
    offer.message = std::exchange(m_Context.startupNotice, {});
    offer.question = fmt::format("Restore the save of {}?", BackupTime(m_Context.startupBackup->takenAt));
    // The callback keeps a pointer to this procedure, which therefore has to exist until the
    // player answers.
    offer.answer = [this](bool restore) {
        Answered(restore);
    };
    // Set before the form opens: if the answer came during the call, setting it afterwards would
    // undo the reset in Answered and OnUpdate would wait for ever.
    m_AwaitingAnswer = true;
    UIExtension::OpenUIForm(GameEntry::UI, UIFormId::SaveMovedForm, std::move(offer));
    return true;
}

void ProcedureGameInit::Answered(bool restore) {
    m_AwaitingAnswer = false;
    // Moves the backup out of the context, so it can't be offered again. The code below reads it
    // unchecked, which makes this a call for one answer per offer.
    const auto backup = std::exchange(m_Context.startupBackup, std::nullopt);
    std::string error;
    if (!restore) {
        Log::Info("The player starts over instead of restoring {}", backup->file.string());
    } else if (StoreBackups(m_Context.profileDir).Restore(m_Context.Prefs(), *backup, error)) {
        // The restored save has its own sound settings.
        ProcedureLaunch::InitSoundSettings(m_Context);
    } else {
        Log::Error("Can't restore {}: {}; a new save goes on", backup->file.string(), error);
        if (GameEntry::Hint)
            GameEntry::Hint->ShowHint("THE BACKUP COULD NOT BE RESTORED");
    }
    // Reached on all three outcomes: starting over, a restored save, and a failed restore, which
    // goes on with the new save.
    LoadGame();
}

void ProcedureGame::OnEnter(ProcedureManager&) {
    Log::Info("ProcedureGame OnEnter, frame {}", m_Context.scenes.SceneFrame());
    if (auto* game = GameEntry::Game)
        game->StartGame();
    // What is left here is a notice that came without a backup to offer. It is cleared once passed
    // on, so entering again doesn't repeat it.
    if (!m_Context.startupNotice.empty()) {
        UIExtension::OpenUIForm(GameEntry::UI, UIFormId::SaveMovedForm, m_Context.startupNotice);
        m_Context.startupNotice.clear();
    }
}

} // namespace tc::game
