// a|x| = b

#include "calc/blocks.h"
#include "numtext/float_to_str.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {
namespace blocks {

std::string modulusEquation(Calculation& v, const CalculationWindow& window)
{
    v.A = readCoefficient(window, 1);
    v.B = readCoefficient(window, 2);

    if (v.A == 0)
        return v.B == 0 ? kAnyNumber : kEquationHasNoSolution;

    const Extended quotient = Extended(v.B) / v.A;
    if (quotient > 0.0) {
        // Each root is a fresh quotient, rounded to double for the display.
        const double positive = (Extended(v.B) / v.A).toDouble();
        std::string answer = "Ответ: X1 = " + FloatToStr(positive);
        const double negative = (Extended(-1.0) * v.B / v.A).toDouble();
        return answer + " X2 = " + FloatToStr(negative);
    }
    if (quotient == 0.0)
        return "X = 0";
    return kNoSolution;
}

}  // namespace blocks
}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
