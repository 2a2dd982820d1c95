#pragma once

#include "game/ui/UGuiForm.h"

#include <string>

namespace tc::game {

class GameSettings;

// The settings screen, opened from the HUD's gear and by F2: music and sound volumes, number
// notation, reduced motion, window mode, frame cap and vertical sync (each saved and applied at
// once), export and import of the save to a file in the profile folder, the keys, and the way to
// the statistics. Covers the level and pauses it; the close button and the back key close it.
class SettingsForm : public UGuiForm {
public:
    enum Binding {
        BtnClose,
        SliderMusic,
        SliderSound,
        BtnNotation,
        UtmpNotation,
        BtnMotion,
        UtmpMotion,
        BtnWindowMode,
        UtmpWindowMode,
        BtnFrameCap,
        UtmpFrameCap,
        BtnVsync,
        UtmpVsync,
        BtnExport,
        BtnImport,
        UtmpStatus,
        UtmpKeys,
        BtnStatistics,
    };

    // What the keys do, as the screen lists them.
    static const char* KeysText();

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void OnExportButtonClick();
    // The first press asks; the second, while the screen stays open, imports and restarts the
    // game on the imported save.
    void OnImportButtonClick();
    const std::string& Status() const { return m_Status; }

private:
    void Refresh();
    void Changed(void (*change)(GameSettings&));
    void SetStatus(std::string text);
    void SetLabel(int index, const std::string& text);
    void OnCloseButtonClick();

    bool m_ImportAsked = false;
    bool m_Paused = false;
    std::string m_Status;
};

} // namespace tc::game
