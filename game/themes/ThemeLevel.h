#pragma once

namespace tc::game {

// What the theme manager asks of the level controller, which implements it.
class ThemeLevel {
public:
    virtual ~ThemeLevel() = default;
    // Sets and saves the current theme and switches the current theme row; the level is
    // restarted separately.
    virtual void ChangeTheme(int themeIndex) = 0;
    // The main menu's map marker shows whether a theme can be bought.
    virtual void RefreshMapHint() = 0;
};

} // namespace tc::game
