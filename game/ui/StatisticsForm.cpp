/*
 * Turns the player's recorded statistics into one block of text and shows it in a single Text.
 * OnOpen finds the player through the HudLevelFlow service and passes the recorder and the current
 * theme to Values, which formats each row and uses Duration for times. The text is built once per
 * opening, so later changes show only after the form is opened again.
 */
#include "game/ui/StatisticsForm.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/numbers/NumberUtility.h"
#include "game/save/PlayerData.h"
#include "game/save/StatsRecorder.h"
#include "game/ui/HudLevelFlow.h"

#include <fmt/format.h>

#include <cmath>

namespace tc::game {

// Shows the two largest units and drops the rest: 3909.7 floors to 3909, giving 1 hour and 309 s
// left, so "1 h 05 min". Negative input counts as 0 and gives "0 s".
std::string StatisticsForm::Duration(double seconds) {
    const auto total = static_cast<long long>(std::max(0.0, std::floor(seconds)));
    const long long hours = total / 3600, minutes = total % 3600 / 60, rest = total % 60;
    if (hours > 0)
        return fmt::format("{} h {:02} min", hours, minutes);
    if (minutes > 0)
        return fmt::format("{} min {:02} s", minutes, rest);
    return fmt::format("{} s", rest);
}

std::string StatisticsForm::Values(const StatsRecorder& stats, int theme) {
    using Currency = StatsRecorder::Currency;
    auto amount = [](const BigInteger& n) {
        return NumberUtility::GetDisplayNumber(n);
    };
    const auto best = stats.BestLevelSeconds();
    std::string out;
    // The order has to match the rows of the label column, which is a separate text. A missing
    // best time therefore still takes a row, as "-", or the later values would move up one label.
    for (const std::string& line : {
             Duration(stats.SecondsPlayed()),
             std::to_string(stats.LevelsFinished()),
             best ? Duration(*best) : std::string("-"),
             amount(stats.Logs()),
             amount(stats.EarnedTotal(Currency::Gold)),
             amount(stats.EarnedInTheme(Currency::Gold, theme)),
             amount(stats.EarnedTotal(Currency::Diamonds)),
             amount(stats.EarnedInTheme(Currency::Diamonds, theme)),
             amount(stats.EarnedTotal(Currency::Wood)),
             amount(stats.EarnedInTheme(Currency::Wood, theme)),
             std::to_string(stats.CharactersMerged()),
             std::to_string(stats.BoostsUsed()),
             std::to_string(stats.VideosWatched()),
             std::to_string(stats.BossesFelled()),
             std::to_string(stats.AreasBuilt()),
         })
        out += (out.empty() ? "" : "\n") + line;
    return out;
}

void StatisticsForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    if (auto* close = Bind<Button>(BtnClose))
        close->AddListener([this] {
            PlayUISound(UISoundId::ButtonClickSoundId);
            Close();
        });
}

void StatisticsForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    auto* flow = GetScene().Service<HudLevelFlow>();
    // Without the service or a player the column is set to an empty text.
    PlayerData* player = flow ? flow->GetPlayerData() : nullptr;
    if (auto* values = Bind<Text>(UtmpValues))
        values->SetText(player ? Values(player->Stats(), player->CurrentTheme()) : std::string());
}

void StatisticsForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    auto* input = GetScene().Service<Input>();
    if (input && input->BackPressed()) {
        input->ResetInputAxes();
        Close();
    }
}

} // namespace tc::game
