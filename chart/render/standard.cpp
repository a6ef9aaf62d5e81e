/* The standard renderer: the cells of bar, line, area, XY, high-low,
 * combination, pie and doughnut charts in the drawing order, rows closed as
 * polylines or area polygons, and the hole of a doughnut. */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "chart/render/render.h"
#include "picta/bytes.h"

namespace {

bool isPieChart(int32_t type) { return type == CHART_PIE || type == CHART_MULTIPIE || type == CHART_DOUGHNUT; }

/* Series types that gather their points in the row buffer. */
bool needsRow(const SeriesInfo& s)
{
    switch (s.type) {
    case SERIES_LINE:
    case SERIES_AREA:
    case SERIES_XY:
    case SERIES_RIGHT_TICK:
    case SERIES_LEFT_TICK:
        return true;
    default:
        return false;
    }
}

/* The series at index i when it exists and holds a value for every category. */
const SeriesInfo* seriesWithValues(const ChartInfo* chart, int32_t i)
{
    // An index of -1, which marks a series not found yet, is rejected here too.
    if (i < 0 || i >= chart->seriesCapacity || i >= chart->seriesCount)
        return nullptr;
    const SeriesInfo& s = chart->series[i];
    if (!s.values || s.valueCapacity < chart->categoryCount)
        return nullptr;
    return &s;
}

// The state carried from cell to cell. In 2D the row buffer holds n baseline points in reverse
// order, n tops and room for a closing point; in 3D it holds four runs of n points: far base, near
// base, near top, far top.
struct Walk {
    HDC hdc;
    DisplayInfo* display;
    VectorInfo* vi;
    ChartInfo* chart;
    int32_t n;
    bool threeD;
    bool stacked;
    double* positive;
    double* negative;
    // Borrowed from the first category record, which keeps the array after the walk.
    const double* xValues;
    int32_t xCount;
    void* row;
    // Non-zero while the base part of the row buffer is valid, either built at zero or copied from
    // the tops of the row before.
    uint16_t baselineReady;
    // Set by cells whose points are to be joined; the row end draws the row only when it is set.
    uint16_t lineRow;
    int32_t pieIndex;
    int32_t startAngle;
    int32_t endAngle;
    uint32_t sliceCursor;
};

// High-low and combination points stand in the middle of their category, others on whole numbers:
// c = 2 gives 2.5 or 3.0.
double position(const Walk& w, int32_t c)
{
    const int32_t t = w.chart->chartType;
    return c + (t == CHART_HIGHLOW || t == CHART_COMBINATION ? 0.5 : 1.0);
}

double xValue(const Walk& w, int32_t c)
{
    /* x values shorter than the categories: the rest stand at c + 1. */
    return c < w.xCount ? w.xValues[c] : c + 1.0;
}

// Puts a zero-height base under the row unless one is ready. In 3D each series has a slot from s
// to s + 1 with half the gap at each side: s = 2 and a depthGap of 50 give depths 2.25 and 2.75.
void buildBaseline(Walk& w, const SeriesInfo& S, int32_t s, double total)
{
    if (w.baselineReady || !w.row)
        return;
    const double g = w.chart->view3D.depthGap / 200.0;
    for (int32_t k = 0; k < w.n; ++k) {
        if (w.threeD) {
            ChartPoint3D* rows = static_cast<ChartPoint3D*>(w.row);
            rows[k] = {position(w, k), 0.0, s + 1 - g};
            rows[w.n + k] = {position(w, k), 0.0, s + g};
        } else {
            SPt* pts = static_cast<SPt*>(w.row);
            // Stored backwards so that base and tops form one outline: with n = 3, category 0 goes
            // to pts[2], and the tops follow from pts[3] on.
            pts[w.n - 1 - k] = DPtToSPt(w.chart, position(w, k), 0.0, total, S.categoryAxis, S.valueAxis, 1);
        }
    }
    w.baselineReady = 1;
}

void label(Walk& w, SeriesInfo& S, int32_t c, WQRect anchor)
{
    /* Point labels belong to the labels pass only. */
    if (w.chart->ShapePass == 0 && S.dataLabels != 0)
        DrawSeriesLabel(w.hdc, w.display, w.vi, w.chart, &S, static_cast<uint32_t>(c), anchor);
}

void linePoint(Walk& w, SeriesInfo& S, int32_t s, int32_t c, double v, double total)
{
    if (!w.row)
        return;
    buildBaseline(w, S, s, total);
    if (w.threeD) {
        const double g = w.chart->view3D.depthGap / 200.0;
        ChartPoint3D* rows = static_cast<ChartPoint3D*>(w.row);
        // Only gathered here: the solid needs neighbouring points, so Draw3DLine builds it at the
        // row end. Markers and labels below are for 2D rows.
        rows[2 * w.n + c] = {position(w, c), v, s + g};
        rows[3 * w.n + c] = {position(w, c), v, s + 1 - g};
        return;
    }
    const SPt p = DPtToSPt(w.chart, position(w, c), v, total, S.categoryAxis, S.valueAxis, 1);
    static_cast<SPt*>(w.row)[w.n + c] = p;
    DrawSeriesMarker(w.hdc, w.display, w.vi, w.chart, p, &S);
    label(w, S, c, {p.x, p.y, p.x, p.y});
}

// Places the point by its x value instead of its category position. Only the 2D branch stores it
// in the row buffer, for the polyline drawn at the row end.
void xyPoint(Walk& w, SeriesInfo& S, int32_t s, int32_t c, double v, double total)
{
    if (!w.row)
        return;
    buildBaseline(w, S, s, total);
    SPt p;
    if (w.threeD) {
        const ChartPoint3D point = {xValue(w, c), v, static_cast<double>(s)};
        const AxisInfo* X = ChartAxisIndexValid(S.categoryAxis) ? &w.chart->axes[S.categoryAxis] : nullptr;
        const AxisInfo* Y = ChartAxisIndexValid(S.valueAxis) ? &w.chart->axes[S.valueAxis] : nullptr;
        p = ThreeDPtToSPt(w.chart, X, Y, &w.chart->axes[AXIS_DEPTH], total, &point);
    } else {
        p = DPtToSPt(w.chart, xValue(w, c), v, total, S.categoryAxis, S.valueAxis, 1);
        static_cast<SPt*>(w.row)[w.n + c] = p;
    }
    // Indexing is in range because cell has already turned away series with an axis the chart
    // lacks.
    const AxisInfo& X = w.chart->axes[S.categoryAxis];
    const SPt hi = DPtToSPt(w.chart, X.maximum, 0.0, total, S.categoryAxis, S.valueAxis, 0);
    const SPt lo = DPtToSPt(w.chart, X.minimum, 0.0, total, S.categoryAxis, S.valueAxis, 0);
    // The marker's half size is a seventieth of the category axis's drawn length. Adding both
    // directions makes it work for an upright or a lying axis: a length of 1400 gives 20, so a box
    // 40 wide.
    const int64_t h = (std::llabs(static_cast<int64_t>(hi.x) - lo.x) + std::llabs(static_cast<int64_t>(hi.y) - lo.y)) / 70;
    const int64_t xs = w.display->axisSignX;
    const int64_t ys = w.display->axisSignY;
    WQRect box = {wqClampI32(p.x - h * xs), wqClampI32(p.y - h * ys), wqClampI32(p.x + h * xs),
                  wqClampI32(p.y + h * ys)};
    // The chosen shape is written to the series, so later points and passes find it set.
    if (S.marker.shape == 0)
        S.marker.shape = AutomaticMarkerShape(s);
    // Copied first because the marker call gets box by a non-const address; the label must be
    // placed against the box as computed.
    const WQRect anchor = box;
    WQMDrawMarker(w.hdc, w.display, w.vi, &box, S.marker);
    label(w, S, c, anchor);
}

// Writes the tick into the series' own marker, replacing what was there, so that linePoint can
// draw it through DrawSeriesMarker. The side comes from the series type, the direction from the
// horizontal flag.
void tickSetUp(const Walk& w, SeriesInfo& S)
{
    const bool horizontal = (w.chart->chartFlags & CHARTF_HORIZONTAL) != 0;
    if (S.type == SERIES_RIGHT_TICK)
        S.marker.shape = horizontal ? 14 : 16;
    else
        S.marker.shape = horizontal ? 13 : 15;
    S.marker.pen = S.pen;
    S.marker.brush = S.frontBrush;
}

void highLowSegment(Walk& w, SeriesInfo& S, int32_t c, double total)
{
    // The line runs from this series' value to the value of the first end series in the same
    // category. Without such a series, or with too few values in it, nothing is drawn.
    const SeriesInfo* end = seriesWithValues(w.chart, w.chart->highLow.firstEndSeries);
    if (!end)
        return;
    WQMSelectPenNP(w.hdc, w.display, w.vi, &w.chart->highLow.pen);
    const double x = c + 0.5;
    const SPt a = DPtToSPt(w.chart, x, S.values[c], total, S.categoryAxis, S.valueAxis, 1);
    const SPt b = DPtToSPt(w.chart, x, end->values[c], total, S.categoryAxis, S.valueAxis, 1);
    if (w.chart->ShapePass) {
        const WQPoint line[2] = {a, b};
        DUDrawLine(w.hdc, line);
    }
}

// Closes a row after its last cell: draws the gathered points, prepares the base of the next row,
// and resets the pie and category label state.
void rowEnd(Walk& w, SeriesInfo& S, int32_t s, double total)
{
    ChartInfo* chart = w.chart;
    if (w.lineRow && chart->ShapePass && w.row) {
        const int32_t n = w.n;
        if (w.threeD) {
            Draw3DLine(w.hdc, w.display, w.vi, chart, chart->series, static_cast<ChartPoint3D*>(w.row), s, total);
        } else {
            SPt* pts = static_cast<SPt*>(w.row);
            SelectSeriesFill(w.hdc, w.display, w.vi, &S.pen, &S.frontBrush, S.frontBkColour, S.frontBkMode);
            // Repeats the first base point after the last top, so the area polygon has 2n + 1
            // points. A line uses only the n tops, which start at pts + n.
            pts[2 * n] = pts[0];
            if (S.type == SERIES_AREA)
                VUPolygonExt(w.hdc, w.display, w.vi, pts, 2 * n + 1);
            else
                DUPolyline(w.hdc, pts + n, n);
            // A pattern brush may have changed the text colour in SelectSeriesFill.
            DUSetTextColor(DUGetOutputInfo(w.hdc), w.vi->textColour);
        }
        w.lineRow = 0;
        // A stacked row leaves its tops as the next base. The 3D copy swaps the order of the pair,
        // since tops are stored near then far but bases far then near.
        if ((chart->chartFlags & CHARTF_STACKED) || (S.flags & CHARTF_STACKED)) {
            if (w.threeD) {
                ChartPoint3D* rows = static_cast<ChartPoint3D*>(w.row);
                for (int32_t k = 0; k < n; ++k) {
                    rows[k] = rows[3 * n + k];
                    rows[n + k] = rows[2 * n + k];
                }
            } else {
                SPt* pts = static_cast<SPt*>(w.row);
                // Reversed again for the outline: with n = 3, pts[3], pts[4], pts[5] go to pts[2],
                // pts[1], pts[0]. Source and target halves do not overlap.
                for (int32_t i = n; i < 2 * n; ++i)
                    pts[2 * n - 1 - i] = pts[i];
            }
        } else {
            // The next series may use other axes or another depth slot, so it must build its own
            // base.
            w.baselineReady = 0;
        }
    }
    // The next pie or ring starts over at the chart's start angle and at the first slice record of
    // the colour series.
    if (S.type == SERIES_PIE) {
        w.pieIndex += 1;
        if (seriesWithValues(chart, chart->pie.colourSeries))
            w.sliceCursor = chart->series[chart->pie.colourSeries].dataItem;
        w.startAngle = w.endAngle = chart->pie.startAngle;
    }
    // Rewinds the category labels so the next row reads them from the start of the chain.
    chart->categories[0].labelCursor = chart->categories[0].labelChainStart;
}

/* One cell; 1 when the walk is to stop at once. */
int cell(Walk& w, int32_t s, int32_t c, double total)
{
    ChartInfo* chart = w.chart;
    SeriesInfo& S = chart->series[s];
    const double v = S.values[c];
    if (S.type == SERIES_PIE)
        return DrawPieDatum(w.hdc, w.display, w.vi, chart, chart->series, static_cast<uint32_t>(w.pieIndex),
                            &w.startAngle, &w.endAngle, s, c, &w.sliceCursor) != 0;
    /* Pie charts draw their slice series only: an extra series has no axes
     * to stand on. */
    if (isPieChart(chart->chartType))
        return 0;
    /* A series on an axis the chart does not have is not drawn. */
    if (!ChartAxisIndexValid(S.categoryAxis) || !ChartAxisIndexValid(S.valueAxis))
        return 0;
    if (S.type == SERIES_HIGHLOW_LINE) {
        highLowSegment(w, S, c, total);
        return 0;
    }
    // End series get no drawing of their own; highLowSegment reads the values of the first one.
    if (S.type == SERIES_HIGHLOW_END || S.type == SERIES_EXCLUDED)
        return 0;
    // Only the series' own flag leads to the running totals. They exist by now, because the scan
    // in DrawStandardGraph allocates them when a series has this flag.
    if (S.flags & CHARTF_STACKED) {
        DoStackedGraphCase(w.hdc, w.display, w.vi, chart, s, c, chart->series, w.positive, w.negative, S.values,
                           w.row, &w.baselineReady, &w.lineRow, total);
        return 0;
    }
    switch (S.type) {
    case SERIES_LINE:
    case SERIES_AREA:
    case SERIES_XY:
        w.lineRow = 1;
        break;
    // Ticks pass through linePoint too, but clearing lineRow keeps the row end from joining them
    // with a line.
    case SERIES_RIGHT_TICK:
    case SERIES_LEFT_TICK:
        w.lineRow = 0;
        break;
    default:
        break;
    }
    switch (S.type) {
    case SERIES_UNSET:
    case SERIES_BAR:
        // Ordered so that the lower end comes first: -3 gives a bar from -3 to 0, 3 one from 0 to
        // 3.
        if (v < 0.0)
            DrawABar(w.hdc, w.display, w.vi, chart, chart->series, v, 0.0, s, c, w.stacked);
        else
            DrawABar(w.hdc, w.display, w.vi, chart, chart->series, 0.0, v, s, c, w.stacked);
        break;
    case SERIES_RIGHT_TICK:
    case SERIES_LEFT_TICK:
        tickSetUp(w, S);
        linePoint(w, S, s, c, v, total);
        break;
    case SERIES_LINE:
    case SERIES_AREA:
        linePoint(w, S, s, c, v, total);
        break;
    case SERIES_XY:
        xyPoint(w, S, s, c, v, total);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

void SelectSeriesFill(HDC hdc, DisplayInfo* display, VectorInfo* vi, const PenRecord* pen, const BrushRecord* brush,
                      uint32_t bkColour, uint32_t bkMode)
{
    WQMSelectPenNP(hdc, display, vi, pen);
    WQMSelectBrushNP(hdc, display, vi, brush);
    if (brush->style == CHART_BRUSH_PATTERN)
        DUSetTextColor(DUGetOutputInfo(hdc), brush->colour);
    // The colour is recorded in vi but the mode goes to the device only, so vi->bkMode still has
    // the value to put back later.
    vi->bkColour = bkColour;
    DUSetBkColor(hdc, bkColour);
    DUSetBkMode(hdc, static_cast<int32_t>(bkMode));
}

void DrawStandardGraph(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart)
{
    /* No series, no category record or no categories: nothing to draw. */
    if (chart->seriesCapacity <= 0 || !chart->series || chart->seriesCount <= 0 || !chart->categories ||
        chart->categoryCapacity <= 0 || chart->categoryCount <= 0)
        return;
    // The count may exceed the array, so the smaller of the two bounds the series accesses here.
    const int32_t nS = chart->seriesCount < chart->seriesCapacity ? chart->seriesCount : chart->seriesCapacity;
    const int32_t n = chart->categoryCount;
    CategoryInfo& R0 = chart->categories[0];

    // Zeroed so that buffers not allocated stay null and can be passed to free.
    Walk w = {};
    w.hdc = hdc;
    w.display = display;
    w.vi = vi;
    w.chart = chart;
    w.n = n;
    const uint32_t savedBk = vi->bkColour;

    bool rowSeries = false;
    // A stacked 3D combination chart takes the type of its first series. This changes the model
    // and must come before the type is used for the buffer and the point positions.
    if (chart->chartFlags & CHARTF_STACKED) {
        w.stacked = true;
        if ((chart->chartFlags & CHARTF_3D) && chart->chartType == CHART_COMBINATION)
            chart->chartType = chart->series[0].type;
    }
    // One scan before drawing finds out whether totals and a row buffer are needed and where the
    // first series of each high-low kind is.
    for (int32_t s = 0; s < nS; ++s) {
        SeriesInfo& S = chart->series[s];
        if (S.flags & CHARTF_STACKED)
            w.stacked = true;
        if (needsRow(S) || (S.flags & CHARTF_STACKED))
            rowSeries = true;
        if (!(chart->chartFlags & CHARTF_STACKED) && chart->chartType == CHART_HIGHLOW) {
            HighLowInfo& hl = chart->highLow;
            int32_t* first = nullptr;
            switch (S.type) {
            case SERIES_HIGHLOW_END: first = &hl.firstEndSeries; break;
            case SERIES_HIGHLOW_LINE: first = &hl.firstLineSeries; break;
            case SERIES_RIGHT_TICK: first = &hl.firstRightTickSeries; break;
            case SERIES_LEFT_TICK: first = &hl.firstLeftTickSeries; break;
            default: break;
            }
            // Only an unset index is filled, so one already in the model is kept.
            if (first && *first == -1)
                *first = s;
        }
    }
    w.threeD = (chart->chartFlags & CHARTF_3D) != 0;

    const size_t un = static_cast<size_t>(n);
    // One running total per category and sign, starting at zero.
    if (w.stacked) {
        w.positive = static_cast<double*>(UTGlobalAllocFunction(un * sizeof(double)));
        w.negative = static_cast<double*>(UTGlobalAllocFunction(un * sizeof(double)));
        if (!w.positive || !w.negative) {
            std::free(w.positive);
            std::free(w.negative);
            UTBailOut(30);
            return;
        }
        std::memset(w.positive, 0, un * sizeof(double));
        std::memset(w.negative, 0, un * sizeof(double));
    }
    // Once the totals exist, each early return below has to call this.
    auto freeTotals = [&w]() {
        std::free(w.positive);
        std::free(w.negative);
    };

    if (seriesWithValues(chart, chart->pie.colourSeries))
        w.sliceCursor = chart->series[chart->pie.colourSeries].dataItem;
    else
        w.sliceCursor = CHART_NO_ITEM;

    if (R0.values) {
        w.xValues = R0.values;
        // The smaller of count and capacity; xValue supplies c + 1 for categories beyond it.
        w.xCount = R0.valueCount < R0.valueCapacity ? R0.valueCount : R0.valueCapacity;
    } else if (chart->chartType == CHART_XY) {
        double* x = static_cast<double*>(UTGlobalAllocFunction(un * sizeof(double)));
        if (!x) {
            freeTotals();
            UTBailOut(30);
            return;
        }
        for (int32_t c = 0; c < n; ++c)
            x[c] = c + 1.0;
        // The category record keeps these default positions 1 to n, so they are not freed at the
        // end and the next call finds them.
        R0.values = x;
        R0.valueCount = n;
        R0.valueCapacity = n;
        w.xValues = x;
        // A count without an array is inconsistent data, and nothing is drawn.
        w.xCount = n;
    } else if (R0.valueCount != 0) {
        freeTotals();
        return;
    }

    const int32_t type = chart->chartType;
    if (type == CHART_LINE || type == CHART_AREA || type == CHART_XY || type == CHART_HIGHLOW ||
        type == CHART_COMBINATION || rowSeries) {
        // For n = 12 this is 26 points in 2D, of which the closed outline uses 25, or 48 points in
        // 3D.
        const size_t bytes = w.threeD ? 4 * un * sizeof(ChartPoint3D) : (2 * un + 2) * sizeof(SPt);
        w.row = UTGlobalAllocFunction(bytes);
        if (!w.row) {
            freeTotals();
            UTBailOut(30);
            return;
        }
        // Cells without a value are skipped and store no point, so the buffer must not start with
        // undefined contents.
        std::memset(w.row, 0, bytes);
    }

    w.startAngle = w.endAngle = chart->pie.startAngle;
    int32_t s = GetFirstSeries(chart);
    int32_t c = GetFirstCat(chart);
    if (s >= 0 && s < nS && chart->series[s].type == SERIES_BAR)
        chart->BarSlot = 0;
    /* A row of one category ends at its first cell. */
    uint16_t rowEndFlag = n == 1 ? 1 : 0;
    bool done = false;
    while (!done) {
        // A position outside the data draws nothing, but the walk still steps on from it.
        if (s >= 0 && s < nS && c >= 0 && c < n) {
            SeriesInfo& S = chart->series[s];
            if (S.values && c < S.valueCapacity) {
                const double total = R0.totals ? R0.totals[c] : 0.0;
                // A non-zero result, which comes only from pie slices, ends the walk without
                // closing the row.
                if (cell(w, s, c, total))
                    break;
                if (rowEndFlag)
                    rowEnd(w, S, s, total);
            }
        }
        // The flag describes the cell stepped to, so it is read after that cell is drawn.
        done = GetNextIndices(chart, &s, &c, &rowEndFlag) != 0;
    }

    // The rings are drawn as part of the walk, so the white hole has to come after it to cover
    // their middle.
    if (type == CHART_DOUGHNUT && chart->ShapePass) {
        const PenRecord pen = {0, 1, 1, 0};
        const BrushRecord brush = {0, 0x00FFFFFF, 4};
        WQMSelectPenNP(hdc, display, vi, &pen);
        WQMSelectBrushNP(hdc, display, vi, &brush);
        vi->bkColour = savedBk;
        DUSetBkColor(hdc, savedBk);
        DUSetBkMode(hdc, vi->bkMode);
        const int64_t h = DoughnutHoleRadius(chart);
        const int64_t cx = chart->pie.centreX;
        const int64_t cy = chart->pie.centreY;
        // The axis signs turn the radius into the picture's directions, so the corners keep their
        // roles when an axis runs the other way.
        const WQRect hole = {wqClampI32(cx - display->axisSignX * h), wqClampI32(cy - display->axisSignY * h),
                             wqClampI32(cx + display->axisSignX * h), wqClampI32(cy + display->axisSignY * h)};
        VUEllipseExt(hdc, display, vi, &hole);
        DUSetTextColor(DUGetOutputInfo(hdc), vi->textColour);
    }

    freeTotals();
    std::free(w.row);
    // Series fills changed the background in vi and on the device, so both get the saved colour
    // back.
    vi->bkColour = savedBk;
    DUSetBkColor(hdc, savedBk);
    DUSetBkMode(hdc, vi->bkMode);
}
