/* Zoom, selection and the rubber band.
 *
 * The band is five points in window client coordinates (anchor, three
 * corners, anchor again) drawn as one polyline with the inverting raster
 * operation, so drawing it twice leaves the window as it was: every change
 * erases the old band by drawing it again and then draws the new one.
 *
 * The selection is kept in pixels of the scaled picture (scroll positions
 * included), right and bottom one past the last pixel.
 */
#include <X11/Xlib.h>

#include "picta/bytes.h"
#include "primitives/primitives.h"
#include "engine/view/view.h"

namespace {

enum { ROP_INVERT = 6, MAP_DEVICE = 1, MAP_SCALED = 2 };

HDC windowSurface(DisplayInfo* display)
{
    return display->outputInfo ? display->outputInfo->hdc : nullptr;
}

void clearZoomCommand(DisplayInfo* display)
{
    const uint32_t zero = 0;
    display->writeOption(display, OPT_ZOOM_COMMAND, 0, &zero);
}

void setBandCorner(DisplayInfo* display, int32_t x, int32_t y)
{
    WQPoint* band = display->bandPoints;
    band[2] = {x, y};
    band[1] = {x, band[0].y};
    band[3] = {band[0].x, y};
    band[4] = band[0];
}

/* The band needs device units.  Outside painting the window surface may
 * still carry the scaled mapping of a zoom step, so device mapping and a zero
 * window origin are set before the band is drawn.  The caller brackets the
 * drawing with beginDraw/endDraw and has called prepareInvert. */
void drawBand(DisplayInfo* display)
{
    HDC surface = windowSurface(display);
    DUSetMapMode(surface, MAP_DEVICE);
    DUSetWindowOrg(surface, 0, 0);
    DUSetViewportOrg(surface, display->clientOriginX, display->clientOriginY);
    const int32_t previous = DUSetROP2(surface, ROP_INVERT);
    DUPolyline(surface, display->bandPoints, 5);
    /* Leave the window surface drawing normally for whoever draws next. */
    DUSetROP2(surface, previous);
}

/* The scaled mapping of the window surface with zero origins, so that the
 * conversions give distances from the picture's top-left corner. */
void setScaledExtents(DisplayInfo* display)
{
    HDC surface = windowSurface(display);
    DUSetMapMode(surface, MAP_SCALED);
    DUSetWindowOrg(surface, 0, 0);
    DUSetViewportOrg(surface, 0, 0);
    DUSetWindowExt(surface, display->logicalWidth, display->logicalHeight);
    DUSetViewportExt(surface, display->scaledWidth, display->scaledHeight);
}

/* The start of a window of `size` logical units centred on `centre`, kept
 * inside a picture of `extent` units as far as it allows. */
int32_t centredStart(int32_t centre, int32_t size, int32_t extent)
{
    int64_t start = int64_t(centre) - size / 2;
    if (start < 0)
        return 0;
    if (start + size > extent) {
        const int64_t last = int64_t(extent) - size;
        return last >= 1 ? wqClampI32(last) : 0;
    }
    return wqClampI32(start);
}

/* A scroll position kept inside the device size, as far as it allows. */
int32_t clampScroll(int32_t position, int32_t client, int32_t device)
{
    if (int64_t(position) + client > device) {
        const int64_t last = int64_t(device) - client;
        return last >= 1 ? wqClampI32(last) : 0;
    }
    return position < 0 ? 0 : position;
}

/* The auto-scroll distance travels as a signed 16-bit step: a pointer
 * farther than that past the edge scrolls by the largest step, not backwards. */
uint32_t scrollStep(int64_t distance)
{
    return uint32_t(distance > 32767 ? 32767 : distance);
}

/* The band's corner along one axis, held inside the visible part of the
 * window; past an edge the view scrolls on towards the pointer while it can,
 * and the drag is marked so that idle time keeps it scrolling. */
int32_t clampedCorner(DisplayInfo* display, int32_t w, int32_t visible, int32_t scroll, int32_t client, int32_t device,
                      void (*scrollBy)(DisplayInfo*, uint32_t, uint32_t))
{
    if (w < 0) {
        if (scroll != 0) {
            display->flags |= DF_DRAGGING;
            scrollBy(display, SB_LINE_UP, scrollStep(-int64_t(w)));
        }
        return 0;
    }
    if (w <= visible)
        return w;
    if (int64_t(scroll) + client < device) {
        display->flags |= DF_DRAGGING;
        scrollBy(display, SB_LINE_DOWN, scrollStep(int64_t(w) - visible));
    }
    return visible - 1;
}

} // namespace

void WQMHandleMouseMove(DisplayInfo* display, uint32_t /*keys*/, int32_t x, int32_t y)
{
    if (!display->bandActive)
        return;
    const int32_t wx = x - display->clientOriginX;
    const int32_t wy = y - display->clientOriginY;

    const int32_t cornerX = clampedCorner(display, wx, display->visibleWidth, display->scrollX, display->clientWidth,
                                          display->deviceWidth, WQMHandleHScroll);
    const int32_t cornerY = clampedCorner(display, wy, display->visibleHeight, display->scrollY,
                                          display->clientHeight, display->deviceHeight, WQMHandleVScroll);

    if (cornerX == display->bandPoints[2].x && cornerY == display->bandPoints[2].y)
        return;

    display->beginDraw(display);
    display->prepareInvert(display);
    drawBand(display);
    setBandCorner(display, cornerX, cornerY);
    drawBand(display);
    display->endDraw(display);
}

void WQMSelectAll(DisplayInfo* display)
{
    display->beginDraw(display);
    display->prepareInvert(display);
    if (display->bandActive || display->selectionExists)
        drawBand(display);
    display->bandActive = 0;

    clearZoomCommand(display);
    display->selectionExists = 1;
    display->flags |= DF_ALL_SELECTED;

    WQPoint* band = display->bandPoints;
    band[0] = {-display->scrollX, -display->scrollY};
    setBandCorner(display, wqClampI32(int64_t(band[0].x) + display->deviceWidth - 1),
                  wqClampI32(int64_t(band[0].y) + display->deviceHeight - 1));
    drawBand(display);

    const WQPoint a = band[0], b = band[2];
    display->selection.left = (a.x < b.x ? a.x : b.x) + display->scrollX;
    display->selection.top = (a.y < b.y ? a.y : b.y) + display->scrollY;
    display->selection.right = wqClampI32(int64_t(a.x > b.x ? a.x : b.x) + display->scrollX + 1);
    display->selection.bottom = wqClampI32(int64_t(a.y > b.y ? a.y : b.y) + display->scrollY + 1);

    display->endDraw(display);
    display->hostMessage(display, HM_SELECTION_STATE, 1, 0);
}

void WQMClearSelection(DisplayInfo* display)
{
    if (!display->selectionExists)
        return;
    clearZoomCommand(display);
    display->hostMessage(display, HM_SELECTION_STATE, 0, 0);
    display->selectionExists = 0;
    display->flags &= uint16_t(~DF_ALL_SELECTED);

    display->beginDraw(display);
    display->prepareInvert(display);
    drawBand(display);
    display->endDraw(display);
}

void WQMMagnifyDisplay(DisplayInfo* display, const WQPoint* point, int32_t action)
{
    WQPoint p = point ? *point : WQPoint{display->clientWidth / 2, display->clientHeight / 2};

    display->flags |= DF_ZOOMED;
    display->beginDraw(display);
    setScaledExtents(display);

    p.x = wqClampI32(int64_t(p.x) + display->scrollX);
    p.y = wqClampI32(int64_t(p.y) + display->scrollY);

    const WQRect& sel = display->selection;
    if (display->selectionExists && sel.left <= p.x && p.x <= sel.right && sel.top <= p.y && p.y <= sel.bottom) {
        p.x = wqClampI32(sel.left + (int64_t(sel.right) - sel.left) / 2);
        p.y = wqClampI32(sel.top + (int64_t(sel.bottom) - sel.top) / 2);
        display->zoomAction = ZOOM_TO_SELECTION;
    } else {
        display->zoomAction = uint16_t(action);
    }

    DUDPtoLP(windowSurface(display), &p, 1);
    display->endDraw(display);
    p.x = wqClampI32(int64_t(p.x) * display->axisSignX);
    p.y = wqClampI32(int64_t(p.y) * display->axisSignY);

    WQMClearSelection(display);
    WQMSetImageScaling(display);

    display->beginDraw(display);
    setScaledExtents(display);
    WQPoint q = {display->clientWidth, display->clientHeight};
    DUDPtoLP(windowSurface(display), &q, 1);
    q.x = wqClampI32(int64_t(q.x) * display->axisSignX);
    q.y = wqClampI32(int64_t(q.y) * display->axisSignY);

    /* The whole picture extent bounds the window; a 16-bit view of it would
     * send every picture wider than 32767 units back to its left edge. */
    WQPoint start = {centredStart(p.x, q.x, display->pictureWidth), centredStart(p.y, q.y, display->pictureHeight)};
    DULPtoDP(windowSurface(display), &start, 1);
    display->endDraw(display);
    display->scrollX = wqClampI32(int64_t(start.x) * display->axisSignX);
    display->scrollY = wqClampI32(int64_t(start.y) * display->axisSignY);

    WQMSetupScrollBars(display);
}

void WQMTurnOffZoom(DisplayInfo* display)
{
    WQMClearSelection(display);

    display->beginDraw(display);
    setScaledExtents(display);
    WQPoint s = {display->scrollX, display->scrollY};
    DUDPtoLP(windowSurface(display), &s, 1);
    display->endDraw(display);

    display->flags &= uint16_t(~DF_ZOOMED);
    display->zoomAction = ZOOM_NONE;
    WQMSetImageScaling(display);

    display->beginDraw(display);
    setScaledExtents(display);
    DULPtoDP(windowSurface(display), &s, 1);
    display->endDraw(display);

    display->scrollX = clampScroll(s.x, display->clientWidth, display->deviceWidth);
    display->scrollY = clampScroll(s.y, display->clientHeight, display->deviceHeight);
    WQMSetupScrollBars(display);
}

uint16_t WQMFindPosition(DisplayInfo* display, uint32_t /*kind*/, void* position)
{
    auto* record = static_cast<PositionRecord*>(position);
    switch (record->kind) {
    case 1: case 2: case 5: case 6: case 7: case 8:
        for (int i = 0; i < 4; ++i)
            record->position[i] = display->basePosition[i];
        return 0;
    default:
        return 25;
    }
}

int32_t WQMGetEmbeddedObject(HDC hdc, DisplayInfo* display, GraphicObject* object, uint32_t itemId)
{
    ChunkItemInfo info{};
    int err = CHGetItem(display->chunkFile, CLASS_ITEM, itemId, &info, nullptr);
    if (err != CH_OK)
        return err;
    if (info.type != ITEM_GRAPHICOBJECT)
        return -1;
    err = CHGetItem(display->chunkFile, CLASS_GRAPHICOBJECT, info.a, object->bytes, nullptr);
    if (err != CH_OK)
        return err;

    const WQBytes block = wqBytes(object->bytes, sizeof object->bytes);
    WQPoint corners[2]{};
    WQRect target{};
    wqRect(block, GO_TARGET_RECT, &target);
    corners[0] = {target.left, target.top};
    corners[1] = {target.right, target.bottom};
    DULPtoDP(hdc, corners, 2);
    uint8_t* out = object->bytes + GO_TARGET_RECT;
    wqPutU32(out + 0, uint32_t(corners[0].x));
    wqPutU32(out + 4, uint32_t(corners[0].y));
    wqPutU32(out + 8, uint32_t(corners[1].x));
    wqPutU32(out + 12, uint32_t(corners[1].y));
    return 0;
}

int32_t WQMQueryPointerNP(DisplayInfo* display, WQPoint* point)
{
    OutputInfo* output = display->outputInfo;
    if (!output)
        return 0;
    if (output->queryPointer) {
        int32_t x = 0, y = 0;
        if (!output->queryPointer(output, &x, &y))
            return 0;
        *point = {x, y};
        return 1;
    }
    if (!output->xDisplay || !output->xWindow)
        return 0;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(output->xDisplay, output->xWindow, &root, &child, &rootX, &rootY, &winX, &winY, &mask))
        return 0;
    *point = {winX, winY};
    return 1;
}
