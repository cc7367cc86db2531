// One press of the calculate button for each problem kind, in nanoseconds per
// press, with the heap allocations each press makes.
//
// The arithmetic of a press allocates nothing; only building the answer text
// may. To show it, this program replaces the global operator new and counts
// every allocation made inside the measured loop (see allocation_count.h):
// the counters "allocs" and "bytes" are per press. The window is a small fake
// that holds the field texts (all short enough for the strings' own buffers)
// and a caption with room reserved, so that it adds no allocation of its own.
// A press whose answer is a fixed text thus shows the one allocation of that
// text's string, or none where the text is short.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "bench/allocation_count.h"
#include "bench/field_window.h"
#include "bench/ratio_table.h"
#include "calc/calculation.h"

namespace algebra::bench {
namespace {

void press(benchmark::State& state, double kind, std::array<std::string, 6> fields)
{
    FieldWindow window(std::move(fields));
    Calculation calculation;
    calculation.M = kind;
    calculation.Button7Click(window);
    state.SetLabel(window.caption());

    const AllocationCount before = allocationsSoFar();
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): it only counts the iterations
        calculation.Button7Click(window);
        benchmark::ClobberMemory();
    }
    const AllocationCount after = allocationsSoFar();
    const auto perPress = benchmark::Counter::kAvgIterations;
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(after.allocations - before.allocations), perPress);
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(after.bytes - before.bytes), perPress);
}

}  // namespace
}  // namespace algebra::bench

int main(int argc, char** argv)
{
    using namespace algebra;
    struct Case {
        const char* name = nullptr;
        double kind = 0;
        std::array<std::string, 6> fields;
    };
    const Case cases[] = {
        // Typical school problems, each ending in an answer with numbers in it.
        {"press/1_linear_equation", kind::kLinearEquation, {"2", "-3"}},
        {"press/2_modulus_equation", kind::kModulusEquation, {"2", "6"}},
        {"press/3_quadratic_equation", kind::kQuadraticEquation, {"1", "-3", "2"}},
        {"press/4_linear_system", kind::kLinearSystem, {"1", "1", "3", "1", "-1", "1"}},
        {"press/5_linear_inequality", kind::kLinearInequality, {"2", "-3"}},
        {"press/6_quadratic_inequality", kind::kQuadraticInequality, {"1", "-3", "2"}},
        // Answers that hold no number: what remains is the parse, the
        // arithmetic and the one string of the fixed answer text.
        {"press/3_quadratic_equation_no_root", kind::kQuadraticEquation, {"1", "0", "1"}},
        {"press/4_linear_system_inconsistent", kind::kLinearSystem, {"1", "1", "3", "2", "2", "1"}},
        // Roots with fifteen digits each, and decimal coefficients.
        {"press/3_quadratic_equation_long_roots", kind::kQuadraticEquation, {"3", "-7", "1"}},
        {"press/4_linear_system_decimals", kind::kLinearSystem, {"0.5", "-1.25", "3", "2.5", "0.75", "-1"}},
    };
    for (const Case& c : cases)
        benchmark::RegisterBenchmark(c.name, bench::press, c.kind, c.fields);

    const auto medians = bench::runBenchmarks(argc, argv);
    if (medians.empty())
        return 1;
    std::printf("\n%-40s %10s %8s %8s  %s\n", "One press (median)", "CPU ns", "allocs", "bytes", "answer");
    for (const Case& c : cases) {
        const auto found = medians.find(c.name);
        if (found == medians.end())
            continue;
        const bench::Median& m = found->second;
        std::printf("  %-38s %10.1f %8.0f %8.0f  %s\n", c.name, m.cpuNanoseconds, m.counters.at("allocs"),
                    m.counters.at("bytes"), m.label.c_str());
    }
    std::printf("\n");
    return 0;
}
