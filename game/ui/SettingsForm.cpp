/*
 * Puts the game's preferences on screen and carries out changes at once. OnInit connects the
 * controls; buttons that alter a setting pass a small function to Changed, which applies it
 * through a GameSettings built on the context's preferences and then calls Refresh to rewrite the
 * labels. Volumes bypass that path and go straight to SoundExtension. OnOpen pauses the level and
 * OnClose resumes it, with m_Paused recording whether there is a pause to undo. Import takes two
 * presses, with m_ImportAsked holding the state between them, and on success loads the launcher
 * scene.
 */
#include "game/ui/SettingsForm.h"

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/framework/EventComponent.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIGroup.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/SoundExtension.h"
#include "game/save/DiamondChangedEventArgs.h"
#include "game/save/GameSettings.h"
#include "game/save/GoldChangedEventArgs.h"
#include "game/save/PlayerData.h"
#include "game/save/SaveTransfer.h"
#include "game/ui/HudLevelFlow.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIFormId.h"

#include <fmt/format.h>

namespace tc::game {
namespace {

// Null when the scene has no engine context; callers then leave settings and save alone.
EngineContext* Context(const Component& c) {
    return c.GetScene().Service<EngineContext>();
}

} // namespace

const char* SettingsForm::KeysText() {
    return "1 / 2 / 3   buy speed, workers, capacity\n"
           "M   merge board        Space   pause, resume\n"
           "F2   settings          Escape   back\n"
           "Tab, arrows   move between buttons\n"
           "Enter   press the button in the ring";
}

void SettingsForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // Adds the click sound in front of a button's action. The action is captured by copy because
    // the listener outlives this function.
    auto listen = [this](int index, std::function<void()> action) {
        if (auto* b = Bind<Button>(index))
            b->AddListener([this, action] {
                PlayUISound(UISoundId::ButtonClickSoundId);
                action();
            });
    };
    listen(BtnClose, [this] { OnCloseButtonClick(); });
    listen(BtnNotation, [this] {
        Changed([](GameSettings& s) {
            s.SetNotation(s.Notation() == NumberUtility::Notation::Short ? NumberUtility::Notation::Scientific
                                                                         : NumberUtility::Notation::Short);
        });
    });
    listen(BtnMotion, [this] { Changed([](GameSettings& s) { s.SetReducedMotion(!s.ReducedMotion()); }); });
    listen(BtnWindowMode, [this] { Changed([](GameSettings& s) { s.SetFullscreen(!s.Fullscreen()); }); });
    listen(BtnFrameCap, [this] {
        Changed([](GameSettings& s) {
            const int now = s.FrameCap();
            std::size_t i = 0;
            // Finds the current cap's place in the list; the next entry follows, wrapping at the
            // end. In a list of four, index 3 leads to (3 + 1) % 4 = 0. A cap that isn't listed
            // stops the loop at the list's size, and the modulo still yields a valid index.
            while (i < std::size(GameSettings::FrameCaps) && GameSettings::FrameCaps[i] != now)
                ++i;
            s.SetFrameCap(GameSettings::FrameCaps[(i + 1) % std::size(GameSettings::FrameCaps)]);
        });
    });
    listen(BtnVsync, [this] { Changed([](GameSettings& s) { s.SetVsync(!s.Vsync()); }); });
    listen(BtnExport, [this] { OnExportButtonClick(); });
    listen(BtnImport, [this] { OnImportButtonClick(); });
    // The music slider is the music group; the sound slider carries the game's sounds and the
    // buttons' clicks together.
    if (auto* music = Bind<Slider>(SliderMusic))
        music->onValueChanged = [](float v) {
            SoundExtension::SetVolume(GameEntry::Sound, "Music", v);
        };
    if (auto* sound = Bind<Slider>(SliderSound))
        sound->onValueChanged = [](float v) {
            SoundExtension::SetVolume(GameEntry::Sound, "Sound", v);
            SoundExtension::SetVolume(GameEntry::Sound, "UISound", v);
        };
    if (auto* keys = Bind<Text>(UtmpKeys))
        keys->SetText(KeysText());
    listen(BtnStatistics, [] { UIExtension::OpenUIForm(GameEntry::UI, UIFormId::StatisticsForm); });
}

void SettingsForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // A question left unanswered at the last opening doesn't count: the first press asks again.
    m_ImportAsked = false;
    SetStatus("");
    // Set without notifying, so that showing the stored volume doesn't run the handler that sets
    // it.
    if (auto* music = Bind<Slider>(SliderMusic))
        music->SetValueWithoutNotify(SoundExtension::GetVolume(GameEntry::Sound, "Music"));
    // One group is enough to read, as the slider writes the same value to "Sound" and "UISound".
    if (auto* sound = Bind<Slider>(SliderSound))
        sound->SetValueWithoutNotify(SoundExtension::GetVolume(GameEntry::Sound, "Sound"));
    Refresh();
    auto* flow = GetScene().Service<HudLevelFlow>();
    // Remembers that this form asked for the pause, so OnClose doesn't resume a level it never
    // paused.
    m_Paused = flow != nullptr;
    if (flow)
        flow->PauseGame();
}

void SettingsForm::OnClose(bool isShutdown, const std::any& userData) {
    // On shutdown the level isn't resumed; the flag is cleared either way.
    if (auto* flow = GetScene().Service<HudLevelFlow>(); m_Paused && !isShutdown && flow)
        flow->ResumeGame();
    m_Paused = false;
    UGuiForm::OnClose(isShutdown, userData);
}

void SettingsForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    auto* input = GetScene().Service<Input>();
    // A dialog over the screen (the statistics) answers the back key first.
    UIGroup* dialogs = GameEntry::UI ? GameEntry::UI->GetUIGroup("Dialog") : nullptr;
    // While a dialog is open the press is left untouched for it. Otherwise it is cleared before
    // closing, so that one press isn't used twice.
    if (input && input->BackPressed() && !(dialogs && dialogs->UIFormCount() > 0)) {
        input->ResetInputAxes();
        OnCloseButtonClick();
    }
}

void SettingsForm::OnCloseButtonClick() {
    Close();
}

// Takes a plain function pointer, so the lambdas passed in can't capture and must work on the
// settings they are given.
void SettingsForm::Changed(void (*change)(GameSettings&)) {
    auto* context = Context(*this);
    if (!context)
        return;
    GameSettings settings(context->Prefs());
    // Read before the change, as the comparison below needs the old value.
    const auto notation = settings.Notation();
    change(settings);
    settings.Apply(*context);
    // Every amount on screen is shown again in the new notation.
    auto* flow = GetScene().Service<HudLevelFlow>();
    // The amounts themselves haven't changed; the events are fired only to have them drawn again,
    // and only when the notation differs.
    if (settings.Notation() != notation && GameEntry::Event && flow)
        if (PlayerData* data = flow->GetPlayerData()) {
            GameEntry::Event->Fire(nullptr, GoldChangedEventArgs::Create(data->Gold()));
            GameEntry::Event->Fire(nullptr, DiamondChangedEventArgs::Create(data->Diamond()));
        }
    Refresh();
}

// Reads the labels' values from the preferences, not from the button pressed, so the same code
// serves opening and changing.
void SettingsForm::Refresh() {
    auto* context = Context(*this);
    if (!context)
        return;
    GameSettings settings(context->Prefs());
    SetLabel(UtmpNotation,
             settings.Notation() == NumberUtility::Notation::Short ? "SHORT  1.2m" : "SCIENTIFIC  1.23e6");
    SetLabel(UtmpMotion, settings.ReducedMotion() ? "ON" : "OFF");
    SetLabel(UtmpWindowMode, settings.Fullscreen() ? "FULL SCREEN" : "WINDOW");
    // A cap of 0 stands for no limit.
    SetLabel(UtmpFrameCap,
             settings.FrameCap() == 0 ? std::string("UNCAPPED") : fmt::format("{} FPS", settings.FrameCap()));
    SetLabel(UtmpVsync, settings.Vsync() ? "ON" : "OFF");
}

void SettingsForm::SetLabel(int index, const std::string& text) {
    if (auto* label = Bind<Text>(index))
        label->SetText(text);
}

void SettingsForm::SetStatus(std::string text) {
    // Logged before the text is moved into m_Status. Clearing the status with an empty text leaves
    // no log line.
    if (!text.empty())
        Log::Info("Settings: {}", text);
    m_Status = std::move(text);
    SetLabel(UtmpStatus, m_Status);
}

void SettingsForm::OnExportButtonClick() {
    auto* context = Context(*this);
    if (!context)
        return;
    const auto file = SaveTransfer::ProfileExportFile(context->profileDir);
    std::string error;
    if (SaveTransfer::Export(context->Prefs(), file, error))
        SetStatus("Saved to " + file.string());
    else
        SetStatus("Not exported: " + error);
}

void SettingsForm::OnImportButtonClick() {
    auto* context = Context(*this);
    if (!context)
        return;
    const auto file = SaveTransfer::ProfileExportFile(context->profileDir);
    // The file is read at both presses, so the second one imports what is there now, not what was
    // there when the question was asked.
    auto parsed = SaveTransfer::Read(file);
    if (!parsed.error.empty()) {
        // An unreadable file also withdraws the question, so a later good file is asked about
        // first.
        m_ImportAsked = false;
        SetStatus(parsed.error + ". Nothing was changed.");
        return;
    }
    if (!m_ImportAsked) {
        m_ImportAsked = true;
        SetStatus(
            fmt::format("Press IMPORT again to replace this save with {} (written {}); this one is kept "
                        "as a backup.",
                        file.filename().string(), parsed.exported));
        return;
    }
    // Cleared before the import, so a failed one needs two presses again.
    m_ImportAsked = false;
    std::string error;
    if (!SaveTransfer::Import(context->Prefs(), context->profileDir, parsed, error)) {
        SetStatus("Not imported: " + error);
        return;
    }
    Log::Info("Imported {}; the game starts again on it", file.string());
    // The game in memory is the old save: start it again from the launcher on the new one.
    context->scenes.LoadSceneAsync("Launcher");
}

} // namespace tc::game
