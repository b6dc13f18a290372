// The benches' main: Google Benchmark with a default number of repetitions
// (medians over those) unless the command line gives its own, reported
// through the bench's own summary.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// After the usual table, "medians:" and the bench's own lines. A median (the
// one run, without repetitions) goes by its run's name without
// "/iterations:N" or "/real_time": "Teardown/1000", "PlayAlone/0".
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

protected:
    virtual void summary() = 0;
    // The median's time in the bench's unit; 0 for a bench that did not run.
    double at(const std::string& name) const;
    // One of the median's counters; 0 where there is none.
    double counter(const std::string& name, const std::string& key) const;

private:
    std::map<std::string, double> times_;
    std::map<std::string, std::map<std::string, double>> counters_;
};

int runBenchmarks(int argc, char** argv, int defaultRepetitions, benchmark::BenchmarkReporter& reporter);

} // namespace bench
