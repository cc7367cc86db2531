// ax^2 + bx + c = 0

#include "calc/blocks.h"
#include "numtext/float_to_str.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {
namespace blocks {

double discriminant(Extended a, Extended b, Extended c)
{
    return (b * b - a * 4.0 * c).toDouble();
}

double rootWithPlus(Extended a, Extended b, double d)
{
    return ((sqrt(Extended(d)) + Extended(-1.0) * b) / (a * 2.0)).toDouble();
}

double rootWithMinus(Extended a, Extended b, double d)
{
    return ((Extended(-1.0) * b - sqrt(Extended(d))) / (a * 2.0)).toDouble();
}

// There is no case for a = 0: the division by a * 2 then faults.
std::string quadraticEquation(Calculation& v, const CalculationWindow& window)
{
    v.A = readCoefficient(window, 1);
    v.B = readCoefficient(window, 2);
    v.C = readCoefficient(window, 3);

    v.D = discriminant(v.A, v.B, v.C);
    if (v.D > 0) {
        // X1 takes +sqrt(D): the larger root for a > 0, the smaller for a < 0.
        v.X1 = rootWithPlus(v.A, v.B, v.D);
        v.X2 = rootWithMinus(v.A, v.B, v.D);
        std::string answer = "X1 = " + FloatToStr(v.X1);
        return answer + " X2 = " + FloatToStr(v.X2);
    }
    if (v.D == 0) {
        v.X1 = rootWithPlus(v.A, v.B, v.D);
        return "X = " + FloatToStr(v.X1);
    }
    return kNoSolution;
}

}  // namespace blocks
}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
