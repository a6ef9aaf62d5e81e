/* The document header and the palette.
 *
 * The header read runs once per view: it finds where the section's content
 * starts, walks to the section item and collects the header record, the
 * palette item and the host's item id of the view from the items after it,
 * and derives the picture bounds, extent, axis signs and units per inch.
 * The palette comes from the header's palette data or from the first palette
 * item of the item stream; a document without either gets an empty palette.
 */
#include <cstdlib>
#include <cstring>

#include "picta/bytes.h"
#include "engine/view/view.h"

namespace {

/* Header flags. */
enum : uint32_t {
    HEADER_PALETTE_A = 0x1,
    HEADER_PALETTE_B = 0x2,
    HEADER_Y_REVERSED = 0x4,
    HEADER_X_REVERSED = 0x8
};

/* A palette built from an item holds at most this many entries. */
constexpr uint32_t kItemPaletteMax = 256;

int readHeader(CHFILE file, uint32_t dataId, VectorHeader* header)
{
    uint8_t bytes[CH_HEADER_SIZE];
    const int error = CHGetItem(file, CLASS_HEADER, dataId, bytes, nullptr);
    if (error != CH_OK)
        return error;
    const WQBytes v = wqBytes(bytes, sizeof bytes);
    header->word0 = wqGetU32(v, 0);
    header->left = wqGetI32(v, 4);
    header->top = wqGetI32(v, 8);
    header->right = wqGetI32(v, 12);
    header->bottom = wqGetI32(v, 16);
    header->upiX = wqGetU32(v, 20);
    header->upiY = wqGetU32(v, 24);
    header->flags = wqGetU32(v, 28);
    header->pageColour = wqGetU32(v, 32);
    wqBrushRecord(v, 36, &header->pageBrush);
    return CH_OK;
}

int32_t extent(int32_t from, int32_t to, int32_t sign)
{
    const int32_t e = wqClampI32((static_cast<int64_t>(to) - from) * sign);
    return e == 0 ? 100 : e;
}

void deriveValues(DisplayInfo* display)
{
    const VectorHeader& h = display->header;
    display->axisSignX = (h.flags & HEADER_X_REVERSED) ? -1 : 1;
    display->axisSignY = (h.flags & HEADER_Y_REVERSED) ? -1 : 1;
    display->pictureBounds = {h.left, h.top, h.right, h.bottom};
    display->pictureWidth = extent(h.left, h.right, display->axisSignX);
    display->pictureHeight = extent(h.top, h.bottom, display->axisSignY);
    const uint16_t upiX = static_cast<uint16_t>(h.upiX);
    const uint16_t upiY = static_cast<uint16_t>(h.upiY);
    display->unitsPerInchX = upiX ? upiX : 72;
    display->unitsPerInchY = upiY ? upiY : 72;
}

HPALETTE createPalette(DisplayInfo* display, const PaletteBlock* block)
{
    HPALETTE palette = nullptr;
    DUCreatePalette(display, block, &palette);
    return palette;
}

} // namespace

void WQMHandleReadAhead(DisplayInfo* display)
{
    if (display->headerPending == 0)
        return;
    display->headerPending = 0;

    CHFILE file = display->chunkFile;
    uint32_t id = 0;
    if (display->fileType == 0x676 || display->sectionNumber != 0)
        display->hostMessage(display, HM_SECTION_START, display->sectionNumber, reinterpret_cast<intptr_t>(&id));
    display->firstItemId = id;

    /* Walk to the section item.  A failed read stops the walk; the
     * collection then starts from where it stopped. */
    ChunkItemInfo item = {};
    for (;;) {
        uint32_t next = id;
        if (CHGetItem(file, CLASS_ITEM, id, &item, &next) != CH_OK)
            break;
        id = next;
        if (item.type == ITEM_SECTION)
            break;
    }
    const uint32_t sectionFlags = item.b & 0xFF;
    const uint32_t endType = ((sectionFlags & 0x2) && !(sectionFlags & 0x4)) ? 1 : 0;

    display->paletteItem.type = 0xFFFFFFFF;
    display->paletteItem.c = 0;
    display->paletteItem.b = 0;
    bool headerFound = false;
    bool paletteFound = false;
    int error = CH_OK;
    do {
        /* The last item of the store has been read: nothing follows it to
         * end the collection, and asking for more would be an error. */
        if (id == WQ_NO_ITEM)
            break;
        uint32_t next = id;
        error = CHGetItem(file, CLASS_ITEM, id, &item, &next);
        if (error != CH_OK)
            break;
        id = next;
        switch (item.type) {
        case ITEM_HEADER:
            error = readHeader(file, item.a, &display->header);
            headerFound = true;
            if ((display->header.flags & HEADER_PALETTE_A) && !(display->header.flags & HEADER_PALETTE_B) &&
                endType == 1)
                paletteFound = true;
            break;
        case ITEM_PALETTE:
            display->paletteItem = item;
            paletteFound = true;
            break;
        case ITEM_HOSTID:
            display->hostItemId = item.a;
            display->vectorInfo.hostItemId = item.a;
            break;
        default:
            break;
        }
    } while (error == CH_OK && item.type != endType && !(headerFound && paletteFound));

    if (error != CH_OK && error != CH_ERR_NOTYET)
        UTBailOut(error);

    deriveValues(display);
}

namespace {

/* The stored colours are big-endian; the host takes native words. */
void decodeColours(const uint8_t* data, uint32_t count, uint32_t* entries)
{
    const WQBytes v = wqBytes(data, static_cast<size_t>(count) * CH_PALETTE_SIZE);
    for (uint32_t i = 0; i < count; ++i)
        entries[i] = wqGetU32(v, static_cast<size_t>(i) * CH_PALETTE_SIZE);
}

/* The header's own palette: as many colours as the palette item counts. */
HPALETTE headerPalette(DisplayInfo* display, uint16_t* entryCount)
{
    CHFILE file = display->chunkFile;
    const uint32_t count = display->paletteItem.b;
    const uint32_t dataId = display->paletteItem.a;
    HPALETTE palette = nullptr;
    const uint8_t* data = nullptr;
    /* The lock bounds the count by what the store holds before anything is
     * allocated for it. */
    if (CHLockItemRange(file, CLASS_PALETTE, dataId, count, &data) == CH_OK) {
        auto* entries = static_cast<uint32_t*>(UTGlobalAllocFunction(static_cast<size_t>(count) * sizeof(uint32_t)));
        if (entries) {
            decodeColours(data, count, entries);
            const PaletteBlock block = {count, entries};
            palette = createPalette(display, &block);
            std::free(entries);
        } else {
            UTBailOut(30);
        }
        CHUnlockItemRange(file, CLASS_PALETTE, dataId, count);
    }
    *entryCount = static_cast<uint16_t>(count);
    return palette;
}

} // namespace

HPALETTE VUSetupPalette(HDC /*surface*/, DisplayInfo* display, uint16_t* entryCount, int32_t /*flag*/)
{
    const uint32_t flags = display->header.flags;
    if (!(flags & HEADER_PALETTE_A) && (flags & HEADER_PALETTE_B) && display->paletteItem.b != 0)
        return headerPalette(display, entryCount);

    /* Otherwise the first palette item of the item stream gives it.  The
     * search starts at the stream's first item, not where the last play
     * stopped: a view that has been painted (and then draws into another
     * rectangle) must find the same palette as at its first data arrival,
     * when no play had run yet and the resume point was 0. */
    CHFILE file = display->chunkFile;
    uint32_t id = 0;
    for (;;) {
        ChunkItemInfo item = {};
        uint32_t next = id;
        if (CHGetItem(file, CLASS_ITEM, id, &item, &next) != CH_OK)
            break;
        if (item.type == ITEM_PALETTE)
            return UNIXSetupPalette(display, &item);
        if (item.type == ITEM_CONTROL || next == WQ_NO_ITEM)
            break;
        id = next;
    }
    const PaletteBlock empty = {0, nullptr};
    return createPalette(display, &empty);
}

HPALETTE UNIXSetupPalette(DisplayInfo* display, const ChunkItemInfo* item)
{
    uint32_t count = item ? (item->b & 0xFFFF) : 0;
    if (count > kItemPaletteMax)
        count = 0;
    /* One block: the count and entry pointer, then the entries. */
    const size_t bytes = sizeof(PaletteBlock) + static_cast<size_t>(count) * sizeof(uint32_t);
    auto* block = static_cast<PaletteBlock*>(UTGlobalAllocFunction(bytes));
    if (!block) {
        UTBailOut(30);
        return nullptr;
    }
    auto* entries = reinterpret_cast<uint32_t*>(block + 1);
    std::memset(entries, 0, static_cast<size_t>(count) * sizeof(uint32_t));
    block->count = count;
    block->entries = entries;
    const uint8_t* data = nullptr;
    if (item && count != 0 && CHLockItemRange(display->chunkFile, CLASS_PALETTE, item->a, count, &data) == CH_OK) {
        decodeColours(data, count, entries);
        CHUnlockItemRange(display->chunkFile, CLASS_PALETTE, item->a, count);
    }
    HPALETTE palette = createPalette(display, block);
    std::free(block);
    return palette;
}

uint32_t WQGetRGBNP(HDC /*surface*/, DisplayInfo* display, VectorInfo* /*vi*/, uint32_t colour)
{
    if ((colour >> 24) == 0x01)
        return display->palette ? DUGetColorRGBValue(display->palette, colour) : 0;
    return colour;
}
