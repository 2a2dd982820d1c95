/*
 * Turns big amounts into short text and computes character prices with exact integer arithmetic.
 * The display path finds the largest unit that fits the amount, then writes it in the notation
 * held in a static setting shared by all callers. Prices clamp the purchase count first, then
 * divide once and round up.
 */
#include "game/numbers/NumberUtility.h"

#include "engine/core/Log.h"
#include "game/data/Constant.h"

#include <array>
#include <string_view>

namespace tc::game {
namespace {

// One row of the unit table: amounts from threshold upwards take this text, unless an earlier,
// larger row already matched.
struct NumberLimit {
    BigInteger threshold;
    std::string_view text;
};

// Built once, largest first. "q" is 10^15 and "Q" 10^18.
const std::array<NumberLimit, 7>& NumberLimits() {
    static const std::array<NumberLimit, 7> s_NumberLimits{{
        {BigInteger::ParseOr("9999000000000000000000", {}), "9999Q"},
        {BigInteger::ParseOr("1000000000000000000", {}), "Q"},
        {BigInteger::ParseOr("1000000000000000", {}), "q"},
        {BigInteger::ParseOr("1000000000000", {}), "t"},
        {BigInteger::ParseOr("1000000000", {}), "b"},
        {BigInteger::ParseOr("1000000", {}), "m"},
        {BigInteger::ParseOr("1000", {}), "k"},
    }};
    return s_NumberLimits;
}

// Scratch numbers reused by every call on a thread, so the display path does not allocate.
struct Scratch {
    mpz_class quotient;
    mpz_class remainder;
};

// Digits come out lowest first, so they are buffered and written backwards. The do-while makes 0
// give "0", and 24 characters hold the 20 digits of the largest 64-bit value.
void AppendDigits(std::string& out, unsigned long value) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0)
        out += digits[--n];
}

} // namespace

void NumberUtility::GetDisplayNumber(const BigInteger& number, std::string& out) {
    out.clear();
    const auto& limits = NumberLimits();
    const mpz_srcptr n = number.Raw().get_mpz_t();
    std::size_t unit = 0;
    // Stops at the first threshold not above the number. Negative numbers and those below 1000
    // pass all seven rows and are written in full.
    while (unit < limits.size() && mpz_cmp(limits[unit].threshold.Raw().get_mpz_t(), n) > 0)
        ++unit;
    if (unit == limits.size()) {
        number.AppendTo(out);
        return;
    }
    // Handled before the top row's fixed text, so this notation has no upper cap. 1234567 has 7
    // digits, which gives exponent 6; cut to "123", it becomes "1.23e6". At least four digits are
    // certain here.
    if (s_Notation == Notation::Scientific) {
        number.AppendTo(out);
        const std::size_t exponent = out.size() - 1;
        out.resize(3);
        out.insert(1, 1, '.');
        out += 'e';
        AppendDigits(out, exponent);
        return;
    }
    if (unit == 0) {
        out.append(limits[0].text);
        return;
    }
    thread_local Scratch s;
    const mpz_srcptr u = limits[unit].threshold.Raw().get_mpz_t();
    mpz_tdiv_qr(s.quotient.get_mpz_t(), s.remainder.get_mpz_t(), n, u);
    // The top row was handled above, so the quotient is at most 9998 and fits. For 1234567 it is 1
    // with remainder 234567, and the decimal is 2345670 / 1000000 = 2, giving "1.2m".
    const unsigned long whole = mpz_get_ui(s.quotient.get_mpz_t());
    AppendDigits(out, whole);
    // Only the "Q" unit can reach 1000 or more, and it then shows no decimal, as in "1234Q".
    if (whole < 1000) {
        // The first decimal of n / u, truncated: (remainder x 10) / u.
        mpz_mul_ui(s.remainder.get_mpz_t(), s.remainder.get_mpz_t(), 10);
        mpz_tdiv_q(s.remainder.get_mpz_t(), s.remainder.get_mpz_t(), u);
        out += '.';
        out += static_cast<char>('0' + mpz_get_ui(s.remainder.get_mpz_t()));
    }
    out.append(limits[unit].text);
}

std::string NumberUtility::GetDisplayNumber(const BigInteger& number) {
    std::string out;
    GetDisplayNumber(number, out);
    return out;
}

BigInteger NumberUtility::CeilToBigInteger(const BigInteger& molecule, const BigInteger& denominator) {
    // For example 42 / 5: (42 + 5 - 1) / 5 = 46 / 5 = 9, while 40 / 5 gives 44 / 5 = 8.
    return (molecule + denominator - BigInteger(1)) / denominator;
}

BigInteger NumberUtility::CalculateCharacterPrice(std::int64_t basePrice, int buyTime) {
    if (buyTime < 0) {
        Log::Error("Character bought {} times; priced as never bought", buyTime);
        buyTime = 0;
    }
    if (buyTime > MaxCharacterBuyTimes) {
        Log::Error("Character bought {} times; priced as bought {} times", buyTime, MaxCharacterBuyTimes);
        buyTime = MaxCharacterBuyTimes;
    }
    // Both powers are kept whole and divided once, so rounding does not build up over purchases.
    // With 6 / 5, base 100 and two purchases: 100 x 36 / 25 = 144.
    const BigInteger molecule = BigInteger::Pow(Constant::Chatacter::PriceMultiplierMolecule, buyTime);
    const BigInteger denominator = BigInteger::Pow(Constant::Chatacter::PriceMultiplierDenominator, buyTime);
    return CeilToBigInteger(BigInteger(basePrice) * molecule, denominator);
}

} // namespace tc::game
