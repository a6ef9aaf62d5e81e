// Line ends and markers onto the null target: a line with a filled start end
// and a pulled-back end end (two placements, two programs, their pens and
// brushes), a polyline with the same ends, and a marker of every shape.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "primitives/primitives.h"
#include "picta/host/draw_target.h"
#include "engine/view/view.h"

namespace {

struct ShapeBench {
    ShapeBench() : target(picta::du::Target::null(1000, 1000)), display(std::make_unique<DisplayInfo>())
    {
        std::memset(display.get(), 0, sizeof *display);
        display->outputInfo = target->output();
        display->axisSignX = display->axisSignY = 1;
        VectorInfo& v = display->vectorInfo;
        v.axisSignX = v.axisSignY = 1;
        InitTable(hdc(), &v.primary.penTable, DU_STOCK_PEN, sizeof(PenRecord), CreatePenRtnNP, OBJECT_TABLE_CAPACITY);
        InitTable(hdc(), &v.primary.brushTable, DU_STOCK_BRUSH, sizeof(BrushRecord), CreateBrushRtnNP,
                  OBJECT_TABLE_CAPACITY);
        const PenRecord pen = {0, 2, 2, 0x00204080};
        WQMSelectPenNP(hdc(), display.get(), &v, &pen);
        v.startLineEnd = {24, 1, 0x10004, 0x10001, LE_OUTLINE | LE_PEN_FILL, 0};
        v.endLineEnd = {24, 8, 0x10004, 0x10001, LE_OUTLINE | LE_PEN_FILL | LE_PULL_BACK, 0};
    }
    ~ShapeBench()
    {
        VectorInfo& v = display->vectorInfo;
        ClearTable(display.get(), hdc(), &v.primary.penTable, DU_STOCK_PEN);
        ClearTable(display.get(), hdc(), &v.primary.brushTable, DU_STOCK_BRUSH);
        FreeTransform(&v.lineEndStack);
    }
    HDC hdc() { return target->hdc(); }
    VectorInfo* vi() { return &display->vectorInfo; }

    std::unique_ptr<picta::du::Target> target;
    std::unique_ptr<DisplayInfo> display;
};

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
