/* The radar chart: its spokes and the value scale measured along every
 * spoke (range, minor and major marks across each spoke), and its series as
 * closed outlines through one point per spoke, with a marker at each point. */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "chart/layout/layout.h"
#include "chart/render/render.h"
#include "picta/bytes.h"
#include "picta/host/draw.h"
#include "picta/host/text.h"
#include "picta/host/util.h"
#include "vector/player.h"

namespace {

enum { BRUSH_STYLE_PATTERN = 3 };

/* The angles come out of this value of pi, so that the ends of the spokes
 * fall on the same pixels as the charts this engine reads were made with. */
constexpr double kRadarPi = 3.14159265359;

/* Ticks one loop of the radar scale draws at most, as the general axes. */
constexpr int64_t kTickLimit = 6000;

/* Mark lengths: pen width times radius over these. */
constexpr int64_t kMajorMarkDivisor = 40;
constexpr int64_t kMinorMarkDivisor = 80;

/* The marker box of a series point: radius over this, each way. */
constexpr int64_t kMarkerDivisor = 30;

struct RadarGeometry {
    int32_t cx;
    int32_t cy;
    int32_t R;
    int32_t xs;
    int32_t ys;
};

RadarGeometry radarGeometry(const DisplayInfo* display, const ChartInfo* chart)
{
    const WQRect& p = chart->plotArea.rect;
    const int64_t w = std::llabs(static_cast<int64_t>(p.right) - p.left);
    const int64_t h = std::llabs(static_cast<int64_t>(p.bottom) - p.top);
    RadarGeometry g;
    g.R = wqClampI32((w < h ? w : h) / 2);
    g.cx = wqClampI32((static_cast<int64_t>(p.left) + p.right) / 2);
    g.cy = wqClampI32((static_cast<int64_t>(p.top) + p.bottom) / 2);
    g.xs = display->axisSignX;
    g.ys = display->axisSignY;
    return g;
}

double spokeAngle(int32_t i, int32_t n)
{
    return kRadarPi / 2 - (static_cast<double>(i) * 2 * kRadarPi) / static_cast<double>(n);
}

/* The point num / den of the radius out along the spoke at angle a, the
 * product formed before the division; the centre where that is not finite. */
WQPoint alongSpoke(const RadarGeometry& g, double a, double num, double den)
{
    const double rx = static_cast<double>(static_cast<int64_t>(g.xs) * g.R);
    const double ry = static_cast<double>(static_cast<int64_t>(g.ys) * g.R);
    const double x = g.cx + rx * std::cos(a) * num / den;
    const double y = g.cy - ry * std::sin(a) * num / den;
    if (!std::isfinite(x) || !std::isfinite(y))
        return {g.cx, g.cy};
    return {wqSatI32(x), wqSatI32(y)};
}

void drawLine(HDC hdc, WQPoint a, WQPoint b)
{
    const WQPoint line[2] = {a, b};
    DUDrawLine(hdc, line);
}

/* The range of the radar value axis: every series counts, a percent axis
 * runs from 0 to 1, given units are used as given. */
void radarRange(AxisInfo& a, const ChartInfo* chart)
{
    if (!(a.flags & AXISF_MAJOR_MULT_GIVEN))
        a.majorMultiplier = 1;
    if (!(a.flags & AXISF_MINOR_MULT_GIVEN))
        a.minorMultiplier = 1;
    if (!(a.flags & AXISF_LABEL_INTERVAL_GIVEN))
        a.labelInterval = 1;

    double MIN = CHART_RANGE_START;
    double MAX = -CHART_RANGE_START;
    if ((a.flags & (AXISF_MIN_GIVEN | AXISF_MAX_GIVEN)) != (AXISF_MIN_GIVEN | AXISF_MAX_GIVEN)) {
        for (int32_t s = 0; s < chart->seriesCount; ++s) {
            const SeriesInfo* series = ChartSeriesAt(chart, s);
            if (!series)
                break;
            if (series->minimum < MIN)
                MIN = series->minimum;
            if (series->maximum > MAX)
                MAX = series->maximum;
        }
    }

    const bool log = (a.flags & AXISF_LOG) != 0;
    double minimum, maximum;
    if (a.flags & AXISF_MIN_GIVEN)
        minimum = GetNumberNP(&a.givenMinimum);
    else if (a.flags & AXISF_PERCENT) {
        minimum = 0.0;
        a.flags |= AXISF_MIN_GIVEN;
    } else if (log)
        minimum = MIN > 0.0 ? WQMpow(10.0, std::floor(std::log10(MIN))) : 1.0;
    else
        minimum = MIN;
    if (a.flags & AXISF_MAX_GIVEN)
        maximum = GetNumberNP(&a.givenMaximum);
    else if (a.flags & AXISF_PERCENT) {
        maximum = 1.0;
        a.flags |= AXISF_MAX_GIVEN;
    } else if (log)
        maximum = MAX > 0.0 ? WQMpow(10.0, std::ceil(std::log10(MAX))) : 1.0;
    else
        maximum = MAX;

    if (log) {
        if (minimum >= maximum)
            minimum = maximum / 10;
        if (a.flags & AXISF_MAJOR_UNIT_GIVEN) {
            a.majorUnit = GetNumberNP(&a.givenMajorUnit);
            a.majorCount = std::ceil((maximum - minimum) / a.majorUnit);
        } else {
            if (maximum > 0.0)
                a.majorCount = minimum > 0.0 ? std::log10(maximum) - std::log10(minimum)
                                             : std::log10(maximum) + std::log10(-minimum);
            else
                a.majorCount = std::log10(-minimum) - std::log10(-maximum);
            a.majorUnit = 1.0;
        }
        if (a.flags & AXISF_MINOR_UNIT_GIVEN) {
            a.minorUnit = GetNumberNP(&a.givenMinorUnit);
            a.minorCount = std::ceil((maximum - minimum) / a.minorUnit);
        } else {
            a.minorCount = 10 * a.majorCount;
            a.minorUnit = 0.1;
        }
    } else {
        if (maximum == minimum)
            maximum = maximum + 1;
        const double step = NiceNumber((maximum - minimum) / 4, 0);
        if (!(a.flags & AXISF_MIN_GIVEN))
            minimum = step * std::floor(minimum / step);
        if (!(a.flags & AXISF_MAX_GIVEN))
            maximum = step * std::ceil(maximum / step);
        const double range = maximum - minimum;
        if (a.flags & AXISF_MAJOR_UNIT_GIVEN) {
            a.majorUnit = GetNumberNP(&a.givenMajorUnit);
            a.majorCount = std::ceil(range / a.majorUnit);
        } else {
            a.majorCount = range / step;
            a.majorUnit = step;
        }
        if (a.flags & AXISF_MINOR_UNIT_GIVEN) {
            a.minorUnit = GetNumberNP(&a.givenMinorUnit);
            a.minorCount = std::ceil(range / a.minorUnit);
        } else {
            a.minorCount = range * 2 / step;
            a.minorUnit = step / 2;
        }
    }
    a.minimum = minimum;
    a.maximum = maximum;
}

/* Tick positions of the scale: values on a linear axis, decades on a
 * logarithmic one. */
void tickRange(const AxisInfo& a, double* lo, double* hi)
{
    if (!(a.flags & AXISF_LOG)) {
        *lo = a.minimum;
        *hi = a.maximum;
        return;
    }
    *lo = a.minimum < 0.0 ? -std::ceil(std::log10(-a.minimum)) : std::floor(std::log10(a.minimum));
    *hi = a.maximum < 0.0 ? -std::floor(std::log10(-a.maximum)) : std::ceil(std::log10(a.maximum));
}

struct Spoke {
    int32_t dx;
    int32_t dy;
};

Spoke spokeOf(const RadarGeometry& g, int32_t i, int32_t n)
{
    const double a = spokeAngle(i, n);
    return {wqSatI32(g.R * std::cos(a)), wqSatI32(g.R * std::sin(a))};
}

struct Scale {
    RadarGeometry g;
    double lo;
    double hi;
};

/* The tick point of position u on a spoke; a scale of no extent puts every
 * tick at the centre. */
WQPoint tickPoint(const Scale& sc, const Spoke& sp, double u)
{
    const double den = sc.hi - sc.lo;
    int64_t ox = 0, oy = 0;
    if (den != 0.0 && std::isfinite(den)) {
        ox = wqSatI32(static_cast<double>(sp.dx) * (u - sc.lo) / den);
        oy = wqSatI32(static_cast<double>(sp.dy) * (u - sc.lo) / den);
    }
    return {wqClampI32(sc.g.cx + sc.g.xs * ox), wqClampI32(sc.g.cy - sc.g.ys * oy)};
}

/* The mark across a spoke at P, perpendicular to it; its ends by style. */
void markEnds(const Scale& sc, const Spoke& sp, WQPoint P, uint32_t style, int32_t width, int64_t k, WQPoint* m0,
              WQPoint* m1)
{
    const int64_t ox = static_cast<int64_t>(sc.g.xs) * width * sp.dy / k;
    const int64_t oy = static_cast<int64_t>(sc.g.ys) * width * sp.dx / k;
    *m0 = P;
    *m1 = P;
    if (style & TICK_INSIDE)
        *m0 = {wqClampI32(P.x + ox), wqClampI32(P.y + oy)};
    if (style & TICK_OUTSIDE)
        *m1 = {wqClampI32(P.x - ox), wqClampI32(P.y - oy)};
}

void markAllSpokes(HDC hdc, const Scale& sc, int32_t nC, double u, uint32_t style, int32_t width, int64_t k)
{
    for (int32_t i = 0; i < nC; ++i) {
        const Spoke sp = spokeOf(sc.g, i, nC);
        WQPoint m0, m1;
        markEnds(sc, sp, tickPoint(sc, sp, u), style, width, k, &m0, &m1);
        drawLine(hdc, m0, m1);
    }
}

void minorMarks(HDC hdc, DisplayInfo* display, VectorInfo* vi, const AxisInfo& a, const Scale& sc, int32_t nC)
{
    if (a.minorMarks == TICK_NONE)
        return;
    WQMSelectPenNP(hdc, display, vi, &a.minorMarkPen);
    const int32_t w = a.minorMarkPen.width;
    if (a.flags & AXISF_LOG) {
        /* The first decade has the ticks 1 to 10, every later one 2 to 10. */
        for (int64_t i = 0; i < kTickLimit; ++i) {
            const double v = i == 0 ? sc.lo : sc.lo + static_cast<double>((i - 1) / 9);
            const double q = i == 0 ? 1.0 : static_cast<double>((i - 1) % 9 + 2);
            if (!(v < sc.hi))
                break;
            markAllSpokes(hdc, sc, nC, v + std::log10(q), a.minorMarks, w, kMinorMarkDivisor);
        }
        return;
    }
    const double step = a.minorUnit * static_cast<double>(a.minorMultiplier);
    if (!(step > 0.0) || !std::isfinite(step))
        return;
    for (int64_t i = 0; i < kTickLimit; ++i) {
        const double v = sc.lo + static_cast<double>(i) * step;
        if (!(v <= sc.hi))
            break;
        markAllSpokes(hdc, sc, nC, v, a.minorMarks, w, kMinorMarkDivisor);
    }
}

/* The number of major tick v (the n-th) on spoke 0, one mark length beyond
 * the mark's outer end, centred on the tick. */
void tickLabel(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, const AxisInfo& a, const Scale& sc,
               double step, double v, uint32_t n, WQPoint m0, WQPoint m1)
{
    if ((a.kind & 3) && v + step / 2 > sc.hi + step / 100)
        return;
    InitFrame(display, vi);
    double value = (a.flags & AXISF_LOG) ? WQMpow(10.0, v) : v;
    if (a.scaleLabel.options & SCALEF_DIVIDE)
        value = value / WQMpow(10.0, GetNumberNP(&a.scaleLabel.exponent));
    StoreChartFrameHandler(display);
    TextStyle style = display->frameState.style;
    if (a.labelStyleGiven)
        DUGetStyle(display, a.labelStyle, &style);
    // The axis's first label text is never shown: it only lends its style to
    // every number of the scale, so its frame is laid out and not displayed.
    const bool styled = a.firstTickLabelText != CHART_NO_ITEM;
    if (styled) {
        uint32_t flags = FRAME_FIT_TEXT;
        if (sc.g.xs == -1)
            flags |= FRAME_X_REVERSED;
        if (sc.g.ys == -1)
            flags |= FRAME_Y_REVERSED;
        int32_t R[4] = {0, 0, 0, 0};
        WQMCreateFrame(hdc, display, vi, a.firstTickLabelText, flags, R, 1);
        style = display->frameState.style;
    }
    FMTFormatNumber(display, 0, chart->LabelTextBuffer, LABEL_TEXT_LIMIT, a.numberFormat, value, 0, 0, 0,
                    &style.textColour, &style.font.charSet, 0, 0, 0, 0);
    DUFontBlock font = {};
    DUCreateFont(display, 0, &style.font, &font);
    const int64_t H = font.ascent;
    const int64_t ys = sc.g.ys;
    const int32_t left = wqClampI32(2 * static_cast<int64_t>(m1.x) - m0.x);
    const int64_t top = 2 * static_cast<int64_t>(m1.y) - m0.y - (ys * H) / 2;
    const int32_t bottom = wqClampI32(top + ys * H);
    if (a.labelInterval != 0 && n % a.labelInterval == 0) {
        DUSetTextColor(DUGetOutputInfo(hdc), style.textColour);
        DUSetBkMode(hdc, 1);
        DUTextOut(display, &font, left, bottom, chart->LabelTextBuffer,
                  static_cast<int32_t>(UTwstrlen(chart->LabelTextBuffer)), 0, 0, 0);
        DUSetBkMode(hdc, vi->bkMode);
    }
    DUDestroyFont(display, &font);
    if (styled)
        DUDestroyFrame(&display->frame);
}

void majorMarks(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, const AxisInfo& a,
                const Scale& sc, int32_t nC)
{
    WQMSelectPenNP(hdc, display, vi, &a.majorMarkPen);
    const double step = a.majorUnit * static_cast<double>(a.majorMultiplier);
    if (!(step > 0.0) || !std::isfinite(step))
        return;
    for (int64_t n = 0; n < kTickLimit; ++n) {
        const double v = sc.lo + static_cast<double>(n) * step;
        if (!(v <= sc.hi))
            break;
        for (int32_t i = 0; i < nC; ++i) {
            const Spoke sp = spokeOf(sc.g, i, nC);
            WQPoint m0, m1;
            markEnds(sc, sp, tickPoint(sc, sp, v), a.majorMarks, a.majorMarkPen.width, kMajorMarkDivisor, &m0,
                     &m1);
            if (a.majorMarks != TICK_NONE)
                drawLine(hdc, m0, m1);
            if (i == 0)
                tickLabel(hdc, display, vi, chart, a, sc, step, v, static_cast<uint32_t>(n), m0, m1);
        }
    }
}

/* The point of value v on the spoke at angle a.  A value at or below 0 on a
 * logarithmic scale, and any value where the scale has no extent, lies at
 * the centre; a percent scale maps as a linear one over its 0 to 1. */
WQPoint valuePoint(const RadarGeometry& g, const AxisInfo& a, double angle, double v)
{
    if (a.flags & AXISF_LOG) {
        if (!(v > 0.0))
            return {g.cx, g.cy};
        return alongSpoke(g, angle, std::log10(v) - std::log10(a.minimum), std::log10(a.maximum / a.minimum));
    }
    return alongSpoke(g, angle, v - a.minimum, a.maximum - a.minimum);
}

} // namespace

void DrawRadarAxis(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart)
{
    const RadarGeometry g = radarGeometry(display, chart);
    const int32_t nC = chart->categoryCount > 0 ? chart->categoryCount : 0;
    AxisInfo& a = chart->axes[AXIS_VALUE];
    WQMSelectPenNP(hdc, display, vi, &a.axisPen);
    for (int32_t i = 0; i < nC; ++i)
        drawLine(hdc, {g.cx, g.cy}, alongSpoke(g, spokeAngle(i, nC), 1.0, 1.0));

    if (!a.present || a.placement == SIDE_HIDDEN)
        return;
    radarRange(a, chart);
    Scale sc = {g, 0.0, 0.0};
    tickRange(a, &sc.lo, &sc.hi);
    /* A logarithmic scale reaching 0 has no first decade: no ticks. */
    if (!std::isfinite(sc.lo) || !std::isfinite(sc.hi))
        return;
    minorMarks(hdc, display, vi, a, sc, nC);
    majorMarks(hdc, display, vi, chart, a, sc, nC);
}

void DrawRadarGraph(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart)
{
    if (chart->ShapePass == 0)
        return;
    const int32_t nC = chart->categoryCount;
    if (nC <= 0)
        return;
    WQPoint* points = static_cast<WQPoint*>(UTGlobalAllocFunction((static_cast<size_t>(nC) + 1) * sizeof(WQPoint)));
    if (!points) {
        UTBailOut(30);
        return;
    }
    std::memset(points, 0, (static_cast<size_t>(nC) + 1) * sizeof(WQPoint));
    const RadarGeometry g = radarGeometry(display, chart);
    const AxisInfo& a = chart->axes[AXIS_VALUE];
    const int64_t dX = static_cast<int64_t>(g.xs) * g.R / kMarkerDivisor;
    const int64_t dY = static_cast<int64_t>(g.ys) * g.R / kMarkerDivisor;

    for (int32_t s = 0; s < chart->seriesCount; ++s) {
        const SeriesInfo* series = ChartSeriesAt(chart, s);
        if (!series)
            break;
        /* A series that never read its data has no outline to draw. */
        if (!series->values)
            continue;
        WQMSelectPenNP(hdc, display, vi, &series->pen);
        WQMSelectBrushNP(hdc, display, vi, &series->frontBrush);
        if (series->frontBrush.style == BRUSH_STYLE_PATTERN)
            DUSetTextColor(DUGetOutputInfo(hdc), series->frontBrush.colour);
        vi->bkColour = series->frontBkColour;
        DUSetBkColor(hdc, vi->bkColour);
        DUSetBkMode(hdc, static_cast<int32_t>(series->frontBkMode));
        for (int32_t c = 0; c < nC; ++c) {
            double v = 0.0;
            if (!ChartSeriesValue(series, c, &v))
                v = 0.0;
            points[c] = valuePoint(g, a, spokeAngle(c, nC), v);
            const WQPoint p = points[c];
            WQRect box = {wqClampI32(p.x - dX), wqClampI32(p.y - dY), wqClampI32(p.x + dX), wqClampI32(p.y + dY)};
            WQMDrawMarker(hdc, display, vi, &box, series->marker);
        }
        WQMSelectPenNP(hdc, display, vi, &series->pen);
        points[nC] = points[0];
        DUPolyline(hdc, points, nC + 1);
    }
    std::free(points);
    DUSetTextColor(DUGetOutputInfo(hdc), vi->textColour);
}
