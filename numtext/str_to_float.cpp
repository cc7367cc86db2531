#include "numtext/str_to_float.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "numtext/format_settings.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

namespace {

constexpr std::size_t kMaxLength = 255;  // bytes of a trimmed text
constexpr int kScaleStep = 4930;         // the larger scales are applied in two steps

// Bytes 0 to 32, which are trimmed from both ends.
constexpr bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The number that a scan found at the start of a text.
struct ScannedNumber {
    bool negative = false;
    std::string_view digits;  // the mantissa, with its "." if it has one
    int fractionDigits = 0;
    std::int64_t exponent = 0;  // saturated: far beyond any scale that stays finite
    std::size_t length = 0;     // bytes read
};

// Reads sign, mantissa and exponent from the start of `text`. False when the
// mantissa holds no digit or an exponent letter is not followed by one.
bool scanNumber(std::string_view text, ScannedNumber& number)
{
    std::size_t pos = 0;
    const auto peek = [&] { return pos < text.size() ? text[pos] : '\0'; };

    if (peek() == '+' || peek() == '-')
        number.negative = text[pos++] == '-';

    const std::size_t mantissaStart = pos;
    int digitCount = 0;
    for (; isDigit(peek()); ++pos)
        ++digitCount;
    if (peek() == '.') {
        ++pos;
        for (; isDigit(peek()); ++pos)
            ++number.fractionDigits;
    }
    if (digitCount + number.fractionDigits == 0)
        return false;
    number.digits = text.substr(mantissaStart, pos - mantissaStart);

    if (peek() == 'e' || peek() == 'E') {
        ++pos;
        bool negativeExponent = false;
        if (peek() == '+' || peek() == '-')
            negativeExponent = text[pos++] == '-';
        if (!isDigit(peek()))
            return false;
        // Every scale of 9863 or more overflows, so any exponent beyond a million
        // has the same outcome as a million; saturating there keeps the
        // arithmetic safe for exponents of any length.
        constexpr std::int64_t kSaturated = 1'000'000;
        std::int64_t value = 0;
        for (; isDigit(peek()); ++pos)
            value = value >= kSaturated ? kSaturated : value * 10 + (text[pos] - '0');
        number.exponent = negativeExponent ? -value : value;
    }
    number.length = pos;
    return true;
}

// N from all mantissa digits in order, N = N * 10 + digit rounded at each step.
// Below 10^19 every step is exact, so an integer does those steps.
Extended mantissaValue(std::string_view digits)
{
    std::uint64_t exact = 0;
    std::size_t pos = 0;
    for (; pos < digits.size() && exact < 1'000'000'000'000'000'000U; ++pos) {
        if (digits[pos] != '.')
            exact = exact * 10 + static_cast<std::uint64_t>(digits[pos] - '0');
    }
    Extended value = Extended::fromInteger(exact);
    for (; pos < digits.size(); ++pos) {
        if (digits[pos] != '.')
            value = value * 10.0 + static_cast<double>(digits[pos] - '0');
    }
    return value;
}

Extended scaled(Extended value, std::int64_t scale)
{
    if (scale == 0)
        return value;  // a product by 10^0 = 1 changes nothing, not even the sign of a zero
    const bool up = scale >= 0;
    std::int64_t magnitude = up ? scale : -scale;
    if (magnitude > kScaleStep) {
        const Extended factor = powerOfTen(kScaleStep);
        value = up ? value * factor : value / factor;
        magnitude -= kScaleStep;
    }
    // The scan saturates exponents, so the magnitude fits an int.
    const Extended factor = powerOfTen(static_cast<int>(magnitude));
    return up ? value * factor : value / factor;
}

}  // namespace

Extended StrToFloat(std::string_view text)
{
    const char decimal = DefaultFormatSettings.DecimalSeparator;
    const char thousands = DefaultFormatSettings.ThousandSeparator;

    if (thousands != decimal && text.find(thousands) != std::string_view::npos)
        throw EConvertError(text);
    if (decimal != '.' && text.find('.') != std::string_view::npos)
        throw EConvertError(text);

    // The first decimal separator reads as "."; a second one stays and is refused later.
    const std::size_t separatorAt = decimal == '.' ? std::string_view::npos : text.find(decimal);
    const auto byteAt = [&](std::size_t i) { return i == separatorAt ? '.' : text[i]; };

    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(byteAt(begin)))
        ++begin;
    while (end > begin && isBlank(byteAt(end - 1)))
        --end;
    if (end - begin > kMaxLength)
        throw EConvertError(text);

    // Only a text whose decimal separator is not "." needs a copy with "." in its place.
    std::string_view trimmed = text.substr(begin, end - begin);
    // Left uninitialised: only the bytes of the trimmed text are written and read.
    std::array<char, kMaxLength> buffer;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    if (separatorAt != std::string_view::npos) {
        for (std::size_t i = begin; i < end; ++i)
            buffer[i - begin] = byteAt(i);
        trimmed = std::string_view(buffer.data(), end - begin);
    }

    ScannedNumber number;
    if (!scanNumber(trimmed, number))
        throw EConvertError(text);

    Extended value = mantissaValue(number.digits);
    if (number.negative)
        value = -value;
    value = scaled(value, number.exponent - number.fractionDigits);

    if (number.length != trimmed.size())
        throw EConvertError(text);
    return value;
}

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
