/* Scroll bars and scrolling.
 *
 * The scroll positions count the pixels of the scaled picture hidden at the
 * left and at the top; the ranges are how far the device size passes the
 * client area.  The vertical bar is the drawing layer's; the horizontal one
 * is the host's, told through host messages; where the host handed over its
 * scroll-bar widgets their resources are set as well (a view without widgets
 * makes no toolkit call).
 */
#include <X11/Intrinsic.h>
#include <X11/StringDefs.h>

#include "picta/bytes.h"
#include "engine/view/view.h"

namespace {

constexpr int32_t kLineStep = 8;

/* The Motif scroll bar's limits, by their resource names. */
const char* const kMinimum = "minimum";
const char* const kMaximum = "maximum";

void hostMessage(DisplayInfo* display, int32_t msg, intptr_t lParam)
{
    display->hostMessage(display, msg, 0, lParam);
}

void setResource(Widget widget, const char* name, XtArgVal value)
{
    if (widget)
        XtVaSetValues(widget, name, value, static_cast<void*>(nullptr));
}

/* A position as the host's messages and widgets carry it: signed 16-bit. */
intptr_t position16(int32_t position)
{
    return static_cast<int16_t>(position);
}

/* The new position for a scroll code, from position within [0, range]. */
int32_t scrolledPosition(const DisplayInfo* display, int32_t position, int32_t range, int32_t page,
                         uint32_t code, uint32_t value)
{
    const int64_t step = display->bandActive ? static_cast<int16_t>(value & 0xFFFF) : kLineStep;
    int64_t next = position;
    switch (code & 0xFFFF) {
    case SB_LINE_DOWN:
        next = position + step;
        if (next > range)
            next = range;
        break;
    case SB_LINE_UP:
        next = position - step;
        if (next < 0)
            next = 0;
        break;
    case SB_PAGE_DOWN:
        next = static_cast<int64_t>(position) + page;
        if (next > range)
            next = range;
        break;
    case SB_PAGE_UP:
        next = static_cast<int64_t>(position) - page;
        if (next < 0)
            next = 0;
        break;
    case SB_POSITION:
        next = value & 0xFFFF;
        break;
    default:
        break;
    }
    return static_cast<int32_t>(next);
}

bool bandShown(const DisplayInfo* display)
{
    return display->selectionExists || display->bandActive;
}

/* The part of scrolling that both axes share: the new position, the band
 * moved with the contents, and the signed 16-bit distance the contents move
 * by.  False when the position stays, and then nothing changes. */
bool moveAxis(DisplayInfo* display, int32_t& position, int32_t range, int32_t page, int32_t WQPoint::*axis,
              uint32_t code, uint32_t value, int32_t* step)
{
    if (display->headerPending)
        return false;
    const int32_t next = scrolledPosition(display, position, range, page, code, value);
    if (next == position)
        return false;
    const int64_t moved = static_cast<int64_t>(position) - next;
    /* The band of a picture at the size limits can sit far outside the
     * window already: it stops at the 32-bit limits. */
    if (bandShown(display))
        for (WQPoint& p : display->bandPoints)
            p.*axis = wqClampI32(p.*axis + moved);
    *step = static_cast<int16_t>(moved);
    position = next;
    return true;
}

} // namespace

void WQMSetupScrollBars(DisplayInfo* display)
{
    /* A damaged header can leave a device size near the 32-bit limits. */
    display->vScrollRange = wqClampI32(static_cast<int64_t>(display->deviceHeight) - display->clientHeight);
    if (display->vScrollRange > 0) {
        if (display->scrollY > display->vScrollRange)
            display->scrollY = display->vScrollRange;
        DUunixSetVScrollPos(display, static_cast<int16_t>(display->scrollY));
    } else {
        display->vScrollRange = 0;
        display->scrollY = 0;
        DUunixSetVScrollPos(display, 0);
    }

    display->hScrollRange = wqClampI32(static_cast<int64_t>(display->deviceWidth) - display->clientWidth);
    if (display->hScrollRange > 0) {
        if (display->scrollX > display->hScrollRange)
            display->scrollX = display->hScrollRange;
    } else {
        display->hScrollRange = 0;
        display->scrollX = 0;
    }
    hostMessage(display, HM_HSCROLL_POS, position16(display->scrollX));
    /* A scroll bar refuses a value past its maximum, and the maximum of a
     * horizontal bar with a range is only set below: its value goes with
     * its new limits in one call there. */
    if (display->hScrollRange == 0)
        setResource(display->hScrollBar, XtNvalue, 0);

    if (display->vScrollRange != 0) {
        hostMessage(display, HM_VSCROLL_SHOW, 1);
        setResource(display->vScrollBar, XtNsensitive, 1);
        DUunixSetVScrollRange(display, 0, static_cast<int16_t>(display->vScrollRange));
        DUunixSetVScrollPos(display, static_cast<int16_t>(display->scrollY));
    } else {
        hostMessage(display, HM_VSCROLL_SHOW, 2);
        setResource(display->vScrollBar, XtNsensitive, 0);
    }

    if (display->hScrollRange != 0) {
        hostMessage(display, HM_HSCROLL_SHOW, 1);
        setResource(display->hScrollBar, XtNsensitive, 1);
        const uint32_t range = static_cast<uint32_t>(display->hScrollRange) & 0xFFFF;
        hostMessage(display, HM_HSCROLL_RANGE, static_cast<intptr_t>(range << 16));
        if (display->hScrollBar)
            XtVaSetValues(display->hScrollBar, kMinimum, static_cast<XtArgVal>(0), kMaximum,
                          static_cast<XtArgVal>(position16(display->hScrollRange) + 1), XtNvalue,
                          static_cast<XtArgVal>(position16(display->scrollX)), static_cast<void*>(nullptr));
    } else {
        hostMessage(display, HM_HSCROLL_SHOW, 2);
        setResource(display->hScrollBar, XtNsensitive, 0);
    }
}

void WQMHandleHScroll(DisplayInfo* display, uint32_t code, uint32_t value)
{
    int32_t dx = 0;
    if (!moveAxis(display, display->scrollX, display->hScrollRange, display->clientWidth, &WQPoint::x, code, value,
                  &dx))
        return;
    const int32_t next = display->scrollX;
    display->scrollContents(display, dx, 0, 0);
    hostMessage(display, HM_HSCROLL_POS, position16(next));
    setResource(display->hScrollBar, XtNvalue, position16(next));
}

void WQMHandleVScroll(DisplayInfo* display, uint32_t code, uint32_t value)
{
    int32_t dy = 0;
    if (!moveAxis(display, display->scrollY, display->vScrollRange, display->clientHeight, &WQPoint::y, code, value,
                  &dy))
        return;
    const int32_t next = display->scrollY;
    display->scrollContents(display, 0, dy, 0);
    DUunixSetVScrollPos(display, static_cast<int16_t>(next));
}
