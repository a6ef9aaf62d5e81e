// The drawing layer on its own: shapes per second on a target that draws
// nothing (the cost of mapping, objects and the trace) and on an image
// target (the cost of Cairo), the inverted rubber band, and region building
// from polygons.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "picta/deproc.h"
#include "picta/host/draw_target.h"

namespace {

using picta::du::Target;

std::unique_ptr<Target> makeTarget(bool image)
{
    return image ? Target::image(640, 480) : Target::null(640, 480);
}

void scaled(HDC dc)
{
    // The extents put ten logical units to a pixel on both axes, so the shape coordinates below
    // can run into the thousands on a 640 by 480 target.
    DUSetMapMode(dc, 2);
    DUSetWindowExt(dc, 6400, 4800);
    DUSetViewportExt(dc, 640, 480);
}

void BM_Shapes(benchmark::State& state)
{
    auto t = makeTarget(state.range(0) != 0);
    t->setTracing(state.range(1) != 0);
    HDC dc = t->hdc();
    scaled(dc);
    BrushRecord br{2, 0x00FF0000, 4};
    // The brush and pen are made and selected before the loop, so their creation is not in the
    // timing.
    DUSelectObject(dc, DUCreateBrush(dc, &br));
    PenRecord pr{1, 20, 20, 0x000000FF};
    DUSelectObject(dc, DUCreatePen(dc, &pr));
    const WQPoint poly[5] = {{100, 100}, {3000, 400}, {2500, 3000}, {800, 4000}, {200, 2000}};
    int64_t shapes = 0;
    int32_t i = 0;
    for (auto _ : state) {
        // The offset runs 0, 40, up to 1960 and starts again, so the shapes move from round to
        // round while their coordinates stay bounded.
        int32_t o = (i++ % 50) * 40;
        WQRect r{o, o, o + 2000, o + 1500};
        DURectangle(dc, &r);
        DUEllipse(dc, &r);
        DUPolygon(dc, poly, 5);
        // The last two points are the middles of the box's right and top edges, a quarter turn
        // apart.
        ArcBox a{o, o, o + 3000, o + 3000, o + 3000, o + 1500, o + 1500, o};
        DUPie(dc, &a);
        DUPolyline(dc, poly, 5);
        shapes += 5;
        // Clearing keeps a traced run from growing with the iteration count; its cost falls inside
        // the timed loop.
        if (state.range(1) && t->trace().lines().size() > 100000)
            t->trace().clear();
    }
    state.counters["shapes/s"] = benchmark::Counter(static_cast<double>(shapes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Shapes)->ArgNames({"image", "trace"})->Args({0, 0})->Args({0, 1})->Args({1, 0});

void BM_InvertedBand(benchmark::State& state)
{
    // An image is needed here, as a null target would leave out the work on the pixels.
    auto t = makeTarget(true);
    HDC dc = t->hdc();
    DUSetROP2(dc, 6);
    const WQPoint band[5] = {{20, 20}, {600, 20}, {600, 440}, {20, 440}, {20, 20}};
    for (auto _ : state)
        DUPolyline(dc, band, 5);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InvertedBand);

void BM_PolygonRegion(benchmark::State& state)
{
    std::vector<WQPoint> star;
    for (int k = 0; k < state.range(0); k++) {
        // Odd corners lie at radius 100 and even ones at 400 around (500, 500). With 10 corners, k
        // = 0 gives (900, 500) and k = 1 gives (580, 558). An even count keeps the two radii
        // alternating where the outline closes.
        int r = (k % 2) ? 100 : 400;
        double a = 6.283185307179586 * k / static_cast<double>(state.range(0));
        star.push_back({static_cast<int32_t>(500 + r * std::cos(a)), static_cast<int32_t>(500 + r * std::sin(a))});
    }
    const WQRect probe{500, 500, 501, 501};
    for (auto _ : state) {
        HRGN r = DUCreatePolygonRgn(star.data(), static_cast<int32_t>(star.size()), 2);
        benchmark::DoNotOptimize(DURectInRegion(r, &probe));
        // Each round frees the region it made, so an item is one build, one probe at the centre
        // and one deletion.
        DUDeleteRgn(r);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PolygonRegion)->Arg(10)->Arg(200);

} // namespace
