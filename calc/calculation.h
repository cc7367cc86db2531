#pragma once

// The calculation behind the "Выполнить расчет" button: the kind code, the
// working values, and the press that reads the coefficients, solves and writes
// the answer line.

#include <string>
#include <string_view>

#include "numtext/extended_form.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {

// What the calculation does with the window, and nothing more.
class CalculationWindow {
public:
    virtual ~CalculationWindow() = default;

    // The text of Edit1 to Edit6 (`number` 1 to 6), exactly as the box holds it,
    // whether shown or hidden.
    virtual std::string editText(int number) const = 0;
    // Replaces the caption of the result line Label7.
    virtual void setLabel7Caption(std::string_view caption) = 0;
    // Makes Label7 visible.
    virtual void showLabel7() = 0;
};

// The problem kinds, by their codes in M.
namespace kind {
inline constexpr double kLinearEquation = 1;
inline constexpr double kModulusEquation = 2;
inline constexpr double kQuadraticEquation = 3;
inline constexpr double kLinearSystem = 4;
inline constexpr double kLinearInequality = 5;
inline constexpr double kQuadraticInequality = 6;
}  // namespace kind

// The kind code and the working values; all keep their values between presses.
struct Calculation {
    double M = 0;  // the chosen kind: 0 before any choice, otherwise 1 to 6

    double A = 0, B = 0, C = 0, D = 0;
    double X = 0, X1 = 0, X2 = 0, Y = 0;
    double A1 = 0, B1 = 0, C1 = 0, A2 = 0, B2 = 0, C2 = 0;
    double DX = 0, DY = 0;

    // One press: for the chosen kind, reads its fields in order (each parsed
    // and stored, rounded to double, before the next is read), solves in the
    // extended format, sets the caption of Label7 to the answer and shows
    // Label7. With no kind chosen it only shows Label7.
    //
    // Raises what the parse raises (EConvertError, EOverflow) and the faults
    // of the arithmetic (EZeroDivide, EInvalidOp, EOverflow). A failure ends
    // the press where it arises: values stored before it keep their new values,
    // the value being computed is not stored, and Label7 keeps its caption and
    // visibility. Runs in the default floating-point environment and leaves the
    // caller's environment, flags included, as it found it.
    void Button7Click(CalculationWindow& window);
};

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
