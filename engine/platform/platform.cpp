/* The platform layer under X11: the hooks the rest of the engine calls
 * around plays and for native data, stored numbers, and the pen and brush
 * front ends with the create routines of the pen and brush caches.
 *
 * There is no native metafile player and no device-independent pattern fill
 * on this platform, so those hooks answer fixed results.  The front ends
 * apply the output block's secondary-object flag (solid black output), keep
 * the current brush's pattern and gradient flags, and hand the record to the
 * primary cache; the brush create routine turns a stored monochrome pattern
 * into an X bitmap.
 */
#include <cstdlib>
#include <cstring>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "picta/bytes.h"
#include "vector/player.h"
#include "engine/view/view.h"

namespace {

bool secondaryObjects(const DisplayInfo* display)
{
    const OutputInfo* output = display ? display->outputInfo : nullptr;
    return output && output->secondaryObjects != 0;
}

void setBrushFlags(VectorInfo* vi, uint32_t style)
{
    switch (style) {
    case 3:
    case 5:
        vi->primary.brushIsPattern = 1;
        vi->primary.brushIsGradient = 0;
        break;
    case 6:
        vi->primary.brushIsPattern = 0;
        vi->primary.brushIsGradient = 1;
        break;
    default:
        vi->primary.brushIsPattern = 0;
        vi->primary.brushIsGradient = 0;
        break;
    }
}

/* A stored pattern: type, width, height, bytes per row, planes, bits per
 * pixel, then one 16-bit word a row whose low byte holds the row's pixels. */
enum {
    PATTERN_WIDTH = 4,
    PATTERN_HEIGHT = 8,
    PATTERN_PLANES = 16,
    PATTERN_BITS = 20,
    PATTERN_ROWS = 24,
    /* More rows than any device shows are refused as damaged data. */
    PATTERN_MAX_ROWS = 32767
};

/* The pattern's rows as bitmap bytes, or null when the data is not a
 * one-plane, one-bit, 8-pixel-wide pattern whose rows all lie inside it. */
char* patternBits(WQBytes data, uint32_t* heightOut)
{
    uint32_t width = 0, height = 0, planes = 0, bits = 0;
    if (!wqU32(data, PATTERN_WIDTH, &width) || !wqU32(data, PATTERN_HEIGHT, &height) ||
        !wqU32(data, PATTERN_PLANES, &planes) || !wqU32(data, PATTERN_BITS, &bits))
        return nullptr;
    if (planes != 1 || bits != 1 || width != 8)
        return nullptr;
    if (height == 0 || height > PATTERN_MAX_ROWS || !wqHas(data, PATTERN_ROWS, static_cast<size_t>(height) * 2))
        return nullptr;
    auto* buffer = static_cast<char*>(UTGlobalAllocFunction(height));
    if (!buffer)
        return nullptr;
    std::memset(buffer, 0, height);
    /* Bits set in the store are the clear bits of the X bitmap. */
    for (uint32_t i = 0; i < height; ++i)
        buffer[i] = static_cast<char>(~wqGetU16(data, PATTERN_ROWS + 2 * static_cast<size_t>(i)) & 0xFF);
    *heightOut = height;
    return buffer;
}

} // namespace

/* ---- hooks ----------------------------------------------------------------------------- */

int32_t WQMIsNativeNP(DisplayInfo* /*display*/)
{
    return 0;
}

int32_t WQMLoadNativeNP(DisplayInfo* /*display*/)
{
    return 0;
}

void WQMUnloadNativeNP(DisplayInfo* /*display*/) {}

void WQMPlayNativeNP(HDC /*surface*/, DisplayInfo* /*display*/) {}

void WQMSaveStateNP(DisplayInfo* /*display*/) {}

void WQMRestoreStateNP(DisplayInfo* display)
{
    int32_t r[4] = {0, 0, 0, 0}; /* left, top, bottom, right */
    display->getClientRect(display, r);
    XRectangle rect;
    rect.x = static_cast<short>(r[0]);
    rect.y = static_cast<short>(r[1]);
    rect.width = static_cast<unsigned short>(r[3] - r[0]);
    rect.height = static_cast<unsigned short>(r[2] - r[1]);
    Region region = XCreateRegion();
    XUnionRectWithRegion(&rect, region, region);
    DUSelectClipRgn(display->outputInfo->hdc, region);
    XDestroyRegion(region);
}

void WQMFillClipWithDIBPattern(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, FillBounds* /*bounds*/) {}

int32_t WQMRenderDataNP(DisplayInfo* /*display*/, intptr_t /*lParam*/)
{
    return 0;
}

double GetNumberNP(const ChartNumber* number)
{
    double result = 0.0;
    FMTValueUnion copy = number->value;
    if (FMTDataValFromUnion(&copy, 0, number->format, &result) == 0)
        result = 0.0;
    return result;
}

void WQColorRectNP(DisplayInfo* display, uint32_t colour, int32_t left, int32_t top, int32_t width, int32_t height)
{
    HDC hdc = display->outputInfo ? display->outputInfo->hdc : nullptr;
    if (!hdc)
        return;
    const BrushRecord solid = {0, colour, 0};
    HOBJ brush = DUCreateBrush(hdc, &solid);
    if (!brush)
        return;
    HOBJ oldBrush = DUSelectObject(hdc, brush);
    HOBJ oldPen = DUSelectStockObject(hdc, DU_STOCK_NULL_PEN);
    const WQRect rect = {left, top, wqClampI32(static_cast<int64_t>(left) + width),
                         wqClampI32(static_cast<int64_t>(top) + height)};
    DURectangle(hdc, &rect);
    DUSelectObject(hdc, oldPen);
    DUSelectObject(hdc, oldBrush);
    DUDeleteObject(hdc, brush);
}

/* ---- pen and brush front ends ------------------------------------------------------- */

void WQMSelectPenNP(HDC hdc, DisplayInfo* display, VectorInfo* vi, const PenRecord* pen)
{
    PenRecord copy = *pen;
    if (secondaryObjects(display)) {
        copy.style = 0;
        copy.colour = 0;
    }
    SelectObjectIndirect(display, hdc, &vi->primary.penTable, &copy);
}

void WQMSelectBrushNP(HDC hdc, DisplayInfo* display, VectorInfo* vi, const BrushRecord* brush)
{
    BrushRecord copy = *brush;
    setBrushFlags(vi, brush->style);
    if (secondaryObjects(display)) {
        copy.style = 0;
        copy.colour = 0;
    }
    vi->textStyle.fillColour = copy.colour;
    SelectObjectIndirect(display, hdc, &vi->primary.brushTable, &copy);
}

void WQMSelectPenExNP(HDC hdc, DisplayInfo* display, VectorInfo* vi, const PenRecord* pen)
{
    if (secondaryObjects(display)) {
        /* A null pen becomes a solid white one, any other a solid black one. */
        const PenRecord black = {0, pen->width, pen->widthY, (pen->style & 0xF) == 5 ? 0xFFFFFFFFu : 0u};
        DUSetROP2(hdc, 13);
        SelectObjectIndirect(display, hdc, &vi->primary.penTable, &black);
        return;
    }
    const PenRecord copy = *pen;
    SelectObjectIndirect(display, hdc, &vi->primary.penTable, &copy);
}

void WQMSelectBrushExNP(HDC hdc, DisplayInfo* display, VectorInfo* vi, const BrushRecord* brush)
{
    const BrushRecord copy = *brush;
    setBrushFlags(vi, copy.style);
    if (secondaryObjects(display)) {
        const BrushRecord black = {0, 0, 0};
        DUSetROP2(hdc, 13);
        SelectObjectIndirect(display, hdc, &vi->primary.brushTable, &black);
        return;
    }
    SelectObjectIndirect(display, hdc, &vi->primary.brushTable, &copy);
}

/* ---- create routines ---------------------------------------------------------------- */

HOBJ CreatePenRtnNP(HDC hdc, const void* pen, CHFILE /*chunkFile*/, VectorInfo* /*vi*/)
{
    return DUCreatePen(hdc, static_cast<const PenRecord*>(pen));
}

HOBJ CreateBrushRtnNP(HDC hdc, const void* record, CHFILE chunkFile, VectorInfo* /*vi*/)
{
    const auto* brush = static_cast<const BrushRecord*>(record);
    HOBJ handle = DUCreateBrush(hdc, brush);
    if (brush->style != 3 || !handle)
        return handle;

    auto* object = reinterpret_cast<DUBrushObject*>(handle);
    if (object->kind == 5)
        object->colour = 0x00FFFFFF;

    ChunkItemInfo info = {};
    if (CHGetItem(chunkFile, CLASS_ITEM, brush->data, &info, nullptr) != CH_OK)
        return handle;
    const uint8_t* data = nullptr;
    if (CHLockItemRange(chunkFile, CLASS_DATA, info.b, info.c, &data) != CH_OK)
        return handle;

    uint32_t height = 0;
    if (char* bits = patternBits(wqBytes(data, info.c), &height)) {
        OutputInfo* output = DUGetOutputInfo(hdc);
        object->bitmap = XpCreateBitmapFromData(output ? output->xDisplay : nullptr,
                                                output ? output->xDrawable : 0, bits, 8, height);
        std::free(bits);
    }
    CHUnlockItemRange(chunkFile, CLASS_DATA, info.b, info.c);
    return handle;
}
