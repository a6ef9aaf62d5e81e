// Line ends and markers onto the null target: a line with a filled start end
// and a pulled-back end end (two placements, two programs, their pens and
// brushes), a polyline with the same ends, and a marker of every shape.
#include <benchmark/benchmark.h>

#include "bench/shape_bench.h"

namespace {

using picta::bench::ShapeBench;

void LineWithEnds(benchmark::State& state)
{
    ShapeBench b;
    int32_t i = 0;
    for (auto _ : state) {
        const WQPoint line[2] = {{10, 10 + (i & 255)}, {900, 500 - (i & 127)}};
        VUDrawLineExt(b.hdc(), b.display.get(), b.vi(), line);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LineWithEnds);

void PolylineWithEnds(benchmark::State& state)
{
    ShapeBench b;
    WQPoint points[16];
    for (auto _ : state) {
        for (int k = 0; k < 16; ++k)
            points[k] = {k * 50, (k % 2) * 80};
        VUPolylineExt(b.hdc(), b.display.get(), b.vi(), points, 16);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PolylineWithEnds);

void MarkersOfEveryShape(benchmark::State& state)
{
    ShapeBench b;
    MarkerStyle style = {};
    style.size = 12;
    style.pen = {0, 1, 1, 0};
    style.brush = {0, 0x00FF8000, 0};
    for (auto _ : state) {
        for (uint32_t code = 1; code <= 17; ++code) {
            style.shape = code | MARKER_FILLED;
            WQRect box = {100, 100, 100, 100};
            WQMDrawMarker(b.hdc(), b.display.get(), b.vi(), &box, style);
        }
    }
    state.SetItemsProcessed(state.iterations() * 17);
}
BENCHMARK(MarkersOfEveryShape);

} // namespace
