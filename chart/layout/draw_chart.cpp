/* The drawing sequence of a chart: defaults, plot area, axes, legend, the
 * data in two passes and the titles, in one fixed order; the per-series
 * defaults, the series totals, the pie geometry and the multiple-pie grid. */
#include <cmath>
#include <cstdint>

#include "chart/layout/layout.h"
#include "chart/render/render.h"
#include "picta/bytes.h"

namespace {

/* Chart types that have the six axes (the radar draws its own). */
bool hasAxes(int32_t type)
{
    switch (type) {
    case CHART_BAR0:
    case CHART_BAR:
    case CHART_LINE:
    case CHART_AREA:
    case CHART_XY:
    case CHART_HIGHLOW:
    case CHART_COMBINATION:
    case CHART_SURFACE:
        return true;
    default:
        return false;
    }
}

/* Series types the high-low chart gives its first five untyped series. */
const int32_t highLowTypes[5] = {SERIES_HIGHLOW_END, SERIES_HIGHLOW_LINE, SERIES_RIGHT_TICK, SERIES_LEFT_TICK,
                                 SERIES_EXCLUDED};

int32_t halfSum(int32_t a, int32_t b)
{
    return static_cast<int32_t>((static_cast<int64_t>(a) + b) / 2);
}

/* Three eighths of the smaller extent.  A plot rectangle that lies against
 * the axis signs has negative extents; its pie is sized by their magnitudes,
 * as the same rectangle the right way round would be. */
int32_t pieRadius(int64_t w, int64_t h)
{
    if (w < 0)
        w = -w;
    if (h < 0)
        h = -h;
    const int64_t m = w <= h ? w : h;
    return wqClampI32(3 * m / 8);
}

void pieGeometry(DisplayInfo* display, ChartInfo* chart)
{
    PieInfo& pie = chart->pie;
    if (pie.flags & PIEF_GIVEN)
        return;
    const WQRect& p = chart->plotArea.rect;
    pie.centreX = halfSum(p.left, p.right);
    pie.centreY = halfSum(p.top, p.bottom);
    const int64_t w = static_cast<int64_t>(display->axisSignX) * (static_cast<int64_t>(p.right) - p.left);
    const int64_t h = static_cast<int64_t>(display->axisSignY) * (static_cast<int64_t>(p.bottom) - p.top);
    pie.radius = pieRadius(w, h);
}

/* The pies of a multiple-pie chart, row by row in a near-square grid over
 * the plot rectangle, one series of type 0x100 each. */
void pieGrid(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart)
{
    if (!chart->series)
        return;
    PieInfo& pie = chart->pie;
    const int32_t n = pie.pieCount;
    /* No pies to lay out: a grid of no columns has no cells. */
    if (n <= 0)
        return;
    int64_t columns = static_cast<int64_t>(std::ceil(std::sqrt(static_cast<double>(n))));
    if (columns < 1)
        columns = 1;
    int64_t rows = n / columns;
    while (rows * columns < n)
        ++rows;
    pie.pieCount = 1;
    pie.flags |= PIEF_GIVEN;

    const WQRect& p = chart->plotArea.rect;
    const int64_t xs = display->axisSignX;
    const int64_t ys = display->axisSignY;
    const int64_t cw = (static_cast<int64_t>(p.right) - p.left) / (columns * xs);
    const int64_t ch = (static_cast<int64_t>(p.bottom) - p.top) / (rows * ys);
    pie.radius = pieRadius(cw, ch);

    const int32_t count = chart->seriesCount < chart->seriesCapacity ? chart->seriesCount : chart->seriesCapacity;
    int64_t k = 0;
    for (int32_t s = 0; s < count; ++s) {
        SeriesInfo& series = chart->series[s];
        if (series.type != SERIES_PIE)
            continue;
        pie.centreX = wqClampI32(p.left + xs * cw * (k % columns) + (xs * cw) / 2);
        pie.centreY = wqClampI32(p.top + ys * ch * (k / columns) + (ys * ch) / 2);
        DrawStandardGraph(hdc, display, vi, chart);
        series.type = SERIES_GRID_MARK;
        ++k;
    }
    for (int32_t s = 0; s < count; ++s)
        if (chart->series[s].type == SERIES_GRID_MARK)
            chart->series[s].type = SERIES_PIE;
    pie.pieCount = n;
}

/* The number of series records that hold a series: the count, but never past
 * the records allocated. */
int32_t seriesInModel(const ChartInfo* chart)
{
    if (!chart->series)
        return 0;
    return chart->seriesCount < chart->seriesCapacity ? chart->seriesCount : chart->seriesCapacity;
}

} // namespace

void BeginChartClip(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartClip* clip)
{
    clip->region = nullptr;
    clip->keptBase = vi->baseClipRegion;
    const VectorHeader& p = display->header;
    /* A picture without bounds gives nothing to hold the chart to. */
    if (p.left == p.right || p.top == p.bottom)
        return;
    WQPoint corners[2] = {{p.left, p.top}, {p.right, p.bottom}};
    DULPtoDP(hdc, corners, 2);
    HRGN region = DUCreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    if (!region)
        return;
    /* Within whatever clips the play already: the update region, a path. */
    const HRGN inForce = vi->clipMode != 0 && vi->pathClipRegion ? vi->pathClipRegion : vi->baseClipRegion;
    if (inForce)
        DUIntersectRgn(region, region, inForce);
    DUSelectClipRgn(hdc, region);
    /* The fills that clip to their shape go back to the base clip after
     * each shape: inside the chart that is the chart's clip. */
    vi->baseClipRegion = region;
    clip->region = region;
}

void EndChartClip(HDC hdc, VectorInfo* vi, ChartClip* clip)
{
    if (!clip->region)
        return;
    vi->baseClipRegion = clip->keptBase;
    DUSelectClipRgn(hdc, vi->clipMode != 0 && vi->pathClipRegion ? vi->pathClipRegion : vi->baseClipRegion);
    DUDeleteRgn(clip->region);
    clip->region = nullptr;
}

void CheckDefaults(HDC, DisplayInfo*, VectorInfo*, ChartInfo* chart)
{
    /* A bar block that no record filled (or that says 0) has no side-by-side
     * count: the bars count their series, as -1 asks. */
    if (chart->bar.sideBySide == 0)
        chart->bar.sideBySide = -1;

    const int32_t count = seriesInModel(chart);
    for (int32_t s = 0; s < count; ++s) {
        SeriesInfo& series = chart->series[s];
        if (series.frontBkMode == 0)
            series.frontBkMode = 2;
        if (series.sideBkMode == 0)
            series.sideBkMode = 2;
        if (series.topBkMode == 0)
            series.topBkMode = 2;

        const int32_t type = chart->chartType;
        if (series.type != SERIES_UNSET) {
            const bool combinable =
                type == CHART_BAR || type == CHART_LINE || type == CHART_AREA || type == CHART_COMBINATION;
            if (series.type != type && (chart->chartFlags & CHARTF_3D) && combinable) {
                /* A 3D chart draws one kind of series: the first typed series
                 * of a combination chart decides it, the rest follow. */
                if (s == 0 && type == CHART_COMBINATION)
                    chart->chartType = series.type;
                else
                    series.type = type;
            }
            continue;
        }
        switch (type) {
        case CHART_PIE:
            if (s == 0) {
                series.type = SERIES_PIE;
                chart->pie.pieCount += 1;
            }
            break;
        case CHART_DOUGHNUT:
            series.type = SERIES_PIE;
            chart->pie.pieCount += 1;
            break;
        case CHART_HIGHLOW:
            series.type = s < 5 ? highLowTypes[s] : SERIES_LINE;
            break;
        case CHART_COMBINATION:
            series.type = SERIES_BAR;
            break;
        default:
            series.type = type;
            series.flags = chart->chartFlags;
            break;
        }
    }
}

void DrawAxes(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, uint32_t pass)
{
    if (hasAxes(chart->chartType)) {
        if (pass == 0)
            for (int32_t axis = 0; axis < CHART_AXIS_COUNT; ++axis)
                GetAxisBounds(hdc, display, vi, chart, axis);
        for (int32_t axis = 0; axis < CHART_AXIS_COUNT; ++axis)
            DrawAnAxis(hdc, display, vi, chart, axis, pass);
    } else if (chart->chartType == CHART_RADAR && pass == 0) {
        DrawRadarAxis(hdc, display, vi, chart);
    }
}

void DrawGraph(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart)
{
    const int32_t count = seriesInModel(chart);
    const int32_t categories = chart->categoryCount;
    for (int32_t s = 0; s < count; ++s) {
        SeriesInfo& series = chart->series[s];
        series.total = 0.0;
        if (!series.values)
            continue;
        const bool absolute =
            series.type == SERIES_PIE || ((chart->chartFlags & CHARTF_3D) && series.type == SERIES_AREA);
        const int32_t n = categories < series.valueCapacity ? categories : series.valueCapacity;
        for (int32_t c = 0; c < n; ++c) {
            const double v = series.values[c];
            series.total += absolute && v < 0.0 ? -v : v;
        }
    }

    chart->ShapePass = 1;
    for (int pass = 0; pass < 2; ++pass) {
        switch (chart->chartType) {
        case CHART_NONE2:
        case CHART_NONE3:
        case CHART_NONE14:
            break;
        case CHART_PIE:
        case CHART_DOUGHNUT:
            pieGeometry(display, chart);
            DrawStandardGraph(hdc, display, vi, chart);
            break;
        case CHART_MULTIPIE:
            pieGrid(hdc, display, vi, chart);
            break;
        case CHART_RADAR:
            DrawRadarGraph(hdc, display, vi, chart);
            break;
        case CHART_SURFACE:
            DrawSurfaceGraph(hdc, display, vi, chart);
            break;
        default:
            DrawStandardGraph(hdc, display, vi, chart);
            break;
        }
        chart->ShapePass = 0;
    }
}

void DrawChart(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart)
{
    if (!chart)
        return;
    ChartClip clip;
    BeginChartClip(hdc, display, vi, &clip);
    CheckDefaults(hdc, display, vi, chart);
    DrawGraphFrame(hdc, display, vi, chart);
    DrawAxes(hdc, display, vi, chart, 0);
    DrawLegend(hdc, display, vi, chart);
    DrawGraph(hdc, display, vi, chart);
    DrawTitles(hdc, display, vi, chart);
    DrawAxes(hdc, display, vi, chart, 1);
    EndChartClip(hdc, vi, &clip);
}
