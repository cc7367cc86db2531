#include "numtext/float_to_str.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "numtext/extended.h"
#include "numtext/format_settings.h"
#include "numtext/wide_integer.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

namespace {

constexpr int kPrecision = 15;
constexpr int kLastExactPower = 27;  // 10^27 = 5^27 * 2^27, and 5^27 < 2^64

// A positive normal extended value by its fields: significand * 2^(exponent - 63),
// the significand's top bit set.
struct Normal {
    std::uint64_t significand;
    int exponent;
};

Normal normal(Extended positive)
{
    const Extended::Fields f = positive.fields();
    return {f.significand, f.exponent};
}

// The constants of the digit generation, built once.
struct Constants {
    // epsilon: significand 0x800000000C4D485B times 2^-115, the extended value
    // nearest to 2.2204460493e-16 and slightly above 2^-52. It raises a
    // fraction before rounding and sets the thresholds near one and near a tenth.
    Extended epsilon;
    Extended oneMinusEpsilon;
    // T - epsilon, T being the extended value nearest to 0.1 (significand
    // 0xCCCCCCCCCCCCCCCD times 2^-67): a value below one is scaled up to it.
    Extended scalingThreshold;
    // Half a unit of the m-th decimal, 0.5 / 10^m rounded, for m = 0 to 15.
    std::array<Extended, kPrecision + 1> halfUnit;
    // One minus epsilon by its fields, where the chain of quotients ends.
    Normal chainEnd{};
};

const Constants& constants()
{
    static const Constants built = [] {
        Constants c;
        c.epsilon = Extended::fromInteger(0x800000000C4D485BU) * 0x1p-115;
        c.oneMinusEpsilon = Extended(1.0) - c.epsilon;
        c.scalingThreshold = Extended::fromInteger(0xCCCCCCCCCCCCCCCDU) * 0x1p-67 - c.epsilon;
        for (int m = 0; m <= kPrecision; ++m)
            c.halfUnit[static_cast<std::size_t>(m)] = Extended(0.5) / powerOfTen(m);
        c.chainEnd = normal(c.oneMinusEpsilon);
        return c;
    }();
    return built;
}

// t / 10, rounded to 64 significant bits, as the extended division rounds it.
//
// The chain of quotients of a large double is the slowest part of the display
// (309 divisions for the largest double), and a division has a long latency
// on every processor, so the quotient is found with one multiplication here.
// With t = s * 2^(e-63), t / 10 = (s * 4/5) * 2^(e-66): when s >= 5 * 2^61 the
// new significand is s * 4/5 and the exponent drops by 3; otherwise it is
// s * 8/5 = s + s * 3/5 and the exponent drops by 4. Call V the exact new
// significand, s * 4/5 or s * 8/5, in [2^63, 2^64).
//
// V is a multiple of 1/5, never an odd multiple of 1/2, so rounding to nearest
// never meets a tie, and V + 1/2 lies at least 0.1 from an integer. The product
// of s with 2^66/5 or 3 * 2^64/5 rounded up gives V + d with d in [0.125, 0.25);
// adding 5/16 instead of 1/2 leaves an error in [-1/16, 1/16), too small to
// move V + 1/2 past an integer, so the integer part of the sum is V rounded.
Normal tenthOf(Normal t)
{
    constexpr std::uint64_t kFourFifths = 0xCCCCCCCCCCCCCCCDU;   // ceil(2^66 / 5)
    constexpr std::uint64_t kThreeFifths = 0x999999999999999AU;  // ceil(3 * 2^64 / 5)
    constexpr std::uint64_t kFiveSixteenths = 0x5000000000000000U;
    constexpr std::uint64_t kLargeSignificand = 0xA000000000000000U;  // 5 * 2^61

    const detail::Uint128 large = detail::multiplyWide(t.significand, kFourFifths);
    const detail::Uint128 small = detail::multiplyWide(t.significand, kThreeFifths);
    const auto carry = [](std::uint64_t low) { return low >= std::uint64_t{0} - kFiveSixteenths ? 1U : 0U; };
    if (t.significand >= kLargeSignificand)
        return {large.high + carry(large.low), t.exponent - 3};
    return {small.high + carry(small.low) + t.significand, t.exponent - 4};
}

// t > u, for positive normal values.
bool greater(Normal t, Normal u)
{
    return t.exponent != u.exponent ? t.exponent > u.exponent : t.significand > u.significand;
}

// trunc(t) for a positive normal t below 2^63.
std::int64_t integerPart(Normal t)
{
    return t.exponent < 0 ? 0 : static_cast<std::int64_t>(t.significand >> static_cast<unsigned>(63 - t.exponent));
}

// The decimal digits of a magnitude, in front of them one guard position for
// a carry out of the leading digit: value = D1.D2D3... * 10^exponent.
class DecimalDigits {
public:
    // Appends a digit from 0 to 10; a 10 is written as 0 with a carry.
    void append(std::int64_t digit)
    {
        m_digits[static_cast<std::size_t>(m_count++)] = 0;
        addOneAt(m_count - 1, static_cast<int>(digit));
    }

    // Adds one at the last digit produced so far, or at the guard if none is.
    void roundUpLast() { addOneAt(m_count - 1, 1); }

    void setExponent(int exponent) { m_exponent = exponent; }

    // D: the digits after the guard, and the guard in front when it caught a
    // carry. Returns their number.
    int copyTo(char* text) const
    {
        const int first = m_digits[0] != 0 ? 0 : 1;
        for (int i = first; i < m_count; ++i)
            *text++ = static_cast<char>('0' + m_digits[static_cast<std::size_t>(i)]);
        return m_count - first;
    }
    // E, moved up when the guard caught a carry.
    int exponent() const { return m_digits[0] != 0 ? m_exponent + 1 : m_exponent; }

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

// The integer digits of a magnitude above one minus epsilon, from the chain
// t1 = a, t(k+1) = t(k) / 10 of every quotient that exceeds one minus epsilon.
// Returns the number n of such quotients: the integer positions.
//
// The chain runs on the fields; the digits need only its last sixteen links.
// The k-th digit is trunc(t(k) - q), q being ten times the integer part of
// t(k+1). That difference is exact (q is an integer no larger than t(k), and
// t(k) < 2^57 has no fraction bits finer than its own last place), and it is
// never -1 or less, since t(k+1) <= t(k) / 10 * (1 + 2^-64); so the digit is
// the integer part of t(k) less q, or 0 where that is negative.
int integerDigits(Normal magnitude, const Constants& c, DecimalDigits& digits)
{
    constexpr int kKept = 16;
    std::array<Normal, kKept> links{};
    int n = 0;
    for (Normal t = magnitude; greater(t, c.chainEnd); t = tenthOf(t))
        links[static_cast<std::size_t>(n++ % kKept)] = t;
    digits.setExponent(n - 1);

    std::int64_t taken = 0;
    const auto nextDigit = [&](int k) {
        const std::int64_t whole = integerPart(links[static_cast<std::size_t>((k - 1) % kKept)]);
        const std::int64_t digit = whole - taken;
        taken = whole * 10;
        return digit < 0 ? 0 : digit;
    };
    int remaining = kPrecision;
    for (int k = n; k >= 1 && remaining > 0; --k, --remaining)
        digits.append(nextDigit(k));
    if (n > kPrecision) {
        // Integer positions remain: the sixteenth digit alone decides.
        if (nextDigit(n - kPrecision) >= 5)
            digits.roundUpLast();
    }
    return n;
}

// GCC keeps a long double that lives across a call in memory for the whole
// function; a loop of products in a function of its own keeps its value in a
// register.
#if defined(__GNUC__)
#define ALGEBRA_OWN_FUNCTION [[gnu::noinline]]
#else
#define ALGEBRA_OWN_FUNCTION
#endif

ALGEBRA_OWN_FUNCTION Extended timesTenRepeatedly(Extended value, int count)
{
    for (; count > 0; --count)
        value = value * 10.0;
    return value;
}

ALGEBRA_OWN_FUNCTION Extended timesTenUpTo(Extended value, Extended threshold, int& count)
{
    int products = 0;
    for (; value < threshold; ++products)
        value = value * 10.0;
    count += products;
    return value;
}

// A value below one is scaled up to at least the threshold T - eps, one
// rounded product by ten at a time; a value just below 0.1 is therefore
// rounded one digit early. Returns the number of products.
//
// The smallest subnormal takes 323 products, the longest chain of the
// display. A value below 2^-k stays below the threshold (just under 0.1) for
// at least floor(k * log10(2)) - 1 products, each rounding adding no more than
// 2^-64 of relative error; one fewer than that (1233 / 4096 being just below
// log10(2)) are made without comparing. The first of those are exact while the
// odd part of the significand times 5^j fits in 64 bits (j * log2(5) bits
// more, 441 / 1024 being just below 1 / log2(5)), and exact products by ten
// make the same value as one exact product by 10^j.
int scaleUp(Extended& fraction, const Constants& c)
{
    const Extended::Fields f = fraction.fields();
    const int surely = (-(f.exponent + 1) * 1233 >> 12) - 2;
    int products = 0;
    if (surely > 0) {
        const auto oddWidth =
            static_cast<int>(std::bit_width(f.significand >> static_cast<unsigned>(std::countr_zero(f.significand))));
        const int exact = std::min({surely, (64 - oddWidth) * 441 >> 10, kLastExactPower});
        if (exact > 1) {
            fraction = fraction * powerOfTen(exact);
            products = exact;
        }
        fraction = timesTenRepeatedly(fraction, surely - products);
        products = surely;
    }
    fraction = timesTenUpTo(fraction, c.scalingThreshold, products);
    return products;
}

// A nonnegative value as an exact binary fraction: numerator * 2^-scale.
struct BinaryFraction {
    std::uint64_t numerator;
    int scale;
};

BinaryFraction binaryFraction(Extended nonnegative)
{
    const Extended::Fields f = nonnegative.fields();
    return {f.significand, 63 - f.exponent};
}

// trunc(f) and f > 1, for a scale of at least 1.
std::int64_t integerPart(BinaryFraction f)
{
    return f.scale >= 64 ? 0 : static_cast<std::int64_t>(f.numerator >> static_cast<unsigned>(f.scale));
}
bool exceedsOne(BinaryFraction f)
{
    return f.scale < 64 && f.numerator > std::uint64_t{1} << static_cast<unsigned>(f.scale);
}

// f * 10 as the extended multiplication rounds it, to 64 significant bits,
// to nearest, ties to even. The exact product numerator * 5 * 2^-(scale - 1)
// has at most 67 bits; beyond 64 its last bits are rounded off.
BinaryFraction timesTen(BinaryFraction f)
{
    const detail::Uint128 product = detail::multiplyWide(f.numerator, 5);
    if (product.high == 0)
        return {product.low, f.scale - 1};
    const auto dropped = static_cast<unsigned>(std::bit_width(product.high));  // 1 to 3
    std::uint64_t kept = (product.high << (64U - dropped)) | (product.low >> dropped);
    const std::uint64_t rest = product.low & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    int scale = f.scale - 1 - static_cast<int>(dropped);
    if (rest > half || (rest == half && (kept & 1U) != 0)) {
        if (++kept == 0) {
            kept = std::uint64_t{1} << 63U;
            --scale;
        }
    }
    return {kept, scale};
}

// The fraction digits: steps that would take a trunc and a rounded product in
// the extended format for each digit are done on the exact binary fraction,
// with the product rounded as the extended format rounds it.
//
// f < 2 enters with a scale of at least 63, and a product only rounds while
// the numerator exceeds 2^64 / 5, that is while the scale exceeds 61; each
// product lowers the scale by at most 5 then and by 1 afterwards. Over 15
// digits the scale thus stays above 40, and every shift below is defined.
void fractionDigits(BinaryFraction f, int count, DecimalDigits& digits)
{
    if (integerPart(f) == 1) {
        digits.roundUpLast();
        f.numerator -= std::uint64_t{1} << static_cast<unsigned>(f.scale);
    }
    for (; count > 0; --count) {
        if (exceedsOne(f))
            f.numerator &= (std::uint64_t{1} << static_cast<unsigned>(f.scale)) - 1;  // frac(f)
        f = timesTen(f);
        digits.append(integerPart(f));
    }
}

DecimalDigits generateDigits(Extended magnitude)
{
    const Constants& c = constants();
    DecimalDigits digits;
    int remaining = kPrecision;

    Extended fraction = magnitude;
    if (magnitude > c.oneMinusEpsilon) {
        const Normal first = normal(magnitude);
        const int positions = integerDigits(first, c, digits);
        if (positions > kPrecision)
            return digits;  // the sixteenth digit has rounded; no fraction is looked at
        remaining -= positions;
        // With at most 15 integer positions, the magnitude is below 2^63.
        fraction = magnitude - Extended::fromInteger(static_cast<std::uint64_t>(integerPart(first)));
    } else if (!fraction.isZero()) {
        digits.setExponent(-scaleUp(fraction, c) - 1);
    }

    const Extended half = c.halfUnit[static_cast<std::size_t>(remaining)];
    fraction = fraction + fraction * c.epsilon;
    if (fraction >= half)
        fraction = fraction + half;
    fractionDigits(binaryFraction(fraction), remaining, digits);
    return digits;
}

// The digits without their trailing zeros.
int significantLength(const char* digits, int length)
{
    while (length > 0 && digits[length - 1] == '0')
        --length;
    return length;
}

char* copy(char* out, const char* from, int length)
{
    for (int i = 0; i < length; ++i)
        *out++ = from[i];
    return out;
}

// The longest text, "-0.0000123456789012345", has 22 bytes, the longest in
// exponent notation, "-1.23456789012345E-100", too; a 16-digit plain text has 16.
constexpr std::size_t kTextCapacity = 24;

// Plain notation for exponents from -5 up to one less than the digit count,
// exponent notation otherwise. Returns the end of the text.
char* layOut(char* out, const char* digits, int length, int exponent, char separator)
{
    if (exponent >= -5 && exponent < 0) {
        *out++ = '0';
        *out++ = separator;
        for (int i = 0; i < -exponent - 1; ++i)
            *out++ = '0';
        return copy(out, digits, significantLength(digits, length));
    }
    if (exponent >= 0 && exponent < length) {
        const int integerDigits = exponent + 1;
        out = copy(out, digits, integerDigits);
        const int fraction = significantLength(digits + integerDigits, length - integerDigits);
        if (fraction > 0) {
            *out++ = separator;
            out = copy(out, digits + integerDigits, fraction);
        }
        return out;
    }
    *out++ = digits[0];
    const int rest = significantLength(digits + 1, length - 1);
    if (rest > 0) {
        *out++ = separator;
        out = copy(out, digits + 1, rest);
    }
    *out++ = 'E';
    if (exponent < 0)
        *out++ = '-';
    const int magnitude = exponent < 0 ? -exponent : exponent;  // at most 324
    if (magnitude >= 100)
        *out++ = static_cast<char>('0' + magnitude / 100);
    if (magnitude >= 10)
        *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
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
    std::array<char, kPrecision + 1> digits{};
    const int length = generated.copyTo(digits.data());

    std::array<char, kTextCapacity> text{};
    char* out = text.data();
    if (negative && significantLength(digits.data(), length) > 0)
        *out++ = '-';
    out = layOut(out, digits.data(), length, generated.exponent(), DefaultFormatSettings.DecimalSeparator);
    return std::string(text.data(), out);
}

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
