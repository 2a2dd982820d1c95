#pragma once

#include <fmt/format.h>
#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tc {

// Arbitrary-precision signed integer for money and prices, on GMP. Division and remainder
// truncate towards zero; dividing by zero logs an error and gives 0 instead of trapping.
class BigInteger {
public:
    BigInteger() = default;
    template <std::integral T> BigInteger(T value) { // NOLINT(google-explicit-constructor)
        if constexpr (std::is_same_v<T, bool>)
            m_Value = value ? 1 : 0;
        else if constexpr (std::is_signed_v<T>)
            m_Value = static_cast<long>(value);
        else
            m_Value = static_cast<unsigned long>(value);
    }
    explicit BigInteger(mpz_class value) : m_Value(std::move(value)) {}

    // Parses decimal text: an optional sign, then one or more digits, nothing else.
    static std::optional<BigInteger> Parse(std::string_view text);
    // Parses like Parse; text that is not a decimal integer gives the fallback.
    static BigInteger ParseOr(std::string_view text, const BigInteger& fallback);

    // Decimal text with a leading '-' when negative and no grouping.
    std::string ToString() const;
    // Appends the decimal text to out (reuses out's capacity).
    void AppendTo(std::string& out) const;

    // base raised to a non-negative power; a negative exponent logs an error and gives 0.
    static BigInteger Pow(const BigInteger& base, int exponent);

    int Sign() const { return sgn(m_Value); }
    bool IsZero() const { return Sign() == 0; }
    bool FitsInt64() const { return m_Value.fits_slong_p(); }
    // The value as a 64-bit integer, clamped to its range.
    std::int64_t ToInt64() const;
    double ToDouble() const { return m_Value.get_d(); }

    const mpz_class& Raw() const { return m_Value; }
    mpz_class& Raw() { return m_Value; }

    BigInteger& operator+=(const BigInteger& o) {
        m_Value += o.m_Value;
        return *this;
    }
    BigInteger& operator-=(const BigInteger& o) {
        m_Value -= o.m_Value;
        return *this;
    }
    BigInteger& operator*=(const BigInteger& o) {
        m_Value *= o.m_Value;
        return *this;
    }
    BigInteger& operator/=(const BigInteger& o);
    BigInteger& operator%=(const BigInteger& o);

    friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
    friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
    friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }
    BigInteger operator-() const { return BigInteger(mpz_class(-m_Value)); }

    friend bool operator==(const BigInteger& a, const BigInteger& b) {
        return cmp(a.m_Value, b.m_Value) == 0;
    }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        int c = cmp(a.m_Value, b.m_Value);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

    friend std::ostream& operator<<(std::ostream& out, const BigInteger& v) { return out << v.ToString(); }

private:
    mpz_class m_Value;
};

} // namespace tc

// Decimal text in fmt and the log: Log::Info("gold {}", gold).
template <> struct fmt::formatter<tc::BigInteger> : fmt::formatter<std::string_view> {
    template <typename FormatContext> auto format(const tc::BigInteger& value, FormatContext& ctx) const {
        return fmt::formatter<std::string_view>::format(value.ToString(), ctx);
    }
};
