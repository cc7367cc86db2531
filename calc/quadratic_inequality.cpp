// ax^2 + bx + c > 0

#include <algorithm>

#include "calc/blocks.h"
#include "numtext/float_to_str.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {
namespace blocks {

// There is no case for a = 0: the division by a * 2 then faults.
std::string quadraticInequality(Calculation& v, const CalculationWindow& window)
{
    v.A = readCoefficient(window, 1);
    v.B = readCoefficient(window, 2);
    v.C = readCoefficient(window, 3);

    v.D = discriminant(v.A, v.B, v.C);
    if (v.D > 0) {
        v.X1 = rootWithPlus(v.A, v.B, v.D);
        v.X2 = rootWithMinus(v.A, v.B, v.D);
        // The parabola is above the axis outside the roots when it opens
        // upwards, and between them when it opens downwards.
        const std::string smaller = FloatToStr(std::min(v.X1, v.X2));
        const std::string larger = FloatToStr(std::max(v.X1, v.X2));
        if (v.A > 0)
            return "X < " + smaller + " или X > " + larger;
        return smaller + " < X < " + larger;
    }
    if (v.D == 0) {
        // Unlike the equation, no sqrt(D) term: b = 0 gives -0 for a > 0.
        v.X1 = (Extended(-1.0) * v.B / (Extended(v.A) * 2.0)).toDouble();
        if (v.A > 0)
            return "X = любое число, кроме " + FloatToStr(v.X1);
        return "Решения нет";
    }
    return v.A > 0 ? kAnyNumber : kNoSolution;
}

}  // namespace blocks
}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
