/*
 * Feeds one text from two sources, change events and a running count, with m_Refresh deciding
 * whether events may write. Count turns the flag off and the counter's end callback turns it on
 * again, so Update has to keep running for a count to end.
 */
#include "game/ui/AmountDisplay.h"

#include "engine/ui/Text.h"
#include "game/numbers/NumberUtility.h"

namespace tc::game {

void AmountDisplay::Attach(Text* text) {
    m_Text = text;
    m_Counter.OnInit([this](std::string_view shown) { SetText(shown); });
    m_Refresh = true;
}

void AmountDisplay::SetText(std::string_view text) {
    if (m_Text)
        m_Text->SetText(std::string(text));
}

void AmountDisplay::Show(const BigInteger& amount) {
    SetText(NumberUtility::GetDisplayNumber(amount));
}

void AmountDisplay::OnChanged(const BigInteger& amount) {
    if (m_Refresh)
        Show(amount);
}

void AmountDisplay::Count(const BigInteger& current, const BigInteger& delta, float duration,
                          std::function<BigInteger()> finalAmount) {
    // Cleared before the count starts, so that an event arriving meanwhile can't jump the text
    // ahead of the count.
    m_Refresh = false;
    m_Counter.CountNumber(
        current, delta, duration,
        [this, finalAmount = std::move(finalAmount)] {
            // Asked for at the end instead of adding delta to current, so changes whose events
            // were skipped during the count are included.
            if (finalAmount)
                Show(finalAmount());
            m_Refresh = true;
        },
        false);
}

void AmountDisplay::Update(float elapseSeconds, float realElapseSeconds) {
    m_Counter.OnUpdate(elapseSeconds, realElapseSeconds);
}

void AmountDisplay::Reset() {
    m_Counter.Reset();
    m_Refresh = true;
}

const std::string& AmountDisplay::ShownText() const {
    // Static because the caller gets a reference, which must outlive this call.
    static const std::string none;
    return m_Text ? m_Text->GetText() : none;
}

} // namespace tc::game
