#pragma once

#include "engine/core/BigInteger.h"
#include "game/numbers/NumberCounter.h"

#include <functional>
#include <string>

namespace tc {
class Text;
}

namespace tc::game {

// One amount on screen (gold or diamonds) in its short display form: it follows the amount's
// change events, except while it counts up to a new amount.
class AmountDisplay {
public:
    void Attach(Text* text);
    // Shows the amount now.
    void Show(const BigInteger& amount);
    // A change event: shown unless a count is running.
    void OnChanged(const BigInteger& amount);
    // Counts from current by delta over duration, then shows finalAmount() and follows the
    // events again.
    void Count(const BigInteger& current, const BigInteger& delta, float duration,
               std::function<BigInteger()> finalAmount);
    void Update(float elapseSeconds, float realElapseSeconds);
    // Follows the events again (the form opens).
    void Follow() { m_Refresh = true; }
    // Drops a running count; the events are followed again.
    void Reset();
    const std::string& ShownText() const;

private:
    void SetText(std::string_view text);

    Text* m_Text = nullptr;
    NumberCounter m_Counter;
    bool m_Refresh = true;
};

} // namespace tc::game
