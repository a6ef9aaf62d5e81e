/* 3D point mapping and the painter's order: a data point through the
 * category, value and depth axes into the cube and the projection, and the
 * cells of a grid sorted once by decreasing depth so that a painter's walk
 * steps from cell to cell without searching the grid. */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "chart/layout/layout.h"
#include "chart/render/render.h"
#include "picta/bytes.h"

/* The sorted cells of one grid under one view; one allocation. */
struct PaintersOrder {
    int32_t rows;
    int32_t cols;
    int32_t elevation;
    int32_t rotation;
    int64_t count;
    int64_t last; /* index of the cell the walk returned last */
    struct Cell {
        double depth;
        int32_t s;
        int32_t c;
    } cells[1];
};

namespace {

constexpr double kPi = 3.14159265359;

/* A logarithm that gives 0 at 0 and mirrors negative limits. */
double L0(double v)
{
    if (v > 0.0)
        return std::log10(v);
    if (v < 0.0)
        return -std::log10(-v);
    return 0.0;
}

/* -1 to 1 along an axis; the start of the axis (-1) where the axis has no
 * extent or the result is not finite, so that no infinity reaches the
 * projection. */
double normalise(const AxisInfo* a, double v, double total)
{
    double t;
    if (a->flags & AXISF_PERCENT)
        t = -1 + 2 * (v / total - a->minimum) / (a->maximum - a->minimum);
    else if (a->flags & AXISF_LOG)
        t = v <= 0.0 ? -1.0 : -1 + 2 * (std::log10(v) - L0(a->minimum)) / (L0(a->maximum) - L0(a->minimum));
    else
        t = -1 + 2 * (v - a->minimum) / (a->maximum - a->minimum);
    return std::isfinite(t) ? t : -1.0;
}

bool before(const PaintersOrder::Cell& a, const PaintersOrder::Cell& b)
{
    if (a.depth != b.depth)
        return a.depth > b.depth;
    if (a.s != b.s)
        return a.s < b.s;
    return a.c < b.c;
}

PaintersOrder* order(ChartInfo* chart, int32_t rows, int32_t cols)
{
    PaintersOrder* o = chart->paintersOrder;
    if (o && o->rows == rows && o->cols == cols && o->elevation == chart->view3D.elevation &&
        o->rotation == chart->view3D.rotation)
        return o;
    std::free(o);
    chart->paintersOrder = nullptr;
    const int64_t count = static_cast<int64_t>(rows) * cols;
    const size_t bytes = sizeof(PaintersOrder) + static_cast<size_t>(count) * sizeof(PaintersOrder::Cell);
    o = static_cast<PaintersOrder*>(std::malloc(bytes));
    if (!o)
        return nullptr;
    o->rows = rows;
    o->cols = cols;
    o->elevation = chart->view3D.elevation;
    o->rotation = chart->view3D.rotation;
    o->count = count;
    o->last = -1;
    int64_t k = 0;
    for (int32_t i = 0; i < rows; ++i)
        for (int32_t j = 0; j < cols; ++j)
            o->cells[k++] = {PaintersDepth(chart, i, j), i, j};
    std::sort(o->cells, o->cells + count, before);
    chart->paintersOrder = o;
    return o;
}

} // namespace

SPt ThreeDPtToSPt(const ChartInfo* chart, const AxisInfo* xAxis, const AxisInfo* yAxis, const AxisInfo* zAxis,
                  double total, const ChartPoint3D* point)
{
    ProjectionPoint v = {normalise(xAxis, point->x, total), normalise(yAxis, point->y, total), 0.0, 1.0};
    /* A depth axis that is absent or spans nothing counts as none. */
    if (zAxis && zAxis->present && zAxis->maximum != zAxis->minimum) {
        v.z = normalise(zAxis, point->z, total);
    } else if (chart->chartFlags & CHARTF_STACKED) {
        v.z = -1 + 2 * point->z;
    } else {
        const int64_t rows = static_cast<int64_t>(chart->seriesCount) - chart->stackedDepthTerm;
        v.z = -1 + 2 * point->z / static_cast<double>(rows > 0 ? rows : 1);
    }
    if (!std::isfinite(v.z))
        v.z = -1.0;
    return ProjectPoint(chart, &v);
}

double PaintersDepth(const ChartInfo* chart, int32_t s, int32_t c)
{
    const double e = chart->view3D.elevation * kPi / 180.0;
    const double r = chart->view3D.rotation * kPi / 180.0;
    return s * (std::cos(r) * std::cos(e)) - c * (std::sin(r) * std::cos(e));
}

int32_t PaintersStep(ChartInfo* chart, int32_t rows, int32_t cols, int32_t* s, int32_t* c)
{
    if (rows <= 0 || cols <= 0) {
        *s = -1;
        *c = -1;
        return 1;
    }
    PaintersOrder* o = order(chart, rows, cols);
    if (!o) {
        *s = -1;
        *c = -1;
        return 1;
    }
    int64_t next;
    if (*s < 0 || *c < 0) {
        next = 0;
    } else if (o->last >= 0 && o->last < o->count && o->cells[o->last].s == *s && o->cells[o->last].c == *c) {
        next = o->last + 1;
    } else {
        const PaintersOrder::Cell key = {PaintersDepth(chart, *s, *c), *s, *c};
        next = std::upper_bound(o->cells, o->cells + o->count, key, before) - o->cells;
    }
    if (next >= o->count) {
        *s = -1;
        *c = -1;
        return 1;
    }
    o->last = next;
    *s = o->cells[next].s;
    *c = o->cells[next].c;
    return 0;
}
