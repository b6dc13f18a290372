// The benches' main: Google Benchmark with a default number of repetitions
// (medians over those) unless the command line gives its own, reported
// through the bench's own summary.
#pragma once

namespace benchmark {
class BenchmarkReporter;
}

namespace bench {

int runBenchmarks(int argc, char** argv, int defaultRepetitions, benchmark::BenchmarkReporter& reporter);

} // namespace bench
