#include "game/numbers/NumberCounter.h"

#include "game/numbers/NumberUtility.h"

namespace tc::game {

void NumberCounter::OnInit(TextSetter numberText) {
    m_NumberText = std::move(numberText);
}

void NumberCounter::Show(const BigInteger& number) {
    NumberUtility::GetDisplayNumber(number, m_Shown);
    if (m_NumberText)
        m_NumberText(m_Shown);
}

void NumberCounter::CountNumber(const BigInteger& currentNumber, const BigInteger& deltaNumber,
                                float duration, std::function<void()> onComplete, bool enableDelay) {
    m_CurrentNumber = currentNumber;
    m_InitNumber = currentNumber;
    m_Delta = deltaNumber;
    m_CountInitTimer = 0;
    m_CountTime = duration;
    Show(currentNumber);
    m_OnCompleteAction = std::move(onComplete);
    m_EnableDelay = enableDelay;
    m_EnableCount = !enableDelay;
    m_DelayTimer = 0;
    // When the end shows the same text as the start, the in-between values are not shown.
    m_SkipCount = NumberUtility::GetDisplayNumber(currentNumber + deltaNumber) == m_Shown;
    m_IsComplete = false;
}

void NumberCounter::OnUpdate(float elapseSeconds, float /*realElapseSeconds*/) {
    if (m_EnableDelay) {
        m_DelayTimer += elapseSeconds;
        if (m_DelayTimer > DelaySeconds) {
            m_EnableDelay = false;
            m_EnableCount = true;
        }
    }
    if (!m_EnableCount)
        return;
    m_CountInitTimer += elapseSeconds;
    // A zero or negative length completes at once instead of dividing by zero.
    float t = m_CountTime > 0 ? m_CountInitTimer / m_CountTime : 2.f;
    if (t > 1.f) {
        t = 1.f;
        m_IsComplete = true;
    }
    if (!m_SkipCount) {
        // Init + delta x p / 100 in place, so a running count does not allocate.
        const auto percent = static_cast<unsigned long>(t * 100.f);
        mpz_ptr current = m_CurrentNumber.Raw().get_mpz_t();
        mpz_mul_ui(current, m_Delta.Raw().get_mpz_t(), percent);
        mpz_tdiv_q_ui(current, current, 100);
        mpz_add(current, current, m_InitNumber.Raw().get_mpz_t());
    }
    if (m_IsComplete) {
        m_EnableCount = false;
        Complete();
        return;
    }
    if (!m_SkipCount)
        Show(m_CurrentNumber);
}

void NumberCounter::Complete() {
    // Taken out first: the action may start the next count.
    auto action = std::move(m_OnCompleteAction);
    m_OnCompleteAction = nullptr;
    if (action)
        action();
}

void NumberCounter::Reset() {
    m_EnableDelay = false;
    m_EnableCount = false;
    if (!m_IsComplete)
        Complete();
    m_IsComplete = false;
}

} // namespace tc::game
