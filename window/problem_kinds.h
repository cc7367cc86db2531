#pragma once

// The six problem kinds as the window shows them, one row each: the tile and
// the caption that choose the kind, the handler both call, the code it sets in
// M, and the title and prompts it shows.

#include <array>
#include <span>
#include <string_view>

#include "calc/calculation.h"
#include "window/controls.h"

namespace algebra {

struct KindChoice {
    Handler handler;                            // the handler that the tile and its caption call
    ControlId tile;                             // the speed button that chooses the kind
    ControlId caption;                          // the label lying over the tile, which chooses it too
    double code;                                // the value of M that selects the kind
    std::string_view title;                     // the caption of the title line Label14
    std::span<const std::string_view> prompts;  // the captions of Label1, Label2, ... in order; the edit
                                                // boxes of the same numbers are shown beside them
};

namespace prompts {
inline constexpr std::array<std::string_view, 2> kAB{"Введите a", "Введите b"};
inline constexpr std::array<std::string_view, 3> kABC{"Введите a", "Введите b", "Введите c"};
inline constexpr std::array<std::string_view, 6> kSystem{"Введите a1", "Введите b1", "Введите c1",
                                                         "Введите a2", "Введите b2", "Введите c2"};
}  // namespace prompts

// In the order of the handlers. The tiles are numbered by handler, not by
// code: the quadratic inequality (6) is chosen by Button5 and the linear one
// (5) by Button6.
inline constexpr std::array<KindChoice, 6> kKindChoices{{
    {Handler::Button1Click, ControlId::Button1, ControlId::Label8, kind::kLinearEquation, "Линейное уравнение",
     prompts::kAB},
    {Handler::Button2Click, ControlId::Button2, ControlId::Label9, kind::kModulusEquation, "Уравнение с модулем",
     prompts::kAB},
    {Handler::Button3Click, ControlId::Button3, ControlId::Label10, kind::kQuadraticEquation, "Квадратное уравнение",
     prompts::kABC},
    {Handler::Button4Click, ControlId::Button4, ControlId::Label11, kind::kLinearSystem, "Система линейных уравнений",
     prompts::kSystem},
    {Handler::Button5Click, ControlId::Button5, ControlId::Label13, kind::kQuadraticInequality,
     "Квадратное неравенство", prompts::kABC},
    {Handler::Button6Click, ControlId::Button6, ControlId::Label12, kind::kLinearInequality, "Линейное неравенство",
     prompts::kAB},
}};

// The kind that `handler` chooses, or nullptr (Button7Click, None).
constexpr const KindChoice* choiceOf(Handler handler)
{
    for (const KindChoice& choice : kKindChoices) {
        if (choice.handler == handler)
            return &choice;
    }
    return nullptr;
}

}  // namespace algebra
