/* Axis labels: the numeric or text-frame label of each major tick and the
 * scale label of an axis, placed beyond the tick marks; both grow
 * OccupiedRect. */
#include <cmath>
#include <cstdlib>

#include "chart/layout/layout.h"
#include "engine/platform/platform.h"
#include "picta/records.h"
#include "primitives/primitives.h"
#include "vector/player.h"

namespace {

/* Signed 32-bit arithmetic of the placement rules, held inside the range. */
int32_t add(int64_t a, int64_t b)
{
    // The operands widen to 64 bits before the sum, so two 32-bit coordinates cannot overflow on
    // the way to the clamp.
    return wqClampI32(a + b);
}

int32_t mul(int64_t a, int64_t b)
{
    return wqClampI32(a * b);
}

bool isPlaced(uint32_t placement, uint32_t a, uint32_t b)
{
    return placement == a || placement == b;
}

/* The label box R from the outer mark end, the tick vector and the size. */
void placeLabel(int32_t xs, int32_t ys, uint32_t placement, WQPoint m1, WQPoint d, int32_t W, int32_t H, int32_t m,
                int32_t R[4])
{
    const int64_t mx = m1.x, my = m1.y, dx = d.x, dy = d.y;
    auto xCentred = [&] {
        // The margin is taken off the width before halving: with sign 1, mx 100, W 40 and m 4, the
        // box runs from 82 to 122.
        R[0] = wqClampI32(mx - mul(xs, int64_t{W} - m) / 2);
        R[2] = add(R[0], mul(xs, W));
    };
    auto xBeside = [&] {
        // The tick vector points into the plot, so its sign against the axis sign tells which side
        // the label goes. The near edge is fixed first and the far edge follows from the width.
        // With sign 1, mx 200, dx -10, m 4 and W 30, the box runs from 214 to 244.
        if (dx * xs < 0) {
            R[0] = wqClampI32(mx - mul(xs, dx - m));
            R[2] = add(R[0], mul(xs, W));
        } else {
            R[2] = wqClampI32(mx - mul(xs, dx));
            R[0] = wqClampI32(int64_t{R[2]} - mul(xs, W));
        }
    };
    auto yBeyond = [&] {
        // One more tick vector beyond the mark end is left as a gap. With sign 1, my 100 and H 12,
        // dy -8 gives 108 to 120, and dy 8 gives 80 to 92.
        if (dy * ys < 0) {
            R[1] = wqClampI32(my - dy);
            R[3] = add(R[1], mul(ys, H));
        } else {
            R[3] = wqClampI32(my - dy);
            R[1] = wqClampI32(int64_t{R[3]} - mul(ys, H));
        }
    };
    // A zero vector also lands here: the label is centred on the mark and its lower edge, R[3],
    // sits exactly at my.
    if (dx == 0) {
        xCentred();
        yBeyond();
    } else if (dy == 0) {
        xBeside();
        R[1] = wqClampI32(my - mul(ys, H) / 2);
        R[3] = add(R[1], mul(ys, H));
    } else if (isPlaced(placement, SIDE_TOP, SIDE_BOTTOM)) {
        if (dx * xs < 0) {
            R[0] = wqClampI32(mx - mul(xs, dx) - mul(xs, int64_t{W} - m) / 2);
            R[2] = add(R[0], mul(xs, W));
        } else {
            R[2] = wqClampI32(mx + mul(xs, dx) + mul(xs, int64_t{W} - m) / 2);
            R[0] = wqClampI32(int64_t{R[2]} - mul(xs, W));
        }
        yBeyond();
    } else {
        xBeside();
        if (dy * ys < 0) {
            R[1] = wqClampI32(my - dy - mul(ys, H) / 2);
            R[3] = add(R[1], mul(ys, H));
        } else {
            R[3] = wqClampI32(my + dy + mul(ys, H) / 2);
            R[1] = wqClampI32(int64_t{R[3]} - mul(ys, H));
        }
    }
}

// Multiplying both sides by the axis sign makes "less" mean further left or up as seen, whichever
// way the coordinates run. With ys -1, a top of 100 moves to 120, since -100 > -120. The rectangle
// only ever grows, and only in the direction that the axis's placement takes space from; left and
// right axes of a 3D chart leave it alone.
void growOccupied(ChartInfo* chart, const AxisDrawing* drawing, uint32_t placement, int32_t xs, int32_t ys,
                  const int32_t R[4])
{
    WQRect& O = chart->OccupiedRect;
    if (isPlaced(placement, SIDE_TOP, SIDE_BOTTOM)) {
        if (int64_t{O.top} * ys > int64_t{R[1]} * ys)
            O.top = R[1];
        if (int64_t{O.bottom} * ys < int64_t{R[3]} * ys)
            O.bottom = R[3];
    }
    if (!drawing->threeD && isPlaced(placement, SIDE_LEFT, SIDE_RIGHT)) {
        if (int64_t{O.left} * xs > int64_t{R[0]} * xs)
            O.left = R[0];
        if (int64_t{O.right} * xs < int64_t{R[2]} * xs)
            O.right = R[2];
    }
}

/* The next label text after the one just used: each text serves one tick,
 * in stream order; the texts end at the axis block's end. */
void walkToNextLabel(DisplayInfo* display, AxisDrawing* drawing, uint32_t next)
{
    for (;;) {
        // The cursor moves before the read, so on return it names the label found. A read error
        // stays in storeError, and later ticks of this drawing then take the numeric path.
        drawing->cursor = next;
        ChunkItemInfo info{};
        drawing->storeError = CHGetItem(display->chunkFile, CLASS_ITEM, drawing->cursor, &info, &next);
        if (drawing->cursor == CHART_NO_ITEM || drawing->storeError != 0 || info.type == SO_LABEL)
            return;
        if (info.type == SO_ENDAXIS) {
            // With no cursor left, the next framed tick returns without drawing, so a shortage of
            // texts leaves the remaining ticks unlabelled.
            drawing->cursor = CHART_NO_ITEM;
            return;
        }
    }
}

} // namespace

void WQMGetScaleText(ScaleLabel*, uint16_t* text)
{
    if (text)
        UTwsstrcpy(text, "SCALE FACTOR HERE");
}

// Makes or measures the label, places it, draws it if its interval and pass allow, then releases
// the font or frame. The text cursor in drawing carries over from tick to tick, so ticks must come
// in axis order.
void DrawAxisTickLabel(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, AxisDrawing* drawing,
                       const AxisTick* tick)
{
    const AxisInfo& a = chart->axes[drawing->axis];
    const int32_t xs = display->axisSignX, ys = display->axisSignY;
    const uint32_t textKind = a.kind & 3;
    const int32_t type = chart->chartType;
    const double step = drawing->majorStep;
    WQPoint m0 = tick->inner, m1 = tick->outer, d = tick->tick;

    /* Categories of bars, high-low and combination charts (and series of
     * every chart but the surface) sit between their ticks. */
    const bool between = a.kind != AXISKIND_VALUE && a.kind != AXISKIND_XVALUE && type != CHART_SURFACE &&
                         (type == CHART_BAR || type == CHART_HIGHLOW || type == CHART_COMBINATION ||
                          a.kind == AXISKIND_SERIES);
    if (between) {
        WQPoint p{};
        // Half a step further on is the middle of the category. The call also replaces d, so the
        // placement below uses the vector at that middle point.
        AxisTickAt(chart, drawing, tick->value + step / 2.0, 0.9, &p, &d);
        m0 = m1 = p;
        if (a.majorMarks & TICK_INSIDE)
            m0 = {wqClampI32(int64_t{p.x} + d.x), wqClampI32(int64_t{p.y} + d.y)};
        // Subtracting d goes outward. Without outside marks m1 stays on the axis point, and the
        // label moves in accordingly.
        if (a.majorMarks & TICK_OUTSIDE)
            m1 = {wqClampI32(int64_t{p.x} - d.x), wqClampI32(int64_t{p.y} - d.y)};
    }
    if (a.firstTickLabelText == CHART_NO_ITEM && textKind)
        return;
    // The last tick has no category after it. With hi 5 and step 1, tick 5 gives 5.5 > 5.01 and is
    // skipped, while tick 4 gives 4.5 and is labelled. The hundredth of a step absorbs rounding in
    // the tick values.
    if (tick->value + step / 2.0 > drawing->hi + step / 100.0 && textKind &&
        (type == CHART_BAR || type == CHART_COMBINATION || ((a.kind & 2) && type != CHART_SURFACE)))
        return;

    const bool framed = textKind && drawing->storeError == 0;
    const uint32_t flags = ChartLabelFrameFlags(display);
    int32_t R[4] = {m0.x, m0.y, m1.x, m1.y};
    int32_t W = 0, H = 0, m = 0;
    DUFontBlock font{};
    if (framed) {
        if (drawing->cursor == CHART_NO_ITEM)
            return;
        StoreChartFrameHandler(display);
        WQMCreateFrame(hdc, display, vi, drawing->cursor, flags, R, 0);
        // The size is read back from R after the frame is made; magnitudes are needed because the
        // edges may run against the axis signs.
        W = wqClampI32(std::llabs(int64_t{R[2]} - R[0]));
        H = wqClampI32(std::llabs(int64_t{R[1]} - R[3]));
        m = display->frame.margin;
    } else {
        InitFrame(display, vi);
        // Ticks of a logarithmic axis hold exponents, so tick 3 is labelled 1000. Dividing by a
        // scale exponent of 3 then leaves 1.
        double value = (a.flags & AXISF_LOG) ? WQMpow(10.0, tick->value) : tick->value;
        if (a.scaleLabel.options & SCALEF_DIVIDE)
            value /= WQMpow(10.0, GetNumberNP(&a.scaleLabel.exponent));
        // Later sources override earlier ones: the default frame style, then the axis's label
        // style, then the style of a label text if there is one.
        drawing->workingStyle = display->frameState.style;
        if (a.labelStyleGiven)
            DUGetStyle(display, a.labelStyle, &drawing->workingStyle);
        if (drawing->cursor != CHART_NO_ITEM) {
            StoreChartFrameHandler(display);
            WQMCreateFrame(hdc, display, vi, drawing->cursor, flags, R, 1);
            drawing->workingStyle = display->frameState.style;
        }
        DUCreateFont(display, 0, &drawing->workingStyle.font, &font);
        FMTFormatNumber(display, 0, chart->LabelTextBuffer, LABEL_TEXT_LIMIT, a.numberFormat, value, 0, 0, 0,
                        &drawing->workingStyle.textColour, &drawing->workingStyle.font.charSet, 0, 0, 0, 0);
        W = DUGetTextWidth(display, &font, chart->LabelTextBuffer,
                           static_cast<int32_t>(UTwstrlen(chart->LabelTextBuffer)));
        // The height is the ascent alone, which makes R[3] the baseline handed to DUTextOut.
        H = font.ascent;
    }
    placeLabel(xs, ys, a.placement, m1, d, W, H, m, R);

    // The zero test must come first, as it also guards the remainder. An interval of 2 labels
    // indices 0, 2 and 4; a tick passed over still uses up its text below.
    if (a.labelInterval != 0 && tick->index % a.labelInterval == 0) {
        if (framed) {
            // In another pass the frame is still made and measured, so OccupiedRect grows without
            // the text being painted.
            if (drawing->pass == 1)
                WQMDisplayFrame(hdc, display, vi, R);
        } else {
            DUSetBkMode(hdc, 1);
            DUSetTextColor(display->outputInfo, drawing->workingStyle.textColour);
            DUTextOut(display, &font, R[0], R[3], chart->LabelTextBuffer,
                      static_cast<int32_t>(UTwstrlen(chart->LabelTextBuffer)), 0, 0, 0);
            DUSetBkMode(hdc, vi->bkMode);
        }
        growOccupied(chart, drawing, a.placement, xs, ys, R);
    }
    if (!framed)
        DUDestroyFont(display, &font);
    // A frame exists exactly when the cursor is set, in both branches. The next item's id has to
    // be read before the frame is destroyed. Numeric labels do not advance the cursor, so one text
    // item styles them all.
    if (drawing->cursor != CHART_NO_ITEM) {
        const uint32_t next = display->frame.nextItemId;
        DUDestroyFrame(&display->frame);
        if (framed)
            walkToNextLabel(display, drawing, next);
    }
}

// A text label wins when a divisor is also set. Both paths measure first, then place the box, then
// draw it. The numeric path reuses LabelTextBuffer and workingStyle, overwriting what the tick
// labels left there.
void DrawAxisScaleLabel(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, AxisDrawing* drawing)
{
    AxisInfo& a = chart->axes[drawing->axis];
    ScaleLabel& sl = a.scaleLabel;
    if (sl.shown != 1 || !((sl.options & SCALEF_DIVIDE) || sl.textSource == 1))
        return;
    const int32_t xs = display->axisSignX, ys = display->axisSignY;
    WQRect& box = sl.box.rect;
    const bool given = sl.placement & 0x1;
    auto place = [&](int32_t w, int32_t h, int32_t m) {
        // A given placement keeps the box as it stands, including any change made when the text
        // frame was created.
        if (given)
            return;
        const WQPoint S = drawing->start, E = drawing->end;
        // The gap is a tenth of the axis's extent and keeps its sign: from y 100 to 500, ty is 40,
        // and tx is 0 for an upright axis.
        const int32_t ty = wqClampI32((int64_t{E.y} - S.y) / 10), tx = wqClampI32((int64_t{E.x} - S.x) / 10);
        switch (a.placement) {
        case SIDE_LEFT:
            box.top = wqClampI32(int64_t{E.y} - h - ty);
            box.bottom = add(box.top, h);
            box.left = wqClampI32(int64_t{E.x} - w - tx + m);
            box.right = add(box.left, w);
            break;
        case SIDE_RIGHT:
        case SIDE_TOP:
        case SIDE_BOTTOM:
            if (a.placement == SIDE_BOTTOM) {
                box.bottom = wqClampI32(int64_t{E.y} + h + ty);
                box.top = wqClampI32(int64_t{box.bottom} - h);
            } else {
                box.top = wqClampI32(int64_t{E.y} - h - ty);
                box.bottom = add(box.top, h);
            }
            box.right = wqClampI32(int64_t{E.x} + w + tx + m);
            box.left = wqClampI32(int64_t{box.right} - w);
            break;
        default:
            break;
        }
    };
    if (sl.textSource == 1) {
        int32_t R[4] = {box.left, box.top, box.right, box.bottom};
        StoreChartFrameHandler(display);
        WQMCreateFrame(hdc, display, vi, a.scaleLabelText, ChartLabelFrameFlags(display), R, 0);
        // The measured edges go back into the box before place runs, because place takes its size
        // from them.
        box = {R[0], R[1], R[2], R[3]};
        place(wqClampI32(int64_t{box.right} - box.left), wqClampI32(int64_t{box.bottom} - box.top),
              mul(xs, display->frame.margin));
        DrawAFrame(hdc, display, vi, sl.box);
        // The edges are copied again because place may have moved the box since R was filled.
        const int32_t shown[4] = {box.left, box.top, box.right, box.bottom};
        WQMDisplayFrame(hdc, display, vi, shown);
        DUDestroyFrame(&display->frame);
        return;
    }
    // With the keep option, the label takes whatever style is already in workingStyle.
    if (!(sl.options & SCALEF_KEEP_STYLE))
        DUGetStyle(display, sl.labelStyle, &drawing->workingStyle);
    DUFontBlock font{};
    DUCreateFont(display, 0, &drawing->workingStyle.font, &font);
    WQMGetScaleText(&sl, chart->LabelTextBuffer);
    const int32_t length = static_cast<int32_t>(UTwstrlen(chart->LabelTextBuffer));
    place(DUGetTextWidth(display, &font, chart->LabelTextBuffer, length), font.ascent, 0);
    DrawAFrame(hdc, display, vi, sl.box);
    DUSetBkMode(hdc, 1);
    /* The baseline goes on the box's lower edge as seen, where the tick
     * labels have theirs: on the top edge, text in a picture whose y runs
     * down would stand above its box. */
    const int32_t baseline = (ys > 0) == (box.bottom > box.top) ? box.bottom : box.top;
    DUTextOut(display, &font, box.left, baseline, chart->LabelTextBuffer, length, 0, 0, 0);
    DUSetBkMode(hdc, vi->bkMode);
    DUDestroyFont(display, &font);
}
