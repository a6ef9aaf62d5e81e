/* Graphic frames: embedded objects drawn in their frames with borders.
 *
 * A frame item of the record stream names its data (position, size and
 * four borders) and, through a frame tag, the block that holds its object.
 * The engine places the object, has the host draw the borders and then the
 * object inside them, and keeps the frame's device rectangle for the double
 * click of a window.
 */
#include <cstdlib>

#include "primitives/primitives.h"
#include "engine/view/view.h"

namespace {

enum : uint32_t { TAG_KIND_FRAME_BLOCK = 0xA0090000u };

enum { FRAME_HAS_OBJECT = 1, FRAME_DRAWN = 2 };

/* The walk of a block ends after as many steps as the store has items. */
uint32_t itemBound(CHFILE file)
{
    uint32_t n = 0;
    return CHGetItemCount(file, CLASS_ITEM, &n) == CH_OK ? n : 0;
}

void swap32(int32_t* a, int32_t* b)
{
    const int32_t t = *a;
    *a = *b;
    *b = t;
}

/* A border's width, or 0 for one that draws nothing. */
int64_t insetOf(DisplayInfo* display, WQBytes frame, int side)
{
    const int32_t w = WQMGetBorderSize(display, wqSub(frame, GF_BORDERS + size_t(side) * BD_BYTES, BD_BYTES));
    return w > 0 ? w : 0;
}

/* Remembers where a window shows the object, for its double click: one
 * entry an object, moved when a later play draws it elsewhere. */
void keepHotRect(HDC hdc, DisplayInfo* display, const WQRect& target, uint32_t itemId)
{
    WQPoint p[2] = {{target.left, target.top}, {target.right, target.bottom}};
    DULPtoDP(hdc, p, 2);
    const ObjectHotRect entry = {p[0].x < p[1].x ? p[0].x : p[1].x, p[0].y < p[1].y ? p[0].y : p[1].y,
                                 p[0].x < p[1].x ? p[1].x : p[0].x, p[0].y < p[1].y ? p[1].y : p[0].y, itemId};
    const uint32_t used = display->hotRectCount < display->hotRectCapacity ? display->hotRectCount
                                                                             : display->hotRectCapacity;
    for (uint32_t i = 0; display->hotRects && i < used; ++i)
        if (display->hotRects[i].itemId == itemId) {
            display->hotRects[i] = entry;
            return;
        }
    if (used == display->hotRectCapacity) {
        const uint32_t capacity = display->hotRectCapacity ? display->hotRectCapacity * 2 : 8;
        if (capacity < display->hotRectCapacity)
            return;
        void* grown = std::realloc(display->hotRects, size_t(capacity) * sizeof(ObjectHotRect));
        if (!grown)
            return; /* the object is drawn all the same; only its double click is lost */
        display->hotRects = static_cast<ObjectHotRect*>(grown);
        display->hotRectCapacity = capacity;
    }
    display->hotRects[used] = entry;
    display->hotRectCount = used + 1;
}

} // namespace

int32_t WQMGetBorderSize(DisplayInfo* /*display*/, WQBytes descriptor)
{
    int32_t width = 0;
    wqI32(descriptor, BD_WIDTH, &width);
    return width;
}

void WQMDrawGraphicObject(HDC hdc, DisplayInfo* display, VectorInfo* vi, GraphicObject* object, WQBytes frame)
{
    if (!wqHas(frame, 0, GF_BYTES) || wqGetU32(frame, GF_DRAW) != FRAME_DRAWN)
        return;
    const int32_t sx = display->axisSignX;
    const int32_t sy = display->axisSignY;
    const int32_t x = wqGetI32(frame, GF_X);
    const int32_t y = wqGetI32(frame, GF_Y);
    WQPoint corners[2] = {{x, y},
                          {wqClampI32(x + int64_t(sx) * wqGetI32(frame, GF_WIDTH)),
                           wqClampI32(y + int64_t(sy) * wqGetI32(frame, GF_HEIGHT))}};
    if (vi->documentStackInUse)
        WQMTransformPoints(vi, &vi->documentStack, corners, corners, 2);
    if (vi->groupStackInUse)
        WQMTransformPoints(vi, &vi->groupStack, corners, corners, 2);
    WQRect r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    if (int64_t(sx) * r.left > int64_t(sx) * r.right)
        swap32(&r.left, &r.right);
    if (int64_t(sy) * r.top > int64_t(sy) * r.bottom)
        swap32(&r.top, &r.bottom);

    object->output = display->outputInfo;
    object->chunkFile = display->chunkFile;
    object->surface = hdc;
    wqPutU16(object->bytes + GO_ZERO_180, 0);
    wqPutU16(object->bytes + GO_ZERO_182, 0);
    wqPutU32(object->bytes + GO_OUTPUT_WORD, 0);

    uint32_t hostWord = 0;
    BorderInfo borders{};
    borders.flags = BORDER_ALL | (sy == -1 ? BORDER_Y_UP : 0);
    borders.display = display;
    borders.hostWord = &hostWord;
    borders.upiX = borders.upiX2 = display->unitsPerInchX;
    borders.upiY = borders.upiY2 = display->unitsPerInchY;
    borders.rect = r;
    borders.borders = frame.data + GF_BORDERS;
    borders.surface = hdc;
    DUDrawBorder(&borders);

    /* Inside the borders, each moved toward the middle of the frame: with a
     * reversed axis the device's top is the larger number. */
    const WQRect target = {wqClampI32(r.left + sx * insetOf(display, frame, BD_LEFT)),
                           wqClampI32(r.top + sy * insetOf(display, frame, BD_TOP)),
                           wqClampI32(r.right - sx * insetOf(display, frame, BD_RIGHT)),
                           wqClampI32(r.bottom - sy * insetOf(display, frame, BD_BOTTOM))};
    uint8_t* out = object->bytes + GO_TARGET_RECT;
    wqPutU32(out + 0, uint32_t(target.left));
    wqPutU32(out + 4, uint32_t(target.top));
    wqPutU32(out + 8, uint32_t(target.right));
    wqPutU32(out + 12, uint32_t(target.bottom));

    OutputInfo* output = display->outputInfo;
    uint16_t mode = GO_MODE_DRAW;
    if (output && output->secondaryObjects && hdc)
        mode = GO_MODE_BLACK;
    else if (display->flags & DF_BACKGROUND_PAINT)
        mode = GO_MODE_BACKGROUND;
    wqPutU16(object->bytes + GO_DRAW_MODE, mode);
    display->hostMessage(display, HM_DRAW_OBJECT, 0, reinterpret_cast<intptr_t>(object));
    if (mode == GO_MODE_DRAW && output) {
        const uint16_t result = wqGetU16(wqBytes(object->bytes, sizeof object->bytes), GO_DRAW_RESULT);
        if (result == 1) {
            if (output->embedObjectState != 4)
                output->embedObjectState = 1;
        } else if (result == 4) {
            output->embedObjectState = 2;
        } else if (output->embedObjectState != 4) {
            output->embedObjectState = 0;
        }
    }
    if (display->playMode == PLAY_WINDOW)
        keepHotRect(hdc, display, r, wqGetU32(wqBytes(object->bytes, sizeof object->bytes), GO_ITEM_ID));
    DUSelectPalette(display, display->palette);
}

int32_t WQMDrawFrame(HDC hdc, DisplayInfo* display, VectorInfo* vi, uint32_t dataId, CHFILE chunkFile,
                     const ChunkItemInfo* item)
{
    const uint8_t* data = nullptr;
    int32_t err = CHLockItemRange(chunkFile, CLASS_DATA, dataId, GF_BYTES, &data);
    if (err != CH_OK)
        return err;
    const WQBytes frame = wqBytes(data, data ? size_t(GF_BYTES) : 0);

    /* A frame whose tag is missing draws nothing. */
    uint32_t first = 0;
    const int32_t found = WQMFindTag(chunkFile, item->b, TAG_KIND_FRAME_BLOCK, &first);
    if (found != 0) {
        CHUnlockItemRange(chunkFile, CLASS_DATA, dataId, GF_BYTES);
        return found > 0 ? found : 0;
    }
    ChunkItemInfo info{};
    uint32_t id = WQ_NO_ITEM;
    err = CHGetItem(chunkFile, CLASS_ITEM, first, &info, &id);
    if (err == CH_OK && wqHas(frame, 0, GF_BYTES) && wqGetU32(frame, GF_CONTENT) == FRAME_HAS_OBJECT) {
        GraphicObject object{};
        for (uint32_t steps = itemBound(chunkFile); steps > 0 && id != WQ_NO_ITEM; --steps) {
            uint32_t next = WQ_NO_ITEM;
            err = CHGetItem(chunkFile, CLASS_ITEM, id, &info, &next);
            if (err != CH_OK || info.type == ITEM_ENDBLOCK)
                break;
            if (info.type == ITEM_GRAPHICOBJECT) {
                err = CHGetItem(chunkFile, CLASS_GRAPHICOBJECT, info.a, object.bytes, nullptr);
                if (err == CH_OK) {
                    wqPutU32(object.bytes + GO_ITEM_ID, id);
                    wqPutU16(object.bytes + GO_DRAW_MODE, 0);
                    WQMDrawGraphicObject(hdc, display, vi, &object, frame);
                }
                break;
            }
            id = next;
        }
    }
    CHUnlockItemRange(chunkFile, CLASS_DATA, dataId, GF_BYTES);
    return err;
}
