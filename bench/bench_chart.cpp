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

// The first chart of the gallery sheet on a page of its own.
std::string barChartSource(std::string& error)
{
    std::FILE* f = std::fopen(PICTA_BENCH_GALLERY, "rb");
    if (!f) {
        error = "cannot read " PICTA_BENCH_GALLERY;
        return "";
    }
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    std::fclose(f);
    const size_t from = text.find("\nchart bar\n");
    const size_t to = text.find("\nendchart\n", from == std::string::npos ? 0 : from);
    if (from == std::string::npos || to == std::string::npos) {
        error = "no bar chart in " PICTA_BENCH_GALLERY;
        return "";
    }
    std::string source = "section\nheader 0 0 1500 1000 upi=96";
    source.append(text, from, to + 10 - from);
    source += "ctl 2\n";
    return source;
}

void BM_PlayBarChart(benchmark::State& state)
{
    picta::ChunkDocument doc;
    std::string error;
    const std::string source = barChartSource(error);
    if (source.empty() || !picta::compileSource(source, "bench-chart.src", doc, error)) {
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
        picta::View view(std::move(file), picta::du::Target::null(1500, 1000));
        view.open();
        benchmark::DoNotOptimize(view.paintUntilComplete());
        view.close();
    }
    state.counters["charts/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayBarChart)->Unit(benchmark::kMicrosecond);

} // namespace
