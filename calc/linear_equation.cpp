// ax + b = 0

#include "calc/blocks.h"
#include "numtext/float_to_str.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {
namespace blocks {

std::string linearEquation(Calculation& v, const CalculationWindow& window)
{
    v.A = readCoefficient(window, 1);
    v.B = readCoefficient(window, 2);

    if (v.A != 0) {
        // -1 * b first, then the quotient: b = 0 gives -0, shown as "0".
        const Extended x = Extended(-1.0) * v.B / v.A;
        return "X = " + FloatToStr(x.toDouble());
    }
    return v.B == 0 ? kAnyNumber : kEquationHasNoSolution;
}

}  // namespace blocks
}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
