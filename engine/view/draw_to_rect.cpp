/* The draw-to-rectangle service: the whole picture or the selection drawn
 * into a rectangle of any surface the host names (printing, export, copying
 * into another document).
 *
 * The host sends initialise, map, draw and de-initialise with one block.  The
 * display passed is either the view's own, which the service must leave as it
 * found it, or a private one that lives from initialise to de-initialise.
 */
#include "picta/bytes.h"
#include "engine/view/options.h"
#include "engine/view/view.h"

namespace {

enum { MAP_SCALED = 2 };

/* A private display never has a selection, and a view may have none: both
 * then draw the whole picture rather than a stale rectangle. */
bool drawsSelection(const DisplayInfo* display, const DrawToRectParams* params)
{
    return params->wholePicture == 0 && display->selectionExists != 0;
}

/* A source extent of zero would divide by zero in every conversion of the
 * play; the header read's extents are never zero, so they stand in. */
int32_t guardedExtent(int32_t extent, int32_t pictureExtent, int32_t axisSign)
{
    if (extent != 0)
        return extent;
    return wqClampI32(int64_t(pictureExtent) * (axisSign < 0 ? -1 : 1));
}

} // namespace

int32_t WQMInitDrawToRect(DisplayInfo* display, DrawToRectParams* params)
{
    if (params->privateDisplay == 0)
        return 1;
    WQMInitDisplayStructure(display);
    display->setupPending = 0;
    CHReadAhead(display->chunkFile);
    WQMHandleReadAhead(display);
    if (WQMIsNativeNP(display))
        WQMLoadNativeNP(display);
    WQMSetScaleValues(display);
    if (display->outputInfo && (display->outputInfo->paletteBits & 0x1))
        display->deviceColours = 256;
    return 1;
}

int32_t WQMMapDrawToRect(DisplayInfo* display, DrawToRectParams* params)
{
    HDC surface = drawsSelection(display, params) ? DUGetDC(display->outputInfo) : nullptr;
    if (surface) {
        WQSetupScaledDraw(surface, display);
        const int32_t dx = display->clientOriginX - display->scrollX;
        const int32_t dy = display->clientOriginY - display->scrollY;
        WQPoint r[2] = {
            {wqClampI32(int64_t(display->selection.left) + dx), wqClampI32(int64_t(display->selection.top) + dy)},
            {wqClampI32(int64_t(display->selection.right) + dx), wqClampI32(int64_t(display->selection.bottom) + dy)},
        };
        DUDPtoLP(surface, r, 2);
        DUReleaseDC(surface);
        params->sourceLeft = r[0].x;
        params->sourceTop = r[0].y;
        params->sourceRight = r[1].x;
        params->sourceBottom = r[1].y;
    } else {
        params->sourceLeft = display->pictureBounds.left;
        params->sourceTop = display->pictureBounds.top;
        params->sourceRight = display->pictureBounds.right;
        params->sourceBottom = display->pictureBounds.bottom;
    }
    params->setting = readOption32(display, OPT_DTR_SETTING, 0) == 2 ? 3 : 2;
    params->setting2 = readOption16(display, OPT_DTR_SETTING2, params->setting2);
    return 1;
}

int32_t WQMDrawToRect(DisplayInfo* display, DrawToRectParams* params)
{
    OutputInfo* output = display->outputInfo;
    HDC surface = output->hdc;

    const int32_t windowExtX = guardedExtent(wqClampI32(int64_t(params->sourceRight) - params->sourceLeft),
                                             display->pictureWidth, display->axisSignX);
    const int32_t windowExtY = guardedExtent(wqClampI32(int64_t(params->sourceBottom) - params->sourceTop),
                                             display->pictureHeight, display->axisSignY);
    DUSetMapMode(surface, MAP_SCALED);
    DUSetWindowOrg(surface, params->sourceLeft, params->sourceTop);
    DUSetViewportOrg(surface, params->destLeft, params->destTop);
    DUSetWindowExt(surface, windowExtX, windowExtY);
    DUSetViewportExt(surface, wqClampI32(int64_t(params->destRight) - params->destLeft),
                     wqClampI32(int64_t(params->destBottom) - params->destTop));

    int32_t mode = PLAY_DEVICE;
    switch (output->deviceKind) {
    case DEVICE_WINDOW:
        mode = PLAY_WINDOW;
        break;
    case DEVICE_NONE:
        return 1;
    default:
        mode = PLAY_DEVICE;
        break;
    }

    /* The option bits, the palette and the header's page-brush flag belong to
     * this drawing only: the view they were set on keeps its own. */
    const uint16_t keptFlags = display->flags & (DF_NO_PAGE_BACKGROUND | DF_NO_SETUP_BACKGROUND | DF_COMPLETE);
    /* The play cancels a background paint of the view; the view must then be
     * painted again, and its picture is no more complete than it was. */
    const bool paintCancelled = display->flags & DF_BACKGROUND_PAINT;
    const uint32_t keptHeaderFlag = display->header.flags & 0x10000000u;
    const HPALETTE keptPalette = display->palette;
    const uint16_t keptEntryCount = display->paletteEntryCount;

    if (params->options & DTR_OPT_NO_PAGE_BACKGROUND)
        display->flags |= DF_NO_PAGE_BACKGROUND;
    if (params->options & DTR_OPT_NO_SETUP_BACKGROUND)
        display->flags |= DF_NO_SETUP_BACKGROUND;
    if (params->options & DTR_OPT_PAGE_BRUSH)
        display->header.flags |= 0x10000000u;

    display->palette = VUSetupPalette(surface, display, &display->paletteEntryCount, 1);
    HRGN region = (params->options & DTR_OPT_NO_UPDATE_REGION) ? nullptr : display->paintRegion;
    WQMPlayFile(surface, region, display, mode);
    params->palette = display->palette;

    display->palette = keptPalette;
    display->paletteEntryCount = keptEntryCount;
    display->flags =
        uint16_t((display->flags & ~(DF_NO_PAGE_BACKGROUND | DF_NO_SETUP_BACKGROUND | DF_COMPLETE)) | keptFlags);
    display->header.flags = (display->header.flags & ~0x10000000u) | keptHeaderFlag;
    if (!params->privateDisplay)
        DUSelectPalette(display, keptPalette);
    if (paintCancelled)
        display->requestRepaint(display, 0, 1);
    return 0;
}

int32_t WQMDeInitDrawToRect(DisplayInfo* display, DrawToRectParams* params)
{
    if (params->privateDisplay != 0)
        WQMDeInitDisplay(display);
    return 0;
}
