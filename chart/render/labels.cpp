/* Data labels of bars, points and pie slices (the labels pass). */
#include <cmath>
#include <cstdlib>

#include "chart/layout/layout.h"
#include "chart/render/render.h"
#include "picta/records.h"
#include "primitives/primitives.h"

namespace {

/* Signed 32-bit arithmetic of the placement rules, held inside the range. */
int32_t clampSum(int64_t a) { return wqClampI32(a); }

/* The custom text of point c: the c-th SO_LABEL of the series' list, or
 * none when the list ends, a read fails or the chain runs out first. */
bool findCustomText(DisplayInfo* display, const SeriesInfo* series, uint32_t c, uint32_t* item)
{
    // Starts at -1 so that the first SO_LABEL brings it to 0, the number of point 0; for c = 2 the
    // walk stops at the third SO_LABEL. It is 64 bits wide so that -1 can't match a large unsigned
    // c.
    int64_t count = -1;
    // The walk reads the cursor but doesn't move it, so the labels of all points are counted from
    // the same place.
    uint32_t id = series->labelCursor;
    while (id != CHART_NO_ITEM) {
        ChunkItemInfo info{};
        uint32_t next = CHART_NO_ITEM;
        if (CHGetItem(display->chunkFile, CLASS_ITEM, id, &info, &next) != 0)
            return false;
        if (info.type == SO_LABEL)
            ++count;
        if (count == static_cast<int64_t>(c)) {
            *item = id;
            return true;
        }
        if (info.type == SO_ENDSERIESLABELS || next == CHART_NO_ITEM)
            return false;
        id = next;
    }
    return false;
}

/* Small shares keep their first significant digit instead of rounding to 0. */
double roundedPercent(double p)
{
    // For 0.0374 the loop multiplies twice to 3.74, floor gives 3, and dividing back twice gives
    // 0.03. A negative share goes away from zero: -0.037 becomes -0.04. Zero has to stay out of
    // this branch, because multiplying it would never reach 1.
    const double magnitude = std::fabs(p);
    if (magnitude > 0.0 && magnitude < 1.0) {
        int steps = 0;
        while (std::fabs(p) < 1.0) {
            p *= 10.0;
            ++steps;
        }
        p = std::floor(p);
        for (; steps > 0; --steps)
            p /= 10.0;
        return p;
    }
    // Halves go up: 12.5 gives 13 and -2.5 gives -2.
    return std::floor(p + 0.5);
}

/* Formats into LabelTextBuffer; a character set that the format asks for
 * needs the font made again. */
void formatLabel(DisplayInfo* display, ChartInfo* chart, int32_t numberFormat, double value, DUFontBlock* font)
{
    // A reference into the shared frame state: the formatter gets the address of its text colour,
    // so callers must set the colour of the device after this call, not before it.
    TextStyle& style = display->frameState.style;
    uint32_t charSet = style.font.charSet;
    FMTFormatNumber(display, 0, chart->LabelTextBuffer, LABEL_TEXT_LIMIT, numberFormat, value, 0, 0, 0,
                    &style.textColour, &charSet, 0, 0, 0, 0);
    // Puts an end mark at the limit whatever the formatter wrote, so that labelLength stops inside
    // the buffer.
    chart->LabelTextBuffer[LABEL_TEXT_LIMIT] = 0;
    // The new font goes into the same block, so the caller's pointer stays good and its single
    // DUDestroyFont at the end releases whichever font is there. Text widths must be measured
    // after this point.
    if (charSet != style.font.charSet) {
        DUDestroyFont(display, font);
        style.font.charSet = charSet;
        DUCreateFont(display, 0, &style.font, font);
    }
}

int32_t labelLength(const ChartInfo* chart)
{
    return static_cast<int32_t>(UTwstrlen(chart->LabelTextBuffer));
}

} // namespace

// E starts as the anchor box and becomes either the frame box of the custom text or a single
// point, then moves up to make room for the lines. From its centre, x and y run through the custom
// text, value, category and percentage in that order. Offsets are multiplied by the axis signs, so
// one set of formulas serves both axis directions. A category line moves the shared category
// cursor, so the points must be drawn in category order.
void DrawSeriesLabel(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* series,
                     uint32_t c, WQRect anchor)
{
    /* A point beyond the series' values has no value to label. */
    if (!series->values || c >= static_cast<uint32_t>(series->valueCount > 0 ? series->valueCount : 0))
        return;
    const double v = series->values[c];
    const int64_t xs = display->axisSignX, ys = display->axisSignY;
    const int64_t AL = anchor.left, AT = anchor.top, AR = anchor.right, AB = anchor.bottom;
    const uint32_t place = series->labelPlacement;
    const uint32_t shown = series->dataLabels;
    const bool horizontal = (chart->chartFlags & CHARTF_HORIZONTAL) != 0;
    const bool stacked = (chart->chartFlags & CHARTF_STACKED) != 0;

    DUSetBkMode(hdc, 1);
    int32_t E[4] = {anchor.left, anchor.top, anchor.right, anchor.bottom};
    const uint32_t flags = ChartLabelFrameFlags(display);
    // Comes before WQMCreateFrame, as it does for the category frame below and in pieFrame; keep
    // that order.
    StoreChartFrameHandler(display);

    uint32_t customItem = CHART_NO_ITEM;
    const bool custom = (shown & DLABEL_CUSTOM) && findCustomText(display, series, c, &customItem);
    if (custom) {
        WQMCreateFrame(hdc, display, vi, customItem, flags, E, 0);
        const int64_t m = xs * display->frame.margin;
        // Only the size of the created frame is taken from E; its position is worked out again
        // below. The absolute values make the size independent of the axis direction.
        const int64_t w = std::llabs(int64_t{E[0]} - E[2]), h = std::llabs(int64_t{E[1]} - E[3]);
        int64_t bottom;
        // The tests go in order of precedence, so MIDDLE wins over BELOW and BELOW over ABOVE.
        // With ys = 1, AT = 100, AB = 200 and h = 50, the bottom is 145 for MIDDLE, 255 for BELOW
        // and 105 for ABOVE. Without any of them, a horizontal chart gets 170 and other charts
        // 105.
        if (place & LPLACE_MIDDLE)
            bottom = (AT + AB) / 2 - (ys * h) / 10;
        else if (place & LPLACE_BELOW)
            bottom = AB + ys * (h + h / 10);
        else if ((place & LPLACE_ABOVE) || !horizontal)
            bottom = AT + (ys * h) / 10;
        else
            bottom = (AT + AB) / 2 + (ys * h) / 2 - (ys * h) / 10;
        E[3] = clampSum(bottom);
        // Derived from the bottom after clamping, so the box keeps its height h unless the top has
        // to be clamped too.
        E[1] = clampSum(E[3] - ys * h);
        // LEFT makes the box end at the anchor's left edge, RIGHT makes it start at the right
        // edge, and otherwise it is centred with half a margin added. With xs = 1, AL = 100, AR =
        // 200, w = 40 and m = 4, the centred box runs from 132 to 172.
        if (place & LPLACE_LEFT) {
            E[0] = clampSum(AL - xs * w);
            E[2] = clampSum(E[0] + xs * w);
        } else if ((place & LPLACE_RIGHT) || horizontal) {
            E[0] = anchor.right;
            E[2] = clampSum(AR + xs * w + m);
        } else {
            E[0] = clampSum((AL + AR) / 2 - (xs * w) / 2 + m / 2);
            E[2] = clampSum(E[0] + xs * w);
        }
    } else if (!(shown & DLABEL_CUSTOM)) {
        /* Without a custom text asked for, the lines hang on one point of
         * the anchor; a custom text asked for and missing leaves the box. */
        {
            int64_t y;
            if (place & LPLACE_MIDDLE)
                y = (AT + AB) / 2;
            else if (place & LPLACE_BELOW)
                y = AB;
            else if ((place & LPLACE_ABOVE) || !horizontal)
                y = AT;
            else
                y = (AT + AB) / 2;
            // Without a side asked for, a horizontal bar that isn't stacked is labelled at its
            // right edge, while a stacked one is labelled in its middle, since the next series may
            // follow at its end.
            int64_t x;
            if (place & LPLACE_LEFT)
                x = AL;
            else if (place & LPLACE_RIGHT)
                x = AR;
            else if (horizontal && !stacked)
                x = AR;
            else
                x = (AL + AR) / 2;
            // Both edges get the same value, so the averaging further down returns exactly this
            // point.
            E[1] = E[3] = clampSum(y);
            E[0] = E[2] = clampSum(x);
        }
    }

    TextStyle& style = display->frameState.style;
    // The style is shared state that an earlier label may have changed; the defaults go in first
    // so that a series with labelStyle -1 doesn't inherit them.
    DUSetStyleDefaultVal(display, &style);
    if (series->labelStyle != -1)
        DUGetStyle(display, series->labelStyle, &style);
    DUFontBlock font = {};
    DUCreateFont(display, 0, &style.font, &font);
    // Read once: the steps from line to line keep these heights even when formatLabel makes the
    // font again.
    const int64_t a = font.ascent, lineHeight = int64_t{font.ascent} + font.descent;
    // The custom text isn't counted, as the frame box already includes its height.
    const int64_t lines = ((shown & DLABEL_VALUE) ? 1 : 0) + ((shown & DLABEL_CATEGORY) ? 1 : 0) +
                          ((shown & DLABEL_PERCENT) ? 1 : 0);
    const int64_t H = lineHeight * lines;

    // With ys = 1, two lines and a line height of 12, H is 24. A chart that isn't horizontal, or
    // an ABOVE label, moves up by 24; a horizontal one moves up by 12, which centres the lines on
    // the point; a horizontal BELOW label stays where it is.
    if ((place & LPLACE_ABOVE) || !horizontal) {
        E[1] = clampSum(E[1] - ys * H);
        E[3] = clampSum(E[3] - ys * H);
    } else if (!(place & LPLACE_BELOW)) {
        E[1] = clampSum(E[1] - (ys * H) / 2);
        E[3] = clampSum(E[3] - (ys * H) / 2);
    }

    int64_t x = (int64_t{E[0]} + E[2]) / 2, y = (int64_t{E[1]} + E[3]) / 2;
    if (custom) {
        // The box is drawn before its text so that the text lies on top. The frame must be
        // destroyed before the category part below creates its own in the same display->frame.
        series->labelBox.rect = {E[0], E[1], E[2], E[3]};
        DrawAFrame(hdc, display, vi, series->labelBox);
        WQMDisplayFrame(hdc, display, vi, E);
        DUDestroyFrame(&display->frame);
        y += ys * lineHeight;
    }
    chart->LegendEntryRect = {E[0], E[1], E[2], E[3]};

    // Value and category then move sideways off the bar; in other charts they stay centred on x.
    const bool beyondBar = horizontal && !stacked;
    if (shown & DLABEL_VALUE) {
        formatLabel(display, chart, series->numberFormat, v, &font);
        const int64_t tw = DUGetTextWidth(display, &font, chart->LabelTextBuffer, labelLength(chart));
        DUSetBkColor(hdc, style.bkColour);
        DUSetTextColor(DUGetOutputInfo(hdc), style.textColour);
        /* Beside a horizontal bar the value clears the bar's end, or for a
         * negative value its start. */
        if (beyondBar) {
            // x is the centre of the text, hence half its width. With xs = 1, x = 300 and tw = 60,
            // x becomes 350 and the text starts at 320, a gap of 20. For a negative value with AL
            // = 100, x becomes 60 and the text ends at 90, a gap of 10. The move stays in x for
            // the lines that follow.
            if (v >= 0.0)
                x += xs * (tw / 2 + 20);
            else
                x = AL - xs * (tw / 2 + 10);
        }
        // y is the top of the line; adding the ascent gives the baseline.
        DUTextOut(display, &font, clampSum(x - (xs * tw) / 2), clampSum(y + ys * a), chart->LabelTextBuffer,
                  labelLength(chart), 0, 0, 0);
        y += ys * lineHeight;
    }

    if (shown & DLABEL_CATEGORY) {
        int32_t R[4] = {clampSum(x), clampSum(y), clampSum(x), clampSum(y)};
        StoreChartFrameHandler(display);
        CategoryInfo* categories = chart->categories;
        uint32_t id = categories ? categories->labelCursor : CHART_NO_ITEM;
        uint32_t text = id;
        /* Each call takes the next category text in stream order. */
        while (id != CHART_NO_ITEM) {
            ChunkItemInfo info{};
            uint32_t next = CHART_NO_ITEM;
            // Set before the read, so that text names the item the walk stopped at, or the last
            // item when the chain runs out, rather than CHART_NO_ITEM.
            text = id;
            if (CHGetItem(display->chunkFile, CLASS_ITEM, id, &info, &next) != 0 || info.type == SO_LABEL ||
                info.type == SO_ENDCATEGORYLABELS)
                break;
            id = next;
        }
        WQMCreateFrame(hdc, display, vi, text, flags, R, 1);
        const int64_t m = xs * display->frame.margin;
        // The next point continues behind this text. The value has to be read before
        // DUDestroyFrame.
        if (categories)
            categories->labelCursor = display->frame.nextItemId;
        const int64_t w = std::llabs(int64_t{R[2]} - R[0]);
        int64_t left = R[0];
        // Together with the centring below, the width and margin cancel for a value of 0 or more:
        // with xs = 1, w = 60 and m = 4, left gains 38 and then loses 28, so the frame starts 10
        // past x. For a negative value with AL = 200 it starts at 200 - 33 - 28 = 139.
        if (beyondBar) {
            if (v >= 0.0)
                left = left + (xs * (w + 20) - m) / 2;
            else
                left = AL - (xs * (w + 10) - m) / 2;
        }
        R[0] = clampSum(left - (xs * w - m) / 2);
        WQMDisplayFrame(hdc, display, vi, R);
        DUDestroyFrame(&display->frame);
        y += ys * lineHeight;
    }

    if (shown & DLABEL_PERCENT) {
        const double p = roundedPercent((v * 100.0) / series->total);
        // The number format of the series isn't used here: 3 of a total of 8 is 37.5, rounded to
        // 38 and shown with the sign.
        formatLabel(display, chart, -1, p, &font);
        size_t n = UTwstrlen(chart->LabelTextBuffer);
        // The sign needs room for itself and the end mark; a text that fills the buffer stays
        // without it.
        if (n + 1 < LABEL_TEXT_CAPACITY) {
            chart->LabelTextBuffer[n] = u'%';
            chart->LabelTextBuffer[n + 1] = 0;
        }
        const int64_t tw = DUGetTextWidth(display, &font, chart->LabelTextBuffer, labelLength(chart));
        DUSetTextColor(DUGetOutputInfo(hdc), style.textColour);
        DUSetBkColor(hdc, style.bkColour);
        DUTextOut(display, &font, clampSum(x - (xs * tw) / 2), clampSum(y + ys * a), chart->LabelTextBuffer,
                  labelLength(chart), 0, 0, 0);
        y += ys * lineHeight;
    }

    DUDestroyFont(display, &font);
    // Ends the mode 1 set at the start; the early return above comes before that change and needs
    // no undoing.
    DUSetBkMode(hdc, vi->bkMode);
}

namespace {

/* A pie label frame centred on x = ax at the running y; returns its height. */
int64_t pieFrame(HDC hdc, DisplayInfo* display, VectorInfo* vi, uint32_t item, int32_t ax, int64_t y,
                 uint32_t* cursor)
{
    // The rectangle starts empty at the anchor, and its size is read back after WQMCreateFrame.
    int32_t R[4] = {ax, wqClampI32(y), ax, wqClampI32(y)};
    StoreChartFrameHandler(display);
    WQMCreateFrame(hdc, display, vi, item, ChartLabelFrameFlags(display), R, 1);
    const int64_t xs = display->axisSignX;
    const int64_t M = xs * display->frame.margin;
    // A null cursor means there is nothing to advance; otherwise the next item must be taken
    // before the frame is destroyed.
    if (cursor)
        *cursor = display->frame.nextItemId;
    const int64_t w = std::llabs(int64_t{R[2]} - R[0]), h = std::llabs(int64_t{R[3]} - R[1]);
    R[0] = wqClampI32(R[0] - (xs * w - M) / 2);
    WQMDisplayFrame(hdc, display, vi, R);
    DUDestroyFrame(&display->frame);
    // The height carries no sign, so callers multiply it by the axis sign to move y.
    return h;
}

/* One formatted number line centred on ax; a 0 percentage stays blank. */
void pieNumber(DisplayInfo* display, HDC hdc, ChartInfo* chart, DUFontBlock* font, double value, bool percent,
               int32_t ax, int64_t y)
{
    TextStyle& style = display->frameState.style;
    uint32_t charSet = style.font.charSet;
    // Unlike formatLabel, a colour from the formatter goes into this copy and is dropped; the text
    // keeps the colour of the label style.
    uint32_t scratchColour = style.textColour;
    FMTFormatNumber(display, 0, chart->LabelTextBuffer, LABEL_TEXT_LIMIT, -1, value, 0, 0, 0, &scratchColour,
                    &charSet, 0, 0, 0, 0);
    chart->LabelTextBuffer[LABEL_TEXT_LIMIT] = 0;
    if (charSet != style.font.charSet) {
        DUDestroyFont(display, font);
        style.font.charSet = charSet;
        DUCreateFont(display, 0, &style.font, font);
    }
    if (percent) {
        const size_t n = UTwstrlen(chart->LabelTextBuffer);
        chart->LabelTextBuffer[n] = u'%';
        chart->LabelTextBuffer[n + 1] = 0;
    }
    const int64_t xs = display->axisSignX, ys = display->axisSignY;
    const int64_t w = DUGetTextWidth(display, font, chart->LabelTextBuffer, labelLength(chart));
    DUSetTextColor(DUGetOutputInfo(hdc), style.textColour);
    // Returns only after the formatting, and the caller still advances y, so a blank percentage
    // keeps its line.
    if (percent && value == 0.0)
        return;
    DUTextOut(display, font, wqClampI32(ax - (xs * w) / 2), wqClampI32(y + ys * font->ascent),
              chart->LabelTextBuffer, labelLength(chart), 0, 0, 0);
}

} // namespace

// Here series is the whole array, indexed by s, and (ax, ay) is the centre of the label block. The
// lines run category, percentage, value, custom text. The category and custom parts move their
// cursors, so the slices must come in order.
void DrawPieDataLabels(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart, SeriesInfo* series,
                       int32_t s, int32_t c, int32_t ax, int32_t ay)
{
    if (!series || s < 0 || s >= chart->seriesCount || c < 0)
        return;
    SeriesInfo& S = series[s];
    /* A slice beyond the series' values has no value to label. */
    if (!S.values || c >= S.valueCount)
        return;
    const double v = S.values[c];
    const int64_t ys = display->axisSignY;
    const uint32_t shown = S.dataLabels;

    DUSetBkMode(hdc, 1);
    TextStyle& style = display->frameState.style;
    // A style for the single slice wins over that of the series; with neither, the style already
    // in the frame state is used.
    if (S.labelStyles && static_cast<uint32_t>(c) < static_cast<uint32_t>(S.labelStyleCount))
        DUGetStyle(display, static_cast<int32_t>(S.labelStyles[c]), &style);
    else if (S.labelStyle != -1)
        DUGetStyle(display, S.labelStyle, &style);
    DUFontBlock font = {};
    DUCreateFont(display, 0, &style.font, &font);
    /* The frames take the vector play's style, so the label style goes there. */
    vi->textStyle = style;
    vi->currentFont = style.font;
    vi->bkColour = style.frameBkColour;
    // Mode 0 leaves vi->bkMode as it was. The mode kept here is also the one the device gets at
    // the end.
    if (style.bkMode != 0)
        vi->bkMode = static_cast<int16_t>(style.bkMode & 0xFFFF);

    const int64_t lines = ((shown & DLABEL_CATEGORY) ? 1 : 0) + ((shown & DLABEL_PERCENT) ? 1 : 0) +
                          ((shown & DLABEL_VALUE) ? 1 : 0) + ((shown & DLABEL_CUSTOM) ? 1 : 0);
    // Centres the block on ay, counting every part, custom text included, as one font line: with
    // ys = 1, ay = 500, a line height of 12 and three parts, y starts at 482. Frames then advance
    // y by their own height.
    int64_t y = ay - (ys * (int64_t{font.ascent} + font.descent) * lines) / 2;

    if (shown & DLABEL_CATEGORY) {
        CategoryInfo* categories = chart->categories;
        uint32_t id = categories ? categories->labelCursor : CHART_NO_ITEM;
        while (id != CHART_NO_ITEM) {
            ChunkItemInfo info{};
            uint32_t next = CHART_NO_ITEM;
            // Stopping at the last item as well keeps id on an item instead of letting it run to
            // CHART_NO_ITEM.
            if (CHGetItem(display->chunkFile, CLASS_ITEM, id, &info, &next) != 0 || info.type == SO_LABEL ||
                info.type == SO_ENDCATEGORYLABELS || next == CHART_NO_ITEM)
                break;
            id = next;
        }
        y += ys * pieFrame(hdc, display, vi, id, ax, y, categories ? &categories->labelCursor : nullptr);
    }
    if (shown & DLABEL_PERCENT) {
        // A total of 0 gives 0, which pieNumber leaves blank.
        const double p = S.total != 0.0 ? roundedPercent((v * 100.0) / S.total) : 0.0;
        pieNumber(display, hdc, chart, &font, p, true, ax, y);
        y += ys * (int64_t{font.ascent} + font.descent);
    }
    if (shown & DLABEL_VALUE) {
        pieNumber(display, hdc, chart, &font, v, false, ax, y);
        y += ys * (int64_t{font.ascent} + font.descent);
    }
    if (shown & DLABEL_CUSTOM) {
        // id is the item just read, while cursor is already one ahead. For slice 0, n == c holds
        // at once, so id is the stored cursor itself; later slices stop at the next SO_LABEL, the
        // end of the labels, a failed read or after c ends of label.
        uint32_t cursor = S.labelCursor, id = cursor;
        int64_t n = 0;
        /* Each slice's text follows the previous slice's end of label. */
        while (cursor != CHART_NO_ITEM) {
            id = cursor;
            ChunkItemInfo info{};
            uint32_t next = CHART_NO_ITEM;
            const int err = CHGetItem(display->chunkFile, CLASS_ITEM, id, &info, &next);
            cursor = next;
            if (err == 0 && info.type == SO_ENDLABEL)
                ++n;
            if (err != 0 || info.type == SO_LABEL || info.type == SO_ENDSERIESLABELS || n == c)
                break;
        }
        y += ys * pieFrame(hdc, display, vi, id, ax, y, &S.labelCursor);
    }

    DUDestroyFont(display, &font);
    DUSetBkMode(hdc, vi->bkMode);
}

// For n = 0 the result is the item at the cursor, for n = 2 the second SO_LABEL. The walk also
// returns the item where it stopped at the end of the labels, the end of the chain or a failed
// read, so a result other than CHART_NO_ITEM doesn't prove that label n exists.
uint32_t FindSeriesLabel(DisplayInfo* display, const SeriesInfo* series, uint32_t seriesCount, uint32_t s,
                         uint32_t n)
{
    if (!display || !series || s >= seriesCount)
        return CHART_NO_ITEM;
    uint32_t id = series[s].labelCursor;
    // A damaged chain may lead back onto itself: no walk is longer than the
    // document has items.
    uint32_t items = 0;
    if (CHGetItemCount(display->chunkFile, CLASS_ITEM, &items) != 0)
        return CHART_NO_ITEM;
    uint32_t count = 0;
    // With 5 items at most 6 reads are made; a loop in the chain then ends in CHART_NO_ITEM.
    for (uint32_t step = 0; id != CHART_NO_ITEM && step <= items; ++step) {
        ChunkItemInfo info{};
        uint32_t next = CHART_NO_ITEM;
        if (CHGetItem(display->chunkFile, CLASS_ITEM, id, &info, &next) != 0 || count == n ||
            info.type == SO_ENDSERIESLABELS)
            return id;
        if (info.type == SO_LABEL)
            ++count;
        if (count == n || next == CHART_NO_ITEM)
            return id;
        id = next;
    }
    return CHART_NO_ITEM;
}
