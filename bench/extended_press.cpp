// One press of each problem kind, registered as "press/<kind>/<form>".
//
// extended_bench compiles this file twice: once against the core as it is,
// and once against a second copy of the core built with the software form.
// Each copy of the core lives in the inline namespace of its form,
// algebra::hardware or algebra::software (numtext/extended_form.h), and so
// does each copy of this file: the two link into one program side by side.
// Nothing here names the form; the build does.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/field_window.h"
#include "calc/calculation.h"
#include "numtext/extended_form.h"

namespace algebra {
inline namespace ALGEBRA_EXTENDED_ABI {
namespace {

void press(benchmark::State& state, double kind, const std::array<std::string, 6>& fields)
{
    FieldWindow window(fields);
    Calculation calculation;
    calculation.M = kind;
    calculation.Button7Click(window);
    state.SetLabel(window.caption());
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): it only counts the iterations
        calculation.Button7Click(window);
        benchmark::ClobberMemory();
    }
}

}  // namespace

namespace {

struct PressCase {
    const char* name = nullptr;
    double kind = 0;
    std::array<std::string, 6> fields;
};

// Typical school problems, with answers of short and of fifteen-digit numbers,
// and two with extreme roots.
const PressCase kPressCases[] = {
    {"1_linear_equation", kind::kLinearEquation, {"3", "1"}},
    {"2_modulus_equation", kind::kModulusEquation, {"2.5", "6"}},
    {"3_quadratic_equation", kind::kQuadraticEquation, {"3", "-7", "1"}},
    {"4_linear_system", kind::kLinearSystem, {"1", "1", "3", "1", "-1", "1"}},
    {"5_linear_inequality", kind::kLinearInequality, {"7", "-3"}},
    {"6_quadratic_inequality", kind::kQuadraticInequality, {"1", "-3", "2"}},
    // The longest display work: about 300 digit-generation steps each.
    {"1_linear_equation_huge_root", kind::kLinearEquation, {"7e-150", "1e150"}},
    {"1_linear_equation_tiny_root", kind::kLinearEquation, {"7e150", "1e-150"}},
};

}  // namespace

// Registers the presses for `form`; returns the kinds' names.
std::vector<std::string> registerPresses(const char* form)
{
    std::vector<std::string> kinds;
    for (const PressCase& c : kPressCases) {
        const std::string name = std::string("press/") + c.name + "/" + form;
        benchmark::RegisterBenchmark(name.c_str(), press, c.kind, c.fields);
        kinds.emplace_back(c.name);
    }
    return kinds;
}

}  // namespace ALGEBRA_EXTENDED_ABI
}  // namespace algebra
