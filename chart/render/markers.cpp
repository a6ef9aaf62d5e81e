/* Series markers: the marker of a line, area or tick point in a box sized
 * from the category axis, and the automatic marker of a series. */
#include <cstdint>

#include "chart/render/render.h"
#include "picta/bytes.h"

uint32_t AutomaticMarkerShape(int32_t s)
{
    const uint32_t u = static_cast<uint32_t>(s);
    uint32_t shape = MARKER_FILLED | ((u + 1) % 15 + 2);
    switch ((u % 75) / 15) {
    case 1:
        shape |= MARKER_RECT_FIRST;
        break;
    case 2:
        shape |= MARKER_ELLIPSE_FIRST;
        break;
    case 3:
        shape |= MARKER_FLIP;
        break;
    default:
        break;
    }
    return shape;
}

void DrawSeriesMarker(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SPt point,
                      SeriesInfo* series)
{
    if (chart->ShapePass == 0 || !ChartAxisIndexValid(series->categoryAxis))
        return;
    const AxisInfo& X = chart->axes[series->categoryAxis];
    const double lo = X.minimum;
    const SPt p1 = DPtToSPt(chart, lo + X.majorUnit, 0.0, series->total, series->categoryAxis, series->valueAxis, 0);
    const SPt p0 = DPtToSPt(chart, lo, 0.0, series->total, series->categoryAxis, series->valueAxis, 0);
    /* One major unit counted in the axis direction, so that the box below,
     * oriented by the same sign, is the same whichever way the axis runs. */
    const bool horizontal = (chart->chartFlags & CHARTF_HORIZONTAL) != 0;
    const int64_t sign = horizontal ? display->axisSignY : display->axisSignX;
    const int64_t L = sign * (horizontal ? static_cast<int64_t>(p1.y) - p0.y : static_cast<int64_t>(p1.x) - p0.x);
    const uint32_t type = static_cast<uint32_t>(series->type);
    int64_t d;
    if (type >= SERIES_HIGHLOW_END && type <= SERIES_LEFT_TICK)
        d = L / 4;
    else
        d = chart->categoryCount > 0 ? L / (4 * static_cast<int64_t>(chart->categoryCount)) : 0;
    const int64_t xs = display->axisSignX;
    const int64_t ys = display->axisSignY;
    WQRect box;
    box.left = wqClampI32(point.x - (xs * d) / 2);
    box.top = wqClampI32(point.y - (ys * d) / 2);
    box.right = wqClampI32(box.left + xs * d);
    box.bottom = wqClampI32(box.top + ys * d);
    WQMDrawMarker(hdc, display, vi, &box, series->marker);
}
