#include "calc/calculation.h"

#include "calc/blocks.h"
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
    using Block = std::string (*)(Calculation&, const CalculationWindow&);
    struct Dispatch {
        double code;
        Block block;
    };
    static constexpr Dispatch kBlocks[] = {
        {kind::kLinearEquation, &blocks::linearEquation},
        {kind::kModulusEquation, &blocks::modulusEquation},
        {kind::kQuadraticEquation, &blocks::quadraticEquation},
        {kind::kLinearSystem, &blocks::linearSystem},
        {kind::kLinearInequality, &blocks::linearInequality},
        {kind::kQuadraticInequality, &blocks::quadraticInequality},
    };
    for (const Dispatch& entry : kBlocks) {
        if (M == entry.code)
            window.setLabel7Caption(entry.block(*this, window));
    }
    window.showLabel7();
}

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
