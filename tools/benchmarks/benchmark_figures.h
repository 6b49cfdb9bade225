// Google Benchmark's console table, with each run's time also printed as a figure, so that a
// benchmark run on both engines (RunOnEachEngine) ends with their ratio.
#pragma once

#include "tools/benchmarks/engine_runs.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace quorvane::bench
{

class FigureReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration)
                Figure(QString::fromStdString(r.benchmark_name()),
                       r.GetAdjustedRealTime() * 1000.0 /
                           benchmark::GetTimeUnitMultiplier(r.time_unit));
        }
    }
};

} // namespace quorvane::bench
