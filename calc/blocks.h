#pragma once

// The solving block of each problem kind. Each reads its coefficients through
// the window into the working values, solves, and returns the answer line.

#include <string>

#include "calc/calculation.h"
#include "numtext/extended.h"
#include "numtext/extended_form.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {
namespace blocks {

std::string linearEquation(Calculation& values, const CalculationWindow& window);
std::string modulusEquation(Calculation& values, const CalculationWindow& window);
std::string quadraticEquation(Calculation& values, const CalculationWindow& window);
std::string linearSystem(Calculation& values, const CalculationWindow& window);
std::string linearInequality(Calculation& values, const CalculationWindow& window);
std::string quadraticInequality(Calculation& values, const CalculationWindow& window);

// The coefficient typed into Edit<number>, parsed and rounded to double.
double readCoefficient(const CalculationWindow& window, int number);

// The discriminant b*b - (a*4)*c, rounded to double.
double discriminant(Extended a, Extended b, Extended c);

// The root (sign * sqrt(d) + (-1 * b)) / (a * 2) with sign +1, and
// ((-1 * b) - sqrt(d)) / (a * 2) with sign -1, rounded to double.
double rootWithPlus(Extended a, Extended b, double d);
double rootWithMinus(Extended a, Extended b, double d);

inline constexpr char kAnyNumber[] = "X - любое число";
inline constexpr char kNoSolution[] = "Нет решения";
inline constexpr char kEquationHasNoSolution[] = "У уравнения нет решения";

}  // namespace blocks
}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
