#include "numtext/float_to_str.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "numtext/extended.h"
#include "numtext/format_settings.h"

namespace algebra {

namespace {

constexpr int kPrecision = 15;

// epsilon: significand 0x800000000C4D485B times 2^-115, the extended value
// nearest to 2.2204460493e-16 and slightly above 2^-52. It raises a fraction
// before rounding and sets the thresholds near one and near a tenth.
Extended epsilon()
{
    return Extended::fromInteger(0x800000000C4D485BU) * 0x1p-115;
}

// T: significand 0xCCCCCCCCCCCCCCCD times 2^-67, the extended value nearest to 0.1.
Extended tenth()
{
    return Extended::fromInteger(0xCCCCCCCCCCCCCCCDU) * 0x1p-67;
}

// The decimal digits of a magnitude, in front of them one guard position for
// a carry out of the leading digit: value = D1.D2D3... * 10^exponent.
class DecimalDigits {
public:
    int produced() const { return m_count - 1; }

    // Appends a digit from 0 to 10; a 10 is written as 0 with a carry.
    void append(int digit)
    {
        m_digits[static_cast<std::size_t>(m_count++)] = 0;
        addOneAt(m_count - 1, digit);
    }

    // Adds one at the last digit produced so far, or at the guard if none is.
    void roundUpLast() { addOneAt(m_count - 1, 1); }

    // The first `count` digits after the guard, as text; the carry digit in
    // front when the guard caught one, with the exponent moved up.
    std::string digits() const
    {
        std::string text;
        const int first = m_digits[0] != 0 ? 0 : 1;
        for (int i = first; i < m_count; ++i)
            text += static_cast<char>('0' + m_digits[static_cast<std::size_t>(i)]);
        return text;
    }
    int exponent() const { return m_digits[0] != 0 ? m_exponent + 1 : m_exponent; }
    void setExponent(int exponent) { m_exponent = exponent; }

private:
    void addOneAt(int position, int amount)
    {
        auto& digit = m_digits[static_cast<std::size_t>(position)];
        digit = static_cast<std::uint8_t>(digit + amount);
        while (m_digits[static_cast<std::size_t>(position)] >= 10 && position > 0) {
            m_digits[static_cast<std::size_t>(position)] =
                static_cast<std::uint8_t>(m_digits[static_cast<std::size_t>(position)] - 10);
            --position;
            ++m_digits[static_cast<std::size_t>(position)];
        }
    }

    std::array<std::uint8_t, kPrecision + 2> m_digits{};  // guard, 15 digits, one spare
    int m_count = 1;                                      // the guard counts
    int m_exponent = 0;
};

DecimalDigits generateDigits(Extended magnitude)
{
    const Extended eps = epsilon();
    const Extended oneMinusEps = Extended(1.0) - eps;
    DecimalDigits digits;
    int remaining = kPrecision;

    // Integer digits, from the chain t1 = a, t(k+1) = t(k) / 10 of every
    // quotient that exceeds one minus epsilon; the largest double has 309.
    const bool hasIntegerPart = magnitude > oneMinusEps;
    if (hasIntegerPart) {
        std::array<Extended, 310> quotients;
        int n = 0;
        for (Extended t = magnitude; t > oneMinusEps; t = t / 10.0)
            quotients[static_cast<std::size_t>(n++)] = t;
        digits.setExponent(n - 1);

        Extended taken = 0.0;  // ten times the integer part of the previous quotient
        const auto nextDigit = [&](int k) {
            const Extended t = quotients[static_cast<std::size_t>(k - 1)];
            const int digit = trunc(t - taken).toInt();
            taken = trunc(t) * 10.0;
            return digit;
        };
        for (int k = n; k >= 1 && remaining > 0; --k, --remaining)
            digits.append(nextDigit(k));
        if (n > kPrecision) {
            // Integer positions remain: the sixteenth digit alone decides.
            if (nextDigit(n - kPrecision) >= 5)
                digits.roundUpLast();
            return digits;
        }
    }

    Extended fraction = hasIntegerPart ? frac(magnitude) : magnitude;

    // A value below one is scaled up to at least the threshold T - eps; a value
    // just below 0.1 is therefore rounded one digit early.
    if (!hasIntegerPart && !fraction.isZero()) {
        const Extended threshold = tenth() - eps;
        int exponent = 0;
        for (; fraction < threshold; --exponent)
            fraction = fraction * 10.0;
        digits.setExponent(exponent - 1);
    }

    const Extended half = Extended(0.5) / powerOfTen(remaining);
    fraction = fraction + fraction * eps;
    if (fraction >= half)
        fraction = fraction + half;
    if (trunc(fraction) == 1.0) {
        digits.roundUpLast();
        fraction = fraction - 1.0;
    }
    for (; remaining > 0; --remaining) {
        if (fraction > 1.0)
            fraction = frac(fraction);
        fraction = fraction * 10.0;
        digits.append(trunc(fraction).toInt());
    }
    return digits;
}

// The digits without their trailing zeros.
std::string_view significant(std::string_view digits)
{
    const std::size_t last = digits.find_last_not_of('0');
    return digits.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

// Plain notation for exponents from -5 up to one less than the digit count,
// exponent notation otherwise.
void layOut(std::string& text, std::string_view digits, int exponent, char separator)
{
    const int length = static_cast<int>(digits.size());
    if (exponent >= -5 && exponent < 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += significant(digits);
    } else if (exponent >= 0 && exponent < length) {
        const auto integerDigits = static_cast<std::size_t>(exponent + 1);
        text += digits.substr(0, integerDigits);
        const std::string_view fraction = significant(digits.substr(integerDigits));
        if (!fraction.empty()) {
            text += separator;
            text += fraction;
        }
    } else {
        text += digits.front();
        const std::string_view rest = significant(digits.substr(1));
        if (!rest.empty()) {
            text += separator;
            text += rest;
        }
        text += 'E';
        if (exponent < 0)
            text += '-';
        text += std::to_string(exponent < 0 ? -exponent : exponent);
    }
}

}  // namespace

std::string FloatToStr(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63U) != 0;
    if ((bits & 0x7FF0000000000000U) == 0x7FF0000000000000U) {
        if ((bits & 0x000FFFFFFFFFFFFFU) != 0)
            return "Nan";
        return negative ? "-Inf" : "+Inf";
    }

    const Extended magnitude = negative ? -Extended(value) : Extended(value);
    const DecimalDigits generated = generateDigits(magnitude);
    const std::string digits = generated.digits();
    std::string text;
    text.reserve(24);
    if (negative && digits.find_first_not_of('0') != std::string::npos)
        text += '-';
    layOut(text, digits, generated.exponent(), DefaultFormatSettings.DecimalSeparator);
    return text;
}

}  // namespace algebra
