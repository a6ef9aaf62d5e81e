/* Data values of charts: value items and cell references.
 *
 * A value item (ITEM_DATAVALUE) names a stored number and its format word;
 * a cell reference (ITEM_CELLREF) names a row and a column of a cell table
 * (ITEM_CELLTABLE), whose cells are big-endian doubles, row after row, in
 * class 3.  A NaN cell is empty.  docs/number-format.md describes both.
 */
#include <cmath>

#include "picta/bytes.h"
#include "picta/display.h"
#include "picta/host.h"

namespace {

constexpr uint32_t kSearchedNone = 0xFFFFFFFEu; // no item id reaches it

// The id of the document's first cell table, or WQ_NO_ITEM.
uint32_t firstCellTable(CHFILE file)
{
    uint32_t id = 0;
    while (id != WQ_NO_ITEM) {
        ChunkItemInfo info{};
        uint32_t next = WQ_NO_ITEM;
        if (CHGetItem(file, CLASS_ITEM, id, &info, &next) != CH_OK)
            return WQ_NO_ITEM;
        if (info.type == ITEM_CELLTABLE)
            return id;
        id = next;
    }
    return WQ_NO_ITEM;
}

} // namespace

int FMTDataVal(CHFILE file, uint32_t id, double* value)
{
    if (!value)
        return 0;
    ChunkItemInfo info{};
    if (CHGetItem(file, CLASS_ITEM, id, &info, nullptr) != CH_OK || info.type != ITEM_DATAVALUE)
        return 0;
    FMTValueUnion number{};
    if (CHGetItem(file, CLASS_VALUE, info.a, number.bytes, nullptr) != CH_OK)
        return 0;
    return FMTDataValFromUnion(&number, 0, info.b, value);
}

int32_t GetCellRefContent(DisplayInfo* display, uint32_t id, int32_t, int32_t, uint32_t* row, uint32_t* column,
                          void*, uint32_t* cache, double* value)
{
    if (!display || !value)
        return 0;
    CHFILE file = display->chunkFile;
    ChunkItemInfo ref{};
    if (CHGetItem(file, CLASS_ITEM, id, &ref, nullptr) != CH_OK || ref.type != ITEM_CELLREF)
        return 0;
    if (row)
        *row = ref.a;
    if (column)
        *column = ref.b;

    uint32_t tableId = ref.c;
    if (tableId == WQ_NO_ITEM) {
        // The document's first table, looked for once per chart.
        if (cache && *cache != WQ_NO_ITEM)
            tableId = *cache == kSearchedNone ? WQ_NO_ITEM : *cache;
        else {
            tableId = firstCellTable(file);
            if (cache)
                *cache = tableId == WQ_NO_ITEM ? kSearchedNone : tableId;
        }
        if (tableId == WQ_NO_ITEM)
            return 0;
    }
    ChunkItemInfo table{};
    if (CHGetItem(file, CLASS_ITEM, tableId, &table, nullptr) != CH_OK || table.type != ITEM_CELLTABLE)
        return 0;
    if (ref.a >= table.b || ref.b >= table.c)
        return 0;
    const uint64_t cell = static_cast<uint64_t>(ref.a) * table.c + ref.b;
    const uint64_t position = static_cast<uint64_t>(table.a) + cell * 8;
    if (position > 0xFFFFFFFFull - 8)
        return 0;
    const uint8_t* bytes = nullptr;
    if (CHLockItemRange(file, CLASS_DATA, static_cast<uint32_t>(position), 8, &bytes) != CH_OK)
        return 0;
    double number = NAN;
    wqF64(wqBytes(bytes, 8), 0, &number);
    CHUnlockItemRange(file, CLASS_DATA, static_cast<uint32_t>(position), 8);
    if (!std::isfinite(number))
        return 0;
    *value = number;
    return 1;
}
