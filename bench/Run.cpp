#include "bench/Run.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace bench {

int runBenchmarks(int argc, char** argv, int defaultRepetitions, benchmark::BenchmarkReporter& reporter)
{
    std::vector<char*> args(argv, argv + argc);
    bool repetitions = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) repetitions = true;
    std::string repeat = "--benchmark_repetitions=" + std::to_string(defaultRepetitions);
    std::string aggregatesOnly = "--benchmark_report_aggregates_only=true";
    if (!repetitions) {
        args.push_back(repeat.data());
        args.push_back(aggregatesOnly.data());
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
