#pragma once
// The benchmarks' main: the program's layers wired as at start-up, then the
// benchmarks run as BENCHMARK_MAIN runs them.
#include <benchmark/benchmark.h>

#include "app/CompositionRoot.h"

#define ZELK_BENCHMARK_MAIN()                                           \
  int main(int argc, char** argv) {                                     \
    zelk::app::CompositionRootInstall();                                \
    benchmark::Initialize(&argc, argv);                                 \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;   \
    benchmark::RunSpecifiedBenchmarks();                                \
    benchmark::Shutdown();                                              \
    return 0;                                                           \
  }
