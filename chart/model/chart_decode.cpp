/* The copied blocks of chart records, decoded from their big-endian
 * payload in the stored field order. */
#include "chart/model/chart_decode.h"

#include "primitives/primitives.h"

namespace {

// Reads the 20 stored bytes of one side without a length check of its own, so the caller must have
// measured the whole frame first.
void border(WQBytes v, size_t off, BorderRecord* b)
{
    b->width = wqGetU32(v, off);
    b->colour = wqGetU32(v, off + 4);
    b->style = wqGetU32(v, off + 8);
    b->reserved12 = wqGetU32(v, off + 12);
    b->reserved16 = wqGetU32(v, off + 16);
}

} // namespace

int wqChartFrame(WQBytes v, size_t off, ChartFrame* out)
{
    if (!wqHas(v, off, CHART_FRAME_BYTES))
        return 0;
    ChartFrame f{};
    wqRect(v, off, &f.rect);
    // The four sides follow the 16-byte rectangle in steps of 20: 16, 36, 56 and 76. The last ends
    // at 96, where the 12-byte fill begins, and two words complete the 116 bytes.
    border(v, off + 16, &f.top);
    border(v, off + 36, &f.left);
    border(v, off + 56, &f.bottom);
    border(v, off + 76, &f.right);
    wqBrushRecord(v, off + 96, &f.fill);
    f.bkColour = wqGetU32(v, off + 108);
    f.bkMode = wqGetU32(v, off + 112);
    *out = f;
    return 1;
}

int wqChartNumber(WQBytes v, size_t off, ChartNumber* out)
{
    if (!wqHas(v, off, CHART_NUMBER_BYTES))
        return 0;
    ChartNumber n{};
    // The number's bytes are copied as they are stored, with no change of byte order; only the
    // format word behind them is converted.
    for (size_t i = 0; i < sizeof n.value.bytes; ++i)
        n.value.bytes[i] = v.data[off + i];
    n.format = wqGetU32(v, off + 12);
    *out = n;
    return 1;
}

int wqScaleLabel(WQBytes v, size_t off, ScaleLabel* out)
{
    if (!wqHas(v, off, SCALE_LABEL_BYTES))
        return 0;
    ScaleLabel s{};
    // The results of the nested decoders can be ignored: the check of 156 bytes covers the number
    // (0 to 15) and the frame (20 to 135).
    wqChartNumber(v, off, &s.exponent);
    s.shown = wqGetU32(v, off + 16);
    wqChartFrame(v, off + 20, &s.box);
    s.placement = wqGetU32(v, off + 136);
    s.textSource = wqGetU32(v, off + 140);
    s.options = wqGetU32(v, off + 144);
    s.reserved148 = wqGetU32(v, off + 148);
    s.labelStyle = wqGetI32(v, off + 152);
    *out = s;
    return 1;
}

int wqGridlineRecord(WQBytes v, size_t off, GridlineRecord* out)
{
    if (!wqHas(v, off, GRIDLINE_RECORD_BYTES))
        return 0;
    GridlineRecord g{};
    g.axisIndex = wqGetU32(v, off);
    g.bits = wqGetU32(v, off + 4);
    // The pen takes the last 16 of the 24 bytes, 8 to 23.
    wqPenRecord(v, off + 8, &g.pen);
    *out = g;
    return 1;
}

int wqPieInfo(WQBytes v, size_t off, PieInfo* out)
{
    if (!wqHas(v, off, PIE_INFO_BYTES))
        return 0;
    PieInfo p{};
    p.centreX = wqGetI32(v, off);
    p.centreY = wqGetI32(v, off + 4);
    p.radius = wqGetI32(v, off + 8);
    p.startAngle = wqGetI32(v, off + 12);
    p.flags = wqGetU32(v, off + 16);
    p.doughnutPercent = wqGetI32(v, off + 20);
    // Read as signed so that a stored 0xFFFFFFFF arrives as -1, which means no series.
    p.colourSeries = wqGetI32(v, off + 24);
    p.explodeSeries = wqGetI32(v, off + 28);
    p.pieCount = wqGetI32(v, off + 32);
    *out = p;
    return 1;
}

// Success replaces the whole block, so the -1 series indexes set at chart begin give way to the
// stored ones.
int wqHighLowInfo(WQBytes v, size_t off, HighLowInfo* out)
{
    if (!wqHas(v, off, HIGH_LOW_INFO_BYTES))
        return 0;
    HighLowInfo h{};
    wqPenRecord(v, off, &h.pen);
    h.reserved16 = wqGetU32(v, off + 16);
    h.firstEndSeries = wqGetI32(v, off + 20);
    h.firstLineSeries = wqGetI32(v, off + 24);
    h.firstLeftTickSeries = wqGetI32(v, off + 28);
    h.firstRightTickSeries = wqGetI32(v, off + 32);
    h.reserved36 = wqGetU32(v, off + 36);
    *out = h;
    return 1;
}

int wqBarInfo(WQBytes v, size_t off, BarInfo* out)
{
    if (!wqHas(v, off, BAR_INFO_BYTES))
        return 0;
    BarInfo b{};
    b.gap = wqGetI32(v, off);
    b.overlap = wqGetI32(v, off + 4);
    // Five words from offset 8 end at 28, where the side-by-side count is stored.
    for (size_t i = 0; i < 5; ++i)
        b.reserved[i] = wqGetU32(v, off + 8 + 4 * i);
    b.sideBySide = wqGetI32(v, off + 28);
    *out = b;
    return 1;
}

int wqChart3DView(WQBytes v, size_t off, Chart3DView* out)
{
    if (!wqHas(v, off, CHART_3D_VIEW_BYTES))
        return 0;
    Chart3DView w{};
    w.reserved0 = wqGetU32(v, off);
    w.perspective = wqGetI32(v, off + 4);
    w.elevation = wqGetI32(v, off + 8);
    w.rotation = wqGetI32(v, off + 12);
    w.viewerDistance = wqGetI32(v, off + 16);
    w.depthGap = wqGetI32(v, off + 20);
    w.reserved24 = wqGetU32(v, off + 24);
    // Seven words come first (28 bytes), then three pens of 16 bytes up to 76 and three brushes of
    // 12 up to 112.
    wqPenRecord(v, off + 28, &w.backWallPen);
    wqPenRecord(v, off + 44, &w.floorPen);
    wqPenRecord(v, off + 60, &w.sideWallPen);
    wqBrushRecord(v, off + 76, &w.backWallBrush);
    wqBrushRecord(v, off + 88, &w.floorBrush);
    wqBrushRecord(v, off + 100, &w.sideWallBrush);
    *out = w;
    return 1;
}

// Unlike the other decoders this one writes straight into out, because a TitleRecord also has a
// text item that is not stored. That field keeps its old value here, and the reader sets it to
// CHART_NO_ITEM after the call.
int wqTitleStored(WQBytes v, size_t off, TitleRecord* out)
{
    if (!wqHas(v, off, TITLE_STORED_BYTES))
        return 0;
    out->kind = wqGetU32(v, off);
    // Cannot fail once 124 bytes are known to be there: the frame ends at 120, just before the
    // placement word.
    wqChartFrame(v, off + 4, &out->box);
    out->placement = wqGetU32(v, off + 120);
    return 1;
}
