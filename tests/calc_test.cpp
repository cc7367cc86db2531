/*
 * Presses Button7Click on a Calculation with an in-memory window and checks what comes out: the
 * answer caption, or the failure together with the working values left behind. Rows of PressCase,
 * grouped in tables by kind of equation, feed the PressTable fixture, and each row runs twice,
 * once with a decimal point and once with a decimal comma. A press goes from the row's texts
 * through FakeWindow into the calculation and back to the caption. The separate tests at the end
 * cover what one row cannot: a press with no kind chosen, several presses on one object, and the
 * caller's rounding mode and status flags.
 */
#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "numtext/number_text.h"
#include "tests/expect_failure.h"
#include "tests/separator_scope.h"

namespace algebra {
namespace {

// The window as the calculation sees it: six field texts and the result line.
class FakeWindow : public CalculationWindow {
public:
    // Texts a test does not fill in stay empty.
    std::array<std::string, 6> fields;
    // Starts with a text no row expects as an answer, so a failing press that touched the caption
    // is noticed.
    std::string caption = "previous answer";
    bool shown = false;
    // Mutable because editText is const; the count lets a test prove that no field was read.
    mutable int reads = 0;

    std::string editText(int number) const override
    {
        ++reads;
        // Field numbers start at 1, so number 1 is index 0 and number 6 is index 5. Number 0 or 7
        // makes at() throw std::out_of_range instead of reading outside the array.
        return fields.at(static_cast<std::size_t>(number - 1));
    }
    void setLabel7Caption(std::string_view text) override { caption = text; }
    void showLabel7() override { shown = true; }
};

// Pairs each working value's name with a pointer to its member, so one loop can fill or check them
// all. The names are also the keys of Fault::stored: a key must be spelled as here, because the
// check walks this map and looks each name up there. M is left out since it is the input that
// selects the kind.
const std::map<std::string, double Calculation::*> kWorkingValues = {
    {"A", &Calculation::A},   {"B", &Calculation::B},   {"C", &Calculation::C},   {"D", &Calculation::D},
    {"X", &Calculation::X},   {"X1", &Calculation::X1}, {"X2", &Calculation::X2}, {"Y", &Calculation::Y},
    {"A1", &Calculation::A1}, {"B1", &Calculation::B1}, {"C1", &Calculation::C1}, {"A2", &Calculation::A2},
    {"B2", &Calculation::B2}, {"C2", &Calculation::C2}, {"DX", &Calculation::DX}, {"DY", &Calculation::DY},
};

// A value no press of these tables computes: what a working value holds when
// the press did not store it.
constexpr double kUntouched = 777.25;

// Marks every working value with kUntouched before the press, so that a value still holding it
// afterwards was not stored.
Calculation calculationOfKind(double kind)
{
    Calculation calculation;
    for (const auto& [name, member] : kWorkingValues)
        calculation.*member = kUntouched;
    calculation.M = kind;
    return calculation;
}

// What a failing press must report and leave behind. The message is written with "." like the
// other texts of a row, and a working value not named in stored is expected to be untouched.
struct Fault {
    FailureKind kind;
    std::string message;
    std::map<std::string, double> stored;  // working values the press stored before the fault
};

// One row of a table. Exactly one of answer and fault is set; press() dereferences fault without a
// check when answer is empty, so build rows with answers() or faults(). More than six fields would
// make at() throw while the window is being filled.
struct PressCase {
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits or underscores.
    const char* rule;
    double kind;
    std::vector<std::string> fields;
    std::optional<std::string> answer;  // with the separator "."
    std::optional<Fault> fault;
};

PressCase answers(const char* rule, double kind, std::vector<std::string> fields, std::string answer)
{
    return {rule, kind, std::move(fields), std::move(answer), std::nullopt};
}

PressCase faults(const char* rule, double kind, std::vector<std::string> fields, Fault fault)
{
    return {rule, kind, std::move(fields), std::nullopt, std::move(fault)};
}

Fault divisionByZero(std::map<std::string, double> stored)
{
    return {FailureKind::ZeroDivide, "Division by zero", std::move(stored)};
}
Fault invalidOperation(std::map<std::string, double> stored)
{
    return {FailureKind::Invalid, "Invalid floating point operation", std::move(stored)};
}
Fault overflow(std::map<std::string, double> stored)
{
    return {FailureKind::Overflow, "Floating point overflow", std::move(stored)};
}
// The refused text is quoted inside the message, so it is localised along with it: "2.5.1" is
// expected back as "2,5,1" under the comma.
Fault refusal(const std::string& text, std::map<std::string, double> stored)
{
    return {FailureKind::Convert, '"' + text + "\" is an invalid float", std::move(stored)};
}

// Works on its own copy, so the row stays as written for the run under the other separator.
std::string withComma(std::string text)
{
    for (char& c : text) {
        if (c == '.')
            c = ',';
    }
    return text;
}

class PressTable : public testing::TestWithParam<PressCase> {
protected:
    // One press with the given separators; the texts of the row are written
    // with ".", and under "," every "." of fields and answer becomes ",".
    void press(char decimal, char thousands)
    {
        const PressCase& row = GetParam();
        // The scope must be a named variable: it then lives until press() returns, whereas an
        // unnamed temporary would be destroyed before the button is pressed.
        const test::SeparatorScope scope(decimal, thousands);
        const auto localised = [decimal](const std::string& text) { return decimal == ',' ? withComma(text) : text; };

        FakeWindow window;
        for (std::size_t i = 0; i < row.fields.size(); ++i)
            window.fields.at(i) = localised(row.fields[i]);
        Calculation calculation = calculationOfKind(row.kind);

        if (row.answer) {
            calculation.Button7Click(window);
            EXPECT_EQ(window.caption, localised(*row.answer));
            EXPECT_TRUE(window.shown);
        } else {
            // A failing press must leave both the caption and the visibility of the label as they
            // were.
            EXPECT_FAILURE(calculation.Button7Click(window), row.fault->kind, localised(row.fault->message));
            EXPECT_EQ(window.caption, "previous answer");
            EXPECT_FALSE(window.shown);
            for (const auto& [name, member] : kWorkingValues) {
                const auto stored = row.fault->stored.find(name);
                // For ThirdFieldRefused this expects A = 1 and B = -3, and 777.25 in C, D, X1 and
                // the rest. It pins the order of work too: fields are stored one by one, before
                // the next one is parsed.
                const double expected = stored == row.fault->stored.end() ? kUntouched : stored->second;
                // The comparison is exact, with no tolerance, so a row must give the very double
                // that the press stores.
                EXPECT_EQ(calculation.*member, expected) << name;
            }
        }
        // Holds for answered and failed presses alike: a press never changes the chosen kind.
        EXPECT_EQ(calculation.M, row.kind);
    }
};

TEST_P(PressTable, UnderPointSeparator)
{
    press('.', ',');
}

TEST_P(PressTable, UnderCommaSeparator)
{
    press(',', '\xA0');
}

std::string rowName(const testing::TestParamInfo<PressCase>& info)
{
    return info.param.rule;
}

// ---------------------------------------------------------------------------
// Kinds 1 and 2: the linear equation and the equation with a modulus

const PressCase kFirstDegreeCases[] = {
    answers("LinearRoot", 1, {"2", "-5"}, "X = 2.5"),
    answers("LinearRootNegativeA", 1, {"-4", "2"}, "X = 0.5"),
    answers("LinearRootFifteenDigits", 1, {"3", "1"}, "X = -0.333333333333333"),
    answers("LinearAnyNumber", 1, {"0", "0"}, "X - любое число"),
    answers("LinearNoSolution", 1, {"0", "7"}, "У уравнения нет решения"),
    answers("LinearNegativeZeroShowsZero", 1, {"5", "0"}, "X = 0"),
    answers("LinearReadsOnlyTwoFields", 1, {"2", "-5", "abc", "", "x", "1e99999"}, "X = 2.5"),
    answers("ModulusTwoRoots", 2, {"2", "6"}, "Ответ: X1 = 3 X2 = -3"),
    answers("ModulusTwoRootsBothNegative", 2, {"-2", "-6"}, "Ответ: X1 = 3 X2 = -3"),
    answers("ModulusFifteenDigits", 2, {"3", "1"}, "Ответ: X1 = 0.333333333333333 X2 = -0.333333333333333"),
    answers("ModulusNegativeQuotient", 2, {"2", "-6"}, "Нет решения"),
    answers("ModulusZeroRootIsFixedText", 2, {"3", "0"}, "X = 0"),
    answers("ModulusAnyNumber", 2, {"0", "0"}, "X - любое число"),
    answers("ModulusNoSolution", 2, {"0", "1"}, "У уравнения нет решения"),
    answers("ModulusReadsOnlyTwoFields", 2, {"2", "6", "abc"}, "Ответ: X1 = 3 X2 = -3"),
    faults("EmptyFieldRefused", 1, {"", "1"}, refusal("", {})),
    faults("SecondFieldRefusedAfterFirstStored", 1, {"2", "abc"}, refusal("abc", {{"A", 2}})),
    faults("QuotientBeyondDouble", 1, {"1e-300", "1e300"}, overflow({{"A", 1e-300}, {"B", 1e300}})),
    faults("CoefficientBeyondDouble", 1, {"1e400", "1"}, overflow({})),
    faults("ParseOverflow", 2, {"1", "1e9999"}, overflow({{"A", 1}})),
    faults("ModulusRootBeyondDouble", 2, {"1e-300", "1e300"}, overflow({{"A", 1e-300}, {"B", 1e300}})),
};

// The sign of B differs between the kinds. Kind 1 solves A*X + B = 0, so 2 and -5 give 2.5; kind 2
// solves A*|X| = B, so 2 and 6 give 3 and -3, and a negative quotient has no solution. With 5 and
// 0 the root may come out as negative zero, yet must read "0". 1e300 / 1e-300 would be 1e600,
// beyond a double, after A and B are stored; 1e400 already fails as a coefficient, so nothing is
// stored.
INSTANTIATE_TEST_SUITE_P(FirstDegree, PressTable, testing::ValuesIn(kFirstDegreeCases), rowName);

// ---------------------------------------------------------------------------
// Kind 3: the quadratic equation

const PressCase kQuadraticEquationCases[] = {
    answers("TwoRoots", 3, {"1", "-3", "2"}, "X1 = 2 X2 = 1"),
    answers("NegativeAPutsSmallerRootFirst", 3, {"-1", "3", "-2"}, "X1 = 1 X2 = 2"),
    answers("SymmetricRoots", 3, {"1", "0", "-4"}, "X1 = 2 X2 = -2"),
    answers("GoldenRatioFifteenthDigitRoundsUp", 3, {"1", "1", "-1"}, "X1 = 0.618033988749895 X2 = -1.6180339887499"),
    answers("SilverRatio", 3, {"1", "2", "-1"}, "X1 = 0.414213562373095 X2 = -2.4142135623731"),
    answers("DoubleRoot", 3, {"2", "4", "2"}, "X = -1"),
    answers("DoubleRootAtZero", 3, {"1", "0", "0"}, "X = 0"),
    answers("DoubleRootNegativeZeroShowsZero", 3, {"-1", "0", "0"}, "X = 0"),
    answers("NoRealRoots", 3, {"1", "1", "1"}, "Нет решения"),
    answers("HugeAStillNoRealRoots", 3, {"1e200", "1", "1"}, "Нет решения"),
    answers("DecimalCoefficients", 3, {"0.5", "-1.5", "1"}, "X1 = 2 X2 = 1"),
    faults("ZeroAZeroOverZero", 3, {"0", "2", "1"}, invalidOperation({{"A", 0}, {"B", 2}, {"C", 1}, {"D", 4}})),
    faults("ZeroANonzeroOverZero", 3, {"0", "-2", "1"}, divisionByZero({{"A", 0}, {"B", -2}, {"C", 1}, {"D", 4}})),
    faults("ZeroAZeroB", 3, {"0", "0", "5"}, invalidOperation({{"A", 0}, {"B", 0}, {"C", 5}, {"D", 0}})),
    faults("DiscriminantBeyondDouble", 3, {"1", "1e200", "1"}, overflow({{"A", 1}, {"B", 1e200}, {"C", 1}})),
    faults("ThirdFieldRefused", 3, {"1", "-3", "2.5.1"}, refusal("2.5.1", {{"A", 1}, {"B", -3}})),
};

// X1 takes the plus sign before the square root, whatever the sign of A: -1, 3, -2 gives D = 1, X1
// = (-3 + 1) / -2 = 1 and X2 = 2. With A = 0 the sign of B picks the failure: B = 2 gives (-2 + 2)
// / 0, invalid, while B = -2 gives 4 / 0, a division by zero; D = 4 is stored by then. The golden
// root 1.6180339887498948... is expected rounded up to ...990 and shown without the last zero,
// where printf with %.15g would end in 989.
INSTANTIATE_TEST_SUITE_P(QuadraticEquation, PressTable, testing::ValuesIn(kQuadraticEquationCases), rowName);

// ---------------------------------------------------------------------------
// Kind 4: the system of two linear equations

const PressCase kLinearSystemCases[] = {
    answers("SumAndDifference", 4, {"1", "1", "3", "1", "-1", "1"}, "(2;1)"),
    answers("IntegerSolution", 4, {"2", "3", "7", "1", "-1", "1"}, "(2;1)"),
    answers("NegativeX", 4, {"1", "2", "3", "4", "5", "6"}, "(-1;2)"),
    answers("FifteenDigits", 4, {"3", "0", "1", "0", "3", "2"}, "(0.333333333333333;0.666666666666667)"),
    answers("SemicolonSeparatesDecimals", 4, {"2", "0", "1", "0", "2", "3"}, "(0.5;1.5)"),
    answers("DependentSystem", 4, {"1", "2", "3", "2", "4", "6"}, "Бесконечно много решений"),
    answers("InconsistentSystem", 4, {"1", "2", "3", "2", "4", "7"}, "Нет решения"),
    answers("AllZeros", 4, {"0", "0", "0", "0", "0", "0"}, "Бесконечно много решений"),
    answers("ZeroCoefficientsNonzeroRightSide", 4, {"0", "0", "1", "0", "0", "0"}, "Нет решения"),
    answers("FirstEquationVanishes", 4, {"0", "0", "0", "1", "1", "1"}, "Бесконечно много решений"),
    answers("ParallelThroughOrigin", 4, {"1", "1", "0", "2", "2", "1"}, "Нет решения"),
    faults("DeterminantBeyondDouble", 4, {"1e200", "0", "1", "0", "1e200", "1"},
           overflow({{"A1", 1e200}, {"B1", 0}, {"C1", 1}, {"A2", 0}, {"B2", 1e200}, {"C2", 1}})),
    faults("SixthFieldRefused", 4, {"1", "1", "3", "1", "-1", ""},
           refusal("", {{"A1", 1}, {"B1", 1}, {"C1", 3}, {"A2", 1}, {"B2", -1}})),
};

// Fields run A1, B1, C1, A2, B2, C2, with C on the right-hand side. For 1, 1, 3 and 1, -1, 1 the
// determinant is -2, X = -4 / -2 = 2 and Y = -2 / -2 = 1. Determinants alone cannot settle the
// zero cases: 0, 0, 1 with 0, 0, 0 makes all three zero, yet 0 = 1 has no solution. The semicolon
// keeps a pair readable under the comma, as in "(0,5;1,5)". In the overflow row 1e200 * 1e200
// fails before any determinant is stored.
INSTANTIATE_TEST_SUITE_P(LinearSystem, PressTable, testing::ValuesIn(kLinearSystemCases), rowName);

// ---------------------------------------------------------------------------
// Kinds 5 and 6: the linear and the quadratic inequality

const PressCase kInequalitiesCases[] = {
    answers("LinearPositiveA", 5, {"2", "-4"}, "X > 2"),
    answers("LinearNegativeA", 5, {"-2", "4"}, "X < 2"),
    answers("LinearFraction", 5, {"4", "1"}, "X > -0.25"),
    answers("LinearFifteenDigits", 5, {"3", "1"}, "X > -0.333333333333333"),
    answers("LinearNegativeZeroShowsZero", 5, {"3", "0"}, "X > 0"),
    answers("LinearZeroBoundNegativeA", 5, {"-3", "0"}, "X < 0"),
    faults("LinearZeroA", 5, {"0", "1"}, divisionByZero({{"A", 0}, {"B", 1}})),
    faults("LinearZeroAZeroB", 5, {"0", "0"}, invalidOperation({{"A", 0}, {"B", 0}})),
    answers("QuadraticOutsideRootsOpensUp", 6, {"1", "-3", "2"}, "X < 1 или X > 2"),
    answers("QuadraticBetweenRootsOpensDown", 6, {"-1", "3", "-2"}, "1 < X < 2"),
    answers("QuadraticIrrationalRoots", 6, {"1", "1", "-1"}, "X < -1.6180339887499 или X > 0.618033988749895"),
    answers("QuadraticDoubleRootOpensUp", 6, {"1", "-2", "1"}, "X = любое число, кроме 1"),
    answers("QuadraticDoubleRootAtZero", 6, {"1", "0", "0"}, "X = любое число, кроме 0"),
    answers("QuadraticDoubleRootOpensDown", 6, {"-1", "2", "-1"}, "Решения нет"),
    answers("QuadraticAboveAxisEverywhere", 6, {"1", "0", "1"}, "X - любое число"),
    answers("QuadraticBelowAxisEverywhere", 6, {"-1", "0", "-1"}, "Нет решения"),
    faults("QuadraticZeroAZeroOverZero", 6, {"0", "1", "1"},
           invalidOperation({{"A", 0}, {"B", 1}, {"C", 1}, {"D", 1}})),
    faults("QuadraticZeroANonzeroOverZero", 6, {"0", "-1", "1"},
           divisionByZero({{"A", 0}, {"B", -1}, {"C", 1}, {"D", 1}})),
    faults("QuadraticZeroAZeroB", 6, {"0", "0", "1"}, invalidOperation({{"A", 0}, {"B", 0}, {"C", 1}, {"D", 0}})),
};

// Both kinds ask where the expression is above zero. Dividing by a negative A turns the sign
// round: -2X + 4 > 0 gives X < 2. For -1, 3, -2 the roots are printed in rising order, "1 < X <
// 2". Two wordings for no solution must stay distinct: "Решения нет" when a downward parabola
// touches the axis, "Нет решения" when it lies wholly below.
INSTANTIATE_TEST_SUITE_P(Inequalities, PressTable, testing::ValuesIn(kInequalitiesCases), rowName);

// ---------------------------------------------------------------------------
// The press as a whole

TEST(Button7Click, NoKindReadsNothingAndShowsTheLabel)
{
    FakeWindow window;
    // None of these texts is a usable number, so parsing any of them would fail the press.
    window.fields = {"abc", "", "1e99999", "x", "y", "z"};
    window.caption = "";
    // M keeps its default here, and the press must still show the label although it writes no
    // answer.
    Calculation calculation;
    calculation.Button7Click(window);
    EXPECT_EQ(window.reads, 0);
    EXPECT_EQ(window.caption, "");
    EXPECT_TRUE(window.shown);
}

TEST(Button7Click, PressAfterFaultWorksAndKeepsEarlierValues)
{
    // One window and one calculation serve all three presses, so whatever a failure left behind
    // would reach the next press.
    FakeWindow window;
    Calculation calculation;
    calculation.M = 3;
    window.fields = {"0", "-2", "1"};
    EXPECT_FAILURE(calculation.Button7Click(window), FailureKind::ZeroDivide, "Division by zero");
    EXPECT_FALSE(window.shown);

    // Assigning the braced list replaces all six texts; the last three become empty.
    window.fields = {"1", "-3", "2"};
    calculation.Button7Click(window);
    EXPECT_EQ(window.caption, "X1 = 2 X2 = 1");
    EXPECT_TRUE(window.shown);

    // A later failure leaves the last answer where it is.
    calculation.M = 1;
    window.fields = {"abc", "1"};
    EXPECT_FAILURE(calculation.Button7Click(window), FailureKind::Convert, "\"abc\" is an invalid float");
    EXPECT_EQ(window.caption, "X1 = 2 X2 = 1");
    // X1 = 2 and D = 9 - 8 = 1 come from the second press. The third fails on its first field and
    // must not reset them.
    EXPECT_EQ(calculation.X1, 2);
    EXPECT_EQ(calculation.D, 1);
}

// A caller with its own rounding mode and flags: every press, answered or
// failed, rounds to nearest inside and hands both back unchanged.
TEST(Button7Click, KeepsTheCallersFloatEnvironment)
{
#ifndef FE_UNDERFLOW
    // The standard defines the FE_ macros only where the platform supports them, so the code using
    // them must be left out of the build here, not just skipped at run time.
    GTEST_SKIP() << "no floating-point status flags nor rounding modes here (WebAssembly rounds to nearest only)";
#else
    struct Press {
        double kind;
        std::vector<std::string> fields;
        std::string outcome;               // the answer, or the message of the failure
        std::optional<FailureKind> fault;  // set when the press fails
    };
    // The rows mix answers and failures, so both ways out of a press are checked. 1e-4950 is far
    // below the smallest double and must become 0, giving the answer for A = 0, B = 1. Were the
    // caller's FE_UPWARD in force during parsing, it would become the smallest positive double
    // instead and the equation would have a root to compute.
    const std::vector<Press> presses = {
        {1, {"3", "1"}, "X = -0.333333333333333", {}},
        {3, {"1", "1", "-1"}, "X1 = 0.618033988749895 X2 = -1.6180339887499", {}},
        {3, {"0", "-2", "1"}, "Division by zero", FailureKind::ZeroDivide},
        {3, {"1", "1e200", "1"}, "Floating point overflow", FailureKind::Overflow},
        {1, {"1e-4950", "1"}, "У уравнения нет решения", {}},
        {1, {"1e-300", "1e300"}, "Floating point overflow", FailureKind::Overflow},
    };
    for (const int rounding : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        for (const Press& press : presses) {
            FakeWindow window;
            std::copy(press.fields.begin(), press.fields.end(), window.fields.begin());
            Calculation calculation;
            calculation.M = press.kind;

            // The order matters: clear, raise one known flag, record, and only then change the
            // rounding. The raised flag shows whether a press wipes the caller's flags, the
            // cleared ones whether it leaks its own.
            std::feclearexcept(FE_ALL_EXCEPT);
            // Whether raising underflow raises inexact too is the platform's
            // choice (AArch64 does), so the flags are compared with those set here.
            std::feraiseexcept(FE_UNDERFLOW);
            const int flagsBefore = std::fetestexcept(FE_ALL_EXCEPT);
            std::fesetround(rounding);
            if (press.fault)
                EXPECT_FAILURE(calculation.Button7Click(window), *press.fault, press.outcome);
            else
                calculation.Button7Click(window);
            // Both results are read straight after the press, and the usual rounding is restored
            // before the checks, because the floating-point environment belongs to the thread and
            // would otherwise carry over into gtest and later tests.
            const int roundingAfter = std::fegetround();
            const int flagsAfter = std::fetestexcept(FE_ALL_EXCEPT);
            std::fesetround(FE_TONEAREST);
            std::feclearexcept(FE_ALL_EXCEPT);

            // The second field is printed to tell which press failed, so every press in the list
            // needs at least two fields.
            EXPECT_EQ(roundingAfter, rounding) << press.fields[1];
            EXPECT_EQ(flagsAfter, flagsBefore) << press.fields[1];
            if (press.fault)
                EXPECT_FALSE(window.shown);
            else
                EXPECT_EQ(window.caption, press.outcome);
        }
    }
#endif
}

}  // namespace
}  // namespace algebra
