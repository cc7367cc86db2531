/*
 * Checks the parse of decimal text, the powers of ten it scales by, the display of doubles and the
 * reading of separators from the locale. Most tests are driven by tables: a row is run under a
 * chosen pair of separators, and its result is compared exactly, parsed values by their fields and
 * displayed ones as text. The parse and the display take their separators from shared settings, so
 * a test has to set these before it calls either, through a scope object or GetFormatSettings. The
 * locale tests differ by platform: environment variables on POSIX systems, the thread's locale on
 * Windows, and a skip under emscripten.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <random>
#include <string>
#include <vector>

#include "numtext/number_text.h"
#include "tests/expect_failure.h"
#include "tests/separator_scope.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace algebra {
namespace {

using test::SeparatorScope;

// One byte, as in code page 1251, not the UTF-8 pair C2 A0, because a separator setting holds a
// single char.
constexpr char kNoBreakSpace = '\xA0';

// ---------------------------------------------------------------------------
// StrToFloat

// Expected values are given by their exact fields, so that the tables hold bit
// for bit in both forms of the extended arithmetic. Values that are not doubles
// come from exact rational arithmetic: the extended value nearest to the
// decimal number, or, where the steps round more than once, what those steps
// give, each rounded exactly (N gathered digit by digit, 10^k as a chain of
// rounded products, the scale of 4930 first where it is larger).
struct ParseOutcome {
    // Only Value gives the fields a meaning; the other two kinds leave them at their defaults, and
    // expectOutcome does not read them.
    enum class Kind { Value, Refused, Overflow } kind;
    Extended::Fields fields{};
};
// For results that are doubles. Widening a double to Extended is exact, so no rounding enters the
// expectation, and the sign of -0.0 is kept.
ParseOutcome value(double v)
{
    return {ParseOutcome::Kind::Value, Extended(v).fields()};
}
// The value is significand * 2^(exponent - 63), and it is positive. For 0.1 the significand
// 0xCCCCCCCCCCCCCCCD stands for about 1.6, and 1.6 * 2^-4 = 0.1.
ParseOutcome nearest(std::uint64_t significand, int exponent)
{
    return {ParseOutcome::Kind::Value, {false, significand, exponent}};
}
// Not the nearest value: the result of several roundings in a row.
ParseOutcome stepped(std::uint64_t significand, int exponent)
{
    // Built just as in nearest; the separate name only tells the reader of a table that the last
    // bits come from accumulated rounding and must not be "corrected" to the nearest value.
    return {ParseOutcome::Kind::Value, {false, significand, exponent}};
}
// Defined above the tables that copy it, since objects in one source file are initialised in the
// order of their definitions.
const ParseOutcome refused{ParseOutcome::Kind::Refused};
const ParseOutcome overflow{ParseOutcome::Kind::Overflow};
const char kOverflowMessage[] = "Floating point overflow";

struct ParseCase {
    // Becomes the test's name through the lambda given to the instantiation, so it has to be
    // unique within its table and made of letters, digits and underscores.
    const char* rule;
    std::string text;
    ParseOutcome withPoint;  // DecimalSeparator ".", ThousandSeparator ","
    ParseOutcome withComma;  // DecimalSeparator ",", ThousandSeparator no-break space (0xA0)
};

// Compares field by field, so that a wrong last bit shows up and -0 is told from 0: the two zeros
// share significand 0 and exponent -16382 and differ only in the sign.
void expectFields(Extended got, const Extended::Fields& expected)
{
    const Extended::Fields fields = got.fields();
    EXPECT_EQ(fields.negative, expected.negative);
    EXPECT_EQ(fields.significand, expected.significand) << std::hex << fields.significand;
    EXPECT_EQ(fields.exponent, expected.exponent);
}

// The message quotes the text as it was passed in, before any trimming: the refusal of "5 " still
// shows the blank. Since EXPECT_FAILURE compares whole messages, a change of wording in the parse
// has to be made here too.
std::string refusalOf(const std::string& text)
{
    return '"' + text + "\" is an invalid float";
}

// Expects the caller to have set the separators. In the Value case nothing is caught here: a
// Failure from the parse leaves the function and GoogleTest reports it as an exception in the test
// body.
void expectOutcome(const std::string& text, const ParseOutcome& expected)
{
    switch (expected.kind) {
    case ParseOutcome::Kind::Value:
        expectFields(StrToFloat(text), expected.fields);
        break;
    case ParseOutcome::Kind::Refused:
        EXPECT_FAILURE(StrToFloat(text), FailureKind::Convert, refusalOf(text));
        break;
    case ParseOutcome::Kind::Overflow:
        EXPECT_FAILURE(StrToFloat(text), FailureKind::Overflow, kOverflowMessage);
        break;
    }
}

// The parse and the display run where the hardware form rounds as they need.
template <class Param>
class InDefaultEnvironment : public testing::TestWithParam<Param> {
private:
    // As a member it lasts from the fixture's construction to its destruction and so covers the
    // whole test body. The tables are built earlier, outside it, which does no harm: their entries
    // are raw fields or doubles widened exactly.
    const DefaultFloatEnvironment m_environment;
};

class ParseTable : public InDefaultEnvironment<ParseCase> {};

// Each row is run twice, here and under the comma, so a text such as "1.5" is shown to be a number
// under one setting and refused under the other.
TEST_P(ParseTable, UnderPointSeparator)
{
    const SeparatorScope scope('.', ',');
    expectOutcome(GetParam().text, GetParam().withPoint);
}

TEST_P(ParseTable, UnderCommaSeparator)
{
    // The point is neither separator here, so it is refused like any other stray character.
    const SeparatorScope scope(',', kNoBreakSpace);
    expectOutcome(GetParam().text, GetParam().withComma);
}

// The length limit counts what is left after trimming: 300 spaces and a "5" parse, 255 zeros
// parse, 256 are refused. The long exponents stay below it ("1e" and 250 nines are 252
// characters), so they reach the overflow. A scale beyond 4930 is divided out in two parts: 9862 =
// 4930 + 4932 uses the last finite power and ends at zero, while 9863 leaves 4933, which
// overflows. Twenty nines are 10^20 - 1; extended values are 8 apart there, so the nearest is
// 10^20.
const std::vector<ParseCase> kParseCases = {
    {"EmptyField", "", refused, refused},
    {"Integer", "5", value(5), value(5)},
    {"BlanksAround", "  5  ", value(5), value(5)},
    {"ThreeHundredLeadingSpaces", std::string(300, ' ') + "5", value(5), value(5)},
    {"ControlCharactersTrimmed", "\t\r\n5\x01\x1f", value(5), value(5)},
    {"NoBreakSpaceNotTrimmed", "5\xC2\xA0", refused, refused},
    {"LeadingZeros", "007", value(7), value(7)},
    {"PlusSign", "+3", value(3), value(3)},
    {"MinusSign", "-3", value(-3), value(-3)},
    {"NegativeZero", "-0", value(-0.0), value(-0.0)},
    {"NegativeZeroWithFraction", "-0.0", value(-0.0), refused},
    {"NegativeZeroWithExponent", "-0e5", value(-0.0), value(-0.0)},
    {"TwoMinusSigns", "--3", refused, refused},
    {"PlusMinus", "+-3", refused, refused},
    {"BlankAfterSign", "- 3", refused, refused},
    {"SignAlonePlus", "+", refused, refused},
    {"SignAloneMinus", "-", refused, refused},
    {"ExponentLetterAlone", "e", refused, refused},
    {"PointFraction", "1.5", value(1.5), refused},
    {"CommaFraction", "1,5", refused, value(1.5)},
    {"PointNoIntegerPart", ".5", value(0.5), refused},
    {"SignedPointNoIntegerPart", "+.5", value(0.5), refused},
    {"CommaNoIntegerPart", ",5", refused, value(0.5)},
    {"NegativeCommaNoIntegerPart", "-,5", refused, value(-0.5)},
    {"PointNoFraction", "5.", value(5), refused},
    {"CommaNoFraction", "5,", refused, value(5)},
    {"PointAlone", ".", refused, refused},
    {"CommaAlone", ",", refused, refused},
    {"TwoPoints", "1.5.2", refused, refused},
    {"TwoCommas", "1,5,2", refused, refused},
    {"GroupedThousands", "1,000.5", refused, refused},
    {"SpaceInside", "1 000", refused, refused},
    {"OneTenthIsNearest", "0.1", nearest(0xCCCCCCCCCCCCCCCD, -4), refused},
    // A negative scale divides by the exact power once: a product with the
    // rounded reciprocal, or a chain of products by 0.1, misses these.
    {"NegativeScaleDividesOnceSeventeenMillionths", "1.7e-5", nearest(0x8E9B38D60A633051, -16), refused},
    {"NegativeScaleDividesOnceNineTenths", "0.9", nearest(0xE666666666666666, -1), refused},
    {"NegativeScaleDividesOnceThreeThousandths", "0.003", nearest(0xC49BA5E353F7CED9, -9), refused},
    {"NegativeScaleDividesOnceFiveHundredths", "0,05", refused, nearest(0xCCCCCCCCCCCCCCCD, -5)},
    {"NegativeScaleDividesOnceElevenThousandths", "1,1e-2", refused, nearest(0xB4395810624DD2F2, -7)},
    {"NegativeScaleDividesOnceSevenTimesTenToMinus19", "7e-19", nearest(0xCE9A812DFFC2B571, -61),
     nearest(0xCE9A812DFFC2B571, -61)},
    {"PointWithExponent", "2.5e3", value(2500), refused},
    {"CommaWithExponent", "2,5e3", refused, value(2500)},
    {"CapitalExponent", "1E-2", nearest(0xA3D70A3D70A3D70A, -7), nearest(0xA3D70A3D70A3D70A, -7)},
    {"ZeroExponent", "2e-0", value(2), value(2)},
    {"ExponentWithoutDigits", "1e", refused, refused},
    {"ExponentSignWithoutDigits", "1e+", refused, refused},
    {"ExponentWithoutMantissa", "e5", refused, refused},
    {"HexadecimalPrefix", "0x10", refused, refused},
    {"DollarHexadecimal", "$10", refused, refused},
    {"NotANumberWord", "NaN", refused, refused},
    {"InfinityWord", "Inf", refused, refused},
    {"FullWidthDigit", "\xEF\xBC\x91", refused, refused},
    {"TwoHundredFiftyFiveZeros", std::string(255, '0'), value(0), value(0)},
    {"TwoHundredFiftySixZeros", std::string(256, '0'), refused, refused},
    // 10^400 from 400 rounded products lies two units below the nearest value,
    // and 1 / 10^400 one unit above it.
    {"BeyondDoubleStillParses", "1e400", stepped(0xDA763FC8CB9FF9E4, 1328), stepped(0xDA763FC8CB9FF9E4, 1328)},
    {"BelowDoubleStillParses", "1e-400", stepped(0x95FE7E07C91EFAFB, -1329), stepped(0x95FE7E07C91EFAFB, -1329)},
    {"LargestPowerIsFinite", "1e4932", nearest(0xD72CB2A95C7EF6CD, 16383), nearest(0xD72CB2A95C7EF6CD, 16383)},
    {"BeyondExtendedOverflows", "1e4933", overflow, overflow},
    {"TinyUnderflowsToZero", "1e-5000", value(0), value(0)},
    {"LastScaleThatStaysFinite", "1e-9862", value(0), value(0)},
    {"ScaleOf9863Overflows", "1e-9863", overflow, overflow},
    {"ZeroWithHugeExponentOverflows", "0e9999", overflow, overflow},
    {"ZeroWithExponentOf99999Overflows", "0e99999", overflow, overflow},
    // The scale is 100000 - 240: the power of ten overflows, whatever the digits.
    {"ScaleNotDigitsDecidesOverflow", "0." + std::string(240, '0') + "e100000", overflow, refused},
    {"OverflowBeforeLeftovers", "5e9999x", overflow, overflow},
    {"ExponentBeyond32Bits", "1e4294967296", overflow, overflow},
    {"ExponentOfThousandsOfDigits", "1e" + std::string(250, '9'), overflow, overflow},
    {"NegativeExponentOfThousandsOfDigits", "1e-" + std::string(250, '9'), overflow, overflow},
    {"TwentyDigitMantissa", "12345678901234567890", nearest(0xAB54A98CEB1F0AD2, 63), nearest(0xAB54A98CEB1F0AD2, 63)},
    // Twenty digits at or above 2^64: the last step leaves 64-bit integers.
    {"TwentyNinesRoundToTenToThe20", "99999999999999999999", value(1e20), value(1e20)},
    {"TwoToThe64Exactly", "18446744073709551616", value(0x1p64), value(0x1p64)},
    {"NineteenDigitsAreExact", "9999999999999999999", nearest(9999999999999999999U, 63),
     nearest(9999999999999999999U, 63)},
    {"OtherLettersLeftOver", "5abc", refused, refused},
};

INSTANTIATE_TEST_SUITE_P(StrToFloat, ParseTable, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.rule); });

// Unlike ParseCase, a row brings its own separators, for pairs where the order of the parse's
// steps shows in the result.
struct SeparatorCase {
    const char* rule;
    char decimal;
    char thousands;
    std::string text;
    ParseOutcome outcome;
};

class SeparatorRules : public InDefaultEnvironment<SeparatorCase> {};

TEST_P(SeparatorRules, Parse)
{
    const SeparatorScope scope(GetParam().decimal, GetParam().thousands);
    expectOutcome(GetParam().text, GetParam().outcome);
}

// The separators act before blanks are trimmed. With a space as the thousands separator " 5" is
// refused, though a tab is still trimmed; with a space as the decimal separator " 5" reads as
// ".5", which is 0.5, where trimming first would give 5. When both separators are the same, the
// decimal meaning wins: "1,5" is 1.5, and a second comma is refused as a second decimal separator
// would be.
const SeparatorCase kSeparatorCases[] = {
    {"SpaceThousandsRefusesLeadingBlank", '.', ' ', " 5", refused},
    {"SpaceThousandsRefusesTrailingBlank", '.', ' ', "5 ", refused},
    {"SpaceThousandsAcceptsTab", '.', ' ', "\t5", value(5)},
    {"SameSeparatorsActAsDecimal", ',', ',', "1,5", value(1.5)},
    {"SameSeparatorsSecondOneRefused", ',', ',', "1,5,2", refused},
    {"NonAsciiThousandsChangesNothing", ',', '\xE2', "-2,5", value(-2.5)},
    // U+202F, the narrow no-break space, is the bytes E2 80 AF in UTF-8.
    {"NonAsciiThousandsMatchesOnlyNonAscii", ',', '\xE2', "2\u202F5", refused},
    {"SeparatorReplacedBeforeTrimming", ' ', ',', " 5", value(0.5)},
};

INSTANTIATE_TEST_SUITE_P(StrToFloat, SeparatorRules, testing::ValuesIn(kSeparatorCases),
                         [](const auto& info) { return std::string(info.param.rule); });

// The text is all digits, so its length alone is the reason for refusal. The kind Convert, not
// Overflow, shows that the length is judged before the digits could run out of range.
TEST(StrToFloat, TenMegabyteTextIsRefused)
{
    const SeparatorScope scope('.', ',');
    const std::string text(10'000'000, '7');  // NOLINT(bugprone-string-constructor): the size is the point
    EXPECT_FAILURE(StrToFloat(text), FailureKind::Convert, refusalOf(text));
}

// ---------------------------------------------------------------------------
// powerOfTen: the scales of the parse

struct PowerCase {
    const char* rule;
    int k;
    ParseOutcome outcome;
};

class PowerOfTenTable : public InDefaultEnvironment<PowerCase> {};

TEST_P(PowerOfTenTable, IsTheChainOfRoundedProducts)
{
    const PowerCase& row = GetParam();
    // EXPECT_FAILURE expands to a single call expression, so it can stand in an if without braces
    // and the else still pairs with it.
    if (row.outcome.kind == ParseOutcome::Kind::Overflow)
        EXPECT_FAILURE(powerOfTen(row.k), FailureKind::Overflow, kOverflowMessage);
    else
        expectFields(powerOfTen(row.k), row.outcome.fields);
}

const PowerCase kPowerCases[] = {
    {"ZerothIsOne", 0, value(1)},
    {"LastExact", 27, nearest(0xCECB8F27F4200F3A, 89)},  // 5^27 < 2^64
    {"FirstRounded", 28, nearest(0x813F3978F8940984, 93)},
    {"LargerScaleStep", 4930, nearest(0x89B634E7456FFA1D, 16377)},
    {"LastFinite", 4932, nearest(0xD72CB2A95C7EF6CD, 16383)},
    {"FirstBeyondRangeOverflows", 4933, overflow},
};

INSTANTIATE_TEST_SUITE_P(powerOfTen, PowerOfTenTable, testing::ValuesIn(kPowerCases),
                         [](const auto& info) { return std::string(info.param.rule); });

// ---------------------------------------------------------------------------
// FloatToStr

struct FormatCase {
    const char* rule;
    // A double, not an Extended as the parse returns, so a literal such as 0.1 is first rounded to
    // the nearest double, and the expected text is the display of that double.
    double input;
    const char* withPoint;
    const char* withComma;
};

class FormatTable : public InDefaultEnvironment<FormatCase> {};

// The two expectations of a row differ at most in the decimal separator: the display writes no
// thousands separator, as the row NoGrouping shows.
TEST_P(FormatTable, UnderPointSeparator)
{
    const SeparatorScope scope('.', ',');
    EXPECT_EQ(FloatToStr(GetParam().input), GetParam().withPoint);
}

TEST_P(FormatTable, UnderCommaSeparator)
{
    const SeparatorScope scope(',', kNoBreakSpace);
    EXPECT_EQ(FloatToStr(GetParam().input), GetParam().withComma);
}

const double kInfinity = std::numeric_limits<double>::infinity();

// The display gives up to fifteen significant digits and drops trailing zeros. Decimal exponents
// from -5 to 14 are written plainly, others with E. A carry can leave sixteen digits in plain
// form: 999999999999999.5 gives "1000000000000000", although 1e15 itself gives "1E15". The upward
// bias is part of the expected behaviour: 5/6 is 0.83333333333333337 as a double, yet its last
// digit must be 4, so a formatter that rounds correctly to fifteen digits would fail these rows.
const std::vector<FormatCase> kFormatCases = {
    {"Zero", 0.0, "0", "0"},
    {"NegativeZeroLosesSign", -0.0, "0", "0"},
    {"One", 1.0, "1", "1"},
    {"MinusOne", -1.0, "-1", "-1"},
    {"Separator", 2.5, "2.5", "2,5"},
    {"NegativeHalf", -0.5, "-0.5", "-0,5"},
    {"OneThird", 1.0 / 3, "0.333333333333333", "0,333333333333333"},
    {"TwoThirdsRoundsUp", 2.0 / 3, "0.666666666666667", "0,666666666666667"},
    {"RoundingOnMagnitude", -2.0 / 3, "-0.666666666666667", "-0,666666666666667"},
    {"BiasRoundsFiveSixthsUp", 5.0 / 6, "0.833333333333334", "0,833333333333334"},
    {"BiasRoundsFifteenNineteenthsUp", 15.0 / 19, "0.789473684210527", "0,789473684210527"},
    {"OneSeventh", 1.0 / 7, "0.142857142857143", "0,142857142857143"},
    {"OneIntegerDigitFourteenFraction", 4.0 / 3, "1.33333333333333", "1,33333333333333"},
    {"OneTenth", 0.1, "0.1", "0,1"},
    {"BeyondFifteenDigitsDisappears", 0.1 + 0.2, "0.3", "0,3"},
    {"ZeroFifteenthDigitRemoved", 1.4142135623730951, "1.4142135623731", "1,4142135623731"},
    {"Hundred", 100.0, "100", "100"},
    {"IntegerAndFraction", 123.456, "123.456", "123,456"},
    {"NoGrouping", -1234567.891, "-1234567.891", "-1234567,891"},
    {"ExponentFourteenStaysPlain", 1e14, "100000000000000", "100000000000000"},
    {"FifteenDigitInteger", 123456789012345.0, "123456789012345", "123456789012345"},
    {"ExactHalfRoundsUp", 281474976710656.5, "281474976710657", "281474976710657"},
    {"ExponentFifteenIsExponentNotation", 1e15, "1E15", "1E15"},
    {"SixteenthDigitFiveRoundsUp", 1000000000000005.0, "1.00000000000001E15", "1,00000000000001E15"},
    {"SixteenDigitInteger", 1234567890123456.0, "1.23456789012346E15", "1,23456789012346E15"},
    {"CarryIntoSixteenthDigitStaysPlain", 999999999999999.5, "1000000000000000", "1000000000000000"},
    {"CarryFromFractionBits", 999999999999999.875, "1E15", "1E15"},
    {"NoPlusNoLeadingZerosInExponent", 1e16, "1E16", "1E16"},
    {"LargePower", 1e300, "1E300", "1E300"},
    {"ThreeDigitExponent", 1e100, "1E100", "1E100"},
    {"ThreeDigitNegativeExponent", 1e-100, "1E-100", "1E-100"},
    {"ThreeDigitNegativeExponentWithFraction", 1.25e-100, "1.25E-100", "1,25E-100"},
    {"LargestDouble", std::numeric_limits<double>::max(), "1.79769313486232E308", "1,79769313486232E308"},
    {"Thousandth", 0.001, "0.001", "0,001"},
    {"TenThousandth", 0.0001, "0.0001", "0,0001"},
    {"ExponentMinusFiveStaysPlain", 0.00001, "0.00001", "0,00001"},
    {"SmallPlain", 0.0000123, "0.0000123", "0,0000123"},
    // The first digit step's product, ten times the raised fraction, lies exactly
    // halfway between two extended values. Rounded to the even one, the last
    // digit is 7; rounded up, the error grows tenfold with each step to an 8.
    {"ExactTieInDigitStepRoundsToEven", 0.060825799554648737, "0.0608257995546487", "0,0608257995546487"},
    {"ExponentMinusSixIsExponentNotation", 0.000001, "1E-6", "1E-6"},
    {"SmallExponentNotation", 1.5e-7, "1.5E-7", "1,5E-7"},
    {"NegativeSmallExponentNotation", -2.5e-8, "-2.5E-8", "-2,5E-8"},
    {"SmallestNormal", 2.2250738585072014e-308, "2.2250738585072E-308", "2,2250738585072E-308"},
    {"SmallestSubnormal", 4.9406564584124654e-324, "4.94065645841247E-324", "4,94065645841247E-324"},
    {"JustBelowTenthRoundsEarly", 0.0999999999999998, "0.1", "0,1"},
    {"JustBelowPowerEndsPlain", 9.99999999999999e-6, "0.00001", "0,00001"},
    {"JustBelowPowerEndsInExponent", 9.999999999999988e-13, "1E-12", "1E-12"},
    {"CarryIntoGuardPosition", 0.9999999999999993, "1", "1"},
    {"PositiveInfinity", kInfinity, "+Inf", "+Inf"},
    {"NegativeInfinity", -kInfinity, "-Inf", "-Inf"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "Nan", "Nan"},
    {"NegativeNotANumber", -std::numeric_limits<double>::quiet_NaN(), "Nan", "Nan"},
};

INSTANTIATE_TEST_SUITE_P(FloatToStr, FormatTable, testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.rule); });

// Display, then parse back under the same separators: the value returns within
// what fifteen significant digits (and the display's upward bias) allow.
TEST(NumberText, RandomRoundTrip)
{
    const DefaultFloatEnvironment environment;
    // The fixed seed gives the same sequence on every platform, since the standard defines this
    // engine exactly. The engine is not restarted for the second separator, which therefore sees
    // other values.
    std::mt19937_64 random(20261216);
    for (const char decimal : {'.', ','}) {
        // The thousands separator must differ from the decimal one, hence the swap.
        const SeparatorScope scope(decimal, decimal == '.' ? ',' : kNoBreakSpace);
        for (int i = 0; i < 100'000; ++i) {
            const auto bits = random();
            double input = 0;
            // Random bits, unlike a uniform distribution over a range, spread the values over all
            // exponents, very small and very large ones included.
            std::memcpy(&input, &bits, sizeof input);
            // About one pattern in 2048 has all its exponent bits set and is an infinity or a NaN,
            // which is displayed as a word, not as digits.
            if (!std::isfinite(input))
                continue;
            const std::string text = FloatToStr(input);
            // The longest form has a sign, fifteen digits, a separator, the E, the exponent's sign
            // and three exponent digits: 1 + 15 + 1 + 1 + 1 + 3 = 22.
            ASSERT_LE(text.size(), 22U) << text;
            const double back = StrToFloat(text).toDouble();
            // One unit in the fifteenth digit is at most 1e-14 of the value, reached when the
            // leading digits are 1.000. The floor is the least subnormal: for an input of 1e-310
            // the product would round to zero and allow no difference at all.
            const double allowed = std::max(std::fabs(input) * 1e-14, 5e-324);
            ASSERT_LE(std::fabs(back - input), allowed) << text << " from " << bits;
        }
    }
}

// ---------------------------------------------------------------------------
// Locale reading

// The texts a locale gives for its separators, as the C library, Windows or a
// browser (Intl.NumberFormat) reports them, and the bytes the parse takes.
struct LocaleTextCase {
    const char* rule;
    std::string decimal;
    std::string thousands;
    // Only the first byte of a longer separator survives: U+202F is E2 80 AF in UTF-8 and leaves
    // E2. The parse then refuses a text that contains that byte, as the separator rules above
    // check.
    char decimalByte;
    char thousandsByte;
};

class SeparatorTexts : public testing::TestWithParam<LocaleTextCase> {};

TEST_P(SeparatorTexts, GiveTheirFirstBytes)
{
    const FormatSettings settings = formatSettingsOf(GetParam().decimal, GetParam().thousands);
    EXPECT_EQ(settings.DecimalSeparator, GetParam().decimalByte);
    EXPECT_EQ(settings.ThousandSeparator, GetParam().thousandsByte);
}

// The two fallbacks are independent of each other. A locale with a decimal comma and no grouping
// therefore ends with a comma for both, the case in which the parse must treat the comma as
// decimal.
const LocaleTextCase kLocaleTextCases[] = {
    {"EnglishPointAndComma", ".", ",", '.', ','},
    {"GermanCommaAndPoint", ",", ".", ',', '.'},
    // U+00A0 is C2 A0 in UTF-8, U+202F E2 80 AF, U+2019 E2 80 99.
    {"RussianNoBreakSpaceAsUtf8", ",", "\u00A0", ',', '\xC2'},
    {"FrenchNarrowNoBreakSpace", ",", "\u202F", ',', '\xE2'},
    {"SwissApostrophe", ".", "\u2019", '.', '\xE2'},
    {"RussianNoBreakSpaceInCodePage1251", ",", "\xA0", ',', '\xA0'},
    {"NoGroupingFallsBackToComma", ",", "", ',', ','},
    {"NothingFallsBackToPointAndComma", "", "", '.', ','},
};

INSTANTIATE_TEST_SUITE_P(formatSettingsOf, SeparatorTexts, testing::ValuesIn(kLocaleTextCases),
                         [](const auto& info) { return std::string(info.param.rule); });

#if defined(__EMSCRIPTEN__)

TEST(GetFormatSettings, HasNoLocaleToReadInWebAssembly)
{
    GTEST_SKIP() << "emscripten's C library gives \".\" for every locale: the page passes the browser's "
                    "separators through formatSettingsOf instead";
}

#elif !defined(_WIN32)

// Sets LC_ALL for the length of a test, because it overrides LC_NUMERIC and LANG. The environment
// belongs to the whole process, so tests using this must not run in parallel threads.
class LocaleScope {
public:
    explicit LocaleScope(const char* name)
    {
        // Copied into a string before setenv, which may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv("LC_ALL"))
            m_saved = old;
        setenv("LC_ALL", name, 1);
    }
    ~LocaleScope()
    {
        // An empty string stands for "was not set". A variable that was set but empty is removed
        // too, which means the same to the locale lookup.
        if (m_saved.empty())
            unsetenv("LC_ALL");
        else
            setenv("LC_ALL", m_saved.c_str(), 1);
        // Resets the shared separators to a freshly built FormatSettings, not to their earlier
        // values, so that later tests do not inherit this locale's separators.
        DefaultFormatSettings = {};
    }
    // A copy would restore the environment a second time, possibly in the middle of another scope.
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;

private:
    std::string m_saved;
};

TEST(GetFormatSettings, CLocaleGivesPointAndFallbackComma)
{
    const LocaleScope scope("C");
    // Neither letter is a possible expectation, so the checks below prove that both fields were
    // written and not merely left alone.
    DefaultFormatSettings = {'x', 'y'};
    GetFormatSettings();
    EXPECT_EQ(DefaultFormatSettings.DecimalSeparator, '.');
    EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, ',');  // the C locale has none
}

TEST(GetFormatSettings, RussianLocaleGivesCommaAndNonAsciiGrouping)
{
    // Probes for the locale without changing the process's own. Without this, a machine that lacks
    // it would get the fallback separators and fail for a reason outside the code under test.
    const locale_t russian = newlocale(LC_NUMERIC_MASK, "ru_RU.UTF-8", static_cast<locale_t>(nullptr));
    if (russian == static_cast<locale_t>(nullptr))
        GTEST_SKIP() << "locale ru_RU.UTF-8 is not generated on this machine";
    freelocale(russian);
    const LocaleScope scope("ru_RU.UTF-8");
    GetFormatSettings();
    EXPECT_EQ(DefaultFormatSettings.DecimalSeparator, ',');
    // Only a non-ASCII byte is required, because locale data may give U+00A0 (first byte C2) or
    // U+202F (first byte E2). The cast matters where char is signed: such a byte would otherwise
    // compare as negative.
    EXPECT_GE(static_cast<unsigned char>(DefaultFormatSettings.ThousandSeparator), 0x80U);
    EXPECT_EQ(StrToFloat("2,5"), Extended(2.5));
    EXPECT_FAILURE(StrToFloat("2.5"), FailureKind::Convert, refusalOf("2.5"));
    EXPECT_EQ(FloatToStr(-0.5), "-0,5");
}

TEST(GetFormatSettings, UnknownLocaleFallsBack)
{
    // No such locale exists, so the lookup fails and both separators must come from the fallbacks,
    // replacing the placeholder letters.
    const LocaleScope scope("xx_NOWHERE.UTF-8");
    DefaultFormatSettings = {'x', 'y'};
    GetFormatSettings();
    EXPECT_EQ(DefaultFormatSettings.DecimalSeparator, '.');
    EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, ',');
}

#else

// Sets the calling thread's locale for the length of a test.
class ThreadLocaleScope {
public:
    // The initialiser runs before the constructor's body, so the old locale is read before it is
    // replaced.
    explicit ThreadLocaleScope(LCID locale) : m_saved(GetThreadLocale()) { SetThreadLocale(locale); }
    ~ThreadLocaleScope()
    {
        SetThreadLocale(m_saved);
        DefaultFormatSettings = {};
    }
    ThreadLocaleScope(const ThreadLocaleScope&) = delete;
    ThreadLocaleScope& operator=(const ThreadLocaleScope&) = delete;

private:
    LCID m_saved;
};

struct WindowsLocaleCase {
    const char* rule;
    LANGID language;
    char decimal;
    char thousands;  // the first byte in the locale's ANSI code page
};

class ThreadLocaleSeparators : public testing::TestWithParam<WindowsLocaleCase> {};

TEST_P(ThreadLocaleSeparators, AreRead)
{
    // An LCID joins a language with a sort order; the sort order has no bearing on the separators.
    const ThreadLocaleScope scope(MAKELCID(GetParam().language, SORT_DEFAULT));
    DefaultFormatSettings = {'x', 'y'};
    GetFormatSettings();
    EXPECT_EQ(DefaultFormatSettings.DecimalSeparator, GetParam().decimal);
    EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, GetParam().thousands);
}

INSTANTIATE_TEST_SUITE_P(
    GetFormatSettings, ThreadLocaleSeparators,
    testing::Values(WindowsLocaleCase{"EnglishPointAndComma", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), '.', ','},
                    WindowsLocaleCase{"RussianCommaAndNoBreakSpace", MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA),
                                      ',', '\xA0'},
                    WindowsLocaleCase{"GermanCommaAndPoint", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), ',', '.'}),
    [](const auto& info) { return std::string(info.param.rule); });

// Carries the separators just read through to the parse and the display, where the table above
// checks only the settings themselves.
TEST(GetFormatSettings, RussianThreadLocaleParsesWithComma)
{
    const ThreadLocaleScope scope(MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA), SORT_DEFAULT));
    GetFormatSettings();
    EXPECT_EQ(StrToFloat("2,5"), Extended(2.5));
    EXPECT_FAILURE(StrToFloat("2.5"), FailureKind::Convert, refusalOf("2.5"));
    EXPECT_EQ(FloatToStr(-0.5), "-0,5");
}

// The start-up sequence: the thread takes the user's default locale, then the
// separators are read. Which separators that gives depends on the user's
// settings, so the run names them in ALGEBRA_EXPECTED_SEPARATORS, as the hex of
// the two bytes, decimal first; the tests run it under wine with
// LC_ALL=ru_RU.UTF-8 and "2ca0".
TEST(GetFormatSettings, UserDefaultLocaleAtStartUp)
{
    const char* expected = std::getenv("ALGEBRA_EXPECTED_SEPARATORS");
    if (expected == nullptr)
        GTEST_SKIP() << "ALGEBRA_EXPECTED_SEPARATORS is not set";
    const ThreadLocaleScope scope(GetUserDefaultLCID());
    GetFormatSettings();
    // Room for four hex digits and the terminator.
    char got[5] = {};
    // Without the casts a signed char such as A0 would be widened to ffffffa0 and the text cut
    // off. The digits come out in lower case and the comparison is exact, so the variable must say
    // "2ca0", not "2CA0".
    std::snprintf(got, sizeof got, "%02x%02x", static_cast<unsigned char>(DefaultFormatSettings.DecimalSeparator),
                  static_cast<unsigned char>(DefaultFormatSettings.ThousandSeparator));
    EXPECT_STREQ(got, expected);
}

#endif

}  // namespace
}  // namespace algebra
