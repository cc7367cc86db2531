#pragma once

// The six problem kinds, one row each: the code in M, the tile and caption that
// choose the kind, their handler, the title and prompts it shows, and the
// block that solves it. The tiles' handlers and the calculation's dispatch both
// read this table.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "calc/blocks.h"
#include "calc/calculation.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

struct ProblemKind {
    double code;                                // the value of M that selects the kind
    std::string_view tile;                      // the speed button that chooses it
    std::string_view caption;                   // the label lying over the tile, which chooses it too
    std::string_view handler;                   // the handler that both call
    std::string_view title;                     // the caption of the title line Label14
    std::span<const std::string_view> prompts;  // the captions of Label1, Label2, ... in order; the edit
                                                // boxes of the same numbers are shown beside them
    std::string (*solve)(Calculation&, const CalculationWindow&);  // reads the fields, returns the answer
};

namespace prompts {
inline constexpr std::array<std::string_view, 2> kAB{"Введите a", "Введите b"};
inline constexpr std::array<std::string_view, 3> kABC{"Введите a", "Введите b", "Введите c"};
inline constexpr std::array<std::string_view, 6> kSystem{"Введите a1", "Введите b1", "Введите c1",
                                                         "Введите a2", "Введите b2", "Введите c2"};
}  // namespace prompts

// In the order of their codes. The tiles are numbered by handler, not by code:
// the linear inequality (5) is chosen by Button6 and the quadratic one (6) by
// Button5.
inline constexpr std::array<ProblemKind, 6> kProblemKinds{{
    {kind::kLinearEquation, "Button1", "Label8", "Button1Click", "Линейное уравнение", prompts::kAB,
     &blocks::linearEquation},
    {kind::kModulusEquation, "Button2", "Label9", "Button2Click", "Уравнение с модулем", prompts::kAB,
     &blocks::modulusEquation},
    {kind::kQuadraticEquation, "Button3", "Label10", "Button3Click", "Квадратное уравнение", prompts::kABC,
     &blocks::quadraticEquation},
    {kind::kLinearSystem, "Button4", "Label11", "Button4Click", "Система линейных уравнений", prompts::kSystem,
     &blocks::linearSystem},
    {kind::kLinearInequality, "Button6", "Label12", "Button6Click", "Линейное неравенство", prompts::kAB,
     &blocks::linearInequality},
    {kind::kQuadraticInequality, "Button5", "Label13", "Button5Click", "Квадратное неравенство", prompts::kABC,
     &blocks::quadraticInequality},
}};

// The kind whose handler is `handler` ("Button5Click"), or nullptr.
constexpr const ProblemKind* kindOfHandler(std::string_view handler)
{
    for (const ProblemKind& kind : kProblemKinds) {
        if (kind.handler == handler)
            return &kind;
    }
    return nullptr;
}

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
