// StrToFloat against the C library's strtold, and FloatToStr against
// snprintf("%.15g"), on three corpora: what pupils type, random doubles over
// the whole exponent range, and the slowest inputs of each conversion.
//
// Every pair runs in the same process with repetitions interleaved at random,
// so both sides see the same machine load; after the usual report the program
// prints, for each corpus, the median CPU time per conversion of each side and
// the ratio ours / theirs, against the targets: at most 1 on what pupils type,
// at most 2 on the slowest inputs. Run it as bench/run does, or directly with
// any Google Benchmark flag (see bench/ratio_table.h for the defaults and for
// --summary_only).

#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_table.h"
#include "numtext/float_to_str.h"
#include "numtext/str_to_float.h"

namespace algebra::bench {
namespace {

// ---------------------------------------------------------------------------
// Corpora

std::vector<std::string> schoolTexts()
{
    std::vector<std::string> texts = {
        "2", "-3",   "2.5", "0.125", "1e-3", "0", "1",  "-1",  "10",   "-12", "100", "0.5",  "-0.5", "3.75", "-2.4",
        "7", "0.01", "25",  "-100",  "1.5",  "4", "-6", "0.2", "12.5", "9",   "-8",  "0.75", "1e2",  "-4.5", "16",
    };
    // The answers a pupil copies back: quotients of small integers as shown.
    for (int p = -9; p <= 9; p += 4) {
        for (int q = 3; q <= 9; q += 2)
            texts.push_back(FloatToStr(static_cast<double>(p) / q));
    }
    return texts;
}

std::vector<double> schoolValues()
{
    std::vector<double> values = {2, -3, 2.5, 0.125, 1e-3, 0, 1, -1, 10, -12, 100, 0.5, -0.5, 3.75, -2.4, 1.5};
    // The roots and bounds the calculation shows: quotients of small integers.
    for (int p = -12; p <= 12; p += 5) {
        for (int q = 1; q <= 12; q += 2)
            values.push_back(static_cast<double>(p) / q);
    }
    return values;
}

// Finite doubles with uniformly random bits: every binary exponent equally
// likely, subnormals and both signs included.
std::vector<double> randomDoubles()
{
    std::mt19937_64 generator(20240601);
    std::vector<double> values;
    while (values.size() < 4096) {
        const double value = std::bit_cast<double>(generator());
        if (std::isfinite(value))
            values.push_back(value);
    }
    return values;
}

std::vector<std::string> randomTexts()
{
    std::vector<std::string> texts;
    for (const double value : randomDoubles()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        texts.emplace_back(buffer);
    }
    return texts;
}

// The parse is slowest where the scale passes 4930 and is applied in two steps,
// and where its power of ten is the longest to build; long mantissas add
// rounded steps of their own.
std::vector<std::string> largeExponentTexts()
{
    return {"1e4930", "9.99999999999999999e4931", "1.18973149535723176e4932", "123456789012345678901e4911",
            "-7.5e4929"};
}

std::vector<std::string> smallExponentTexts()
{
    return {"1e-4930", "3.64519953188247460e-4951", "1.23456789012345678e-4940", "1e-9862",
            "-0.000000000000000000001e-4920"};
}

// ---------------------------------------------------------------------------
// The measured loops: one conversion per iteration, cycling through a corpus.

template <typename Item, typename Convert>
void cycle(benchmark::State& state, const std::vector<Item>& corpus, Convert convert)
{
    std::size_t next = 0;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): it only counts the iterations
        convert(corpus[next]);
        if (++next == corpus.size())
            next = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void parseOurs(benchmark::State& state, const std::vector<std::string>* corpus)
{
    cycle(state, *corpus, [](const std::string& text) {
        Extended value = StrToFloat(text);
        benchmark::DoNotOptimize(value);
    });
}

void parseStrtold(benchmark::State& state, const std::vector<std::string>* corpus)
{
    cycle(state, *corpus, [](const std::string& text) {
        char* end = nullptr;
        long double value = std::strtold(text.c_str(), &end);
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(end);
    });
}

void formatOurs(benchmark::State& state, const std::vector<double>* corpus)
{
    cycle(state, *corpus, [](double value) {
        std::string text = FloatToStr(value);
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    });
}

void formatSnprintf(benchmark::State& state, const std::vector<double>* corpus)
{
    cycle(state, *corpus, [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.15g", value);
        benchmark::DoNotOptimize(text);
        benchmark::ClobberMemory();
    });
}

struct Corpora {
    std::vector<std::string> schoolTexts = bench::schoolTexts();
    std::vector<std::string> randomTexts = bench::randomTexts();
    std::vector<std::string> largeExponentTexts = bench::largeExponentTexts();
    std::vector<std::string> smallExponentTexts = bench::smallExponentTexts();
    std::vector<double> schoolValues = bench::schoolValues();
    std::vector<double> randomValues = randomDoubles();
    std::vector<double> smallestSubnormal = {std::numeric_limits<double>::denorm_min()};
    std::vector<double> largestDouble = {std::numeric_limits<double>::max()};
};

}  // namespace
}  // namespace algebra::bench

int main(int argc, char** argv)
{
    using namespace algebra::bench;
    static const Corpora corpora;

    struct ParseCorpus {
        const char* name;
        const std::vector<std::string>* texts;
        double target;
    };
    const ParseCorpus parseCorpora[] = {
        {"school", &corpora.schoolTexts, 1.0},
        {"random", &corpora.randomTexts, kNoTarget},
        {"worst_exponent_near_+4930", &corpora.largeExponentTexts, 2.0},
        {"worst_exponent_near_-4930", &corpora.smallExponentTexts, 2.0},
    };
    struct FormatCorpus {
        const char* name;
        const std::vector<double>* values;
        double target;
    };
    const FormatCorpus formatCorpora[] = {
        {"school", &corpora.schoolValues, 1.0},
        {"random", &corpora.randomValues, kNoTarget},
        {"worst_smallest_subnormal", &corpora.smallestSubnormal, 2.0},
        {"worst_largest_double", &corpora.largestDouble, 2.0},
    };

    std::vector<Comparison> comparisons;
    for (const ParseCorpus& corpus : parseCorpora) {
        const std::string ours = std::string("StrToFloat/") + corpus.name;
        const std::string theirs = std::string("strtold/") + corpus.name;
        benchmark::RegisterBenchmark(ours.c_str(), parseOurs, corpus.texts);
        benchmark::RegisterBenchmark(theirs.c_str(), parseStrtold, corpus.texts);
        comparisons.push_back({"StrToFloat / strtold", corpus.name, ours, theirs, corpus.target});
    }
    for (const FormatCorpus& corpus : formatCorpora) {
        const std::string ours = std::string("FloatToStr/") + corpus.name;
        const std::string theirs = std::string("snprintf%.15g/") + corpus.name;
        benchmark::RegisterBenchmark(ours.c_str(), formatOurs, corpus.values);
        benchmark::RegisterBenchmark(theirs.c_str(), formatSnprintf, corpus.values);
        comparisons.push_back({"FloatToStr / snprintf(\"%.15g\")", corpus.name, ours, theirs, corpus.target});
    }
    return runAndCompare(argc, argv, comparisons);
}
