/* 3D lines and areas: a line series as a ribbon of quads along the tops of
 * its depth slot, any other series as a slab closed by its top, two end caps
 * and a near and a far face; faces turned away are drawn with the side brush
 * (ribbons) or left out (slabs). */
#include <cstdint>
#include <cstdlib>

#include "chart/render/render.h"
#include "picta/bytes.h"
#include "picta/host/draw.h"
#include "picta/host/util.h"

namespace {

// One row and what its faces need. The buffer is borrowed and holds four runs of nC points, so run
// r at category c is at r * nC + c.
struct Slab {
    HDC hdc;
    DisplayInfo* display;
    VectorInfo* vi;
    ChartInfo* chart;
    const SeriesInfo* series;
    const ChartPoint3D* row;
    int32_t nC;
    double total;
    const AxisInfo* X;
    const AxisInfo* Y;
    const AxisInfo* Z;
};

// These numbers must match the order in which the standard and stacked renderers fill the row
// buffer: base far then near, tops near then far.
enum { FAR_BASE = 0, NEAR_BASE = 1, NEAR_TOP = 2, FAR_TOP = 3 };

SPt map(const Slab& w, int row, int32_t c)
{
    return ThreeDPtToSPt(w.chart, w.X, w.Y, w.Z, w.total, &w.row[static_cast<int64_t>(row) * w.nC + c]);
}

// Subtracting in 64 bits and clamping keeps points at opposite ends of the range from overflowing.
SPt minus(SPt a, SPt b)
{
    return {wqClampI32(static_cast<int64_t>(a.x) - b.x), wqClampI32(static_cast<int64_t>(a.y) - b.y)};
}

// Uses the edges from p[0] to p[1] and to p[last], so the order in which a face lists its corners
// decides which side is its front.
bool facing(const Slab& w, const SPt* p, int32_t last)
{
    return TestZDir(w.display, minus(p[1], p[0]), minus(p[last], p[0])) != 0;
}

void background(const Slab& w, uint32_t colour, uint32_t mode)
{
    w.vi->bkColour = colour;
    DUSetBkColor(w.hdc, colour);
    DUSetBkMode(w.hdc, static_cast<int32_t>(mode));
}

void quad(const Slab& w, int32_t c, SPt q[4])
{
    q[0] = map(w, NEAR_TOP, c);
    q[1] = map(w, NEAR_TOP, c + 1);
    q[2] = map(w, FAR_TOP, c + 1);
    q[3] = map(w, FAR_TOP, c);
}

void ribbon(const Slab& w)
{
    const SeriesInfo& S = *w.series;
    WQMSelectPenNP(w.hdc, w.display, w.vi, &S.pen);
    background(w, S.frontBkColour, S.frontBkMode);
    for (int32_t c = 0; c + 1 < w.nC; ++c) {
        SPt q[4];
        quad(w, c, q);
        // A ribbon has no thickness and shows both sides, so a turned quad changes its brush
        // instead of being dropped.
        WQMSelectBrushNP(w.hdc, w.display, w.vi, facing(w, q, 3) ? &S.frontBrush : &S.sideBrush);
        VUPolygonExt(w.hdc, w.display, w.vi, q, 4);
    }
}

void slab(const Slab& w)
{
    const SeriesInfo& S = *w.series;
    WQMSelectPenNP(w.hdc, w.display, w.vi, &S.pen);
    WQMSelectBrushNP(w.hdc, w.display, w.vi, &S.topBrush);
    background(w, S.topBkColour, S.topBkMode);
    // The tops are drawn first and without a facing test; the caps and long faces that follow may
    // paint over them.
    for (int32_t c = 0; c + 1 < w.nC; ++c) {
        SPt q[4];
        quad(w, c, q);
        VUPolygonExt(w.hdc, w.display, w.vi, q, 4);
    }

    WQMSelectPenNP(w.hdc, w.display, w.vi, &S.pen);
    WQMSelectBrushNP(w.hdc, w.display, w.vi, &S.sideBrush);
    background(w, S.sideBkColour, S.sideBkMode);
    const int32_t l = w.nC - 1;
    // The caps look in opposite directions, so this one starts at its far corner and the last one
    // at its near corner; the same test then works for both.
    const SPt first[4] = {map(w, FAR_BASE, 0), map(w, NEAR_BASE, 0), map(w, NEAR_TOP, 0), map(w, FAR_TOP, 0)};
    if (facing(w, first, 3))
        VUPolygonExt(w.hdc, w.display, w.vi, first, 4);
    const SPt last[4] = {map(w, NEAR_BASE, l), map(w, FAR_BASE, l), map(w, FAR_TOP, l), map(w, NEAR_TOP, l)};
    if (facing(w, last, 3))
        VUPolygonExt(w.hdc, w.display, w.vi, last, 4);

    WQMSelectPenNP(w.hdc, w.display, w.vi, &S.pen);
    WQMSelectBrushNP(w.hdc, w.display, w.vi, &S.frontBrush);
    background(w, S.frontBkColour, S.frontBkMode);
    const size_t n = static_cast<size_t>(w.nC) * 2;
    SPt* p = static_cast<SPt*>(UTGlobalAllocFunction(n * sizeof(SPt)));
    if (!p) {
        UTBailOut(30);
        return;
    }
    const int32_t count = static_cast<int32_t>(n);
    // Along the base and back along the top: with nC = 3, p[0..2] are base 0, 1, 2 and p[3..5] are
    // top 2, 1, 0.
    for (int32_t i = 0; i < w.nC; ++i) {
        p[i] = map(w, NEAR_BASE, i);
        p[w.nC + i] = map(w, NEAR_TOP, l - i);
    }
    if (facing(w, p, count - 1))
        VUPolygonExt(w.hdc, w.display, w.vi, p, count);
    // The far face reuses the buffer with the categories reversed, because its front is seen from
    // the other side.
    for (int32_t i = 0; i < w.nC; ++i) {
        p[i] = map(w, FAR_BASE, l - i);
        p[w.nC + i] = map(w, FAR_TOP, i);
    }
    if (facing(w, p, count - 1))
        VUPolygonExt(w.hdc, w.display, w.vi, p, count);
    std::free(p);
}

} // namespace

void Draw3DLine(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* series,
                const ChartPoint3D* row, int32_t s, double total)
{
    const SeriesInfo* S = ChartSeriesAt(chart, s);
    if (!S || !row || chart->categoryCount < 1 || series != chart->series)
        return;
    /* XY rows keep their points for the outline only: no 3D shape. */
    if (S->type == SERIES_XY)
        return;
    Slab w = {hdc, display, vi, chart, S, row, chart->categoryCount, total, nullptr, nullptr, &chart->axes[AXIS_DEPTH]};
    // An axis index the chart does not have falls back to the standard axis, so X and Y are set
    // before a face is mapped.
    w.X = &chart->axes[ChartAxisIndexValid(S->categoryAxis) ? S->categoryAxis : AXIS_CATEGORY];
    w.Y = &chart->axes[ChartAxisIndexValid(S->valueAxis) ? S->valueAxis : AXIS_VALUE];
    if (S->type == SERIES_LINE)
        ribbon(w);
    else
        slab(w);
}
