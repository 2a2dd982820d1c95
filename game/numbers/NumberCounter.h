#pragma once

#include "engine/core/BigInteger.h"

#include <functional>
#include <string>
#include <string_view>

namespace tc::game {

// Counts a shown amount from an old value to a new one over a given time, in steps of one
// hundredth of the change, optionally after a 1.3 s delay. The owning form calls OnUpdate
// every frame. Showing the end value is left to the completion action.
class NumberCounter {
public:
    // Where the amount is shown (the form's text element).
    using TextSetter = std::function<void(std::string_view)>;
    static constexpr float DelaySeconds = 1.3f;

    void OnInit(TextSetter numberText);
    void CountNumber(const BigInteger& currentNumber, const BigInteger& deltaNumber, float duration,
                     std::function<void()> onComplete, bool enableDelay);
    // Only elapseSeconds is used.
    void OnUpdate(float elapseSeconds, float realElapseSeconds);
    // Cuts a running count short: its completion action runs once unless it already completed.
    void Reset();

    const BigInteger& CurrentNumber() const { return m_CurrentNumber; }
    const std::string& ShownText() const { return m_Shown; }
    bool IsCounting() const { return m_EnableCount; }
    bool IsDelaying() const { return m_EnableDelay; }
    bool IsComplete() const { return m_IsComplete; }

private:
    void Show(const BigInteger& number);
    void Complete();

    TextSetter m_NumberText;
    BigInteger m_InitNumber;
    BigInteger m_Delta;
    BigInteger m_CurrentNumber;
    float m_CountTime = 0;
    float m_CountInitTimer = 0;
    bool m_EnableDelay = false;
    float m_DelayTimer = 0;
    bool m_EnableCount = false;
    bool m_SkipCount = false;
    bool m_IsComplete = false;
    std::function<void()> m_OnCompleteAction;
    std::string m_Shown; // the text last shown, kept to reuse its buffer
};

} // namespace tc::game
