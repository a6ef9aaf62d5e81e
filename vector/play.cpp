/* The vector play driver: set-up of a play, one-chunk play steps over the
 * item stream of the chunk store, and the clean-up that releases everything
 * a play allocated.
 *
 * Between the calls the whole state of a play lives in the VectorInfo of the
 * view.  A play is InitVectorPlay, PlayNextVectorChunk until it answers 1
 * (or the caller gives up), CleanupVectorPlay.
 */
#include <cstdlib>
#include <cstring>

#include "chart/model/chart_model.h"
#include "primitives/primitives.h"
#include "engine/view/view.h"

namespace {

enum {
    CONTROL_CONTINUE = 1,
    CONTROL_END_A = 2,
    CONTROL_END_B = 3,
    CONTROL_END_C = 0x17
};

int isEndOfPicture(uint32_t code)
{
    return code == CONTROL_END_A || code == CONTROL_END_B || code == CONTROL_END_C;
}

int isRecordItem(uint32_t type)
{
    return type >= 0x100 && type <= 0x4FF;
}

/* Blocks whose items are played like any others: the text block and the
 * kinds with bit 29 or 30 set, and two kinds of their own. */
int isEnteredBlock(uint32_t kind)
{
    return (kind & 0x60000000u) != 0 || kind == 0x8003000Cu || kind == 0x80020008u;
}

/* Builds one cache.  A cache whose record array cannot be had is left empty
 * and without an array: selections through it fall back to the stock object
 * instead of writing through a null array. */
void buildTable(HDC hdc, ObjectTable* table, int32_t stock, uint16_t recordSize, ObjectCreateRoutine create)
{
    if (!InitTable(hdc, table, stock, recordSize, create, OBJECT_TABLE_CAPACITY)) {
        table->records = nullptr;
        table->allocation = nullptr;
        table->used = 0;
        table->capacity = 0;
    }
}

/* The native branch of a step; never taken on this platform. */
uint16_t playNativeStep(DisplayInfo* display)
{
    OutputInfo* out = display->outputInfo;
    const WQRect& b = display->pictureBounds;
    const int32_t width = wqClampI32(static_cast<int64_t>(b.right) - b.left);
    const int32_t height = wqClampI32(static_cast<int64_t>(b.bottom) - b.top);
    if (out->secondaryObjects && out->hdc)
        WQColorRectNP(display, 0, b.left, b.top, width, height);
    else if ((out->nativeFlags & 0x10) && out->hdc)
        WQColorRectNP(display, 0x00FFFFFF, b.left, b.top, width, height);
    out->embedObjectState = 4;
    WQMPlayNativeNP(out->hdc, display);
    display->flags |= DF_COMPLETE;
    return 1;
}

} // namespace

void InitVectorPlay(HDC hdc, HRGN region, DisplayInfo* display, int32_t mode)
{
    VectorInfo* vi = &display->vectorInfo;
    display->playMode = static_cast<uint16_t>(mode);
    InitRequiredVectorInfo(display, vi);
    WQMSaveStateNP(display);
    if (WQMIsNativeNP(display)) {
        InitVectorInfoForOSPlaying(hdc, region, display, vi);
        return;
    }
    InitVectorInfoForWQVTPlaying(hdc, region, display, vi);
    InitFrame(display, vi);
}

void InitRequiredVectorInfo(DisplayInfo* display, VectorInfo* vi)
{
    vi->currentChart = nullptr;
    vi->chartOwner = nullptr;
    vi->penChanges = nullptr;
    vi->penChangeCapacity = 0;
    vi->penChangeCount = 0;
    vi->penChangesEnabled = 0;
    vi->penChangesRecorded = 0;
    vi->nextItemId = display->firstItemId;
    vi->skippingBlock = 0;
    vi->textWaiting = 0;
    vi->activeTextCount = 0;
    vi->startLineEnd.size = 24;
    vi->endLineEnd.size = 24;
}

void InitVectorInfoForOSPlaying(HDC, HRGN, DisplayInfo*, VectorInfo*) {}

void InitVectorInfoForWQVTPlaying(HDC hdc, HRGN region, DisplayInfo* display, VectorInfo* vi)
{
    OutputInfo* out = display->outputInfo;

    /* Clip to the picture in device units, within the update region. */
    WQPoint bounds[2] = {{display->pictureBounds.left, display->pictureBounds.top},
                         {display->pictureBounds.right, display->pictureBounds.bottom}};
    DULPtoDP(hdc, bounds, 2);
    if (region) {
        vi->baseClipRegion = DUCreateRectRgn(bounds[0].x, bounds[0].y, bounds[1].x, bounds[1].y);
        if (vi->baseClipRegion) {
            DUIntersectRgn(vi->baseClipRegion, vi->baseClipRegion, region);
            DUSelectClipRgn(hdc, vi->baseClipRegion);
        }
    } else {
        vi->baseClipRegion = nullptr;
    }

    FreePath(vi);
    FreeTransform(&vi->groupStack);
    FreeTransform(&vi->documentStack);
    FreeTransform(&vi->lineEndStack);

    buildTable(hdc, &vi->primary.penTable, DU_STOCK_PEN, sizeof(PenRecord), CreatePenRtnNP);
    buildTable(hdc, &vi->primary.brushTable, DU_STOCK_BRUSH, sizeof(BrushRecord), CreateBrushRtnNP);
    buildTable(hdc, &vi->secondary.penTable, DU_STOCK_PEN, sizeof(PenRecord), CreatePenRtnNP);
    buildTable(hdc, &vi->secondary.brushTable, DU_STOCK_BRUSH, sizeof(BrushRecord), CreateBrushRtnNP);

    WQMInitializePoints(&vi->polyBuffer);
    WQMInitializePoints(&vi->flatBuffer);

    vi->rotation = 0;
    vi->baseRotation = 0;
    vi->pathDepth = 0;
    vi->groupDepth = 0;
    vi->culledGroupLevel = 0;
    vi->transformActive = 0;
    vi->axisSignX = display->axisSignX;
    vi->axisSignY = display->axisSignY;
    vi->pathClipRegion = nullptr; /* the last clean-up deleted it */

    vi->paletteMode = (display->playMode != PLAY_DEVICE && display->deviceColours == 256 &&
                       display->paletteItem.b < 256u && !(out->paletteBits & 0x4))
                          ? 1
                          : 0;

    WQMGetPoints(&vi->polyBuffer, 25);

    vi->clipMode = 0;
    vi->fillMode = 1;
    vi->bkMode = 2;
    vi->rop = 13;

    display->beginDraw(display);
    if (display->palette)
        DUSelectPalette(display, display->palette);
    SetVectorAttribs(hdc, display);

    HDC keptSurface = out->hdc;
    out->hdc = hdc;
    const int noBackground = out->secondaryObjects || (display->flags & (DF_NO_SETUP_BACKGROUND | DF_NO_PAGE_BACKGROUND)) ||
                             (out->deviceKind == DEVICE_PRINTER && display->header.pageColour == 0x00FFFFFFu);
    if (!noBackground) {
        BrushRecord page = display->header.pageBrush;
        WQMDisplayBkgdColor(hdc, &page, display->header.pageColour, display);
    }
    out->hdc = keptSurface;
    display->endDraw(display);
}

void InitFrame(DisplayInfo* display, VectorInfo* vi)
{
    display->hostItemId = vi->hostItemId;
    DUSetStyleDefaultVal(display, &display->frameState.style);
    DUSetStyleDefaultVal(display, &vi->textStyle);
    DUSetFrameStateDefaultVal(display, &display->frameState);
    vi->currentFont = vi->textStyle.font;
    display->frameCallbackData.chunkFile = nullptr;
    display->frameCallbackData.originX = 0;
    display->frameCallbackData.originY = 0;
    display->frameCallbackData.display = display;
}

int32_t SetVectorAttribs(HDC hdc, DisplayInfo* display)
{
    VectorInfo* vi = &display->vectorInfo;
    SetClipMode(hdc, nullptr, vi, display);
    if (HOBJ pen = WQMCurrentPenHandle(display, vi))
        DUSelectObject(hdc, pen);
    else
        DUSelectStockObject(hdc, DU_STOCK_PEN);
    if (HOBJ brush = WQMCurrentBrushHandle(display, vi))
        DUSelectObject(hdc, brush);
    else
        DUSelectStockObject(hdc, DU_STOCK_BRUSH);
    DUSetPolyFillMode(hdc, vi->fillMode);
    DUSetROP2(hdc, vi->rop);
    DUSetTextColor(DUGetOutputInfo(hdc), vi->textColour);
    DUSetBkMode(hdc, vi->bkMode);
    DUSetBkColor(hdc, vi->bkColour);
    return 1;
}

uint16_t PlayNextVectorChunk(HDC hdc, DisplayInfo* display)
{
    VectorInfo* vi = &display->vectorInfo;
    CHFILE file = display->chunkFile;

    if (WQMIsNativeNP(display))
        return playNativeStep(display);

    display->outputInfo->embedStepState = 0;

    uint32_t id = vi->nextItemId;
    if (id == WQ_NO_ITEM)
        return 1;

    /* Before every read, next holds the id being read: a store that leaves
     * it alone on failure makes the next step retry that item. */
    ChunkItemInfo item = {};
    uint32_t next = id;
    int err = CHGetItem(file, CLASS_ITEM, id, &item, &next);

    /* The last step stopped inside a skipped block: finish the skip first,
     * so that the block's contents are never played. */
    if (vi->skippingBlock) {
        while (err == 0 && item.type != ITEM_ENDBLOCK) {
            id = next;
            err = CHGetItem(file, CLASS_ITEM, id, &item, &next);
        }
        if (err == 0) {
            vi->skippingBlock = 0;
            id = next;
            err = CHGetItem(file, CLASS_ITEM, id, &item, &next);
        }
    }

    while (err == 0 && !(item.type == ITEM_CONTROL && item.a != CONTROL_CONTINUE)) {
        if (isRecordItem(item.type)) {
            RecordHeader header = {static_cast<uint16_t>(item.type), static_cast<uint16_t>(item.b & 0xFFFF), nullptr};
            int lockErr = 0;
            if (header.length != 0)
                lockErr = CHLockItemRange(file, CLASS_RECORD, item.a, item.b, &header.data);
            if (lockErr == 0) {
                /* next already holds the item after the record. */
                vi->textWaiting = 0;
                WQMPlayFollowedRecord(hdc, display, vi, &header, id, &next);
                if (header.length != 0)
                    CHUnlockItemRange(file, CLASS_RECORD, item.a, item.b);
                if (vi->textWaiting) {
                    /* Its text has not all arrived: play the record again
                     * in a later step. */
                    vi->textWaiting = 0;
                    next = id;
                    break;
                }
            }
            /* A record whose data cannot be locked is skipped. */
        } else if (item.type == ITEM_GRAPHICFRAME) {
            if (!display->graphicFramesOff) {
                err = WQMDrawFrame(hdc, display, vi, item.c, file, &item);
                if (err != 0)
                    break; /* the next step resumes after the frame */
            }
        } else if (item.type == ITEM_BEGINBLOCK && !isEnteredBlock(item.a)) {
            vi->skippingBlock = 1;
            do {
                id = next;
                err = CHGetItem(file, CLASS_ITEM, id, &item, &next);
            } while (err == 0 && item.type != ITEM_ENDBLOCK);
            if (err != 0)
                break; /* resume the skip at the item that could not be read */
            vi->skippingBlock = 0;
        }
        id = next;
        err = CHGetItem(file, CLASS_ITEM, id, &item, &next);
    }

    vi->nextItemId = next;

    if (err == 0 && item.type == ITEM_CONTROL && isEndOfPicture(item.a)) {
        display->flags |= DF_COMPLETE;
        if (display->playMode != PLAY_DEVICE)
            vi->completePlayFinished = 1;
        return 1;
    }
    return 0;
}

void CleanupVectorPlay(HDC hdc, DisplayInfo* display)
{
    VectorInfo* vi = &display->vectorInfo;
    display->playMode = PLAY_NONE;
    WQMRestoreStateNP(display);
    if (WQMIsNativeNP(display))
        return;

    ClearTable(display, hdc, &vi->primary.penTable, DU_STOCK_PEN);
    ClearTable(display, hdc, &vi->primary.brushTable, DU_STOCK_BRUSH);
    ClearTable(display, hdc, &vi->secondary.penTable, DU_STOCK_PEN);
    ClearTable(display, hdc, &vi->secondary.brushTable, DU_STOCK_BRUSH);

    WQMFreePoints(&vi->polyBuffer);
    WQMFreePoints(&vi->flatBuffer);

    FreePath(vi);
    FreeTransform(&vi->groupStack);
    FreeTransform(&vi->documentStack);
    FreeTransform(&vi->lineEndStack);

    if (vi->baseClipRegion) {
        DUDeleteRgn(vi->baseClipRegion);
        vi->baseClipRegion = nullptr;
    }
    if (vi->pathClipRegion) {
        DUDeleteRgn(vi->pathClipRegion);
        vi->pathClipRegion = nullptr;
    }

    if (vi->penChanges) {
        std::free(vi->penChanges);
        vi->penChanges = nullptr;
        vi->penChangeCapacity = 0;
        vi->penChangeCount = 0;
    }

    if (vi->chartOwner) {
        FreeChartInfo(vi->chartOwner);
        vi->chartOwner = nullptr;
    }
    vi->skippingBlock = 0;
}
