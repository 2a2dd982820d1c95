/*
 * Converts between GMP integers and decimal text or 64-bit values, and holds the power, division
 * and remainder, whose bad operands are caught and logged before GMP sees them.
 */
#include "engine/core/BigInteger.h"

#include "engine/core/Log.h"

#include <limits>

namespace tc {

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        i = 1;
    }
    // Empty text or a lone sign has no digits and is refused.
    if (i == text.size())
        return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return std::nullopt;
    // mpz_set_str needs a terminated string; the digits are checked above, so it cannot fail.
    std::string digits(text.substr(i));
    BigInteger out;
    mpz_set_str(out.m_Value.get_mpz_t(), digits.c_str(), 10);
    if (negative)
        mpz_neg(out.m_Value.get_mpz_t(), out.m_Value.get_mpz_t());
    return out;
}

BigInteger BigInteger::ParseOr(std::string_view text, const BigInteger& fallback) {
    auto parsed = Parse(text);
    return parsed ? std::move(*parsed) : fallback;
}

std::string BigInteger::ToString() const {
    std::string out;
    AppendTo(out);
    return out;
}

void BigInteger::AppendTo(std::string& out) const {
    const std::size_t start = out.size();
    // sizeinbase may overshoot by one; one more for the sign and one for the terminator.
    const std::size_t room = mpz_sizeinbase(m_Value.get_mpz_t(), 10) + 2;
    out.resize(start + room);
    mpz_get_str(out.data() + start, 10, m_Value.get_mpz_t());
    // Cuts out back to the terminator GMP wrote, dropping it and any spare byte.
    out.resize(start + std::char_traits<char>::length(out.data() + start));
}

BigInteger BigInteger::Pow(const BigInteger& base, int exponent) {
    if (exponent < 0) {
        Log::Error("BigInteger power with a negative exponent {}", exponent);
        return {};
    }
    BigInteger out;
    // The cast keeps the value, as negatives have returned above; exponent 0 gives 1, even for
    // base 0.
    mpz_pow_ui(out.m_Value.get_mpz_t(), base.m_Value.get_mpz_t(), static_cast<unsigned long>(exponent));
    return out;
}

std::int64_t BigInteger::ToInt64() const {
    if (m_Value.fits_slong_p())
        return m_Value.get_si();
    // Out of range, the sign tells which bound is nearer.
    return Sign() < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

BigInteger& BigInteger::operator/=(const BigInteger& o) {
    if (o.IsZero()) {
        Log::Error("BigInteger division by zero ({} / 0)", ToString());
        m_Value = 0;
        return *this;
    }
    // -7 / 2 gives -3, and the matching remainder in operator%= is -1, so quotient times divisor
    // plus remainder restores -7.
    mpz_tdiv_q(m_Value.get_mpz_t(), m_Value.get_mpz_t(), o.m_Value.get_mpz_t());
    return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& o) {
    if (o.IsZero()) {
        Log::Error("BigInteger remainder by zero ({} % 0)", ToString());
        m_Value = 0;
        return *this;
    }
    mpz_tdiv_r(m_Value.get_mpz_t(), m_Value.get_mpz_t(), o.m_Value.get_mpz_t());
    return *this;
}

} // namespace tc
