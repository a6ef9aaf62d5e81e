/* The plot area and the boxed elements of a chart: the plot rectangle with
 * its default inset, the 3D set-up and walls, OccupiedRect's start, and the
 * drawing of any ChartFrame (fill, then four separately styled borders). */
#include <cstdint>

#include "chart/layout/layout.h"

namespace {

enum { PEN_SOLID = 0, PEN_NULL = 5, BRUSH_STYLE_PATTERN = 3 };

/* Chart types whose plot area is boxed (in 2D and 3D). */
bool boxedPlot(int32_t type)
{
    switch (type) {
    case CHART_BAR0:
    case CHART_BAR:
    case CHART_LINE:
    case CHART_AREA:
    case CHART_XY:
    case CHART_HIGHLOW:
    case CHART_COMBINATION:
        return true;
    default:
        return false;
    }
}

/* A quarter of the extent, taken in 64 bits: bounds a full 32-bit range
 * apart still give their quarter. */
int32_t quarter(int32_t low, int32_t high)
{
    return static_cast<int32_t>((static_cast<int64_t>(high) - low) / 4);
}

void border(HDC hdc, DisplayInfo* display, VectorInfo* vi, const BorderRecord& side, PenRecord* pen, int32_t x0,
            int32_t y0, int32_t x1, int32_t y1)
{
    WQMBorderToPen(side, pen);
    WQMSelectPenNP(hdc, display, vi, pen);
    if ((pen->style & 0xF) == PEN_NULL)
        return;
    const WQPoint line[2] = {{x0, y0}, {x1, y1}};
    DUDrawLine(hdc, line);
}

} // namespace

void WQMBorderToPen(BorderRecord b, PenRecord* pen)
{
    uint32_t style = PEN_SOLID;
    if (b.style & 0x20)
        style = 2;
    if (b.style & 0x80)
        style = 1;
    if (b.style & 0x100)
        style = 3;
    if (b.style & 0x200)
        style = 4;
    if (b.style & BORDERF_NONE)
        style = PEN_NULL;
    pen->style = style;
    pen->width = (b.style & BORDERF_WIDTH1) ? 1 : static_cast<int32_t>(b.width);
    pen->colour = b.colour;
}

void DrawAFrame(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartFrame frame)
{
    const uint32_t keptBk = vi->bkColour;
    WQMSelectBrushNP(hdc, display, vi, &frame.fill);
    PenRecord pen = {PEN_NULL, 0, 0, 0};
    WQMSelectPenNP(hdc, display, vi, &pen);

    DUSetBkMode(hdc, static_cast<int32_t>(frame.bkMode));
    DUSetBkColor(hdc, frame.bkColour);
    vi->bkColour = frame.bkColour;
    const bool pattern = frame.fill.style == BRUSH_STYLE_PATTERN;
    if (pattern)
        DUSetTextColor(DUGetOutputInfo(hdc), frame.fill.colour);
    VURectangleExt(hdc, display, vi, &frame.rect);
    if (pattern)
        DUSetTextColor(DUGetOutputInfo(hdc), vi->textColour);

    const WQRect& r = frame.rect;
    border(hdc, display, vi, frame.left, &pen, r.left, r.top, r.left, r.bottom);
    border(hdc, display, vi, frame.bottom, &pen, r.left, r.bottom, r.right, r.bottom);
    border(hdc, display, vi, frame.right, &pen, r.right, r.top, r.right, r.bottom);
    border(hdc, display, vi, frame.top, &pen, r.left, r.top, r.right, r.top);

    vi->bkColour = keptBk;
    DUSetBkColor(hdc, keptBk);
    DUSetBkMode(hdc, vi->bkMode);
}

void DrawGraphFrame(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart)
{
    WQRect& plot = chart->plotArea.rect;
    if (!(chart->plotPlacement & PLACE_POSITION)) {
        const VectorHeader& b = display->header;
        const int32_t qw = quarter(b.left, b.right);
        const int32_t qh = quarter(b.top, b.bottom);
        plot.left = b.left + qw;
        plot.top = b.top + qh;
        plot.right = b.right - qw;
        plot.bottom = b.bottom - qh;
    }

    const int32_t type = chart->chartType;
    if (chart->chartFlags & CHARTF_3D) {
        Init3DInfo(hdc, display, vi, chart);
        if (boxedPlot(type) || type == CHART_SURFACE) {
            /* The walls are painted over the flat box. */
            DrawAFrame(hdc, display, vi, chart->plotArea);
            Draw3DFrame(hdc, display, vi, chart);
        }
    } else if (boxedPlot(type)) {
        DrawAFrame(hdc, display, vi, chart->plotArea);
    }

    chart->OccupiedRect = plot;
}
