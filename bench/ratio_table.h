#pragma once

// Runs the registered benchmarks and keeps, for each, its median over the
// repetitions of one run, so that a benchmark program can print its own
// summary after Google Benchmark's report: a table of ratios ours / theirs
// measured side by side, or a table of figures per case.

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace algebra::bench {

struct Median {
    double cpuNanoseconds = 0;               // CPU time per iteration
    std::map<std::string, double> counters;  // as the benchmark set them, per iteration where it said so
    std::string label;
};

// Initialises Google Benchmark from the command line with defaults suited to a
// shared, noisy machine: five repetitions, interleaved at random so that both
// sides of a comparison see the same load, and only the aggregates shown. A
// flag given on the command line overrides a default. One flag of our own,
// --summary_only, hides Google Benchmark's report and leaves only what the
// program prints itself. Runs every registered benchmark and returns the
// medians by benchmark name, or nothing when the command line has an unknown
// flag (after saying so).
std::map<std::string, Median> runBenchmarks(int argc, char** argv);

inline constexpr double kNoTarget = std::numeric_limits<double>::infinity();

struct Comparison {
    std::string group;   // the table the row belongs to, such as "StrToFloat / strtold"
    std::string corpus;  // the row
    std::string ours;    // benchmark names, as registered
    std::string theirs;
    double target;  // the largest ratio ours / theirs we accept, or kNoTarget
};

// One table per group: each side's median CPU time per iteration, their
// ratio, and whether it meets the target. Rows whose benchmarks did not run
// (filtered out) are left out.
void printComparisons(const std::map<std::string, Median>& medians, const std::vector<Comparison>& comparisons);

// runBenchmarks, then printComparisons. Returns the process exit code: 1 for
// an unknown flag, else 0, met targets or not.
int runAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons);

}  // namespace algebra::bench
