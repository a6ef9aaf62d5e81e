/* Open, initialisation, the first data arrival and close of a view.
 *
 * The host allocates DisplayInfo and fills its host part; open initialises
 * the engine's part, the first data arrival reads the header and sets up the
 * palette, the scaling and the scroll bars, and close tears down what the
 * view holds without clearing the structure.
 */
#include <cstdlib>
#include <cstring>

#include <X11/Intrinsic.h>
#include <X11/StringDefs.h>

#include "picta/bytes.h"
#include "engine/view/options.h"
#include "engine/view/view.h"

namespace {

uint32_t sectionItemId(const DisplayInfo* display)
{
    return display->sectionRecord ? display->sectionRecord->itemId : 0;
}

/* Each scroll-bar resource is set with a call of its own. */
void setWidgetValue(Widget widget, const char* resource, XtArgVal value)
{
    if (widget)
        XtVaSetValues(widget, resource, value, static_cast<void*>(nullptr));
}

/* The scroll bars start reset and switched off; the set-up that follows
 * switches on what the picture needs. */
void resetScrollBars(DisplayInfo* display)
{
    display->hostMessage(display, HM_HSCROLL_POS, 0, 0);
    setWidgetValue(display->hScrollBar, XtNvalue, 0);
    display->hostMessage(display, HM_HSCROLL_SHOW, 0, 2);
    setWidgetValue(display->hScrollBar, XtNsensitive, False);
    DUunixSetVScrollPos(display, 0);
    display->hostMessage(display, HM_VSCROLL_SHOW, 0, 2);
    setWidgetValue(display->vScrollBar, XtNsensitive, False);
}

} // namespace

void WQMInitDisplayVectorInfo(DisplayInfo* display)
{
    VectorInfo& vi = display->vectorInfo;
    std::memset(&vi, 0, sizeof vi);
    vi.hostItemId = sectionItemId(display);
    vi.completePlayFinished = 0;
    vi.tile.flags = 15;
    vi.tile.width = 0;
    vi.tile.height = 0;
    vi.tile.originX = 0;
    vi.tile.originY = 0;
}

void WQMInitDisplayImage(DisplayInfo* display)
{
    display->pictureWidth = 640;
    display->pictureHeight = 480;
    display->palette = nullptr;
}

void WQMGetBasePosition(DisplayInfo* display)
{
    /* Words 2 and 3 are reported to the host but set by nothing: they are
     * cleared with the others so that the report is defined. */
    for (uint32_t& word : display->basePosition)
        word = 0;
    uint32_t info[4] = {0, 0, 0, 0};
    if (CHGetSectionInfo(display->chunkFile, display->sectionNumber, info) == CH_OK)
        display->basePosition[0] = info[1];
}

void WQMInitDisplayStructure(DisplayInfo* display)
{
    WQMInitDisplayVectorInfo(display);
    WQMInitDisplayImage(display);
    display->hostItemId = sectionItemId(display);
    /* The header copy is read by scaling and painting before any header has
     * been read; it starts cleared rather than holding what the host left. */
    std::memset(&display->header, 0, sizeof display->header);

    DUInitCounterTrack(display->outputInfo);

    const uint8_t zero[4] = {0, 0, 0, 0};
    display->writeOption(display, OPT_ZOOM_COMMAND, 0, zero);

    display->paletteItem = ChunkItemInfo{WQ_NO_ITEM, 0, 0, 0};
    display->firstItemId = WQ_NO_ITEM;
    display->headerPending = 1;
    display->setupPending = 1;

    display->pageBackgroundOnScreen = readOption16(display, OPT_PAGE_BKGD_SCREEN, display->pageBackgroundOnScreen);
    display->pageBackgroundOnDevice = readOption16(display, OPT_PAGE_BKGD_DEVICE, display->pageBackgroundOnDevice);
    display->graphicFramesOff = readOption16(display, OPT_GRAPHIC_FRAMES_OFF, display->graphicFramesOff);

    display->deviceColours = 0;
    display->dpiX = 0;
    display->dpiY = 0;

    display->scalingMode = readOption32(display, OPT_SCALING_MODE, display->scalingMode);
    display->zoomAction = ZOOM_NONE;

    display->baseWidth = display->baseHeight = 0;
    display->scaledWidth = display->scaledHeight = 0;
    display->naturalWidth = display->naturalHeight = 0;
    display->deviceWidth = display->deviceHeight = 0;
    display->visibleWidth = display->visibleHeight = 0;
    display->bandActive = 0;
    display->selectionExists = 0;
    display->playMode = PLAY_NONE;
    display->flags = 0;
    display->scrollX = display->scrollY = 0;
    display->vScrollRange = 0;
    display->hScrollRange = 0;
    display->hotRectCapacity = 0;
    display->hotRectCount = 0;

    WQMGetBasePosition(display);
}

void WQMHandleOpenDisplay(DisplayInfo* display)
{
    WQMInitDisplayStructure(display);

    display->beginDraw(display);
    const OutputInfo* output = display->outputInfo;
    display->deviceColours = output->deviceColours;
    display->dpiX = static_cast<uint32_t>(output->dpiX);
    display->dpiY = static_cast<uint32_t>(output->dpiY);

    /* left, top, bottom, right */
    int32_t r[4] = {0, 0, 0, 0};
    display->getClientRect(display, r);
    display->clientWidth = wqClampI32(static_cast<int64_t>(r[3]) - r[0]);
    display->clientHeight = wqClampI32(static_cast<int64_t>(r[2]) - r[1]);
    display->clientOriginX = r[0];
    display->clientOriginY = r[1];
    display->endDraw(display);
}

void WQMLoadInit(void) {}

void WQMFreeStyle(void* style, int32_t /*unused*/)
{
    if (!style)
        return;
    void* allocation = nullptr;
    std::memcpy(&allocation, style, sizeof allocation);
    if (allocation)
        std::free(allocation);
}

void WQMDeInitDisplay(DisplayInfo* display)
{
    display->beginDraw(display);
    CancelBackgroundPaint(display);
    display->endDraw(display);

    DUDeInitCounterTrack(display->outputInfo);

    display->scrollY = 0;
    display->scrollX = 0;

    if (display->hotRectCapacity != 0 && display->hotRects) {
        std::free(display->hotRects);
        display->hotRects = nullptr;
        display->hotRectCapacity = 0;
        display->hotRectCount = 0;
    }

    DUFreeGlyphWidthTables(display);
    display->outputInfo->closeWord = 0;
}

void WQMHandleDataArrival(DisplayInfo* display)
{
    if (display->flags & DF_COMPLETE)
        return;

    WQMHandleReadAhead(display);

    if (display->headerPending == 0 && display->setupPending != 0) {
        display->setupPending = 0;

        display->beginDraw(display);
        display->palette = VUSetupPalette(display->outputInfo->hdc, display, &display->paletteEntryCount, 1);
        DUSelectPalette(display, display->palette);
        display->endDraw(display);

        WQMSetImageScaling(display);
        resetScrollBars(display);
        WQMSetupScrollBars(display);
    }

    WQMContinueBackgroundPaint(display);
}

void WQMHandleCloseDisplay(DisplayInfo* display)
{
    if (display->selectionExists || display->bandActive)
        WQMClearSelection(display);
    if (display->palette) {
        DUDeletePalette(display, display->palette);
        /* The handle is gone: a second close must not delete it again. */
        display->palette = nullptr;
    }
    WQMDeInitDisplay(display);
}
