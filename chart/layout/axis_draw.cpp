/* Axis drawing: where an axis lies beside the plot (2D) or on an edge of the
 * cube (3D), its line, the positions of its major and minor ticks on linear
 * and logarithmic axes, the tick marks in, out or across, and the gridlines
 * of the first axis pass; each major tick hands over to its label, the last
 * to the scale label. */
#include <cmath>
#include <cstdint>
#include <utility>

#include "chart/layout/layout.h"
#include "picta/bytes.h"
#include "picta/host/draw.h"

namespace {

/* Ticks drawn by one loop of one axis at most: the largest accepted counts
 * of given units and six hundred decades of a logarithmic axis fit; a step
 * below the resolution of the axis's values stops here instead of never. */
constexpr int64_t kTickLimit = 6000;

/* Inward fractions of 3D marks. */
constexpr double kMajorInward = 0.9;
constexpr double kMinorInward = 0.95;

WQPoint plus(WQPoint a, WQPoint b)
{
    return {wqClampI32(static_cast<int64_t>(a.x) + b.x), wqClampI32(static_cast<int64_t>(a.y) + b.y)};
}

WQPoint minus(WQPoint a, WQPoint b)
{
    return {wqClampI32(static_cast<int64_t>(a.x) - b.x), wqClampI32(static_cast<int64_t>(a.y) - b.y)};
}

WQPoint project(const ChartInfo* chart, double x, double y, double z)
{
    const ProjectionPoint v = {x, y, z, 1.0};
    return ProjectPoint(chart, &v);
}

/* from + trunc((to - from) * num / den), each coordinate, the product
 * formed before the division. */
WQPoint along(WQPoint from, WQPoint to, double num, double den)
{
    const double dx = static_cast<double>(static_cast<int64_t>(to.x) - from.x);
    const double dy = static_cast<double>(static_cast<int64_t>(to.y) - from.y);
    return plus(from, {wqSatI32(dx * num / den), wqSatI32(dy * num / den)});
}

void drawLine(HDC hdc, DisplayInfo* display, VectorInfo* vi, const PenRecord* pen, WQPoint a, WQPoint b)
{
    WQMSelectPenNP(hdc, display, vi, pen);
    const WQPoint line[2] = {a, b};
    DUDrawLine(hdc, line);
}

/* The lines of one axis: its own, the far line the gridlines reach and, in
 * 3D, the back line their second segment ends on. */
struct AxisLines {
    WQPoint S, E, F0, F1, B0, B1;
};

bool lines3D(const ChartInfo* chart, int32_t axis, int32_t r, AxisLines* l)
{
    const double s = (r < 90 || r >= 270) ? -1 : 1;
    const double xa = r < 180 ? 1 : -1;
    const ChartInfo* c = chart;
    switch (axis) {
    case 0:
        *l = {project(c, -1, s, -1), project(c, 1, s, -1), project(c, -1, s, 1),
              project(c, 1, s, 1),   project(c, -1, -s, 1), project(c, 1, -s, 1)};
        return true;
    case 2:
        *l = {project(c, -1, -1, -1), project(c, -1, 1, -1), project(c, -1, -1, 1),
              project(c, -1, 1, 1),   project(c, 1, -1, 1),  project(c, 1, 1, 1)};
        return true;
    case 3:
        *l = {project(c, 1, -1, 1),  project(c, 1, 1, 1),   project(c, -1, -1, 1),
              project(c, -1, 1, 1),  project(c, -1, -1, -1), project(c, -1, 1, -1)};
        return true;
    case 4:
        *l = {project(c, xa, -1, -1),  project(c, xa, -1, 1),  project(c, -xa, -1, -1),
              project(c, -xa, -1, 1), project(c, -xa, 1, -1), project(c, -xa, 1, 1)};
        return true;
    default:
        return false;
    }
}

/* 2D lines by placement and the constant tick vector: an eightieth of the
 * plot across the axis, toward the opposite side. */
bool lines2D(const WQRect& p, uint32_t placement, AxisLines* l, WQPoint* d)
{
    const int32_t L = p.left, T = p.top, R = p.right, B = p.bottom;
    const auto part = [](int32_t from, int32_t to) {
        return static_cast<int32_t>((static_cast<int64_t>(to) - from) / 80);
    };
    switch (placement) {
    case SIDE_LEFT:
        *l = {{L, B}, {L, T}, {R, B}, {R, T}, {0, 0}, {0, 0}};
        *d = {part(L, R), 0};
        return true;
    case SIDE_RIGHT:
        *l = {{R, B}, {R, T}, {L, B}, {L, T}, {0, 0}, {0, 0}};
        *d = {part(R, L), 0};
        return true;
    case SIDE_TOP:
        *l = {{L, T}, {R, T}, {L, B}, {R, B}, {0, 0}, {0, 0}};
        *d = {0, part(T, B)};
        return true;
    case SIDE_BOTTOM:
        *l = {{L, B}, {R, B}, {L, T}, {R, T}, {0, 0}, {0, 0}};
        *d = {0, part(B, T)};
        return true;
    default:
        return false;
    }
}

/* The point of position u on the axis line. */
WQPoint linePoint(const AxisDrawing* drawing, double u)
{
    return along(drawing->start, drawing->end, u - drawing->lo, drawing->hi - drawing->lo);
}

struct Tick {
    bool major;
    double u;
    WQPoint P;
    WQPoint d;
};

void gridline(HDC hdc, DisplayInfo* display, VectorInfo* vi, const AxisInfo& a, const AxisDrawing* drawing,
              const AxisLines& l, const Tick& t)
{
    const double num = t.u - drawing->lo;
    const double den = drawing->hi - drawing->lo;
    const PenRecord* pen = t.major ? &a.majorGridPen : &a.minorGridPen;
    const WQPoint G0 = minus(t.P, drawing->offset);
    const WQPoint G1 = along(minus(l.F0, drawing->offset), minus(l.F1, drawing->offset), num, den);
    drawLine(hdc, display, vi, pen, G0, G1);
    if (drawing->threeD) {
        const WQPoint G2 = along(minus(l.B0, drawing->offset), minus(l.B1, drawing->offset), num, den);
        drawLine(hdc, display, vi, pen, G2, G1);
    }
}

/* The mark ends of a tick in a style; a mark is drawn when the style has one. */
void markEnds(uint32_t style, WQPoint P, WQPoint d, WQPoint* inner, WQPoint* outer)
{
    *inner = P;
    *outer = P;
    if (style & TICK_INSIDE)
        *inner = plus(P, d);
    if (style & TICK_OUTSIDE)
        *outer = minus(P, d);
}

/* Gridline (first pass), then mark; the mark ends are left in inner, outer. */
void drawTick(HDC hdc, DisplayInfo* display, VectorInfo* vi, const AxisInfo& a, const AxisDrawing* drawing,
              const AxisLines& l, const Tick& t, WQPoint* inner, WQPoint* outer)
{
    const uint32_t bit = t.major ? GRID_MAJOR : GRID_MINOR;
    if (drawing->pass == 0 && (a.gridlines & bit))
        gridline(hdc, display, vi, a, drawing, l, t);
    const uint32_t style = t.major ? a.majorMarks : a.minorMarks;
    markEnds(style, t.P, t.d, inner, outer);
    if (style != TICK_NONE)
        drawLine(hdc, display, vi, t.major ? &a.majorMarkPen : &a.minorMarkPen, *inner, *outer);
}

void minorTicks(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, const AxisInfo& a,
                const AxisDrawing* drawing, const AxisLines& l)
{
    if (a.minorMarks == TICK_NONE && !(a.gridlines & GRID_MINOR))
        return;
    WQPoint inner, outer;
    if (a.flags & AXISF_LOG) {
        /* The first decade has the ticks 1 to 10, every later one 2 to 10
         * (its 1 is the previous decade's 10). */
        for (int64_t i = 0; i < kTickLimit; ++i) {
            const double v = i == 0 ? drawing->lo : drawing->lo + static_cast<double>((i - 1) / 9);
            const double k = i == 0 ? 1.0 : static_cast<double>((i - 1) % 9 + 2);
            if (!(v < drawing->hi))
                break;
            Tick t = {false, std::log10(k) + v, {0, 0}, drawing->tick};
            t.P = linePoint(drawing, t.u);
            if (drawing->threeD) {
                WQPoint ignored;
                AxisTickAt(chart, drawing, t.u, kMinorInward, &ignored, &t.d);
            }
            drawTick(hdc, display, vi, a, drawing, l, t, &inner, &outer);
        }
        return;
    }
    const double step = a.minorUnit * static_cast<double>(a.minorMultiplier);
    if (!(step > 0.0) || !std::isfinite(step))
        return;
    for (int64_t i = 0; i < kTickLimit; ++i) {
        const double v = drawing->lo + static_cast<double>(i) * step;
        if (!(v <= drawing->hi))
            break;
        Tick t = {false, v, {0, 0}, {0, 0}};
        AxisTickAt(chart, drawing, v, kMinorInward, &t.P, &t.d);
        drawTick(hdc, display, vi, a, drawing, l, t, &inner, &outer);
    }
}

void majorTicks(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, const AxisInfo& a,
                AxisDrawing* drawing, const AxisLines& l)
{
    const double step = drawing->majorStep;
    /* A step of 0 has no ticks; so has one that is negative or not a
     * number, which would never leave the axis. */
    if (!(step > 0.0) || !std::isfinite(step))
        return;
    drawing->cursor = a.firstTickLabelText;
    for (int64_t n = 0; n < kTickLimit; ++n) {
        const double v = drawing->lo + static_cast<double>(n) * step;
        if (!(v <= drawing->hi + 0.01 * step))
            break;
        Tick t = {true, v, {0, 0}, {0, 0}};
        AxisTickAt(chart, drawing, v, kMajorInward, &t.P, &t.d);
        AxisTick tick = {v, static_cast<uint32_t>(n), t.P, t.d, t.P, t.P};
        drawTick(hdc, display, vi, a, drawing, l, t, &tick.inner, &tick.outer);
        DrawAxisTickLabel(hdc, display, vi, chart, drawing, &tick);
    }
}

} // namespace

void AxisTickAt(const ChartInfo* chart, const AxisDrawing* drawing, double u, double g, WQPoint* point,
                WQPoint* tick)
{
    if (!drawing->threeD) {
        *point = linePoint(drawing, u);
        *tick = drawing->tick;
        return;
    }
    const double c = -1 + 2 * (u - drawing->lo) / (drawing->hi - drawing->lo);
    const int32_t r = drawing->rotation;
    ProjectionPoint q = {c, -1, -1, 1};
    ProjectionPoint w = q;
    switch (drawing->axis) {
    case 0:
        if (r >= 90 && r <= 270) {
            q = {c, -1, 1, 1};
            w = {c, -1, g, 1};
        } else {
            q = {c, -1, -1, 1};
            w = {c, -1, -g, 1};
        }
        break;
    case 2:
        if (r < 90) {
            q = {-1, c, -1, 1};
            w = {-1, c, -g, 1};
        } else if (r < 180) {
            q = {1, c, -1, 1};
            w = {g, c, -1, 1};
        } else if (r < 270) {
            q = {1, c, 1, 1};
            w = {1, c, g, 1};
        } else {
            q = {-1, c, 1, 1};
            w = {-g, c, 1, 1};
        }
        break;
    case 3:
        if (r < 90) {
            q = {1, c, 1, 1};
            w = {1, c, g, 1};
        } else if (r < 180) {
            q = {-1, c, 1, 1};
            w = {-g, c, 1, 1};
        } else if (r < 270) {
            q = {-1, c, -1, 1};
            w = {-1, c, -g, 1};
        } else {
            q = {1, c, -1, 1};
            w = {g, c, -1, 1};
        }
        break;
    case 4:
        if (r < 180) {
            q = {1, -1, c, 1};
            w = {g, -1, c, 1};
        } else {
            q = {-1, -1, c, 1};
            w = {-g, -1, c, 1};
        }
        break;
    default:
        break;
    }
    *point = ProjectPoint(chart, &q);
    *tick = minus(ProjectPoint(chart, &w), *point);
}

void DrawAnAxis(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, int32_t axis, uint32_t pass)
{
    if (!chart || axis < 0 || axis >= CHART_AXIS_COUNT)
        return;
    AxisInfo& a = chart->axes[axis];
    const bool threeD = chart->chartFlags & CHARTF_3D;
    if (a.present == 0 || a.placement == SIDE_HIDDEN || a.minimum == a.maximum)
        return;
    /* Limits that are not numbers give no positions along the axis. */
    if (!std::isfinite(a.minimum) || !std::isfinite(a.maximum))
        return;
    if (threeD ? (axis == 1 || axis == 5) : axis > 3)
        return;

    AxisDrawing drawing = {};
    drawing.axis = axis;
    drawing.pass = pass == 0 ? 0 : 1;
    drawing.threeD = threeD;
    drawing.workingStyle = vi->textStyle;
    drawing.cursor = CHART_NO_ITEM;
    drawing.storeError = 0;

    AxisLines l;
    if (threeD) {
        drawing.rotation = chart->view3D.rotation;
        if (!lines3D(chart, axis, drawing.rotation, &l))
            return;
        if ((axis == 0 || axis == 4) && chart->view3D.elevation > 0)
            a.gridlines &= ~static_cast<uint32_t>(GRID_MAJOR | GRID_MINOR);
    } else {
        /* A placement no side answers to has no place beside the plot. */
        if (!lines2D(chart->plotArea.rect, a.placement, &l, &drawing.tick))
            return;
        drawing.offset = AdjustEndPoints(chart, axis);
        l.S = plus(l.S, drawing.offset);
        l.E = plus(l.E, drawing.offset);
        l.F0 = plus(l.F0, drawing.offset);
        l.F1 = plus(l.F1, drawing.offset);
    }
    if (a.flags & AXISF_REVERSED) {
        std::swap(l.S, l.E);
        std::swap(l.F0, l.F1);
        std::swap(l.B0, l.B1);
    }

    drawLine(hdc, display, vi, &a.axisPen, l.S, l.E);
    drawing.start = l.S;
    drawing.end = l.E;
    drawing.vector = {wqClampI32(static_cast<int64_t>(l.E.x) - l.S.x), wqClampI32(static_cast<int64_t>(l.E.y) - l.S.y)};

    if (a.flags & AXISF_LOG) {
        AxisLogRange(a.minimum, a.maximum, &drawing.lo, &drawing.hi);
    } else {
        drawing.lo = a.minimum;
        drawing.hi = a.maximum;
    }
    drawing.majorStep = a.majorUnit * static_cast<double>(a.majorMultiplier);

    minorTicks(hdc, display, vi, chart, a, &drawing, l);
    majorTicks(hdc, display, vi, chart, a, &drawing, l);
    DrawAxisScaleLabel(hdc, display, vi, chart, &drawing);
}
