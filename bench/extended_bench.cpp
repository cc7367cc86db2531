// The software form of the extended arithmetic against the x87 form: each
// operation on its own, and one press of each problem kind. Prints, after
// Google Benchmark's report, the ratio software / x87 of each; a press may be
// at most three times slower in software.
//
// Only where long double is the x87 format: elsewhere there is nothing to
// compare with. See bench/extended_press.cpp for how both cores get into one
// program.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_table.h"
#include "numtext/hardware_extended.h"
#include "numtext/soft_extended.h"

// One press of each problem kind, registered for the core of one form
// (extended_press.cpp, compiled once against each).
namespace algebra::hardware {
std::vector<std::string> registerPresses(const char* form);
}
namespace algebra::software {
std::vector<std::string> registerPresses(const char* form);
}

namespace algebra::bench {
namespace {

constexpr std::size_t kOperands = 256;

// Operands like those of a press: doubles of moderate magnitude, and extended
// values with all 64 significand bits in use (the doubles divided by three).
template <class T>
struct Operands {
    std::array<T, kOperands> a;
    std::array<T, kOperands> b;

    Operands()
    {
        std::mt19937_64 random(17);
        std::uniform_real_distribution<double> magnitude(-6, 6);
        for (std::size_t i = 0; i < kOperands; ++i) {
            const double x = std::pow(10.0, magnitude(random)) * (random() % 2 == 0 ? 1 : -1);
            const double y = std::pow(10.0, magnitude(random));
            a[i] = i % 2 == 0 ? T(x) : T(x) / T(3.0);
            b[i] = i % 3 == 0 ? T(y) : T(y) / T(3.0);
        }
    }
};

template <class T>
const Operands<T>& operands()
{
    static const Operands<T> built;
    return built;
}

enum class Operation { Add, Subtract, Multiply, Divide, Sqrt, Trunc, Compare, FromDouble, ToDouble };

template <class T>
void operation(benchmark::State& state, Operation op)
{
    const Operands<T>& x = operands<T>();
    std::array<double, kOperands> doubles{};
    for (std::size_t i = 0; i < kOperands; ++i)
        doubles[i] = x.a[i].toDouble();
    for (auto _ : state) {
        for (std::size_t i = 0; i < kOperands; ++i) {
            switch (op) {
            case Operation::Add:
                benchmark::DoNotOptimize(x.a[i] + x.b[i]);
                break;
            case Operation::Subtract:
                benchmark::DoNotOptimize(x.a[i] - x.b[i]);
                break;
            case Operation::Multiply:
                benchmark::DoNotOptimize(x.a[i] * x.b[i]);
                break;
            case Operation::Divide:
                benchmark::DoNotOptimize(x.a[i] / x.b[i]);
                break;
            case Operation::Sqrt:
                benchmark::DoNotOptimize(sqrt(x.b[i]));
                break;
            case Operation::Trunc:
                benchmark::DoNotOptimize(trunc(x.a[i]));
                break;
            case Operation::Compare:
                benchmark::DoNotOptimize(x.a[i] < x.b[i]);
                break;
            case Operation::FromDouble:
                benchmark::DoNotOptimize(T(doubles[i]));
                break;
            case Operation::ToDouble:
                benchmark::DoNotOptimize(x.a[i].toDouble());
                break;
            }
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kOperands));
}

}  // namespace
}  // namespace algebra::bench

int main(int argc, char** argv)
{
    using namespace algebra::bench;
    struct Named {
        const char* name;
        Operation op;
    };
    static constexpr Named kOperations[] = {
        {"add", Operation::Add},
        {"subtract", Operation::Subtract},
        {"multiply", Operation::Multiply},
        {"divide", Operation::Divide},
        {"sqrt", Operation::Sqrt},
        {"trunc", Operation::Trunc},
        {"compare", Operation::Compare},
        {"from_double", Operation::FromDouble},
        {"to_double", Operation::ToDouble},
    };
    std::vector<Comparison> comparisons;
    for (const Named& n : kOperations) {
        const std::string x87 = std::string("op/") + n.name + "/x87";
        const std::string software = std::string("op/") + n.name + "/software";
        benchmark::RegisterBenchmark(x87.c_str(), operation<algebra::HardwareExtended>, n.op);
        benchmark::RegisterBenchmark(software.c_str(), operation<algebra::SoftExtended>, n.op);
        comparisons.push_back({"Operation (256): software/x87", n.name, software, x87, kNoTarget});
    }
    const std::vector<std::string> kinds = algebra::hardware::registerPresses("x87");
    algebra::software::registerPresses("software");
    for (const std::string& kind : kinds)
        comparisons.push_back(
            {"Press: software/x87", kind, "press/" + kind + "/software", "press/" + kind + "/x87", 3.0});
    return runAndCompare(argc, argv, comparisons);
}
