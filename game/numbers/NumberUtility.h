#pragma once

#include "engine/core/BigInteger.h"

#include <cstdint>
#include <string>

namespace tc::game {

// Shared number helpers: the short form every amount is shown in ("1.2k" ... "9999Q"), the
// ceiling division of the price formulas, the character price and the attribute-bar values.
class NumberUtility {
public:
    // The short form: plain text below 1000 (and for every negative value); otherwise the
    // amount in its largest unit with one truncated decimal (k m b t q Q); "9999Q" and above
    // all show "9999Q".
    static std::string GetDisplayNumber(const BigInteger& number);
    // The same into out, reusing its capacity: no allocation once out has room.
    static void GetDisplayNumber(const BigInteger& number, std::string& out);
    // How amounts of 1000 and more are shown: the short form ("1.2m"), or scientific for players
    // who prefer it ("1.23e6": three digits, truncated, and the power of ten). A setting of the
    // player's, applied at start and when changed; amounts below 1000 read the same in both.
    enum class Notation { Short = 0, Scientific = 1 };
    static void SetNotation(Notation notation) { s_Notation = notation; }
    static Notation GetNotation() { return s_Notation; }

    // (molecule + denominator - 1) / denominator with truncating division: the exact ceiling
    // for positive operands.
    static BigInteger CeilToBigInteger(const BigInteger& molecule, const BigInteger& denominator);
    // The most purchases a price counts: far beyond any diamonds a player earns, and it keeps the
    // powers small (a damaged count of 2^31 would compute for a minute and take gigabytes).
    static constexpr int MaxCharacterBuyTimes = 1000;
    // ceil(basePrice x 6^buyTime / 5^buyTime): a character's price after buyTime purchases,
    // buyTime bounded to 0..MaxCharacterBuyTimes.
    static BigInteger CalculateCharacterPrice(std::int64_t basePrice, int buyTime);

    // The value divided by 100, for the shop's attribute bars.
    static float CalculateSpeedPercent(float value) { return value / 100.f; }
    static float CalculateWorkersPercent(int value) { return static_cast<float>(value) / 100.f; }
    static float CalculateCapacityPercent(int value) { return static_cast<float>(value) / 100.f; }
    static float CalculateDamagePercent(int value) { return static_cast<float>(value) / 100.f; }

private:
    static inline Notation s_Notation = Notation::Short;
};

} // namespace tc::game
