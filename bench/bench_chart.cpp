// The play of a chart document onto a drawing target that draws nothing: the
// gallery's bar chart of 10 series by 12 categories, from its chart records
// through the model, the axes and the bars of both passes, in charts per
// second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "picta/harness.h"
#include "picta/host/chunk_file.h"
#include "picta/host/draw_target.h"
#include "picta/source.h"

namespace {

constexpr int kSeries = 10;
constexpr int kCategories = 12;

std::string barChartSource()
{
    std::string s = "section\nheader 0 0 640 480 upi=96\nchart bar\nplot 60 40 600 440\ncategories ";
    s += std::to_string(kCategories);
    s += "\naxis 0 category\nendaxis\naxis 2 value\ngrid 2 1 0 1 0x00C0C0C0\nendaxis\nbar 50 0\n";
    for (int i = 0; i < kSeries; ++i) {
        char brush[64];
        std::snprintf(brush, sizeof brush, "seriesbrush 0 0x%08X\n", 0x00102030u * (i + 1) & 0x00FFFFFFu);
        s += "series bar 2\n";
        s += brush;
        s += "values";
        for (int c = 0; c < kCategories; ++c) {
            s += ' ';
            s += std::to_string((i * 7 + c * 13) % 90 + 5);
        }
        s += "\nendseries\n";
    }
    s += "endchart\nctl 2\n";
    return s;
}

void BM_PlayBarChart(benchmark::State& state)
{
    picta::ChunkDocument doc;
    std::string error;
    if (!picta::compileSource(barChartSource(), "bench-chart.src", doc, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<uint8_t> bytes = doc.serialise();
    for (auto _ : state) {
        auto file = picta::ChunkFile::fromBytes(bytes, error);
        if (!file) {
            state.SkipWithError(error.c_str());
            return;
        }
        picta::View view(std::move(file), picta::du::Target::null(640, 480));
        view.open();
        benchmark::DoNotOptimize(view.paintUntilComplete());
        view.close();
    }
    state.counters["charts/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayBarChart)->Unit(benchmark::kMicrosecond);

} // namespace
