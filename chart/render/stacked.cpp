/* Stacked series: bars on the running totals of their sign, lines and areas
 * on the running total, each row's tops the next row's baseline. */
#include <cstdint>

#include "chart/render/render.h"

void DoStackedGraphCase(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, int32_t s, int32_t c,
                        SeriesInfo* series, double* positiveTotals, double* negativeTotals, double* values,
                        void* rowBuffer, uint16_t* baselineReady, uint16_t* lineRow, double total)
{
    SeriesInfo& S = series[s];
    const double v = values[c];
    const int32_t type = S.type;
    if (type == SERIES_UNSET || type == SERIES_BAR) {
        // Each sign has its own total, so bars grow away from zero both ways: values 3, -2, 4 in
        // one category give bars 0 to 3, -2 to 0 and 3 to 7.
        if (v < 0.0) {
            DrawABar(hdc, display, vi, chart, series, negativeTotals[c] + v, negativeTotals[c], s, c, 1);
            negativeTotals[c] += v;
        } else {
            DrawABar(hdc, display, vi, chart, series, positiveTotals[c], positiveTotals[c] + v, s, c, 1);
            positiveTotals[c] += v;
        }
        return;
    }
    if (type != SERIES_LINE && type != SERIES_AREA)
        return;
    if (!rowBuffer)
        return;

    const int32_t n = chart->categoryCount;
    const double offset = chart->chartType == CHART_COMBINATION ? 0.5 : 1.0;
    const bool threeD = (chart->chartFlags & CHARTF_3D) != 0;
    // Half the gap on each side of a slot one unit deep: a depthGap of 50 gives 0.25, so the row
    // lies from 0.25 to 0.75.
    const double g = chart->view3D.depthGap / 200.0;
    // The first row stands on value zero; for later rows the standard renderer's row end has
    // already copied the previous tops here.
    if (!*baselineReady) {
        for (int32_t i = 0; i < n; ++i) {
            const double x = i + offset;
            if (threeD) {
                ChartPoint3D* rows = static_cast<ChartPoint3D*>(rowBuffer);
                rows[i] = {x, 0.0, 1.0 - g};
                rows[n + i] = {x, 0.0, g};
            } else {
                SPt* pts = static_cast<SPt*>(rowBuffer);
                pts[n - 1 - i] = DPtToSPt(chart, x, 0.0, total, S.categoryAxis, S.valueAxis, 1);
            }
        }
        *baselineReady = 1;
    }
    *lineRow = 1;
    const double x = c + offset;
    if (threeD) {
        double top;
        // Lines and areas keep their running total in negativeTotals. A negative 3D area value
        // counts by its size: on a total of 5, -2 puts the top at 7, while a line goes to 3.
        if (type == SERIES_AREA && v < 0.0) {
            top = negativeTotals[c] - v;
            negativeTotals[c] -= v;
            positiveTotals[c] -= v;
        } else {
            top = negativeTotals[c] + v;
            negativeTotals[c] += v;
            positiveTotals[c] += v;
        }
        ChartPoint3D* rows = static_cast<ChartPoint3D*>(rowBuffer);
        rows[2 * n + c] = {x, top, g};
        rows[3 * n + c] = {x, top, 1.0 - g};
        return;
    }
    SPt* pts = static_cast<SPt*>(rowBuffer);
    const SPt p = DPtToSPt(chart, x, negativeTotals[c] + v, total, S.categoryAxis, S.valueAxis, 1);
    pts[n + c] = p;
    // Lines of a 2D combination chart leave the total alone, so one line does not lift the next.
    if (chart->chartType != CHART_COMBINATION)
        negativeTotals[c] += v;
    DrawSeriesMarker(hdc, display, vi, chart, p, &S);
}
