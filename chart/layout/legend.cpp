/* The legend: its box beside the plot, its entries with their markers, and
 * the automatic markers it settles for the renderers.  Each entry text is
 * laid out once into the frame cache and displayed from it. */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "chart/layout/layout.h"
#include "chart/render/render.h"
#include "engine/platform/platform.h"
#include "picta/records.h"
#include "primitives/primitives.h"

namespace {

// Fits a legend into the space its position leaves beside the plot and draws it in two walks over
// the entries. DrawLegend takes an available box, has measureEntries lay out the texts into a
// frame cache, and turns the largest text size into a grid of rows and columns. The box is then
// resized and drawn, OccupiedRect is widened to take it in, and the cells are filled with a symbol
// and the cached text. Cache key, cell number and series index are the same k, so measuring and
// drawing must keep the same order. Widths and heights carry the sign of their axis, which lets
// one set of sums serve mirrored views.
enum { SHAPE_FILLED = 0x4000, kRadarSeries = 12 };

// For these types a legend entry stands for a slice of the first series, not for a series of its
// own.
bool isPieChart(int32_t type)
{
    return type == CHART_PIE || type == CHART_MULTIPIE || type == CHART_DOUGHNUT;
}

// Coordinate sums are formed in 64 bits and narrowed here, so an extreme rectangle stops at the
// 32-bit limit instead of wrapping round.
int32_t sat(int64_t v)
{
    return wqClampI32(v);
}

/* The marker a series without one of its own gets, by its index, so that
 * neighbouring series differ in shape and, every 15, in option. */
uint32_t automaticMarker(uint32_t k)
{
    // For k = 17 the shape is 0x4000 + 2 + 18 % 15 = 0x4005, and 17 / 15 = 1 adds 0x2000, giving
    // 0x6005.
    uint32_t shape = SHAPE_FILLED + 2 + (k + 1) % 15;
    switch ((k % 75) / 15) {
    case 1: shape |= 0x2000; break;
    case 2: shape |= 0x10000; break;
    case 3: shape |= 0x1000; break;
    default: break;
    }
    return shape;
}

/* The available box and the direction the legend grows in from it. */
void availableBox(const DisplayInfo* display, ChartInfo* chart, int32_t* dx, int32_t* dy)
{
    // Placement bit 0x1 means the left and top are already given and stay. The gap to the occupied
    // area is a fiftieth of its signed extent, so it points outward in either orientation: edges
    // 100 to 1100 put the left at 1120, edges 1100 to 100 put it at 80.
    LegendInfo& L = chart->legend;
    WQRect& B = L.box.rect;
    const WQRect O = chart->OccupiedRect, P = chart->plotArea.rect;
    const int64_t W0 = int64_t{O.right} - O.left, H0 = int64_t{O.bottom} - O.top;
    const VectorHeader& pic = display->header;
    const bool at = L.placement & 0x1;
    *dx = 1;
    *dy = 1;
    switch (L.position) {
    case 0:
    case 4:
        if (!at) {
            B.left = sat(O.right + W0 / 50);
            B.top = P.top;
        }
        B.right = pic.right;
        B.bottom = pic.bottom;
        break;
    case 2:
        if (!at) {
            B.left = pic.left;
            B.top = P.top;
        }
        // The right edge is the fixed one here, so dx = -1 makes DrawLegend move the left edge
        // when it sizes the box.
        B.right = sat(O.left - W0 / 50);
        B.bottom = pic.bottom;
        *dx = -1;
        break;
    case 8:
        B.bottom = sat(O.top - H0 / 50);
        if (!at) {
            // A box without a given top starts with no height. DrawLegend then gets 0 rows, raises
            // that to 1, and extends the top edge from the bottom by the rows it needs.
            B.left = P.left;
            B.top = B.bottom;
        } else if (int64_t{B.bottom} * display->axisSignY < int64_t{B.top} * display->axisSignY) {
            // A given top that lies beyond the computed bottom, seen along the view's y direction,
            // collapses the box to zero height rather than turning it inside out.
            B.bottom = B.top;
        }
        B.right = P.right;
        *dy = -1;
        break;
    case 16:
        if (!at) {
            B.left = P.left;
            B.top = sat(O.bottom + H0 / 50);
        }
        B.right = P.right;
        // Zero height again leads to one row at first; the bottom edge is moved out once the real
        // row count is known.
        B.bottom = B.top;
        break;
    default:
        break;
    }
}

/* Measures the entry texts into the cache: the first from the first entry
 * text, each further one from the next SO_LABEL before the legend's end.
 * Returns the number measured. */
int32_t measureEntries(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, DUFrameCache* cache,
                       int32_t* maxW, int32_t* maxH, int32_t* M)
{
    const LegendInfo& L = chart->legend;
    const uint32_t flags = ChartLabelFrameFlags(display);
    uint32_t item = L.firstEntryText;
    int32_t e = 0;
    for (;;) {
        int32_t R[4] = {0, 0, 0, 0};
        StoreChartFrameHandler(display);
        WQMCreateFrame(hdc, display, vi, item, flags, R, 0);
        *M = sat(int64_t{display->axisSignX} * display->frame.margin);
        uint32_t id = display->frame.nextItemId;
        DUCacheFrame(&display->frame, e, cache);
        const int32_t h = sat(std::llabs(int64_t{R[1]} - R[3]));
        // The extra one and a half text heights make room for the symbol. With h = 100, DrawLegend
        // uses 20 before the symbol, 60 for it and 25 after it, 105 of the 150 added.
        const int32_t w = sat(std::llabs(int64_t{R[0]} - R[2]) + (3 * int64_t{h}) / 2);
        ++e;
        *maxW = std::max(*maxW, w);
        *maxH = std::max(*maxH, h);
        // A negative entryCount means the number is not known, and the walk then runs until the
        // legend's end, a failed item read or the end of the chain.
        if (L.entryCount >= 0 && e >= L.entryCount)
            return e;
        bool found = false;
        while (id != CHART_NO_ITEM) {
            ChunkItemInfo info{};
            uint32_t next = CHART_NO_ITEM;
            if (CHGetItem(display->chunkFile, CLASS_ITEM, id, &info, &next) != 0 || info.type == SO_ENDLEGEND)
                break;
            if (info.type == SO_LABEL) {
                found = true;
                break;
            }
            id = next;
        }
        if (!found)
            return e;
        item = id;
    }
}

void drawMarker(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, WQRect S, const MarkerStyle& m)
{
    // S is a copy, so a caller can draw two markers into the same rectangle. legendMarker is left
    // holding the style drawn last.
    chart->legendMarker = m;
    WQMDrawMarker(hdc, display, vi, &S, m);
}

/* The record of the selected pen or brush: entry 0 of its cache. */
template <typename Record>
void selectedRecord(const ObjectTable& table, Record* out)
{
    // Without a usable entry the output is left as it was, so the caller's own pen or brush
    // stands.
    if (table.records && table.used > 0 && table.recordSize >= sizeof(Record))
        std::memcpy(out, table.records, sizeof(Record));
}

void drawSymbol(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, int32_t k, const WQRect& S,
                uint32_t* colourCursor)
{
    const bool horizontal = chart->chartFlags & CHARTF_HORIZONTAL;
    const bool threeD = chart->chartFlags & CHARTF_3D;
    if (isPieChart(chart->chartType)) {
        const SeriesInfo* first = ChartSeriesAt(chart, 0);
        if (!first)
            return;
        MarkerStyle m = first->marker;
        m.shape = SHAPE_FILLED | 2;
        m.pen = first->pen;
        m.brush = first->frontBrush;
        if (chart->pie.colourSeries >= 0) {
            uint32_t colour = 0;
            ChartPieColour(chart, k, &colour);
            m.brush.colour = colour;
            vi->bkColour = first->frontBkColour;
        }
        // The series' pen and brush are selected first, then the slice's own attributes are played
        // over them. Reading the selected records back afterwards gives the marker whatever is in
        // force, so this order matters.
        WQMSelectPenNP(hdc, display, vi, &m.pen);
        WQMSelectBrushNP(hdc, display, vi, &m.brush);
        if (*colourCursor != CHART_NO_ITEM)
            PlaySliceAttributes(hdc, display, vi, colourCursor);
        selectedRecord(vi->primary.brushTable, &m.brush);
        selectedRecord(vi->primary.penTable, &m.pen);
        drawMarker(hdc, display, vi, chart, S, m);
        return;
    }
    // An entry beyond the stored series gets no symbol; its text is still drawn by DrawLegend.
    if (k >= std::min(chart->seriesCount, chart->seriesCapacity))
        return;
    SeriesInfo& s = chart->series[k];
    DUSetBkMode(hdc, static_cast<int32_t>(s.frontBkMode));
    DUSetBkColor(hdc, s.frontBkColour);
    // The automatic shape is written into the series itself, not just into the local copy, so it
    // outlasts the legend.
    if (s.marker.shape == 0)
        s.marker.shape = automaticMarker(static_cast<uint32_t>(k));
    const MarkerStyle own = s.marker;
    MarkerStyle m = own;
    switch (s.type) {
    case SERIES_LINE:
    case kRadarSeries:
        // In 2D the series' own marker goes on top of shape 12, so it has to be drawn second. In
        // 3D the series falls through to the filled symbol in its pen and front brush.
        if (!threeD) {
            m.shape = 12;
            drawMarker(hdc, display, vi, chart, S, m);
            drawMarker(hdc, display, vi, chart, S, own);
            return;
        }
        [[fallthrough]];
    case SERIES_BAR:
    case SERIES_AREA:
    case SERIES_EXCLUDED:
        m.shape = SHAPE_FILLED | 2;
        m.pen = s.pen;
        m.brush = s.frontBrush;
        drawMarker(hdc, display, vi, chart, S, m);
        return;
    case SERIES_HIGHLOW_END:
    case SERIES_HIGHLOW_LINE:
        m.shape = horizontal ? 12 : 11;
        // The pen comes from the chart's high-low settings, which these series share.
        m.pen = chart->highLow.pen;
        drawMarker(hdc, display, vi, chart, S, m);
        return;
    case SERIES_RIGHT_TICK:
    case SERIES_LEFT_TICK:
        m.shape = s.type == SERIES_RIGHT_TICK ? (horizontal ? 14 : 16) : (horizontal ? 13 : 15);
        drawMarker(hdc, display, vi, chart, S, m);
        drawMarker(hdc, display, vi, chart, S, own);
        return;
    case SERIES_PIE:
        m.shape = SHAPE_FILLED | 2;
        m.pen = s.pen;
        m.brush = s.frontBrush;
        drawMarker(hdc, display, vi, chart, S, m);
        return;
    default:
        drawMarker(hdc, display, vi, chart, S, own);
        return;
    }
}

/* Whether a rectangle lies inside the picture (either orientation). */
bool insidePicture(const DisplayInfo* display, const WQRect& r)
{
    const VectorHeader& p = display->header;
    if (p.left == p.right || p.top == p.bottom)
        return true;  // no picture bounds to hold it to
    // Sorting the edges makes the test work for mirrored pictures; a rectangle that touches the
    // picture's edge still counts as inside.
    const int32_t pl = std::min(p.left, p.right), pr = std::max(p.left, p.right);
    const int32_t pt = std::min(p.top, p.bottom), pb = std::max(p.top, p.bottom);
    return std::min(r.left, r.right) >= pl && std::max(r.left, r.right) <= pr && std::min(r.top, r.bottom) >= pt &&
           std::max(r.top, r.bottom) <= pb;
}

} // namespace

void DrawLegend(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart)
{
    LegendInfo& L = chart->legend;
    if (L.position == LEGEND_NONE || L.entryCount == 0)
        return;
    const int64_t xs = display->axisSignX, ys = display->axisSignY;
    uint32_t colourCursor = CHART_NO_ITEM;
    if (isPieChart(chart->chartType) && chart->pie.colourSeries >= 0 && chart->series)
        if (const SeriesInfo* c = ChartSeriesAt(chart, chart->pie.colourSeries))
            colourCursor = c->dataItem;
    DUFrameCache cache{};
    // An unknown entry count sets the cache up for 1024. From here on there is no early return, so
    // the cache reaches UTCacheEmpty at the end.
    DUInitFrameCache(L.entryCount > 0 ? L.entryCount : 1024, &cache);
    int32_t dx = 1, dy = 1;
    if (L.placement != 3)
        availableBox(display, chart, &dx, &dy);
    int32_t maxW = 0, maxH = 0, M = 0;
    const int32_t e = measureEntries(hdc, display, vi, chart, &cache, &maxW, &maxH, &M);
    // The sizes were measured as magnitudes. With the axis signs they match the signed box
    // extents, so a mirrored width of -1000 over -300 still yields 3 columns.
    maxW = sat(maxW * xs);
    maxH = sat(maxH * ys);
    // This takes effect when the count was negative; a given count ends the measuring at that
    // number.
    if (e > L.entryCount)
        L.entryCount = e;
    const int32_t count = L.entryCount;

    WQRect& B = L.box.rect;
    int32_t W = sat(int64_t{B.right} - B.left), H = sat(int64_t{B.bottom} - B.top);
    if (maxW != 0)
        L.columns = W / maxW;
    if (maxH != 0)
        L.rows = H / maxH;
    L.columns = std::max(L.columns, 1);
    L.rows = std::max(L.rows, 1);
    // The larger direction is kept and the other follows from the count, rounded up. Room for 5
    // columns and 1 row with 7 entries gives 5 columns and 2 rows; room for 2 columns and 4 rows
    // with 10 entries gives 4 rows and 3 columns. Both divisors are at least 1, since count is not
    // 0 here.
    if (L.columns > L.rows) {
        if (L.arrangement == 0)
            L.arrangement = 2;
        L.columns = std::min(L.columns, count);
        L.rows = count / L.columns + (count % L.columns ? 1 : 0);
    } else {
        if (L.arrangement == 0)
            L.arrangement = 1;
        L.rows = std::min(L.rows, count);
        L.columns = count / L.rows + (count % L.rows ? 1 : 0);
    }
    // Unless placement bit 0x2 fixes the size, the box is cut or grown to the grid, away from the
    // edge availableBox anchored.
    if (!(L.placement & 0x2)) {
        if (dx == 1)
            B.right = sat(B.left + int64_t{L.columns} * maxW);
        else
            B.left = sat(B.right - int64_t{L.columns} * maxW);
        if (dy == 1)
            B.bottom = sat(B.top + int64_t{L.rows} * maxH);
        else
            B.top = sat(B.bottom - int64_t{L.rows} * maxH);
    }
    DrawAFrame(hdc, display, vi, L.box);
    WQRect& O = chart->OccupiedRect;
    // Multiplying by the axis sign turns each comparison into "further out", whichever way the
    // coordinates run.
    if (O.left * xs > B.left * xs)
        O.left = B.left;
    if (O.right * xs < B.right * xs)
        O.right = B.right;
    if (O.top * ys > B.top * ys)
        O.top = B.top;
    if (O.bottom * ys < B.bottom * ys)
        O.bottom = B.bottom;

    // The extents are taken again because the box may just have been resized; a fixed-size box
    // spreads its spare room over the cells.
    W = sat(int64_t{B.right} - B.left);
    H = sat(int64_t{B.bottom} - B.top);
    const int32_t cellW = W / L.columns, cellH = H / L.rows;
    // Symbol widths derive from the text height, but maxH carries the y sign. The magnitude times
    // xs gives them the x direction instead.
    const int64_t absH = std::llabs(int64_t{maxH});
    int32_t k = 0;
    // Cells fill row by row in both arrangements. A dropped entry still advances k, so later
    // entries keep their cell, series and text.
    for (int32_t r = 0; r < L.rows && k < count; ++r)
        for (int32_t c = 0; c < L.columns && k < count; ++c, ++k) {
            WQRect& E = chart->LegendEntryRect;
            E.top = sat(B.top + int64_t{r} * cellH + (int64_t{cellH} - maxH) / 2);
            E.left = sat(B.left + int64_t{c} * cellW + (int64_t{cellW} - maxW) / 2 + M);
            E.bottom = sat(int64_t{E.top} + maxH);
            E.right = sat(int64_t{E.left} + maxW);
            /* An entry the picture has no room for is dropped, so that a
             * legend of many entries never draws outside the chart. */
            if (!insidePicture(display, E))
                continue;
            if (chart->series) {
                WQRect S;
                S.top = sat(E.top + int64_t{maxH} / 5);
                S.bottom = sat(S.top + (3 * int64_t{maxH}) / 5);
                S.left = sat(E.left + (xs * absH) / 5 - M);
                S.right = sat(S.left + (xs * 3 * absH) / 5);
                drawSymbol(hdc, display, vi, chart, k, S, &colourCursor);
                // The text starts a quarter of the height past the symbol; without series data it
                // keeps the whole entry rectangle.
                E.left = sat(S.right + (xs * absH) / 4);
            }
            if (const FrameObject* f = static_cast<const FrameObject*>(UTCacheRetrieve(k, &cache))) {
                // WQMDisplayFrame is handed no frame, so the cached layout has to be put back into
                // display->frame first.
                display->frame = *f;
                const int32_t rect[4] = {E.left, E.top, E.right, E.bottom};
                WQMDisplayFrame(hdc, display, vi, rect);
            }
        }
    UTCacheEmpty(&cache);
}
