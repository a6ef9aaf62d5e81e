/* Chart titles: the chart and axis titles and the free texts, placed around
 * OccupiedRect; the chart titles grow it, each going above the one before. */
#include <cstdlib>

#include "chart/layout/layout.h"
#include "primitives/primitives.h"

namespace {

// Each title with text is made into display->frame, given a rectangle R, drawn as a box and then
// as text, and its frame is destroyed before the next title begins. On pies the axis titles are
// made but not drawn. OccupiedRect carries state from one title to the next: a chart title can
// move its edges, and later titles are placed against the moved edges. Multiplying by the axis
// signs lets the same arithmetic serve mirrored coordinates. Sums run in 64 bits and sat brings
// them back to 32.
bool isPie(int32_t type)
{
    return type == CHART_PIE || type == CHART_MULTIPIE || type == CHART_DOUGHNUT;
}

/* The first chart title (kind 0) is placed last, so above the others. */
void moveFirstChartTitleLast(ChartInfo* chart, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        if (chart->titles[i].kind != 0)
            continue;
        // The copy is needed because the shift below overwrites slot i. Kinds 0, 2, 1 become 2, 1,
        // 0, and the new order stays in the chart's own array.
        const TitleRecord moved = chart->titles[i];
        for (int32_t j = i; j + 1 < count; ++j)
            chart->titles[j] = chart->titles[j + 1];
        chart->titles[count - 1] = moved;
        return;
    }
}

int32_t sat(int64_t v)
{
    return wqClampI32(v);
}

} // namespace

void DrawTitles(HDC hdc, DisplayInfo* display, VectorInfo* vi, ChartInfo* chart)
{
    if (!chart->titles || chart->titleCount <= 0)
        return;
    const int32_t count = chart->titleCount;
    moveFirstChartTitleLast(chart, count);
    const int64_t xs = display->axisSignX, ys = display->axisSignY;
    const WQRect P = chart->plotArea.rect;
    const bool pie = isPie(chart->chartType);
    for (int32_t i = 0; i < count; ++i) {
        TitleRecord& t = chart->titles[i];
        if (t.text == CHART_NO_ITEM)
            continue;
        const bool chartTitle = t.kind == 0 || t.kind == 1;
        bool growTop = chartTitle, growBottom = chartTitle, growLeft = chartTitle, growRight = chartTitle;
        uint32_t flags = 0;
        if (xs == -1)
            flags |= FRAME_X_REVERSED;
        if (ys == -1)
            flags |= FRAME_Y_REVERSED;
        WQRect& stored = t.box.rect;
        // Copied afresh for each title, since the title before may have moved the edges.
        const WQRect O = chart->OccupiedRect;
        int32_t R[4] = {0, 0, 0, 0};
        int32_t M = 0;
        // With both low bits set the stored rectangle is used as it stands; otherwise the frame is
        // fitted to its text and only its size is taken from R.
        if ((t.placement & 0x3) == 0x3) {
            R[0] = stored.left, R[1] = stored.top, R[2] = stored.right, R[3] = stored.bottom;
            StoreChartFrameHandler(display);
            WQMCreateFrame(hdc, display, vi, t.text, flags, R, 0);
            M = display->frame.margin;
        } else {
            flags |= FRAME_FIT_TEXT;
            StoreChartFrameHandler(display);
            WQMCreateFrame(hdc, display, vi, t.text, flags, R, 0);
            M = display->frame.margin;
            // Sizes are kept positive, and the axis signs put the direction back when they are
            // used.
            const int64_t w = std::llabs(int64_t{R[0]} - R[2]), h = std::llabs(int64_t{R[1]} - R[3]);
            const bool at = t.placement & 0x1;
            if (chartTitle) {
                growLeft = growRight = false;
                if (at) {
                    R[0] = sat(int64_t{stored.left} - M);
                    R[1] = stored.top;
                } else {
                    // The gap is a tenth of the title's height. With O.top 100, h 40 and ys 1 the
                    // bottom is 96 and the top 56, so the next automatic chart title ends at 52.
                    R[3] = sat(O.top - (ys * h) / 10);
                    R[1] = sat(R[3] - ys * h);
                    R[0] = sat((int64_t{P.left} + P.right - xs * w - M) / 2);
                }
                R[2] = sat(R[0] + xs * w + M);
                R[3] = sat(R[1] + ys * h);
            } else if (t.kind >= 2 && t.kind <= 7) {
                if (pie) {
                } else if (at) {
                    R[0] = stored.left;
                    R[1] = stored.top;
                    R[2] = sat(R[0] + xs * w);
                    R[3] = sat(R[1] + ys * h);
                } else {
                    // Kinds 2 to 7 stand for axes 0 to 5. The title lies against the outside of
                    // OccupiedRect on its axis's side, centred along the plot area.
                    switch (chart->axes[t.kind - 2].placement) {
                    case SIDE_LEFT:
                    case SIDE_RIGHT:
                        R[1] = sat((int64_t{P.top} + P.bottom - ys * h) / 2);
                        R[3] = sat(R[1] + ys * h);
                        if (chart->axes[t.kind - 2].placement == SIDE_LEFT) {
                            R[0] = sat(O.left - xs * w - M);
                            R[2] = O.left;
                        } else {
                            R[0] = O.right;
                            R[2] = sat(O.right + xs * w + M);
                        }
                        break;
                    case SIDE_TOP:
                    case SIDE_BOTTOM:
                        if (chart->axes[t.kind - 2].placement == SIDE_TOP) {
                            R[1] = sat(O.top - ys * h);
                            R[3] = O.top;
                        } else {
                            R[1] = O.bottom;
                            R[3] = sat(O.bottom + ys * h);
                        }
                        R[0] = sat((int64_t{P.left} + P.right - xs * w - M) / 2);
                        R[2] = sat(R[0] + xs * w + M);
                        break;
                    default:
                        break;
                    }
                }
            } else if (t.kind == 11) {
                R[0] = stored.left;
                R[1] = stored.top;
                R[2] = sat(stored.left + xs * w);
                R[3] = sat(stored.top + ys * h);
            }
            // DrawAFrame below takes t.box, so the computed place must be stored first.
            stored = {R[0], R[1], R[2], R[3]};
        }
        // The frame already exists here, so it has to be destroyed even though nothing is drawn.
        if (pie && t.kind >= 2 && t.kind <= 10) {
            DUDestroyFrame(&display->frame);
            continue;
        }
        DrawAFrame(hdc, display, vi, t.box);
        // Centres the text in a stored box taller than R: a box from 0 to 100 with R from 0 to 60
        // gives d 20 and text from 20 to 80. After fitting, the box was just copied from R.
        const int64_t d = ((int64_t{stored.bottom} - stored.top) - (int64_t{R[3]} - R[1])) / 2;
        R[1] = sat(R[1] + d);
        R[3] = sat(R[3] + d);
        R[0] = sat(int64_t{R[0]} + M);
        R[2] = sat(int64_t{R[2]} + M);
        WQMDisplayFrame(hdc, display, vi, R);
        WQRect& G = chart->OccupiedRect;
        // The signs turn each test into "further out". With ys -1, a top of 144 lies beyond 100
        // because -144 is less than -100.
        if (growRight && G.right * xs < R[2] * xs)
            G.right = R[2];
        if (growLeft && G.left * xs > R[0] * xs)
            G.left = R[0];
        if (growTop && G.top * ys > R[1] * ys)
            G.top = R[1];
        if (growBottom && G.bottom * ys < R[3] * ys)
            G.bottom = R[3];
        DUDestroyFrame(&display->frame);
    }
}
