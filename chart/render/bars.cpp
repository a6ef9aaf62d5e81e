/* Bars: one bar of a series at a category, placed side by side with its
 * neighbours by the gap and the overlap, or across the whole slot when
 * stacked; horizontal charts by the axes' placement. */
#include <cstdint>

#include "chart/render/render.h"
#include "picta/bytes.h"

int32_t BarSideBySide(ChartInfo* chart)
{
    /* Any count that is not a positive number of series is counted, as -1
     * asks, and a count of no series places one: the width below never
     * divides by zero. */
    if (chart->bar.sideBySide <= 0) {
        int32_t n = 0;
        if (chart->chartType == CHART_BAR) {
            n = chart->seriesCount;
        } else if (chart->series) {
            const int32_t count =
                chart->seriesCount < chart->seriesCapacity ? chart->seriesCount : chart->seriesCapacity;
            for (int32_t i = 0; i < count; ++i)
                if (chart->series[i].type == SERIES_BAR)
                    ++n;
        }
        chart->bar.sideBySide = n > 0 ? n : 1;
    }
    return chart->bar.sideBySide;
}

void DrawABar(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* series, double lo,
              double hi, int32_t s, int32_t c, uint16_t oneRow)
{
    SeriesInfo& S = series[s];
    const int32_t n = BarSideBySide(chart);
    SelectSeriesFill(hdc, display, vi, &S.pen, &S.frontBrush, S.frontBkColour, S.frontBkMode);
    if (chart->chartFlags & CHARTF_3D) {
        if (chart->ShapePass)
            DrawA3DBar(hdc, display, vi, chart, series, lo, hi, s, c, oneRow);
        DUSetTextColor(DUGetOutputInfo(hdc), vi->textColour);
        return;
    }

    const double total = chart->categories[0].totals ? chart->categories[0].totals[c] : 0.0;
    /* Gap within 0 to 100 and overlap within -100 to 100: beyond them the
     * bars would have a negative or an infinite width. */
    int32_t gapPercent = chart->bar.gap;
    if (gapPercent < 0)
        gapPercent = 0;
    if (gapPercent > 100)
        gapPercent = 100;
    int32_t overlapPercent = chart->bar.overlap;
    if (overlapPercent < -100)
        overlapPercent = -100;
    if (overlapPercent > 100)
        overlapPercent = 100;
    const double gap = gapPercent / 100.0;
    double x0;
    double x1;
    if ((chart->chartFlags & CHARTF_STACKED) || (S.flags & CHARTF_STACKED)) {
        x0 = c + gap / 2.0;
        x1 = (c + 1.0) - gap / 2.0;
    } else {
        const double ov = overlapPercent / 100.0;
        const double w = (1.0 - gap) / (n + ov - n * ov);
        x0 = c + gap / 2.0 + chart->BarSlot * w * (1.0 - ov);
        x1 = x0 + w;
    }
    const SPt p = DPtToSPt(chart, x0, lo, total, S.categoryAxis, S.valueAxis, 0);
    const SPt q = DPtToSPt(chart, x1, hi, total, S.categoryAxis, S.valueAxis, 0);
    const WQRect rect = {p.x, q.y, q.x, p.y};

    SelectSeriesFill(hdc, display, vi, &S.pen, &S.frontBrush, S.frontBkColour, S.frontBkMode);
    const bool picture = S.frontBrush.style == CHART_BRUSH_PICTURE;
    const TileSettings kept = vi->tile;
    if (picture) {
        /* The picture's tiles fit the bar: both sizes, or the width with the
         * height from the picture's proportions. */
        const int64_t w = static_cast<int64_t>(display->axisSignX) * (static_cast<int64_t>(rect.right) - rect.left);
        const int64_t h = static_cast<int64_t>(display->axisSignY) * (static_cast<int64_t>(rect.bottom) - rect.top);
        vi->tile.width = wqClampI32(w);
        if (kept.flags & 0x3) {
            vi->tile.flags = 14;
        } else {
            vi->tile.height = wqClampI32(h);
            vi->tile.flags = 12;
        }
    }
    if (chart->ShapePass)
        VURectangleExt(hdc, display, vi, &rect);
    if (picture)
        vi->tile = kept;
    DUSetTextColor(DUGetOutputInfo(hdc), vi->textColour);
    if (!chart->ShapePass && S.dataLabels != 0)
        DrawSeriesLabel(hdc, display, vi, chart, &S, static_cast<uint32_t>(c), rect);
}
