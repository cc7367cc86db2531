// ax + b > 0

#include "calc/blocks.h"
#include "numtext/float_to_str.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {
namespace blocks {

// The bound is computed before the sign of a is looked at, so a = 0 faults.
std::string linearInequality(Calculation& v, const CalculationWindow& window)
{
    v.A = readCoefficient(window, 1);
    v.B = readCoefficient(window, 2);

    v.X = (Extended(v.B) * -1.0 / v.A).toDouble();
    return (v.A > 0 ? "X > " : "X < ") + FloatToStr(v.X);
}

}  // namespace blocks
}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
