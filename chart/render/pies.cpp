/* Pie and doughnut slices: the angles of each slice, its fill from the
 * colour series and its own attribute records, the explode offset, the top
 * face and, tilted in 3D, the side band of the front half. */
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "chart/render/render.h"
#include "picta/bytes.h"
#include "picta/host/chunk.h"
#include "picta/records.h"
#include "vector/player.h"

namespace {

constexpr double kPi = 3.14159265359;

// Angles in this file are tenths of a degree: 900 is a quarter turn, 3600 a full one.
double radians(double tenths) { return tenths * kPi / 1800.0; }

/* The series at index i when it exists and holds a value for category c. */
const SeriesInfo* valuedSeries(const ChartInfo* chart, int32_t i, int32_t c)
{
    // An index out of range simply means there is no such series, so DrawPieDatum can ask for the
    // colour and explode series without checking first.
    if (i < 0 || i >= chart->seriesCapacity || i >= chart->seriesCount)
        return nullptr;
    const SeriesInfo& s = chart->series[i];
    if (!s.values || c < 0 || c >= s.valueCapacity)
        return nullptr;
    return &s;
}

int64_t doughnutPercent(const ChartInfo* chart)
{
    // Held in 0 to 100 so that 100 minus it, the share left for the rings, can't turn negative.
    const int32_t x = chart->pie.doughnutPercent;
    return x < 0 ? 0 : (x > 100 ? 100 : x);
}

// At least 1, because the ring formulas divide by it.
int64_t doughnutRings(const ChartInfo* chart) { return chart->pie.pieCount < 1 ? 1 : chart->pie.pieCount; }

/* Vector attribute records only (pens, brushes, colours, modes): a slice's
 * chain must not start drawing, nor reach the chart records. */
bool isAttributeRecord(uint32_t type) { return type >= 0x100 && type < 0x300; }

// Centre X, Y and horizontal radius r; t scales the vertical radius, 1.0 for a flat chart. h is r
// * t multiplied by the vertical axis sign, so unlike r it may be negative.
struct Ellipse {
    int64_t X;
    int64_t Y;
    int64_t r;
    int64_t h;
    double t;
};

// The sine part is subtracted, so angles grow from the right over the top: with the centre at 0,
// 0, both signs 1, r = 1000 and t = 0.5, angle 900 gives (0, -500).
SPt onArc(const Ellipse& e, const DisplayInfo* display, int64_t angle)
{
    const double a = radians(static_cast<double>(angle));
    return {wqClampI32(e.X + display->axisSignX * static_cast<int64_t>(wqSatI32(std::cos(a) * e.r))),
            wqClampI32(e.Y - display->axisSignY * static_cast<int64_t>(wqSatI32(e.t * std::sin(a) * e.r)))};
}

/* The side band under the front-half part a0..a1 (a0 < a1) of a slice. */
bool sideBand(HDC hdc, DisplayInfo* display, VectorInfo* vi, const Ellipse& e, int64_t a0, int64_t a1)
{
    const int64_t xs = display->axisSignX;
    // The band is an eighth of the radius high. The ellipse built below is the top face moved down
    // by this much, so it gives the lower edge of the band.
    const int64_t d = (display->axisSignY * e.r) / 8;
    const int64_t left = e.X - xs * e.r;
    const int64_t right = e.X + xs * e.r;
    const int64_t top = e.Y - e.h + d;
    const int64_t bottom = e.Y + e.h + d;
    const int64_t hw = (right - left) / 2;
    const int64_t hh = (bottom - top) / 2;
    const int64_t ex = (left + right) / 2;
    const int64_t ey = (top + bottom) / 2;
    // About one point for every half degree: a span of 900 gives 180 points. At least 2 are
    // needed, as N - 1 is a divisor below.
    int64_t N = (a1 - a0) / 5;
    if (N < 2)
        N = 2;
    SPt* pts = static_cast<SPt*>(UTGlobalAllocFunction(static_cast<size_t>(2 * N) * sizeof(SPt)));
    if (!pts) {
        UTBailOut(30);
        return false;
    }
    const int64_t u = (a1 - a0) / (N - 1);
    for (int64_t i = 0; i < N; ++i) {
        const double a = radians(static_cast<double>(a0 + i * u));
        pts[i] = {wqClampI32(ex + wqSatI32(hw * std::cos(a))), wqClampI32(ey - wqSatI32(hh * std::sin(a)))};
        // The upper edge is filled from the back of the array, so the outline runs along the lower
        // edge and returns along the upper one without crossing itself.
        pts[2 * N - 1 - i] = {pts[i].x, wqClampI32(pts[i].y - d)};
    }
    VUPolygonExt(hdc, display, vi, pts, static_cast<int32_t>(2 * N));
    std::free(pts);
    return true;
}

} // namespace

/* Plays the attribute records of one slice and leaves the cursor after the
 * next slice's label, or at none. */
void PlaySliceAttributes(HDC hdc, DisplayInfo* display, VectorInfo* vi, uint32_t* cursor)
{
    CHFILE file = display->chunkFile;
    ChunkItemInfo item = {};
    int err = 0;
    bool ended = false;
    do {
        const uint32_t id = *cursor;
        uint32_t next = WQ_NO_ITEM;
        err = CHGetItem(file, CLASS_ITEM, id, &item, &next);
        *cursor = next;
        if (err != 0)
            break;
        if (item.type == SO_ENDSERIESDATA) {
            /* The end of the series data ends every slice's records. */
            *cursor = WQ_NO_ITEM;
            return;
        }
        if (isAttributeRecord(item.type)) {
            RecordHeader header = {static_cast<uint16_t>(item.type), static_cast<uint16_t>(item.b & 0xFFFF), nullptr};
            // A record of length 0 has nothing to lock and is played with null data. For the
            // others the range stays locked until the record has been played, since header.data
            // points into it.
            if (header.length != 0 && CHLockItemRange(file, CLASS_RECORD, item.a, item.b, &header.data) != CH_OK) {
                *cursor = WQ_NO_ITEM;
                return;
            }
            PlayVectorRecord(hdc, display, vi, &header, id, nullptr);
            if (header.length != 0)
                CHUnlockItemRange(file, CLASS_RECORD, item.a, item.b);
        }
        ended = item.type == SO_ENDLABEL;
    } while (*cursor != WQ_NO_ITEM && !ended);
    // Without an end of label the start of the next slice isn't known, so no later slice gets
    // records from this chain.
    if (err != 0 || !ended) {
        *cursor = WQ_NO_ITEM;
        return;
    }
    // Moves past the next SO_LABEL, so that the following call starts at the first record of its
    // own slice.
    while (*cursor != WQ_NO_ITEM) {
        const uint32_t id = *cursor;
        uint32_t next = WQ_NO_ITEM;
        if (CHGetItem(file, CLASS_ITEM, id, &item, &next) != 0)
            break;
        *cursor = next;
        if (item.type == SO_LABEL)
            return;
        if (item.type == SO_ENDSERIESDATA)
            break;
    }
    *cursor = WQ_NO_ITEM;
}

// With radius 1000, a hole of 40 percent and 2 rings, each ring is 1000 * 60 / 200 = 300 wide; the
// hole of 400 and two rings make up the 1000 again.
int32_t DoughnutRingWidth(const ChartInfo* chart)
{
    const int64_t R = chart->pie.radius;
    return wqClampI32(R * (100 - doughnutPercent(chart)) / (100 * doughnutRings(chart)));
}

int32_t DoughnutHoleRadius(const ChartInfo* chart)
{
    return wqClampI32(static_cast<int64_t>(chart->pie.radius) * doughnutPercent(chart) / 100);
}

// *S is the start angle and is moved to the end angle, so the categories must be drawn in order,
// beginning from the start angle. With ShapePass set the slice is drawn; without it the same
// angles are worked out again to place the label. Returns 1 when a pie that isn't a doughnut is
// asked for a ring other than 0.
int32_t DrawPieDatum(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* series,
                     uint32_t k, int32_t* S, int32_t* E, int32_t s, int32_t c, uint32_t* cursor)
{
    const PieInfo& pie = chart->pie;
    SeriesInfo& slice = series[s];
    const int64_t R = pie.radius;
    int64_t r;
    if (chart->chartType == CHART_DOUGHNUT) {
        // The outer radius of ring k, counted from the outside: with radius 1000, 40 percent and 2
        // rings, ring 1 gets 700.
        r = R - static_cast<int64_t>(k) * R * (100 - doughnutPercent(chart)) / (100 * doughnutRings(chart));
    } else {
        if (k != 0)
            return 1;
        r = R;
    }

    const bool cw = (pie.flags & PIEF_CLOCKWISE) != 0;
    const double v = slice.values[c];
    const double T = slice.total;
    int64_t start = *S;
    int64_t end = start;
    // The last slice closes the turn whatever its value, so rounding in the earlier slices leaves
    // no gap: from a start angle of 900 it ends at 4500, or at -2700 when clockwise.
    if (c == chart->categoryCount - 1) {
        end = static_cast<int64_t>(pie.startAngle) + (cw ? -3600 : 3600);
    } else if (T != 0.0) {
        // The size of the value counts, not its sign: 25 or -25 of 100 both take 900.
        const int64_t w = wqSatI32(std::fabs(v * 3600.0 / T));
        end = cw ? start - w : start + w;
    }
    *E = wqClampI32(end);
    end = *E;

    // A copy, so the colour taken from the colour series doesn't stay in the series for the next
    // slice.
    BrushRecord brush = slice.frontBrush;
    const SeriesInfo* colour = valuedSeries(chart, pie.colourSeries, c);
    if (colour)
        brush.colour = static_cast<uint32_t>(wqSatI32(colour->values[c]));
    SelectSeriesFill(hdc, display, vi, &slice.pen, &brush, slice.frontBkColour, slice.frontBkMode);
    // Played after the fill is selected, so that the slice's own records can replace it. The label
    // pass leaves the cursor alone.
    if (colour && chart->ShapePass && *cursor != CHART_NO_ITEM)
        PlaySliceAttributes(hdc, display, vi, cursor);

    const int64_t m = (start + end) / 2;
    // The tilt flattens the circle: an elevation of 30 degrees gives 0.5.
    const double t = (chart->chartFlags & CHARTF_3D) ? std::sin(chart->view3D.elevation * kPi / 180.0) : 1.0;
    const double ma = radians(static_cast<double>(m));
    const int64_t xs = display->axisSignX;
    const int64_t ys = display->axisSignY;
    int64_t dx = 0;
    int64_t dy = 0;
    if (const SeriesInfo* explode = valuedSeries(chart, pie.explodeSeries, c)) {
        // A percentage of the radius along the middle angle: 20 with r = 1000 and a middle angle
        // of 0 moves the slice by 200. The vertical part is flattened by t like the slice itself.
        const double e = explode->values[c];
        dx = xs * wqSatI32(std::cos(ma) * r * e / 100);
        dy = ys * wqSatI32(std::sin(ma) * t * r * e / 100);
    }
    const int64_t cx = pie.centreX;
    const int64_t cy = pie.centreY;
    int64_t px;
    int64_t py;
    // A doughnut label sits in the middle of its ring, at 850 for r = 1000 and a ring width of
    // 300; a pie label sits outside, at one and a half times the radius.
    if (chart->chartType == CHART_DOUGHNUT) {
        const double q = static_cast<double>(r - DoughnutRingWidth(chart) / 2);
        px = wqSatI32(q * std::cos(ma));
        py = wqSatI32(t * q * std::sin(ma));
    } else {
        px = wqSatI32(r * 1.5 * std::cos(ma));
        py = wqSatI32(t * 1.5 * r * std::sin(ma));
    }
    const int32_t ax = wqClampI32(cx + xs * px + dx);
    const int32_t ay = wqClampI32(cy - ys * py - dy);

    if (chart->ShapePass && T != 0.0) {
        Ellipse el;
        el.X = cx + dx;
        el.Y = cy - dy;
        el.r = r;
        el.t = t;
        el.h = wqSatI32(r * t * ys);
        ArcBox box;
        box.left = wqClampI32(el.X - xs * r);
        box.top = wqClampI32(el.Y - el.h);
        box.right = wqClampI32(el.X + xs * r);
        box.bottom = wqClampI32(el.Y + el.h);
        SPt a = onArc(el, display, start);
        SPt b = onArc(el, display, end);
        // A clockwise run and a negative t each reverse the direction of the arc, so the ends are
        // exchanged when just one of them applies; both together cancel out.
        if ((t > 0.0 && cw) || (t < 0.0 && !cw)) {
            const SPt keep = a;
            a = b;
            b = keep;
        }
        box.startX = a.x;
        box.startY = a.y;
        box.endX = b.x;
        box.endY = b.y;
        // A value of 0 is tested by itself because the last category can have a sweep left over
        // from rounding.
        const bool empty = (end == start && !(v / T > 0.5)) || v == 0.0;
        if (!empty) {
            VUPieExt(hdc, display, vi, &box);
            if (t != 1.0) {
                /* The band under the front half (1800 to 3600, and its next
                 * turn), from the slice brought into one turn whichever way
                 * it runs, so that no front slice goes without its band. */
                int64_t lo = start < end ? start : end;
                const int64_t sweep = start < end ? end - start : start - end;
                // The remainder of a negative number is negative in C++, hence the added turn: a
                // slice from -300 to -900 gives lo = 2700 and hi = 3300. The second window serves
                // slices that run past a full turn: lo = 3500 with a sweep of 2200 gets bands for
                // 3500 to 3600 and 5400 to 5700.
                lo = ((lo % 3600) + 3600) % 3600;
                const int64_t hi = lo + sweep;
                const int64_t windows[2][2] = {{1800, 3600}, {5400, 7200}};
                for (const auto& win : windows) {
                    const int64_t a0 = lo > win[0] ? lo : win[0];
                    const int64_t a1 = hi < win[1] ? hi : win[1];
                    if (a0 < a1 && !sideBand(hdc, display, vi, el, a0, a1))
                        return 0;
                }
            }
        }
    }
    DUSetTextColor(DUGetOutputInfo(hdc), vi->textColour);
    if (!chart->ShapePass && slice.dataLabels != 0)
        DrawPieDataLabels(hdc, display, vi, chart, series, s, c, ax, ay);
    *S = *E;
    return 0;
}

// Angles are in tenths of a degree, and an end below the start gets one more turn: 3000 to 600
// runs on to 4200. A count below 2 is raised to 2, so points must have room for two even then.
void ArcToPoly(const int32_t rect[4], SPt* points, double start, double end, int32_t count)
{
    const int64_t cx = (static_cast<int64_t>(rect[0]) + rect[2]) / 2;
    const int64_t cy = (static_cast<int64_t>(rect[1]) + rect[3]) / 2;
    const double rx = static_cast<double>((static_cast<int64_t>(rect[2]) - rect[0]) / 2);
    const double ry = static_cast<double>((static_cast<int64_t>(rect[3]) - rect[1]) / 2);
    const double a0 = 2 * kPi * start / 3600;
    double a1 = 2 * kPi * end / 3600;
    if (a1 < a0)
        a1 += 2 * kPi;
    if (count < 2)
        count = 2;
    // One step fewer than points, so both ends are included: 0 to 900 with 4 points gives 0, 300,
    // 600 and 900.
    const double step = (a1 - a0) / (count - 1);
    double a = a0;
    for (int32_t i = 0; i < count; ++i) {
        points[i] = {wqClampI32(cx + wqSatI32(rx * std::cos(a))), wqClampI32(cy - wqSatI32(ry * std::sin(a)))};
        a += step;
    }
}
