// The painter's order of a 3D chart: the whole walk of a 50-series by
// 200-category 3D bar chart with perspective, from the first cell to the
// last, the order made afresh every round (a new view each time).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "chart/render/render.h"

namespace {

void PaintersWalk50By200(benchmark::State& state)
{
    ChartInfo* chart = static_cast<ChartInfo*>(std::calloc(1, sizeof(ChartInfo)));
    chart->chartType = CHART_BAR;
    chart->chartFlags = CHARTF_3D;
    chart->seriesCount = 50;
    chart->categoryCount = 200;
    chart->view3D.perspective = 30;
    chart->view3D.elevation = 15;
    int32_t rotation = 0;
    for (auto _ : state) {
        chart->view3D.rotation = rotation;
        rotation = (rotation + 1) % 360;
        int32_t s = -1, c = -1;
        int64_t cells = 0;
        while (!PaintersStep(chart, chart->seriesCount, chart->categoryCount, &s, &c))
            ++cells;
        benchmark::DoNotOptimize(cells);
    }
    FreeChartInfo(chart);
}
BENCHMARK(PaintersWalk50By200)->Unit(benchmark::kMillisecond);

} // namespace
