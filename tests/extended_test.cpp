// The extended arithmetic in both its forms.
//
// The software form is checked by rule wherever it builds, and against the x87
// unit wherever long double is the x87 format: every operation on seeded
// random and edge operands must give the same bits and the same faults. The
// ordinary run takes a million operand pairs; ALGEBRA_DIFFERENTIAL_PAIRS sets
// another count (and ALGEBRA_DIFFERENTIAL_SEED another seed) for a long run.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "numtext/extended.h"
#include "numtext/float_environment.h"
#include "numtext/soft_extended.h"
#include "numtext/wide_integer.h"
#if LDBL_MANT_DIG == 64
#include "numtext/hardware_extended.h"
#endif

namespace algebra {
namespace {

using Fields = ExtendedFields;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63U;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// value = (-1)^negative * significand * 2^(exponent - 63)
constexpr Fields value(std::uint64_t significand, int exponent, bool negative = false)
{
    return {negative, significand, exponent};
}
constexpr Fields negated(Fields f)
{
    f.negative = !f.negative;
    return f;
}

constexpr Fields kZero = value(0, -16382);
constexpr Fields kNegativeZero = value(0, -16382, true);
constexpr Fields kOne = value(kTop, 0);
constexpr Fields kHalf = value(kTop, -1);
constexpr Fields kTwo = value(kTop, 1);
constexpr Fields kLargest = value(kAllOnes, 16383);
constexpr Fields kLeastNormal = value(kTop, -16382);
constexpr Fields kLeastDenormal = value(1, -16382);
constexpr Fields kLargestDenormal = value(kTop - 1, -16382);
constexpr Fields kOnePlusUlp = value(kTop + 1, 0);

// What an operation gives: a value (or, from toDouble, a double's bits), or a fault.
struct Outcome {
    bool faulted = false;
    FailureKind fault = FailureKind::Convert;
    Fields result{};
    std::uint64_t bits = 0;

    friend bool operator==(const Outcome& a, const Outcome& b)
    {
        if (a.faulted || b.faulted)
            return a.faulted == b.faulted && a.fault == b.fault;
        return a.result.negative == b.result.negative && a.result.significand == b.result.significand &&
               a.result.exponent == b.result.exponent && a.bits == b.bits;
    }
};

std::string describe(const Fields& f)
{
    std::ostringstream text;
    text << (f.negative ? "-" : "+") << "0x" << std::hex << std::setw(16) << std::setfill('0') << f.significand
         << std::dec << "p" << f.exponent;
    return text.str();
}

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    static const char* const kFaults[] = {"convert", "zero divide", "invalid", "overflow"};
    if (o.faulted)
        return out << "fault " << kFaults[static_cast<int>(o.fault)];
    return out << describe(o.result) << " bits 0x" << std::hex << o.bits << std::dec;
}

Outcome faultOf(FailureKind kind)
{
    Outcome o;
    o.faulted = true;
    o.fault = kind;
    return o;
}
Outcome valueOf(Fields f)
{
    Outcome o;
    o.result = f;
    return o;
}
Outcome doubleOf(double d)
{
    Outcome o;
    o.bits = std::bit_cast<std::uint64_t>(d);
    return o;
}

enum class Operation { Add, Subtract, Multiply, Divide, Sqrt, Trunc, Frac, ToDouble, Compare };

const char* nameOf(Operation op)
{
    static const char* const kNames[] = {"+", "-", "*", "/", "sqrt", "trunc", "frac", "toDouble", "<=>"};
    return kNames[static_cast<int>(op)];
}

// Runs one operation in the form T on operands given by their fields; unary
// operations take `a` only. A comparison gives its answer as the bits -1, 0, 1,
// with == folded in as 2 when it disagrees with <=>.
template <class T>
Outcome apply(Operation op, const Fields& fa, const Fields& fb)
{
    const T a = T::fromFields(fa);
    const T b = T::fromFields(fb);
    try {
        switch (op) {
        case Operation::Add:
            return valueOf((a + b).fields());
        case Operation::Subtract:
            return valueOf((a - b).fields());
        case Operation::Multiply:
            return valueOf((a * b).fields());
        case Operation::Divide:
            return valueOf((a / b).fields());
        case Operation::Sqrt:
            return valueOf(sqrt(a).fields());
        case Operation::Trunc:
            return valueOf(trunc(a).fields());
        case Operation::Frac:
            return valueOf(frac(a).fields());
        case Operation::ToDouble:
            return doubleOf(a.toDouble());
        case Operation::Compare: {
            const auto order = a <=> b;
            Outcome o;
            o.bits = std::is_lt(order) ? kAllOnes : std::is_gt(order) ? 1 : 0;
            // An ordering compares with the literal 0, which clang-tidy takes for
            // a null pointer; std::is_eq is missing from emscripten's libc++.
            if ((a == b) != (order == 0))  // NOLINT(modernize-use-nullptr)
                o.bits = 2;
            return o;
        }
        }
    } catch (const Failure& failure) {
        return faultOf(failure.kind());
    }
    return {};
}

// ---------------------------------------------------------------------------
// The rules, by exact results: they hold for the software form on every
// processor, and for the x87 unit wherever it is the hardware form.

struct RuleCase {
    const char* rule;
    Operation op;
    Fields a;
    Fields b;
    Outcome expected;
};

class ExtendedRules : public testing::TestWithParam<RuleCase> {};

TEST_P(ExtendedRules, HoldInSoftware)
{
    const RuleCase& c = GetParam();
    EXPECT_EQ(apply<SoftExtended>(c.op, c.a, c.b), c.expected)
        << describe(c.a) << " " << nameOf(c.op) << " " << describe(c.b);
}

TEST_P(ExtendedRules, HoldOnX87)
{
#if LDBL_MANT_DIG == 64
    const DefaultFloatEnvironment environment;  // the x87 at 64-bit precision, rounding to nearest
    const RuleCase& c = GetParam();
    EXPECT_EQ(apply<HardwareExtended>(c.op, c.a, c.b), c.expected)
        << describe(c.a) << " " << nameOf(c.op) << " " << describe(c.b);
#else
    GTEST_SKIP() << "long double is not the x87 80-bit format here";
#endif
}

const RuleCase kRuleCases[] = {
    // Rounding to nearest, ties to even.
    {"TieRoundsDownToEven", Operation::Add, kOne, value(kTop, -64), valueOf(kOne)},
    {"TieRoundsUpToEven", Operation::Add, kOnePlusUlp, value(kTop, -64), valueOf(value(kTop + 2, 0))},
    {"AboveTieRoundsUp", Operation::Add, kOne, value(kTop + 1, -64), valueOf(kOnePlusUlp)},
    {"TieBelowPowerOfTwoRoundsToIt", Operation::Subtract, kOne, value(kTop, -65), valueOf(kOne)},
    {"ProductTieRoundsToEven", Operation::Multiply, value(0x8000000080000000U, 32), value(0x8000000080000000U, 32),
     valueOf(value(0x8000000100000000U, 64))},
    {"QuotientRounded", Operation::Divide, kOne, value(0xC000000000000000U, 1),
     valueOf(value(0xAAAAAAAAAAAAAAABU, -2))},
    {"SquareRootRounded", Operation::Sqrt, kTwo, kZero, valueOf(value(0xB504F333F9DE6484U, 0))},
    // Signed zeros.
    {"ExactCancellationIsPositiveZero", Operation::Subtract, kOnePlusUlp, kOnePlusUlp, valueOf(kZero)},
    {"NegativeCancellationIsPositiveZero", Operation::Add, negated(kOne), kOne, valueOf(kZero)},
    {"NegativeZeroPlusNegativeZero", Operation::Add, kNegativeZero, kNegativeZero, valueOf(kNegativeZero)},
    {"PositiveZeroPlusNegativeZero", Operation::Add, kZero, kNegativeZero, valueOf(kZero)},
    {"NegativeZeroMinusPositiveZero", Operation::Subtract, kNegativeZero, kZero, valueOf(kNegativeZero)},
    {"ZeroTimesNegative", Operation::Multiply, kZero, negated(kTwo), valueOf(kNegativeZero)},
    {"ZeroOverNegative", Operation::Divide, kZero, negated(kTwo), valueOf(kNegativeZero)},
    {"RootOfNegativeZero", Operation::Sqrt, kNegativeZero, kZero, valueOf(kNegativeZero)},
    {"TruncOfNegativeFraction", Operation::Trunc, negated(kHalf), kZero, valueOf(kNegativeZero)},
    // Gradual underflow: results on the denormal grid, rounded once.
    {"HalfOfLeastNormalIsExact", Operation::Multiply, kLeastNormal, kHalf, valueOf(value(kTop >> 1U, -16382))},
    {"HalfOfLeastDenormalTiesToZero", Operation::Multiply, kLeastDenormal, kHalf, valueOf(kZero)},
    {"DenormalTieRoundsToEven", Operation::Multiply, value(3, -16382), kHalf, valueOf(value(2, -16382))},
    {"DenormalRoundsUpToLeastNormal", Operation::Multiply, kLargestDenormal, kOnePlusUlp, valueOf(kLeastNormal)},
    {"UnderflowKeepsSign", Operation::Multiply, negated(kLeastDenormal), value(kTop, -2), valueOf(kNegativeZero)},
    {"DenormalQuotient", Operation::Divide, kLeastNormal, value(0xC000000000000000U, 1),
     valueOf(value(0x2AAAAAAAAAAAAAABU, -16382))},
    {"DenormalsAddExactly", Operation::Add, kLargestDenormal, kLeastDenormal, valueOf(kLeastNormal)},
    {"RootOfLeastDenormal", Operation::Sqrt, kLeastDenormal, kZero, valueOf(value(0xB504F333F9DE6484U, -8223))},
    // The last bit of a root: the exact root lies close to the middle between
    // two neighbours, on one side of it, never on it.
    {"RootJustAboveOneRoundsDownToOne", Operation::Sqrt, kOnePlusUlp, kZero, valueOf(kOne)},
    {"RootJustBelowOneStaysBelow", Operation::Sqrt, value(kAllOnes, -1), kZero, valueOf(value(kAllOnes, -1))},
    // One unit below and above the rounded square of a significand s (the root
    // of the square itself is s): the root is s, or its neighbour where the
    // exact root has crossed the middle. RootJustAboveOne is the unit below
    // the square of 1 + 2^-63.
    {"RootBelowSquareOfLargestSignificand", Operation::Sqrt, value(kAllOnes - 2, 1), kZero,
     valueOf(value(kAllOnes - 1, 0))},
    {"RootAboveSquareOfLargestSignificand", Operation::Sqrt, value(kAllOnes, 1), kZero, valueOf(value(kAllOnes, 0))},
    {"RootAboveSquareJustAboveOne", Operation::Sqrt, value(kTop + 3, 0), kZero, valueOf(value(kTop + 1, 0))},
    {"RootBelowSquareOddExponent", Operation::Sqrt, value(0x9000000000000001U, 1), kZero,
     valueOf(value(0xC000000000000001U, 0))},
    {"RootAboveSquareOddExponent", Operation::Sqrt, value(0x9000000000000003U, 1), kZero,
     valueOf(value(0xC000000000000002U, 0))},
    {"RootBelowSquareOfGoldenSignificand", Operation::Sqrt, value(0xC3910C8D016B07D1U, 0), kZero,
     valueOf(value(0x9E3779B97F4A7C15U, 0))},
    {"RootAboveSquareOfGoldenSignificand", Operation::Sqrt, value(0xC3910C8D016B07D3U, 0), kZero,
     valueOf(value(0x9E3779B97F4A7C16U, 0))},
    // Faults.
    {"ProductBeyondLargestOverflows", Operation::Multiply, kLargest, kTwo, faultOf(FailureKind::Overflow)},
    {"TieAtLargestRoundsUpAndOverflows", Operation::Add, kLargest, value(kTop, 16319), faultOf(FailureKind::Overflow)},
    {"BelowTieAtLargestStays", Operation::Add, kLargest, value(kAllOnes, 16318), valueOf(kLargest)},
    {"NonzeroOverZero", Operation::Divide, negated(kOne), kZero, faultOf(FailureKind::ZeroDivide)},
    {"DenormalOverZero", Operation::Divide, kLeastDenormal, kNegativeZero, faultOf(FailureKind::ZeroDivide)},
    {"ZeroOverZero", Operation::Divide, kNegativeZero, kZero, faultOf(FailureKind::Invalid)},
    {"RootOfNegative", Operation::Sqrt, negated(kLeastDenormal), kZero, faultOf(FailureKind::Invalid)},
    // Rounding to double.
    {"DoubleTieRoundsDownToEven", Operation::ToDouble, value(kTop | 0x400U, 0), kZero, doubleOf(1.0)},
    {"DoubleTieRoundsUpToEven", Operation::ToDouble, value(kTop | 0xC00U, 0), kZero, doubleOf(1.0 + 0x1p-51)},
    {"DoubleDenormalTieToZero", Operation::ToDouble, value(kTop, -1075), kZero, doubleOf(0.0)},
    {"DoubleDenormalTieUp", Operation::ToDouble, value(0xC000000000000000U, -1074, true), kZero, doubleOf(-0x1p-1073)},
    {"DoubleDenormalRoundsUpToNormal", Operation::ToDouble, value(0xFFFFFFFFFFFFF800U, -1023), kZero,
     doubleOf(0x1p-1022)},
    {"FarBelowDoubleIsSignedZero", Operation::ToDouble, negated(kLeastNormal), kZero, doubleOf(-0.0)},
    {"DoubleTieAtLargestOverflows", Operation::ToDouble, value(0xFFFFFFFFFFFFFC00U, 1023), kZero,
     faultOf(FailureKind::Overflow)},
    {"BelowDoubleTieAtLargestStays", Operation::ToDouble, value(0xFFFFFFFFFFFFFBFFU, 1023), kZero, doubleOf(DBL_MAX)},
};

INSTANTIATE_TEST_SUITE_P(Extended, ExtendedRules, testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.rule); });

TEST(SoftExtended, ConvertsDoublesExactly)
{
    struct Case {
        double input;
        Fields expected;
    };
    const Case cases[] = {
        {-0.0, kNegativeZero},
        {1.5, value(0xC000000000000000U, 0)},
        {DBL_MAX, value(0xFFFFFFFFFFFFF800U, 1023)},
        {0x1p-1074, value(kTop, -1074)},
        {-0x1.8p-1073, value(0xC000000000000000U, -1073, true)},
    };
    for (const Case& c : cases) {
        const Fields got = SoftExtended(c.input).fields();
        EXPECT_EQ(valueOf(got), valueOf(c.expected)) << c.input;
        EXPECT_EQ(SoftExtended::fromFields(got).toDouble(), c.input);
    }
    EXPECT_EQ(valueOf(SoftExtended::fromInteger(0).fields()), valueOf(kZero));
    EXPECT_EQ(valueOf(SoftExtended::fromInteger(kAllOnes).fields()), valueOf(value(kAllOnes, 63)));
    EXPECT_EQ(SoftExtended::fromInteger(7).toInt(), 7);
    EXPECT_EQ((-SoftExtended(9.75)).toInt(), -9);
}

// ---------------------------------------------------------------------------
// The portable 128-bit steps, which the software form uses where the compiler
// has no 128-bit integer, against that integer.

#if defined(__SIZEOF_INT128__)
TEST(WideInteger, PortableFormsMatchNative)
{
    std::mt19937_64 random(6);
    for (int i = 0; i < 200'000; ++i) {
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t b = i % 7 == 0 ? kAllOnes - (random() % 4) : random() >> (random() % 64);
        const detail::Uint128 product = detail::multiplyWidePortable(a, b);
        const detail::Uint128 native = detail::multiplyWide(a, b);
        ASSERT_EQ(product.high, native.high) << a << " * " << b;
        ASSERT_EQ(product.low, native.low) << a << " * " << b;

        // Normalised divisor, dividend with its high part below it; the
        // estimated digits need correcting most often when the divisor's
        // lower half is large.
        const std::uint64_t d = (i % 5 == 0 ? kTop | (random() >> 32U) << 32U | 0xFFFFFFFFU : kTop | random());
        const detail::Uint128 n{random() % d, i % 3 == 0 ? kAllOnes : random()};
        std::uint64_t remainder = 0;
        std::uint64_t nativeRemainder = 0;
        ASSERT_EQ(detail::divideWidePortable(n, d, remainder), detail::divideWide(n, d, nativeRemainder));
        ASSERT_EQ(remainder, nativeRemainder);
    }
}
#endif

// ---------------------------------------------------------------------------
// The two forms against each other.

#if LDBL_MANT_DIG == 64

// Operands for the differential run: a mix weighted towards where the forms
// could part. A significand (random, short, sparse, at a rounding edge, a power
// of two) is put at an exponent (ordinary, just above the least normal number,
// just below the largest, around the double limits, anywhere); to these come
// zeros, denormals and doubles. Short and sparse significands make exact
// results and exact ties common; pairs made from one another cancel, tie in
// sums, or land their products and quotients on the denormal grid.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : m_random(seed) {}

    Fields single()
    {
        const bool negative = (next() & 1U) != 0;
        switch (next() % 16) {
        case 0:
            return value(0, -16382, negative);
        case 1: {  // denormals, of every width
            const unsigned shift = 1 + static_cast<unsigned>(next() % 63);
            return value(next() >> shift, -16382, negative);
        }
        case 2: {  // doubles
            double d = 0;
            do
                d = std::bit_cast<double>(next());
            while (!std::isfinite(d));
            return SoftExtended(d).fields();
        }
        default: {
            const std::uint64_t s = significand();
            return value(s, exponent(), negative);
        }
        }
    }

    void pair(Fields& a, Fields& b)
    {
        a = single();
        const bool negative = (next() & 1U) != 0;
        switch (next() % 8) {
        case 0:  // the same magnitude: exact cancellation, quotient one
            b = value(a.significand, a.exponent, negative);
            break;
        case 1:  // a neighbour: massive cancellation
            b = value(a.significand, a.exponent, negative);
            if (b.significand > kTop + 1 && b.significand < kAllOnes)
                b.significand += (next() & 1U) != 0 ? 1 : kAllOnes;
            break;
        case 2: {  // about a significand's width below: ties and sticky bits in sums
            const int gap = 62 + static_cast<int>(next() % 5);
            b = normal(significand(), a.exponent - gap, negative);
            break;
        }
        case 3: {  // products and quotients around the least normal number
            const int offset = static_cast<int>(next() % 72) - 68;
            const bool quotient = (next() & 1U) != 0;
            b = normal(significand(), quotient ? a.exponent + 16382 - offset : -16382 - a.exponent + offset, negative);
            break;
        }
        default:
            b = single();
            break;
        }
    }

private:
    std::uint64_t next() { return m_random(); }

    // A normal value, or the least denormal where the exponent is out of range.
    static Fields normal(std::uint64_t significand, int exponent, bool negative)
    {
        if (exponent < -16382)
            return value(1, -16382, negative);
        return value(significand, exponent > 16383 ? 16383 : exponent, negative);
    }

    std::uint64_t significand()
    {
        switch (next() % 6) {
        case 0: {  // short: a few significant bits
            const unsigned width = 1 + static_cast<unsigned>(next() % 64);
            const std::uint64_t bits = (next() | 1U) & (kAllOnes >> (64 - width));
            return (bits | (std::uint64_t{1} << (width - 1))) << (64 - width);
        }
        case 1: {  // sparse: the integer bit and one or two others
            const std::uint64_t first = std::uint64_t{1} << (next() % 63);
            const std::uint64_t second = next() % 2 == 0 ? 0 : std::uint64_t{1} << (next() % 63);
            return kTop | first | second;
        }
        case 2: {  // at the rounding edges of the format and of double
            static constexpr std::uint64_t kEdges[] = {
                kAllOnes,      kTop + 1,      kTop | 0x400U,       kTop | 0xC00U,       kTop | 0x3FFU,
                kTop | 0x401U, kTop | 0x800U, 0xFFFFFFFFFFFFF800U, 0xFFFFFFFFFFFFFC00U,
            };
            const std::uint64_t edge = kEdges[next() % std::size(kEdges)];
            return next() % 2 == 0 ? edge : edge ^ (next() & 0x7FFFFFFFFFFFF000U);
        }
        case 3:
            return kTop;
        default:
            return next() | kTop;
        }
    }

    int exponent()
    {
        switch (next() % 8) {
        case 0:  // just above the least normal number
            return -16382 + static_cast<int>(next() % 70);
        case 1:  // just below the largest
            return 16383 - static_cast<int>(next() % 70);
        case 2: {  // around the double limits
            static constexpr int kLimits[] = {-1075, -1074, -1022, 1023, 1024};
            const int limit = kLimits[next() % 5];
            return limit + static_cast<int>(next() % 130) - 65;
        }
        case 3:
            return static_cast<int>(next() % 32766) - 16382;
        default:
            return static_cast<int>(next() % 141) - 70;
        }
    }

    std::mt19937_64 m_random;
};

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

TEST(Differential, SoftwareFormMatchesX87)
{
    const std::uint64_t pairs = environmentNumber("ALGEBRA_DIFFERENTIAL_PAIRS", 1'000'000);
    const std::uint64_t seed = environmentNumber("ALGEBRA_DIFFERENTIAL_SEED", 20261216);
    const DefaultFloatEnvironment environment;  // the x87 at 64-bit precision, rounding to nearest

    constexpr Operation kBinary[] = {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide,
                                     Operation::Compare};
    constexpr Operation kUnary[] = {Operation::Sqrt, Operation::Trunc, Operation::Frac, Operation::ToDouble};
    OperandSource source(seed);
    std::uint64_t operations = 0;
    std::uint64_t faults = 0;
    std::uint64_t denormals = 0;
    int mismatches = 0;
    const auto check = [&](Operation op, const Fields& a, const Fields& b) {
        ++operations;
        const Outcome hardware = apply<HardwareExtended>(op, a, b);
        const Outcome software = apply<SoftExtended>(op, a, b);
        faults += hardware.faulted ? 1 : 0;
        denormals += !hardware.faulted && hardware.result.exponent == -16382 && hardware.result.significand != 0;
        if (hardware == software)
            return;
        ADD_FAILURE() << describe(a) << " " << nameOf(op) << " " << describe(b) << ": x87 " << hardware << ", software "
                      << software << " (seed " << seed << ")";
        ++mismatches;
    };

    const auto start = std::chrono::steady_clock::now();
    std::mt19937_64 conversions(seed + 1);
    std::uint64_t run = 0;
    for (; run < pairs && mismatches < 20; ++run) {
        Fields a{};
        Fields b{};
        source.pair(a, b);
        for (const Operation op : kBinary)
            check(op, a, b);
        for (const Operation op : kUnary)
            check(op, a, b);
        if (a.exponent >= 0 && a.exponent < 31) {
            ++operations;
            const int hardware = trunc(HardwareExtended::fromFields(a)).toInt();
            ASSERT_EQ(hardware, trunc(SoftExtended::fromFields(a)).toInt()) << describe(a);
        }

        // Conversions in: any finite double, and any 64-bit integer.
        const double d = std::bit_cast<double>(conversions());
        if (std::isfinite(d)) {
            ++operations;
            ASSERT_EQ(valueOf(HardwareExtended(d).fields()), valueOf(SoftExtended(d).fields())) << d;
        }
        const std::uint64_t wide = conversions();
        const std::uint64_t n = wide >> (conversions() % 64);
        ++operations;
        ASSERT_EQ(valueOf(HardwareExtended::fromInteger(n).fields()), valueOf(SoftExtended::fromInteger(n).fields()))
            << n;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    std::cout << "differential: " << run << " operand pairs, " << operations << " operations (" << faults << " faults, "
              << denormals << " denormal results), seed " << seed << ", " << std::fixed << std::setprecision(1)
              << elapsed.count() << " s\n";
    testing::Test::RecordProperty("pairs", std::to_string(run));
    testing::Test::RecordProperty("operations", std::to_string(operations));
}

#else

TEST(Differential, SoftwareFormMatchesX87)
{
    GTEST_SKIP() << "long double is not the x87 80-bit format here: no hardware form to compare with";
}

#endif

}  // namespace
}  // namespace algebra
