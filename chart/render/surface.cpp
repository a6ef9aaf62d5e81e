/* The surface chart: the patches between neighbouring series and
 * categories, each cut into two triangles, drawn back to front and filled in
 * the colours of the value band their mean falls in. */
#include <cmath>
#include <cstdint>

#include "chart/render/render.h"
#include "picta/bytes.h"
#include "picta/host/draw.h"

namespace {

/* The value bands: as many as the value axis has major intervals, at most
 * one per series (band b takes the colours of series b), at least one. */
struct Bands {
    double minimum;
    double width;
    int32_t last;
};

Bands bandsOf(const ChartInfo* chart)
{
    const AxisInfo& a = chart->axes[AXIS_VALUE];
    const double nS = static_cast<double>(chart->seriesCount);
    double nb = a.majorCount < nS ? a.majorCount : nS;
    if (!(nb >= 1.0))
        nb = 1.0;
    return {a.minimum, (a.maximum - a.minimum) / nb, chart->seriesCount - 1};
}

int32_t bandOf(const Bands& bands, double mean)
{
    if (bands.last <= 0)
        return 0;
    const double above = mean - bands.minimum;
    if (!(above >= 0.0) || !(bands.width != 0.0) || !std::isfinite(bands.width))
        return 0;
    const double q = above / bands.width;
    if (!(q >= 0.0))
        return 0;
    if (q >= static_cast<double>(bands.last))
        return bands.last;
    return static_cast<int32_t>(q);
}

SPt minus(SPt a, SPt b)
{
    return {wqClampI32(static_cast<int64_t>(a.x) - b.x), wqClampI32(static_cast<int64_t>(a.y) - b.y)};
}

void drawTriangle(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, const Bands& bands,
                  const ChartPoint3D corners[3], double total)
{
    SPt Q[3];
    for (int k = 0; k < 3; ++k)
        Q[k] = ThreeDPtToSPt(chart, &chart->axes[AXIS_CATEGORY], &chart->axes[AXIS_VALUE], &chart->axes[AXIS_DEPTH],
                             total, &corners[k]);
    const double mean = (corners[0].y + corners[1].y + corners[2].y) / 3.0;
    const SeriesInfo* band = ChartSeriesAt(chart, bandOf(bands, mean));
    if (!band)
        return;
    WQMSelectPenNP(hdc, display, vi, &band->pen);
    const bool front = TestZDir(display, minus(Q[2], Q[0]), minus(Q[1], Q[0])) == 1;
    const BrushRecord& brush = front ? band->frontBrush : band->sideBrush;
    WQMSelectBrushNP(hdc, display, vi, &brush);
    if (brush.style == CHART_BRUSH_PATTERN)
        DUSetTextColor(DUGetOutputInfo(hdc), brush.colour);
    vi->bkColour = front ? band->frontBkColour : band->sideBkColour;
    DUSetBkMode(hdc, static_cast<int32_t>(front ? band->frontBkMode : band->sideBkMode));
    DUSetBkColor(hdc, vi->bkColour);
    VUPolygonExt(hdc, display, vi, Q, 3);
    DUSetTextColor(DUGetOutputInfo(hdc), vi->textColour);
}

/* The patch between series s, s + 1 and categories c, c + 1; nothing when a
 * value cannot be read. */
void drawPatch(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, const Bands& bands, int32_t s,
               int32_t c)
{
    double v00, v01, v10, v11;
    const SeriesInfo* near = ChartSeriesAt(chart, s);
    const SeriesInfo* far = ChartSeriesAt(chart, s + 1);
    if (!ChartSeriesValue(near, c, &v00) || !ChartSeriesValue(near, c + 1, &v01) ||
        !ChartSeriesValue(far, c, &v10) || !ChartSeriesValue(far, c + 1, &v11))
        return;
    const CategoryInfo* categories = chart->categories;
    const double total = categories && categories[0].totals ? categories[0].totals[c] : 0.0;
    const double x0 = static_cast<double>(c) + 1, x1 = static_cast<double>(c) + 2;
    const double z0 = static_cast<double>(s), z1 = static_cast<double>(s) + 1;
    const ChartPoint3D first[3] = {{x0, v00, z0}, {x1, v01, z0}, {x0, v10, z1}};
    const ChartPoint3D second[3] = {{x1, v01, z0}, {x1, v11, z1}, {x0, v10, z1}};
    drawTriangle(hdc, display, vi, chart, bands, first, total);
    drawTriangle(hdc, display, vi, chart, bands, second, total);
}

} // namespace

int32_t SurfaceBand(const ChartInfo* chart, double mean) { return bandOf(bandsOf(chart), mean); }

int32_t SurfaceNextIndices(ChartInfo* chart, int32_t* s, int32_t* c)
{
    if (chart->seriesCount < 2 || chart->categoryCount < 2) {
        *s = 0;
        *c = 0;
        return 1;
    }
    return PaintersStep(chart, chart->seriesCount - 1, chart->categoryCount - 1, s, c);
}

void DrawSurfaceGraph(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart)
{
    const uint32_t savedBk = vi->bkColour;
    if (chart->ShapePass == 0)
        return;
    /* Without the 3D flag the projection was never set up: no surface. */
    if (chart->chartFlags & CHARTF_3D) {
        int32_t s = -1, c = -1;
        uint16_t rowEnd = 0;
        bool done = GetNextIndices(chart, &s, &c, &rowEnd) != 0;
        if (!done && s >= 0 && c >= 0) {
            const Bands bands = bandsOf(chart);
            while (!done) {
                drawPatch(hdc, display, vi, chart, bands, s, c);
                done = GetNextIndices(chart, &s, &c, &rowEnd) != 0;
            }
        }
    }
    vi->bkColour = savedBk;
    DUSetBkColor(hdc, savedBk);
    DUSetBkMode(hdc, vi->bkMode);
}
