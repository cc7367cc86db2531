// a1*x + b1*y = c1, a2*x + b2*y = c2, by Cramer's rule

#include "calc/blocks.h"
#include "numtext/float_to_str.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {
namespace blocks {

namespace {

// With D = 0 the system is consistent exactly when the other two minors of the
// augmented matrix vanish too, unless the coefficient matrix is all zeros, when
// it needs c1 = c2 = 0 as well.
bool hasManySolutions(const Calculation& v)
{
    if (v.DX != 0 || v.DY != 0)
        return false;
    const bool noCoefficients = v.A1 == 0 && v.B1 == 0 && v.A2 == 0 && v.B2 == 0;
    return !noCoefficients || (v.C1 == 0 && v.C2 == 0);
}

}  // namespace

std::string linearSystem(Calculation& v, const CalculationWindow& window)
{
    v.A1 = readCoefficient(window, 1);
    v.B1 = readCoefficient(window, 2);
    v.C1 = readCoefficient(window, 3);
    v.A2 = readCoefficient(window, 4);
    v.B2 = readCoefficient(window, 5);
    v.C2 = readCoefficient(window, 6);

    // All three determinants are stored before D is looked at.
    v.D = (Extended(v.B2) * v.A1 - Extended(v.B1) * v.A2).toDouble();
    v.DX = (Extended(v.B2) * v.C1 - Extended(v.B1) * v.C2).toDouble();
    v.DY = (Extended(v.C2) * v.A1 - Extended(v.C1) * v.A2).toDouble();

    if (v.D == 0)
        return hasManySolutions(v) ? "Бесконечно много решений" : kNoSolution;

    v.X = (Extended(v.DX) / v.D).toDouble();
    v.Y = (Extended(v.DY) / v.D).toDouble();
    // The semicolon keeps the numbers apart whatever the decimal separator.
    std::string answer = "(" + FloatToStr(v.X);
    answer += ';';
    answer += FloatToStr(v.Y);
    answer += ')';
    return answer;
}

}  // namespace blocks
}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
