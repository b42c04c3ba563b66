/*
 * Collects benchmark times as the library reports them, then divides one by another. The times
 * arrive only through ReportRuns, so runRatioBenchmarks has to finish with a reporter before
 * printRatio reads it.
 */
#include "bench/support/RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Five repetitions give a median aggregate to keep; with --benchmark_repetitions=1 the
        // lone iteration run is kept instead.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (!run.error_occurred && (median || single)) {
            // The key is the bare function name, without suffixes such as a warm-up time. The
            // value is in the benchmark's own unit, so two benchmarks in a ratio need the same
            // one.
            m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::time(const std::string& name) const {
    auto it = m_times.find(name);
    return it == m_times.end() ? 0.0 : it->second;
}

void runRatioBenchmarks(int argc, char** argv, RatioReporter& reporter) {
    std::vector<char*> args = {argv[0]};
    // args holds pointers into these strings, so they have to outlive the parsing.
    std::string defaults[] = {"--benchmark_repetitions=5", "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true"};
    for (std::string& flag : defaults) args.push_back(flag.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

bool printRatio(const RatioReporter& reporter, const char* name, const char* ours, const char* baseline) {
    const double oursTime = reporter.time(ours);
    const double baselineTime = reporter.time(baseline);
    // Zero stands for a missing time, and this test also keeps it out of the division.
    if (oursTime <= 0.0 || baselineTime <= 0.0) {
        std::fprintf(stderr, "%s: a benchmark did not run\n", name);
        return false;
    }
    std::printf("RATIO %s %.3f\n", name, oursTime / baselineTime);
    return true;
}
