#pragma once

#include "game/ui/UGuiForm.h"

#include <string>

namespace tc::game {

class StatsRecorder;

// The statistics of the save, opened from the settings: time played, levels finished and the
// best level time, logs delivered, gold, diamonds and wood earned in total and in the current
// theme, characters merged, boosts, videos, bosses felled and areas built. Amounts in the
// player's notation. The close button and the back key close it.
class StatisticsForm : public UGuiForm {
public:
    enum Binding { BtnClose, UtmpLabels, UtmpValues };

    // The value column, one line per row of the label column.
    static std::string Values(const StatsRecorder& stats, int theme);
    // "1 h 05 min", "3 min 20 s", "45 s".
    static std::string Duration(double seconds);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

} // namespace tc::game
