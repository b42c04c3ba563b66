#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Keeps the time per iteration of each benchmark so that a ratio of two can be printed after
// the run: the median when the benchmarks are repeated, else the single run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}  // no colour codes before the ratio lines
    void ReportRuns(const std::vector<Run>& runs) override;
    double time(const std::string& name) const;  // 0 when the benchmark did not run

private:
    std::map<std::string, double> m_times;
};

// Runs every registered benchmark, repeated and interleaved by default so that the load of a
// busy machine falls on both sides alike; flags on the command line come later and win.
void runRatioBenchmarks(int argc, char** argv, RatioReporter& reporter);

// Prints "RATIO <name> <ours/baseline>"; false, with a line on standard error, when either
// benchmark did not run.
bool printRatio(const RatioReporter& reporter, const char* name, const char* ours, const char* baseline);
