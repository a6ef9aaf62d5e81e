/* Picture fill: the embedded graphic objects of a tagged block tiled over a
 * shape.
 *
 * The fill plays no records: it walks the block the brush's tag names,
 * loads the tile settings it meets and asks the host to draw each object
 * once a tile.  The shape's clip, selected by the caller, cuts the tiles.
 */
#include <cstdlib>

#include "primitives/primitives.h"
#include "engine/view/view.h"
#include "picta/records.h"

namespace {

enum : uint32_t { TAG_KIND_PATH_BLOCK = 0xA0150000u };

enum { TILE_WIDTH_FOLLOWS = 0x1, TILE_HEIGHT_FOLLOWS = 0x2, TILE_ZERO_ORIGIN_X = 0x4, TILE_ZERO_ORIGIN_Y = 0x8 };

enum { TILE_SETTINGS_BYTES = 20, DEVICE_PLAY_FACTOR = 5 };

/* The first and one past the last index k of the tiles start + k·size
 * (k ≥ 0, start + k·size < limit) whose extent [start + k·size,
 * start + (k+1)·size) meets [low, high).  Coordinates are signed so that
 * they grow toward the device's right or bottom. */
void visibleRange(int64_t start, int64_t size, int64_t limit, int64_t low, int64_t high, int64_t* first,
                  int64_t* end)
{
    auto ceilDiv = [](int64_t a, int64_t b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); };
    auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    int64_t lo = floorDiv(low - start, size); /* the tile that holds low */
    if (lo < 0)
        lo = 0;
    int64_t hi = ceilDiv(limit - start, size); /* tiles from the bounds' far edge on are not laid */
    const int64_t seen = ceilDiv(high - start, size);
    if (seen < hi)
        hi = seen;
    *first = lo;
    *end = hi > lo ? hi : lo;
}

/* The device box the clip lets paint, in logical units ordered as signed
 * coordinates (x·sx, y·sy); 0 when the surface paints nothing. */
int visibleBox(HDC hdc, int32_t sx, int32_t sy, int64_t box[4])
{
    WQRect clip{};
    if (DUGetClipBox(hdc, &clip) <= 1)
        return 0;
    WQPoint corners[2] = {{clip.left, clip.top}, {clip.right, clip.bottom}};
    DUDPtoLP(hdc, corners, 2);
    const int64_t x0 = int64_t(sx) * corners[0].x, x1 = int64_t(sx) * corners[1].x;
    const int64_t y0 = int64_t(sy) * corners[0].y, y1 = int64_t(sy) * corners[1].y;
    /* One unit either way: the conversion rounds the box's edges. */
    box[0] = (x0 < x1 ? x0 : x1) - 1;
    box[1] = (y0 < y1 ? y0 : y1) - 1;
    box[2] = (x0 < x1 ? x1 : x0) + 1;
    box[3] = (y0 < y1 ? y1 : y0) + 1;
    return 1;
}

/* Whether a tile of w × h logical units covers at least one device unit
 * each way: smaller tiles show nothing the device could paint. */
int tileShows(HDC hdc, int64_t w, int64_t h)
{
    WQPoint p[2] = {{0, 0}, {wqClampI32(w), wqClampI32(h)}};
    DULPtoDP(hdc, p, 2);
    return int64_t(p[1].x) - p[0].x != 0 && int64_t(p[1].y) - p[0].y != 0;
}

/* a·b / c for the kept aspect of a tile, in the 32-bit range. */
int64_t scaled(int64_t a, int64_t b, int64_t c)
{
    return wqClampI32(static_cast<int64_t>(static_cast<__int128>(a) * b / c > INT32_MAX ? INT32_MAX
                                           : static_cast<__int128>(a) * b / c));
}

void putRect(uint8_t* out, int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    wqPutU32(out + 0, static_cast<uint32_t>(wqClampI32(left)));
    wqPutU32(out + 4, static_cast<uint32_t>(wqClampI32(top)));
    wqPutU32(out + 8, static_cast<uint32_t>(wqClampI32(right)));
    wqPutU32(out + 12, static_cast<uint32_t>(wqClampI32(bottom)));
}

/* A bound on the walks of the tag class and of a block: a store whose next
 * ids lead round in a circle ends after as many steps as it has entries. */
uint32_t walkBound(CHFILE file, int cls)
{
    uint32_t n = 0;
    if (CHGetItemCount(file, cls, &n) != CH_OK)
        return 0;
    return n;
}

} // namespace

int32_t WQMFindTag(CHFILE file, uint32_t tagId, uint32_t kind, uint32_t* value)
{
    uint32_t id = 0;
    int32_t err = CHGetItemId(file, CLASS_TAG, 0, &id);
    for (uint32_t steps = walkBound(file, CLASS_TAG); err == CH_OK && steps > 0 && id != WQ_NO_ITEM; --steps) {
        uint8_t tag[CH_TAG_SIZE] = {};
        uint32_t next = WQ_NO_ITEM;
        err = CHGetItem(file, CLASS_TAG, id, tag, &next);
        if (err != CH_OK)
            break;
        const WQBytes v = wqBytes(tag, sizeof tag);
        if (wqGetU32(v, 8) == tagId && wqGetU32(v, 4) == kind) {
            *value = wqGetU32(v, 0);
            return 0;
        }
        id = next;
    }
    return err != CH_OK ? err : -1;
}

void WQMLoadTileSettings(VectorInfo* vi, WQBytes data)
{
    vi->tile.flags = wqGetU32(data, 0);
    vi->tile.width = wqGetI32(data, 4);
    vi->tile.height = wqGetI32(data, 8);
    vi->tile.originX = wqGetI32(data, 12);
    vi->tile.originY = wqGetI32(data, 16);
    if (vi->tile.flags & TILE_ZERO_ORIGIN_X)
        vi->tile.originX = 0;
    if (vi->tile.flags & TILE_ZERO_ORIGIN_Y)
        vi->tile.originY = 0;
}

void WQMTileEmbeddedObject(HDC hdc, DisplayInfo* display, VectorInfo* vi, FillBounds* bounds, GraphicObject* object)
{
    if (display->playMode != PLAY_WINDOW && display->playMode != PLAY_DEVICE)
        return;
    const TileSettings& tile = vi->tile;
    int64_t w = tile.width < 0 ? -int64_t(tile.width) : tile.width;
    int64_t h = tile.height < 0 ? -int64_t(tile.height) : tile.height;
    object->output = display->outputInfo;
    object->chunkFile = display->chunkFile;
    object->surface = hdc;
    wqPutU16(object->bytes + GO_ZERO_180, 0);
    wqPutU16(object->bytes + GO_ZERO_182, 0);
    wqPutU32(object->bytes + GO_OUTPUT_WORD, 0);
    wqPutU32(object->bytes + GO_FILE_WORD, 0);
    wqPutU32(object->bytes + GO_TILE_WORD, 0);

    if (tile.flags & (TILE_WIDTH_FOLLOWS | TILE_HEIGHT_FOLLOWS)) {
        display->hostMessage(display, HM_OBJECT_SIZE, 0, reinterpret_cast<intptr_t>(object));
        const WQBytes v = wqBytes(object->bytes, sizeof object->bytes);
        WQPoint p[2] = {{0, 0}, {wqGetI32(v, GO_NATURAL_WIDTH), wqGetI32(v, GO_NATURAL_HEIGHT)}};
        DUDPtoLP(hdc, p, 2);
        const int64_t w0 = std::llabs(int64_t(p[1].x) - p[0].x);
        const int64_t h0 = std::llabs(int64_t(p[1].y) - p[0].y);
        if (w0 == 0 || h0 == 0)
            return;
        if (!(tile.flags & TILE_WIDTH_FOLLOWS)) {
            h = scaled(w, h0, w0);
        } else if (!(tile.flags & TILE_HEIGHT_FOLLOWS)) {
            w = scaled(h, w0, h0);
        } else {
            w = w0;
            h = h0;
        }
        if (display->playMode == PLAY_DEVICE) {
            w *= DEVICE_PLAY_FACTOR;
            h *= DEVICE_PLAY_FACTOR;
        }
    }

    /* Tiles are laid row by row from the bounds' device top-left, but only
     * those the clip lets show are sent, and none at all when a tile is
     * smaller than a device unit: a tiny tile over large bounds costs no
     * more messages than the clip has room for. */
    if (w > 0 && h > 0 && tileShows(hdc, w, h)) {
        const int32_t sx = display->axisSignX;
        const int32_t sy = display->axisSignY;
        int64_t box[4];
        if (visibleBox(hdc, sx, sy, box)) {
            const int64_t x0 = int64_t(sx) * (int64_t(bounds->left) - tile.originX);
            const int64_t y0 = int64_t(sy) * (int64_t(bounds->top) - tile.originY);
            int64_t col0, col1, row0, row1;
            visibleRange(x0, w, int64_t(sx) * bounds->right, box[0], box[2], &col0, &col1);
            visibleRange(y0, h, int64_t(sy) * bounds->bottom, box[1], box[3], &row0, &row1);
            for (int64_t row = row0; row < row1; ++row) {
                const int64_t y = y0 + row * h;
                for (int64_t col = col0; col < col1; ++col) {
                    const int64_t x = x0 + col * w;
                    putRect(object->bytes + GO_TARGET_RECT, sx * x, sy * y, sx * (x + w), sy * (y + h));
                    display->hostMessage(display, HM_DRAW_OBJECT, 0, reinterpret_cast<intptr_t>(object));
                }
            }
        }
    }
    DUSelectPalette(display, display->palette);
}

void WQMFillClipWithPlayTag(HDC hdc, DisplayInfo* display, VectorInfo* vi, FillBounds* bounds)
{
    CHFILE file = display->chunkFile;
    uint32_t id = 0;
    /* No block with the brush's tag: nothing to tile. */
    if (WQMFindTag(file, WQMCurrentBrushTagId(display, vi), TAG_KIND_PATH_BLOCK, &id) != 0)
        return;
    for (uint32_t steps = walkBound(file, CLASS_ITEM); steps > 0 && id != WQ_NO_ITEM; --steps) {
        ChunkItemInfo info{};
        uint32_t next = WQ_NO_ITEM;
        if (CHGetItem(file, CLASS_ITEM, id, &info, &next) != CH_OK)
            return;
        if (info.type == ITEM_GRAPHICOBJECT) {
            GraphicObject object{};
            if (CHGetItem(file, CLASS_GRAPHICOBJECT, info.a, object.bytes, nullptr) != CH_OK)
                return;
            /* The stored part fills the whole block: the item's id goes in
             * after it, so that the host learns which object it draws. */
            wqPutU32(object.bytes + GO_ITEM_ID, id);
            WQMTileEmbeddedObject(hdc, display, vi, bounds, &object);
        } else if (info.type == SO_TILEINFO) {
            const uint8_t* data = nullptr;
            if (CHLockItemRange(file, CLASS_RECORD, info.a, info.b, &data) != CH_OK)
                return;
            /* A record too short for its settings leaves them as they are. */
            if (data && info.b >= TILE_SETTINGS_BYTES)
                WQMLoadTileSettings(vi, wqBytes(data, info.b));
            CHUnlockItemRange(file, CLASS_RECORD, info.a, info.b);
        } else if (info.type == ITEM_ENDBLOCK) {
            return;
        }
        id = next;
    }
}
