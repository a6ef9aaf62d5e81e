/* The message procedure: the one entry through which the host drives a view.
 *
 * Most messages go on to the view functions; the few handled here are the
 * mouse buttons, the window size, option changes, the information queries,
 * the hit test, keyboard navigation and the double click on an embedded
 * object.  All state lives in DisplayInfo.
 */
#include <cstddef>
#include <cstdint>

#include "picta/bytes.h"
#include "primitives/primitives.h"
#include "engine/view/options.h"
#include "engine/view/view.h"

namespace {

/* Information-query answers (DE_INFORMATION). */
enum : int32_t {
    INFO_VERSION_BASE = 0x10006,
    INFO_VERSION_NEXT = 0x10007,
    INFO_VERSION_LATEST = 0x10008
};

/* A host pointer carried in lParam. */
template <typename T>
T* lparamPointer(intptr_t lParam)
{
    // The cast checks nothing, so T must match what the host passes for that message; DEProc tests
    // for null before it uses the result or hands it on, and answerPair does so for itself.
    return reinterpret_cast<T*>(lParam);
}

// The two mouse coordinates travel packed in one lParam, x in the low 16 bits and y in the high
// 16. The signed readers keep positions left of or above the origin: a low word of 0xFFFF gives -1
// here, where lowUnsigned gives 65535.
int32_t lowSigned(intptr_t lParam)
{
    return static_cast<int16_t>(static_cast<uint32_t>(lParam) & 0xFFFFu);
}

int32_t highSigned(intptr_t lParam)
{
    return static_cast<int16_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFFu);
}

int32_t lowUnsigned(intptr_t lParam)
{
    return static_cast<int32_t>(static_cast<uint32_t>(lParam) & 0xFFFFu);
}

int32_t highUnsigned(intptr_t lParam)
{
    return static_cast<int32_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFFu);
}

/* A window coordinate from a message coordinate; the client origin comes
 * from the host, so the difference is kept inside 32 bits. */
int32_t windowCoord(int32_t v, int32_t origin)
{
    // The subtraction runs in 64 bits and is then clamped, so an extreme origin saturates instead
    // of wrapping. With v 35 and origin 20 the result is 15.
    return wqClampI32(static_cast<int64_t>(v) - origin);
}

// The window-size, scaled-size and zoom-command paths call this after they have set the new
// scaling.
void freeFontHandles(DisplayInfo* display)
{
    DUFreeFontOSHandles(display->outputInfo, 2);
    DUFreeFontOSHandles(display->outputInfo, 1);
}

// Nothing is drawn here. The request goes out through the host's callback, and drawing happens
// when DE_PAINT comes in.
void repaint(DisplayInfo* display)
{
    display->requestRepaint(display, 0, 1);
}

/* ---- information query (DE_INFORMATION) -------------------------------------------- */

int32_t informationQuery(uint32_t code, const void* argument)
{
    // Codes without a case answer 0, so a host cannot tell an unknown query from one whose answer
    // is zero.
    switch (code) {
    case DE_INFO_1:
        return 128;
    case DE_INFO_HOST_PART_SIZE:
        /* The host part ends where the engine's first field begins. */
        return static_cast<int32_t>(offsetof(DisplayInfo, pictureWidth));
    case DE_INFO_DISPLAY_SIZE:
        return static_cast<int32_t>(sizeof(DisplayInfo));
    case DE_INFO_VERSION: {
        // The argument points to a 16-bit version number supplied by the caller. A null pointer or
        // 0 gets the base answer, 1 gets 0x10007, and anything higher, such as 5, gets 0x10008.
        if (!argument)
            return INFO_VERSION_BASE;
        const uint8_t* p = static_cast<const uint8_t*>(argument);
        uint16_t asked = wqGetU16(wqBytes(p, 2), 0);
        if (asked == 0)
            return INFO_VERSION_BASE;
        return asked == 1 ? INFO_VERSION_NEXT : INFO_VERSION_LATEST;
    }
    case DE_INFO_6:
        return 15;
    case DE_INFO_7:
        return 11;
    case DE_INFO_8:
        return INFO_VERSION_NEXT;
    case DE_INFO_9:
        return 3;
    case DE_INFO_10:
        return 2;
    default:
        return 0;
    }
}

/* ---- mouse buttons ----------------------------------------------------------- */

void buttonDown(DisplayInfo* display, uint32_t keys, intptr_t lParam)
{
    int32_t x = windowCoord(lowUnsigned(lParam), display->clientOriginX);
    int32_t y = windowCoord(highUnsigned(lParam), display->clientOriginY);

    // A band left over from an earlier press is dropped first, even when one of the tests below
    // then rejects this press.
    if (display->bandActive)
        display->bandActive = 0;
    if (!(display->flags & DF_COMPLETE))
        return;
    if (display->flags & DF_BACKGROUND_PAINT)
        return;
    if (x >= display->visibleWidth || y >= display->visibleHeight)
        return;
    // Presses with a zoom key start no band and leave the selection alone; the zoom itself happens
    // in buttonUp.
    if (keys & (DE_MOUSE_ZOOM_OFF | DE_MOUSE_ZOOM_IN))
        return;

    // The old selection goes before the new band starts. All band points then collapse onto the
    // press point, which lets buttonUp recognise a click without movement: the anchor and the
    // opposite corner are still equal.
    WQMClearSelection(display);
    display->bandActive = 1;
    for (WQPoint& p : display->bandPoints)
        p = WQPoint{x, y};
}

void buttonUp(DisplayInfo* display, uint32_t keys, intptr_t lParam)
{
    int32_t x = windowCoord(lowSigned(lParam), display->clientOriginX);
    int32_t y = windowCoord(highSigned(lParam), display->clientOriginY);

    // The band is finished before the bounds test further down, so a drag that is released outside
    // the visible area still makes its selection.
    if (display->bandActive) {
        display->bandActive = 0;
        const WQPoint anchor = display->bandPoints[0];
        const WQPoint corner = display->bandPoints[2];
        if (anchor.x != corner.x || anchor.y != corner.y) {
            // The drag may run in any direction, so the edges are sorted here. 64-bit values leave
            // room to add the scroll offset before clamping.
            const int64_t left = anchor.x < corner.x ? anchor.x : corner.x;
            const int64_t top = anchor.y < corner.y ? anchor.y : corner.y;
            const int64_t right = anchor.x < corner.x ? corner.x : anchor.x;
            const int64_t bottom = anchor.y < corner.y ? corner.y : anchor.y;
            // Band points are window coordinates, while the selection includes the scroll offset
            // and so stays with the picture when the view scrolls. A drag from x 10 to x 30 with
            // scrollX 100 stores left 110 and right 131.
            display->selection.left = wqClampI32(left + display->scrollX);
            display->selection.top = wqClampI32(top + display->scrollY);
            display->selection.right = wqClampI32(right + display->scrollX + 1);
            display->selection.bottom = wqClampI32(bottom + display->scrollY + 1);
            const uint8_t zero[4] = {0, 0, 0, 0};
            display->writeOption(display, OPT_ZOOM_COMMAND, 0, zero);
            // The flag goes up only once the rectangle is filled in, and the host is told last, so
            // a host that calls back with a hit test from the notification meets the complete
            // selection.
            display->selectionExists = 1;
            display->hostMessage(display, HM_SELECTION_STATE, 1, 0);
        }
        // This runs for a plain click too, so no drag state outlives the band. The cast brings the
        // promoted int mask back to the width of the flags.
        display->flags &= static_cast<uint16_t>(~DF_DRAGGING);
    }

    if (x >= display->visibleWidth || y >= display->visibleHeight)
        return;
    // Zoom-off is tested first and returns, so it wins when both zoom keys are reported. In a view
    // that is not zoomed it does nothing.
    if (keys & DE_MOUSE_ZOOM_OFF) {
        if (display->flags & DF_ZOOMED)
            WQMTurnOffZoom(display);
        return;
    }
    if (keys & DE_MOUSE_ZOOM_IN) {
        const WQPoint at{x, y};
        WQMMagnifyDisplay(display, &at, ZOOM_IN);
    }
}

/* The double click finds the embedded object under the point in the table
 * of hot rectangles and hands it to the host for activation. */
void doubleClick(DisplayInfo* display, intptr_t lParam)
{
    const int32_t x = lowUnsigned(lParam);
    const int32_t y = highUnsigned(lParam);
    if (display->hotRectCount == 0 || display->hotRectCapacity == 0 || !display->hotRects)
        return;
    // The smaller of the two counts bounds the loop, so a count larger than the table's capacity
    // cannot lead to reads past its end.
    const uint32_t count =
        display->hotRectCount < display->hotRectCapacity ? display->hotRectCount : display->hotRectCapacity;
    for (uint32_t i = 0; i < count; ++i) {
        const ObjectHotRect& r = display->hotRects[i];
        // All four edges count as inside. The search stops at the first match, so where rectangles
        // overlap the one earlier in the table is activated.
        if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom) {
            /* The object block lives for this call only. */
            GraphicObject object{};
            WQMGetEmbeddedObject(display->outputInfo->hdc, display, &object, r.itemId);
            display->hostMessage(display, HM_ACTIVATE_OBJECT, 0, reinterpret_cast<intptr_t>(&object));
            return;
        }
    }
}

/* ---- window size (DE_SIZE) ------------------------------------------------------ */

int32_t keptScroll(int32_t scroll, int32_t device, int32_t client)
{
    // A picture that fits the client area needs no scrolling. Otherwise the old offset is kept up
    // to the last useful one: device 1000 and client 300 give a limit of 700, so a scroll of 800
    // becomes 700 and one of 200 stays.
    if (device <= client)
        return 0;
    const int32_t limit = wqClampI32(static_cast<int64_t>(device) - client);
    return scroll < limit ? scroll : limit;
}

void windowSize(DisplayInfo* display, const int32_t* rect)
{
    /* left, top, bottom, right */
    display->clientWidth = wqClampI32(static_cast<int64_t>(rect[3]) - rect[0]);
    // The rectangle's order puts bottom at index 2 and right at index 3, so the height is rect[2]
    // - rect[1]. Reading it as left, top, right, bottom would mix the axes.
    display->clientHeight = wqClampI32(static_cast<int64_t>(rect[2]) - rect[1]);
    display->clientOriginX = rect[0];
    display->clientOriginY = rect[1];
    // Until the header is in, only the client size and origin are recorded; scaling and scroll
    // bars are left alone.
    if (display->headerPending)
        return;

    // A fixed scale or a zoomed view keeps its picture size and only limits the scroll offsets.
    // Any other view is scaled anew for the window in the else branch.
    if (display->scalingMode == SCALE_KEEP || (display->flags & DF_ZOOMED)) {
        const int32_t newY = keptScroll(display->scrollY, display->deviceHeight, display->clientHeight);
        const int32_t newX = keptScroll(display->scrollX, display->deviceWidth, display->clientWidth);
        // With unchanged offsets only the scroll bars need setting up for the new client size, so
        // no repaint is requested from here.
        if (newX == display->scrollX && newY == display->scrollY) {
            WQMSetupScrollBars(display);
            return;
        }
        if (display->selectionExists) {
            // The band points are in window coordinates and must move against the scroll to stay
            // over the same part of the picture. Going from scrollX 800 to 700 gives dx 100, so a
            // point at x 50 moves to 150. This has to be worked out before the old offsets are
            // overwritten.
            const int64_t dx = static_cast<int64_t>(display->scrollX) - newX;
            const int64_t dy = static_cast<int64_t>(display->scrollY) - newY;
            for (WQPoint& p : display->bandPoints) {
                p.x = wqClampI32(p.x + dx);
                p.y = wqClampI32(p.y + dy);
            }
        }
        display->scrollX = newX;
        display->scrollY = newY;
        repaint(display);
    } else {
        // The selection is cleared before the scale changes, since its coordinates belong to the
        // old picture size.
        WQMClearSelection(display);
        WQMSetImageScaling(display);
        freeFontHandles(display);
    }
    WQMSetupScrollBars(display);
}

/* ---- option changed (DE_OPTION_CHANGED) ----------------------------------------------------- */

void scaledSizeReported(DisplayInfo* display)
{
    uint8_t bytes[16] = {};
    display->readOption(display, OPT_SCALED_SIZE, 16, bytes);
    const WQBytes v = wqBytes(bytes, sizeof bytes);
    const uint32_t currentW = wqGetU32(v, 0);
    const uint32_t naturalW = wqGetU32(v, 4);
    const uint32_t currentH = wqGetU32(v, 8);
    const uint32_t naturalH = wqGetU32(v, 12);
    // Each axis is a ratio applied to the picture's natural size: natural width 400 with values 3
    // and 2 gives 600. If any of the four values is zero, which also rules out a zero divisor, the
    // previous scaled size stays, but the steps below still run.
    if (currentW && naturalW && currentH && naturalH) {
        /* The natural size is a 16-bit value; the products need 64 bits. */
        const uint64_t w = static_cast<uint64_t>(static_cast<uint32_t>(display->naturalWidth)) * currentW / naturalW;
        const uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(display->naturalHeight)) * currentH / naturalH;
        WQMClampScaledSize(static_cast<int64_t>(w), static_cast<int64_t>(h), &display->scaledWidth,
                           &display->scaledHeight);
    }
    WQMClearSelection(display);
    WQMSetScaledImageSize(display);
    freeFontHandles(display);
    // A size other than the base size counts as zoomed, which makes windowSize preserve it on
    // later window changes instead of fitting the picture again.
    if (display->scaledWidth != display->baseWidth || display->scaledHeight != display->baseHeight)
        display->flags |= DF_ZOOMED;
    WQMSetupScrollBars(display);
    repaint(display);
}

void zoomCommand(DisplayInfo* display)
{
    const uint32_t command = readOption32(display, OPT_ZOOM_COMMAND, 0);
    // Only the low 16 bits select the command. An unknown one changes no zoom, though the font
    // handles are still released at the end.
    switch (command & 0xFFFF) {
    case ZOOM_COMMAND_OFF:
        WQMTurnOffZoom(display);
        break;
    case ZOOM_COMMAND_IN:
        WQMClearSelection(display);
        WQMMagnifyDisplay(display, nullptr, ZOOM_IN);
        break;
    case ZOOM_COMMAND_OUT:
        WQMClearSelection(display);
        WQMMagnifyDisplay(display, nullptr, ZOOM_OUT);
        break;
    case ZOOM_COMMAND_SELECTION: {
        /* The selection's top-left corner in window coordinates makes the
         * zoom go to the selection when one exists. */
        const WQPoint corner{wqClampI32(static_cast<int64_t>(display->selection.left) - display->scrollX),
                             wqClampI32(static_cast<int64_t>(display->selection.top) - display->scrollY)};
        // Unlike the plain in and out commands, this case does not clear the selection first,
        // because the corner is computed from it.
        WQMMagnifyDisplay(display, &corner, ZOOM_IN);
        break;
    }
    default:
        break;
    }
    freeFontHandles(display);
}

// The message names only the option that changed; where a value is needed, it is read back through
// the host's option callbacks.
void optionChanged(DisplayInfo* display, uint32_t id)
{
    switch (id) {
    case OPT_FONT_A:
    case OPT_FONT_B:
    case OPT_FONT_C: {
        FontCacheBlock* cache = display->outputInfo->fontCache;
        if (cache) {
            // Zeroing the handle after the release keeps a later font option change from freeing
            // it a second time.
            if (cache->handle != 0) {
                DUFreeFontCache(cache, cache->handle);
                cache->handle = 0;
            }
            cache->word = 0;
        }
        repaint(display);
        break;
    }
    case OPT_REPAINT:
        repaint(display);
        break;
    case OPT_SCALING_MODE:
        display->scalingMode = readOption32(display, OPT_SCALING_MODE, display->scalingMode);
        // Choosing a mode ends any zoom. If the flag stayed set, windowSize would go on treating
        // the view as zoomed and would not fit it to the window.
        display->flags &= static_cast<uint16_t>(~DF_ZOOMED);
        display->zoomAction = ZOOM_NONE;
        WQMSetImageScaling(display);
        break;
    case OPT_SCALED_SIZE:
        scaledSizeReported(display);
        break;
    case OPT_ZOOM_COMMAND:
        zoomCommand(display);
        break;
    case OPT_GRAPHIC_FRAMES_OFF:
        display->graphicFramesOff = readOption16(display, OPT_GRAPHIC_FRAMES_OFF, display->graphicFramesOff);
        break;
    default:
        break;
    }
}

/* ---- hit test (DE_HIT_TEST) ------------------------------------------------------------- */

int32_t hitTest(const DisplayInfo* display, intptr_t lParam)
{
    if (!display->selectionExists)
        return 0;
    // When everything is selected, any point hits and the rectangle is not consulted.
    if (display->flags & DF_ALL_SELECTED)
        return 1;
    // This turns a message coordinate into the selection's coordinates by removing the client
    // origin and adding the scroll. A mouse x of 35 with origin 20 and scrollX 100 gives 115,
    // which lies in a selection from 110 to 131.
    const int64_t x = static_cast<int64_t>(lowSigned(lParam)) - display->clientOriginX + display->scrollX;
    const int64_t y = static_cast<int64_t>(highSigned(lParam)) - display->clientOriginY + display->scrollY;
    const WQRect& s = display->selection;
    return (s.left <= x && x <= s.right && s.top <= y && y <= s.bottom) ? 1 : 0;
}

/* ---- keyboard navigation (DE_KEY_NAVIGATION) ---------------------------------------------------- */

void keyboardNavigation(DisplayInfo* display, uint32_t code)
{
    switch (code) {
    case DE_NAV_LINE_DOWN:
        WQMHandleVScroll(display, SB_LINE_DOWN, 0);
        break;
    case DE_NAV_LINE_UP:
        WQMHandleVScroll(display, SB_LINE_UP, 0);
        break;
    case DE_NAV_LINE_LEFT:
        // Both scroll handlers share one set of codes, so "up" means left and "down" means right
        // on the horizontal axis.
        WQMHandleHScroll(display, SB_LINE_UP, 0);
        break;
    case DE_NAV_LINE_RIGHT:
        WQMHandleHScroll(display, SB_LINE_DOWN, 0);
        break;
    case DE_NAV_PAGE_UP:
        WQMHandleVScroll(display, SB_PAGE_UP, 0);
        break;
    case DE_NAV_PAGE_DOWN:
        WQMHandleVScroll(display, SB_PAGE_DOWN, 0);
        break;
    case DE_NAV_HOME:
        WQMHandleHScroll(display, SB_POSITION, 0);
        WQMHandleVScroll(display, SB_POSITION, 0);
        break;
    case DE_NAV_END:
        WQMHandleHScroll(display, SB_POSITION, static_cast<uint32_t>(display->hScrollRange) & 0xFFFFu);
        WQMHandleVScroll(display, SB_POSITION, static_cast<uint32_t>(display->vScrollRange) & 0xFFFFu);
        break;
    default:
        break;
    }
}

/* Writes two values where the host asked for them. */
int32_t answerPair(intptr_t lParam, int32_t a, int32_t b)
{
    // The host's buffer must hold two 32-bit integers. With a null pointer nothing is written and
    // the answer is 0.
    int32_t* out = lparamPointer<int32_t>(lParam);
    if (!out)
        return 0;
    out[0] = a;
    out[1] = b;
    return 1;
}

} // namespace

extern "C" int32_t DEProc(int32_t msg, uint32_t wParam, intptr_t lParam, DisplayInfo* display)
{
    // The handlers see only the low 16 bits of wParam, so 0x10001 arrives as 1. For DE_INFORMATION
    // the last parameter is not used as a view but passed on as the query's argument.
    const uint32_t w = wParam & 0xFFFFu;

    /* The information queries need no view: the host may ask them first. */
    if (msg == DE_INFORMATION)
        return informationQuery(w, display);
    // Every remaining message needs a view, DE_LOAD_INIT included, although its handler takes
    // none.
    if (!display)
        return 0;

    switch (msg) {
    case DE_SELECT_ALL:
        WQMSelectAll(display);
        return 0;
    case DE_REPAINT:
    case DE_REPAINT_2:
    case DE_REPAINT_3:
        repaint(display);
        return 0;
    case DE_FIND_POSITION:
        if (!lParam)
            return 0;
        return WQMFindPosition(display, w, lparamPointer<void>(lParam));
    case DE_IS_COMPLETE:
        return (display->flags & DF_COMPLETE) ? 1 : 0;
    case DE_VSCROLL:
        WQMHandleVScroll(display, w, static_cast<uint32_t>(lParam));
        return 0;
    case DE_HSCROLL:
        WQMHandleHScroll(display, w, static_cast<uint32_t>(lParam));
        return 0;
    case DE_MOUSE_MOVE:
        WQMHandleMouseMove(display, w, lowSigned(lParam), highSigned(lParam));
        return 0;
    case DE_BUTTON_DOWN:
        buttonDown(display, w, lParam);
        return 0;
    case DE_DOUBLE_CLICK:
        doubleClick(display, lParam);
        return 0;
    case DE_BUTTON_UP:
        buttonUp(display, w, lParam);
        return 0;
    case DE_ACCEPTED_10109:
    case DE_ACCEPTED_10110:
    case DE_ACCEPTED_10111:
        return 0;
    case DE_KEY_NAVIGATION:
        keyboardNavigation(display, w);
        return 0;
    case DE_OPEN:
        // The view is opened first, then the host is told that nothing is selected, and then data
        // handling starts at once, through the same function that later DE_DATA_ARRIVED messages
        // use.
        WQMHandleOpenDisplay(display);
        display->hostMessage(display, HM_SELECTION_STATE, 0, 0);
        WQMHandleDataArrival(display);
        return 0;
    case DE_CLOSE:
    case DE_CLOSE_2:
        WQMHandleCloseDisplay(display);
        return 0;
    case DE_DATA_ARRIVED:
        WQMHandleDataArrival(display);
        return 0;
    case DE_LOAD_INIT:
        WQMLoadInit();
        return 0;
    case DE_ACCEPTED_10316:
        return 0;
    case DE_PAINT:
        WQMHandlePaint(display);
        return 0;
    case DE_SIZE: {
        const int32_t* rect = lparamPointer<const int32_t>(lParam);
        if (rect)
            windowSize(display, rect);
        return 0;
    }
    case DE_IDLE:
        WQMHandleIdle(display);
        return 0;
    case DE_RENDER_DATA:
        // With no selection the whole picture is selected first, so a data request changes the
        // view's selection state as a side effect.
        if (!display->selectionExists)
            WQMSelectAll(display);
        return WQMRenderDataNP(display, lParam);
    case DE_DTR_INIT:
        return lParam ? WQMInitDrawToRect(display, lparamPointer<DrawToRectParams>(lParam)) : 0;
    case DE_DTR_MAP:
        return lParam ? WQMMapDrawToRect(display, lparamPointer<DrawToRectParams>(lParam)) : 0;
    case DE_DTR_DRAW:
        return lParam ? WQMDrawToRect(display, lparamPointer<DrawToRectParams>(lParam)) : 0;
    case DE_OPTION_CHANGED:
        // The option's id comes in lParam, not in wParam.
        optionChanged(display, static_cast<uint32_t>(lParam));
        return 0;
    case DE_GET_SCALED_SIZE:
        // The pair's success value is dropped here and for the scroll position, so both messages
        // answer 0; only DE_GET_PICTURE_SIZE passes it back.
        answerPair(lParam, display->scaledWidth, display->scaledHeight);
        return 0;
    case DE_GET_SCROLL_POSITION:
        answerPair(lParam, display->scrollX, display->scrollY);
        return 0;
    case DE_DTR_DEINIT:
        return lParam ? WQMDeInitDrawToRect(display, lparamPointer<DrawToRectParams>(lParam)) : 0;
    case DE_HIT_TEST:
        return hitTest(display, lParam);
    case DE_GET_PICTURE_SIZE:
        return answerPair(lParam, display->pictureWidth, display->pictureHeight);
    default:
        return 0;
    }
}
