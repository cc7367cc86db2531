#include "calc/calculation.h"

#include "calc/blocks.h"
#include "calc/problem_kinds.h"
#include "numtext/float_environment.h"
#include "numtext/str_to_float.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

namespace blocks {

double readCoefficient(const CalculationWindow& window, int number)
{
    return StrToFloat(window.editText(number)).toDouble();
}

}  // namespace blocks

void Calculation::Button7Click(CalculationWindow& window)
{
    const DefaultFloatEnvironment environment;

    // The codes are tested one after another, exactly; at most one matches.
    for (const ProblemKind& kind : kProblemKinds) {
        if (M == kind.code)
            window.setLabel7Caption(kind.solve(*this, window));
    }
    window.showLabel7();
}

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
