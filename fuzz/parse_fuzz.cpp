// The parse on any bytes under any separators.
//
// Input: the decimal separator, the thousands separator, then the text.
// Properties: the result is a finite value or one of the two failures; a
// refusal quotes the text exactly; a plain decimal text of at most 19
// significant digits and a scale of at most 27 gives the value strtold gives.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "numtext/number_text.h"

namespace {

using namespace algebra;

bool isBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text in C notation when it is a plain decimal number whose value the
// parse must give exactly: blanks around, a sign, digits with at most one
// decimal separator, an optional exponent; at most 19 significant digits and a
// scale of at most 27 either way. Separators that could be mistaken for parts
// of a number are left to the other properties.
std::optional<std::string> exactlyParsable(std::string_view text, char decimal, char thousands)
{
    if (isBlank(decimal) || isDigit(decimal) || decimal == '+' || decimal == '-' || decimal == 'e' || decimal == 'E')
        return std::nullopt;
    if (thousands != decimal && text.find(thousands) != std::string_view::npos)
        return std::nullopt;
    if (decimal != '.' && text.find('.') != std::string_view::npos)
        return std::nullopt;
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.size() > 255)
        return std::nullopt;

    std::string c;
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        c += text[pos++];
    int digits = 0;
    int significant = 0;
    int fraction = 0;
    bool seenSeparator = false;
    for (; pos < text.size(); ++pos) {
        const char ch = text[pos];
        if (isDigit(ch)) {
            ++digits;
            if (significant > 0 || ch != '0')
                ++significant;
            if (seenSeparator)
                ++fraction;
            c += ch;
        } else if (ch == decimal && !seenSeparator) {
            seenSeparator = true;
            c += '.';
        } else {
            break;
        }
    }
    if (digits == 0 || significant > 19)
        return std::nullopt;
    long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            negative = text[pos++] == '-';
        if (pos >= text.size() || !isDigit(text[pos]))
            return std::nullopt;
        for (; pos < text.size() && isDigit(text[pos]); ++pos) {
            exponent = exponent * 10 + (text[pos] - '0');
            if (exponent > 1000)
                return std::nullopt;
        }
        if (negative)
            exponent = -exponent;
        c += 'e' + std::to_string(exponent);
    }
    if (pos != text.size())
        return std::nullopt;
    const long scale = exponent - fraction;
    if (scale > 27 || scale < -27)
        return std::nullopt;
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const char decimal = static_cast<char>(data[0]);
    const char thousands = static_cast<char>(data[1]);
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    DefaultFormatSettings = {decimal, thousands};

    try {
        const Extended value = StrToFloat(text);
        const Extended::Fields fields = value.fields();
        FUZZ_CHECK(fields.exponent < 16384);  // neither an infinity nor a NaN
        if (const auto plain = exactlyParsable(text, decimal, thousands)) {
            const long double expected = std::strtold(plain->c_str(), nullptr);
            const long double got = std::ldexp(static_cast<long double>(fields.significand), fields.exponent - 63) *
                                    (fields.negative ? -1.0L : 1.0L);
            if constexpr (std::numeric_limits<long double>::digits == 64) {
                FUZZ_CHECK(got == expected);
            } else {
                // A wider long double (binary128 on AArch64) holds strtold's
                // result to 113 bits: the parse lies within half a unit of its
                // 64th bit of the exact value, strtold within half a unit of its
                // 113th.
                int exponent = 0;
                std::frexp(expected, &exponent);
                FUZZ_CHECK(std::fabs(got - expected) <=
                           std::ldexp(1.0L, exponent - 65) + std::ldexp(1.0L, exponent - 114));
            }
            FUZZ_CHECK(std::signbit(got) == std::signbit(expected));
        }
    } catch (const EConvertError& failure) {
        FUZZ_CHECK(failure.kind() == FailureKind::Convert);
        FUZZ_CHECK(failure.message() == '"' + text + "\" is an invalid float");
    } catch (const EOverflow& failure) {
        FUZZ_CHECK(failure.message() == "Floating point overflow");
    }
    return 0;
}
