/* 3D bars: the box of one bar in its series' depth row, face by face in a
 * fixed order, each face drawn only when it turns toward the viewer; and the
 * walk that hands out the boxes back to front. */
#include <cstdint>

#include "chart/render/render.h"
#include "picta/bytes.h"
#include "picta/host/draw.h"

namespace {

// Draws one bar of a 3D chart as up to six filled polygons, and steps through the series and
// categories in painting order. DrawA3DBar asks GetBarPoints for the projected corners of each
// face, drops the faces that turn away by the direction of their corners, and fills the rest with
// the series' front, side or top brush. Bar3DFirstCat and Bar3DNextIndices belong together: the
// first gives the category to start from, the second moves the caller's series and category on and
// returns 1 when the walk is over.
enum { FACE_BACK = 0, FACE_FRONT = 1, FACE_LEFT = 2, FACE_RIGHT = 3, FACE_BOTTOM = 4, FACE_TOP = 5 };
enum { SERIESF_STACKED = 0x2 };

// The index comes from a series, so one that is not valid is replaced before it reaches the array.
// The fallback itself is not checked and must be a valid axis.
const AxisInfo* axisOf(const ChartInfo* chart, int32_t index, int32_t fallback)
{
    return &chart->axes[ChartAxisIndexValid(index) ? index : fallback];
}

SPt minus(SPt a, SPt b)
{
    // The subtraction is done in 64 bits because two far apart 32-bit coordinates can differ by
    // more than 32 bits hold, such as 2000000000 and -2000000000.
    return {wqClampI32(static_cast<int64_t>(a.x) - b.x), wqClampI32(static_cast<int64_t>(a.y) - b.y)};
}

/* A stacked series' top face below zero shows only where nothing in its
 * category rises above zero. */
bool topShown(const ChartInfo* chart, const SeriesInfo* series, double hi, int32_t c)
{
    // A stacked bar with hi at 0 or below goes on to the scan, which looks at every series of the
    // chart, stacked or not. One value of 5 in the category is enough to hide the top of a bar at
    // -2.
    if (!(series->flags & SERIESF_STACKED) || hi > 0.0)
        return true;
    for (int32_t i = 0; i < chart->seriesCount; ++i) {
        double v = 0.0;
        if (ChartSeriesValue(ChartSeriesAt(chart, i), c, &v) && v > 0.0)
            return false;
    }
    return true;
}

} // namespace

void GetBarPoints(HDC, DisplayInfo*, VectorInfo*, ChartInfo* chart, SeriesInfo* /*series*/, double lo, double hi,
                  int32_t s, int32_t c, uint32_t face, uint16_t oneRow, SPt points[4])
{
    /* The series array is the model's: series s is read through the checked
     * access. */
    const SeriesInfo* series = ChartSeriesAt(chart, s);
    if (!series) {
        // The corners are set even without a series, so the caller never reads undefined points.
        for (int k = 0; k < 4; ++k)
            points[k] = {0, 0};
        return;
    }
    const AxisInfo* X = axisOf(chart, series->categoryAxis, AXIS_CATEGORY);
    const AxisInfo* Y = axisOf(chart, series->valueAxis, AXIS_VALUE);
    const AxisInfo* Z = &chart->axes[AXIS_DEPTH];
    // Clips the bar to the axis: on a range of 0 to 10, a bar from 4 to 15 becomes 4 to 10, and
    // one from 12 to 15 shrinks to a flat box at 10. On a percent axis lo and hi go to the
    // projection as they came.
    if (!(Y->flags & AXISF_PERCENT)) {
        if (lo < Y->minimum)
            lo = Y->minimum;
        if (hi < Y->minimum)
            hi = Y->minimum;
        if (lo > Y->maximum)
            lo = Y->maximum;
        if (hi > Y->maximum)
            hi = Y->maximum;
    }
    const CategoryInfo* categories = chart->categories;
    const double total = categories && categories[0].totals && c >= 0 && c < chart->categoryCount
                             ? categories[0].totals[c]
                             : 0.0;
    const double gap = chart->bar.gap / 100.0;
    const double g = chart->view3D.depthGap / 100.0;
    // Half the gap is left on each side of the category's slot: gap 50 and category 2 give 2.25 to
    // 2.75.
    const double x0 = c + gap / 2.0, x1 = (c + 1.0) - gap / 2.0;
    // Each series has its own depth row unless oneRow puts them all in the first. With depthGap
    // 50, series 1 reaches from 1.25 to 1.75, or from 0.25 to 0.75 with oneRow. z0 is the front
    // and z1 the back.
    const double z0 = oneRow ? g / 2.0 : s + g / 2.0;
    const double z1 = oneRow ? 1.0 - g / 2.0 : (s + 1.0) - g / 2.0;
    ChartPoint3D p[4];
    // With lo below hi, every case lists its corners in the same turning direction as seen from
    // outside the box. The single visibility test in DrawA3DBar rests on this, so reordering one
    // case would show that face when it should be hidden.
    switch (face) {
    case FACE_BACK:
        p[0] = {x0, lo, z1}, p[1] = {x1, lo, z1}, p[2] = {x1, hi, z1}, p[3] = {x0, hi, z1};
        break;
    case FACE_FRONT:
        p[0] = {x0, lo, z0}, p[1] = {x0, hi, z0}, p[2] = {x1, hi, z0}, p[3] = {x1, lo, z0};
        break;
    case FACE_LEFT:
        p[0] = {x0, lo, z0}, p[1] = {x0, lo, z1}, p[2] = {x0, hi, z1}, p[3] = {x0, hi, z0};
        break;
    case FACE_RIGHT:
        p[0] = {x1, lo, z0}, p[1] = {x1, hi, z0}, p[2] = {x1, hi, z1}, p[3] = {x1, lo, z1};
        break;
    case FACE_BOTTOM:
        p[0] = {x0, lo, z0}, p[1] = {x1, lo, z0}, p[2] = {x1, lo, z1}, p[3] = {x0, lo, z1};
        break;
    default:
        p[0] = {x0, hi, z0}, p[1] = {x0, hi, z1}, p[2] = {x1, hi, z1}, p[3] = {x1, hi, z0};
        break;
    }
    for (int k = 0; k < 4; ++k)
        points[k] = ThreeDPtToSPt(chart, X, Y, Z, total, &p[k]);
}

void DrawA3DBar(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* seriesArray,
                double lo, double hi, int32_t s, int32_t c, uint16_t oneRow)
{
    const SeriesInfo* series = ChartSeriesAt(chart, s);
    if (!series)
        return;
    static const uint32_t kFaces[] = {FACE_BACK, FACE_LEFT, FACE_RIGHT, FACE_BOTTOM, FACE_FRONT, FACE_TOP};
    for (const uint32_t face : kFaces) {
        if (face == FACE_TOP && !topShown(chart, series, hi, c))
            continue;
        SPt p[4];
        GetBarPoints(hdc, display, vi, chart, seriesArray, lo, hi, s, c, face, oneRow, p);
        // The two edges meeting at the second corner give the direction in which the projected
        // face turns; a result of 0 leaves the face out.
        if (TestZDir(display, minus(p[1], p[0]), minus(p[1], p[2])) == 0)
            continue;
        const BrushRecord* brush = &series->frontBrush;
        uint32_t bk = series->frontBkColour, mode = series->frontBkMode;
        if (face == FACE_LEFT || face == FACE_RIGHT) {
            brush = &series->sideBrush;
            bk = series->sideBkColour;
            mode = series->sideBkMode;
        } else if (face == FACE_BOTTOM || face == FACE_TOP) {
            brush = &series->topBrush;
            bk = series->topBkColour;
            mode = series->topBkMode;
        }
        WQMSelectBrushNP(hdc, display, vi, brush);
        // A pattern brush is painted in the text and background colours, so its own colour is set
        // as text colour for this face and the usual one is put back after the polygon.
        if (brush->style == CHART_BRUSH_PATTERN)
            DUSetTextColor(DUGetOutputInfo(hdc), brush->colour);
        vi->bkColour = bk;
        DUSetBkColor(hdc, bk);
        DUSetBkMode(hdc, static_cast<int32_t>(mode));
        VUPolygonExt(hdc, display, vi, p, 4);
        DUSetTextColor(DUGetOutputInfo(hdc), vi->textColour);
    }
}

int32_t Bar3DNextIndices(ChartInfo* chart, int32_t* s, int32_t* c, uint16_t* rowEnd)
{
    const int32_t nS = chart->seriesCount, nC = chart->categoryCount;
    // Ends the walk at once when there is nothing to step through, leaving the indices alone.
    if (nS <= 0 || nC <= 0)
        return 1;
    if (chart->view3D.perspective != 0)
        return PaintersStep(chart, nS, nC, s, c);
    const int32_t r = chart->view3D.rotation;
    // Below 90 degrees categories go up and series go down. With 2 series and 3 categories the
    // walk from series 1, category 0 passes categories 1 and 2, then goes to series 0, category 0,
    // and ends when the series drops below 0.
    if (r < 90) {
        *c += 1;
        *rowEnd = *c == nC - 1 ? 1 : 0;
        if (*c >= nC) {
            *s -= 1;
            *c = 0;
            return *s < 0 ? 1 : 0;
        }
        return 0;
    }
    *c -= 1;
    *rowEnd = *c == 0 ? 1 : 0;
    if (*c < 0) {
        *s += r < 270 ? 1 : -1;
        *c = nC - 1;
        return *s < 0 || *s >= nS ? 1 : 0;
    }
    return 0;
}

// Must agree with the direction Bar3DNextIndices takes: with 4 categories, 120 degrees starts at 3
// and 45 degrees at 0. An empty chart gives 0, not -1.
int32_t Bar3DFirstCat(const ChartInfo* chart)
{
    /* From 90 degrees on the rows run from the last category down, so that
     * every row, the first one too, is whole. */
    return chart->view3D.perspective == 0 && chart->view3D.rotation >= 90 && chart->categoryCount > 0
               ? chart->categoryCount - 1
               : 0;
}
