/*
 * Turns a Google Benchmark run into a table of medians by benchmark name, and prints pairs of them
 * as ratios. The command line, with defaults put before it, goes to the library, which hands its
 * results to a reporter that both displays them and records one figure set per benchmark. Once the
 * run is over the recorded map is moved out to the caller. The comparison step then looks up both
 * names of each row in that map.
 */
#include "bench/ratio_table.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <streambuf>

namespace algebra::bench {
namespace {

double nanosecondsPer(benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return 1;
    case benchmark::kMicrosecond:
        return 1e3;
    case benchmark::kMillisecond:
        return 1e6;
    case benchmark::kSecond:
        return 1e9;
    }
    return 1;
}

// Shows the report as the console reporter does and keeps each benchmark's
// "median" aggregate, or its single run when there are no repetitions.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            // With repetitions, the individual runs and the other aggregates are passed over, so a
            // name gets its figures from the median alone.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (run.error_occurred || !(median || single))
                continue;
            Median& kept = m_medians[run.run_name.str()];
            // The adjusted time is per iteration in the run's own unit: 2.5 in microseconds is
            // kept as 2.5 * 1e3 = 2500 ns.
            kept.cpuNanoseconds = run.GetAdjustedCPUTime() * nanosecondsPer(run.time_unit);
            for (const auto& [name, counter] : run.counters)
                kept.counters[name] = counter.value;
            kept.label = run.report_label;
        }
        ConsoleReporter::ReportRuns(reports);
    }

    std::map<std::string, Median> takeMedians() { return std::move(m_medians); }

private:
    std::map<std::string, Median> m_medians;
};

class NullBuffer : public std::streambuf {
protected:
    // Returning the character rather than EOF reports a successful write, so the stream stays good
    // while its output is dropped.
    int overflow(int c) override { return c; }
};

}  // namespace

std::map<std::string, Median> runBenchmarks(int argc, char** argv)
{
    // Defaults first, so that the same flag on the command line, parsed later, wins.
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    static char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    static char minTime[] = "--benchmark_min_time=0.1";
    std::vector<char*> arguments = {argv[0], repetitions, interleaving, aggregatesOnly, minTime};
    bool summaryOnly = false;
    for (int i = 1; i < argc; ++i) {
        // Held back from the library, which would reject it as unrecognized.
        if (std::strcmp(argv[i], "--summary_only") == 0)
            summaryOnly = true;
        else
            arguments.push_back(argv[i]);
    }
    // Initialize removes the flags it knows and lowers count, so what remains after the program
    // name is unknown.
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return {};

    CollectingReporter reporter;
    NullBuffer discard;
    std::ostream nowhere(&discard);
    if (summaryOnly) {
        reporter.SetOutputStream(&nowhere);
        reporter.SetErrorStream(&nowhere);
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The summary is printed with printf, so the report is flushed first to keep the two in order.
    reporter.GetOutputStream().flush();
    benchmark::Shutdown();
    return reporter.takeMedians();
}

void printComparisons(const std::map<std::string, Median>& medians, const std::vector<Comparison>& comparisons)
{
    std::string group;
    for (const Comparison& row : comparisons) {
        const auto ours = medians.find(row.ours);
        const auto theirs = medians.find(row.theirs);
        if (ours == medians.end() || theirs == medians.end())
            continue;
        // Rows of one group must be adjacent, or its heading is printed again. Coming after the
        // skip, this prints no heading for a group without rows.
        if (row.group != group) {
            group = row.group;
            std::printf("\n%-32s %10s %10s %12s  %s\n", group.c_str(), "ours ns", "theirs ns", "ours/theirs", "target");
        }
        // For example, 30 ns against 20 ns gives 1.5, which meets a target of 2.0 and misses 1.0.
        const double ratio = ours->second.cpuNanoseconds / theirs->second.cpuNanoseconds;
        std::printf("  %-30s %10.1f %10.1f %12.3f", row.corpus.c_str(), ours->second.cpuNanoseconds,
                    theirs->second.cpuNanoseconds, ratio);
        if (row.target == kNoTarget)
            std::printf("  -\n");
        else
            std::printf("  <= %.1f %s\n", row.target, ratio <= row.target ? "met" : "MISSED");
    }
    std::printf("\n");
}

int runAndCompare(int argc, char** argv, const std::vector<Comparison>& comparisons)
{
    const std::map<std::string, Median> medians = runBenchmarks(argc, argv);
    if (medians.empty())
        return 1;
    printComparisons(medians, comparisons);
    return 0;
}

}  // namespace algebra::bench
