/*
 * Runs the registered benchmarks and keeps a time and counters per benchmark for a closing
 * summary. The reporter gathers these as results come in, and its finalizing step then calls the
 * derived class's summary, which looks them up by shortened name. The runner adds repetition flags
 * when the command line has none.
 */
#include "bench/Run.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
        // A median when there are repetitions, else the one run.
        if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
        // With both suffixes the first cut already takes the rest:
        // "PlayAlone/0/iterations:5/real_time" becomes "PlayAlone/0" and the second search finds
        // nothing. Runs that shorten to the same name overwrite each other's time.
        std::string name = r.run_name.str();
        if (const auto cut = name.find("/iterations"); cut != std::string::npos) name.erase(cut);
        if (const auto cut = name.find("/real_time"); cut != std::string::npos) name.erase(cut);
        times_[name] = r.GetAdjustedRealTime();
        for (const auto& [key, c] : r.counters) counters_[name][key] = c.value;
    }
}

void SummaryReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\nmedians:\n");
    summary();
}

double SummaryReporter::at(const std::string& name) const
{
    const auto it = times_.find(name);
    return it == times_.end() ? 0.0 : it->second;
}

double SummaryReporter::counter(const std::string& name, const std::string& key) const
{
    const auto it = counters_.find(name);
    if (it == counters_.end()) return 0.0;
    const auto c = it->second.find(key);
    return c == it->second.end() ? 0.0 : c->second;
}

int runBenchmarks(int argc, char** argv, int defaultRepetitions, benchmark::BenchmarkReporter& reporter)
{
    std::vector<char*> args(argv, argv + argc);
    bool repetitions = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) repetitions = true;
    // Both strings must outlive Initialize, because args holds pointers into their buffers.
    std::string repeat = "--benchmark_repetitions=" + std::to_string(defaultRepetitions);
    std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    if (!repetitions) {
        args.push_back(repeat.data());
        args.push_back(aggregatesOnly.data());
    }
    int count = static_cast<int>(args.size());
    // The null goes in after counting: argv[argc] is null by convention and is not an argument.
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
