#pragma once

// The six problem kinds as the calculation knows them, one row each: the code
// in M that selects the kind and the block that solves it. The dispatch of
// Button7Click reads this table.

#include <array>
#include <string>

#include "calc/blocks.h"
#include "calc/calculation.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

struct ProblemKind {
    double code;                                                   // the value of M that selects the kind
    std::string (*solve)(Calculation&, const CalculationWindow&);  // reads the fields, returns the answer
};

// In the order of their codes.
inline constexpr std::array<ProblemKind, 6> kProblemKinds{{
    {kind::kLinearEquation, &blocks::linearEquation},
    {kind::kModulusEquation, &blocks::modulusEquation},
    {kind::kQuadraticEquation, &blocks::quadraticEquation},
    {kind::kLinearSystem, &blocks::linearSystem},
    {kind::kLinearInequality, &blocks::linearInequality},
    {kind::kQuadraticInequality, &blocks::quadraticInequality},
}};

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
