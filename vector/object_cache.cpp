/* Pen and brush caches and the current-object accessors.
 *
 * Every pen and brush selection of a play goes through a cache of the last
 * ten host objects created, kept in the order of their last use: entry 0 is
 * the object selected on the surface.  A record already cached is
 * re-selected without creating anything (and a hit on entry 0 costs no host
 * call at all); a new one is created by the cache's create routine, and when
 * the cache is full the least recently used object is deleted first.
 *
 * A cache whose record array could not be allocated (InitTable reported 0,
 * which the play set-up does not check) is still safe to use: selection
 * through it creates and caches nothing and selects the table's stock object
 * instead, so the surface keeps drawing with the default pen or brush.
 */
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "vector/player.h"

namespace {

/* The stock object that stands in for a cache that cannot cache: the
 * default pen for pen-sized records, the default brush for the others. */
int32_t fallbackStock(const ObjectTable* table)
{
    return table->recordSize == sizeof(PenRecord) ? DU_STOCK_PEN : DU_STOCK_BRUSH;
}

uint8_t* recordAt(ObjectTable* table, int i)
{
    return table->records + static_cast<size_t>(i) * table->recordSize;
}

/* The first cached entry holding the record, or used when none does.  Size
 * is the record's size when it is known when compiled (pens and brushes),
 * so that every miss, which compares against the whole cache, compares
 * inline; 0 reads it from the table. */
template <size_t Size>
int findRecord(const ObjectTable* table, const void* record, int used)
{
    const size_t size = Size ? Size : table->recordSize;
    const uint8_t* at = table->records;
    for (int i = 0; i < used; ++i, at += size)
        if (std::memcmp(at, record, size) == 0)
            return i;
    return used;
}

ObjectTableSet* activeSet(DisplayInfo* display, VectorInfo* vi)
{
    const OutputInfo* output = display ? display->outputInfo : nullptr;
    return (output && output->secondaryObjects != 0) ? &vi->secondary : &vi->primary;
}

/* Reads up to n bytes of the current record of a table; a table without a
 * record array, or with a record shorter than asked, reads as zeros. */
void currentRecord(const ObjectTable* table, void* out, size_t n)
{
    std::memset(out, 0, n);
    if (table->records)
        std::memcpy(out, table->records, n < table->recordSize ? n : table->recordSize);
}

} // namespace

int32_t InitTable(HDC hdc, ObjectTable* table, int32_t stockObject, uint16_t recordSize, ObjectCreateRoutine create,
                  int16_t capacity)
{
    DUSelectStockObject(hdc, stockObject);
    /* The handle array has room for OBJECT_TABLE_CAPACITY entries and
     * eviction needs at least one: hold the capacity inside that. */
    if (capacity > OBJECT_TABLE_CAPACITY)
        capacity = OBJECT_TABLE_CAPACITY;
    if (capacity < 1)
        capacity = 1;
    table->recordSize = recordSize;
    table->create = create;
    table->used = 0;
    table->capacity = capacity;
    for (HOBJ& h : table->handles)
        h = nullptr;
    const size_t bytes = static_cast<size_t>(recordSize) * static_cast<size_t>(capacity);
    table->allocation = UTGlobalAllocFunction(bytes);
    if (!table->allocation) {
        table->records = nullptr;
        return 0;
    }
    table->records = static_cast<uint8_t*>(table->allocation);
    std::memset(table->records, 0, bytes);
    return 1;
}

int32_t ClearTable(DisplayInfo* /*display*/, HDC hdc, ObjectTable* table, int32_t stockObject)
{
    /* Nothing cached may stay selected while it is deleted. */
    DUSelectStockObject(hdc, stockObject);
    const int used = table->records ? table->used : 0;
    for (int i = 0; i < used && i < OBJECT_TABLE_CAPACITY; ++i)
        DUDeleteObject(hdc, table->handles[i]);
    std::free(table->allocation);
    /* The table must be built again before use; leave nothing that a stray
     * selection or a second clear could reach. */
    table->allocation = nullptr;
    table->records = nullptr;
    table->used = 0;
    for (HOBJ& h : table->handles)
        h = nullptr;
    return 1;
}

namespace {

/* Entry i moves to the front, the entries before it down one place.  With
 * the size known the entry is kept aside in a buffer of its size; a record
 * of any other size is rotated into place. */
template <size_t Size>
void moveToFront(ObjectTable* table, int i)
{
    if (i == 0)
        return;
    if constexpr (Size != 0) {
        uint8_t entry[Size];
        std::memcpy(entry, recordAt(table, i), Size);
        std::memmove(recordAt(table, 1), table->records, static_cast<size_t>(i) * Size);
        std::memcpy(table->records, entry, Size);
    } else {
        std::rotate(table->records, recordAt(table, i), recordAt(table, i + 1));
    }
    HOBJ h = table->handles[i];
    std::memmove(&table->handles[1], &table->handles[0], static_cast<size_t>(i) * sizeof(HOBJ));
    table->handles[0] = h;
}

/* The cache's selection; Size as for findRecord. */
template <size_t Size>
void selectCached(DisplayInfo* display, HDC hdc, ObjectTable* table, const void* record)
{
    const size_t size = Size ? Size : table->recordSize;
    const int capacity = table->capacity;
    const int used = table->used;

    int i = findRecord<Size>(table, record, used);

    if (i == 0 && used > 0)
        return; /* already selected */

    if (i == capacity) {
        /* Full and missing: the least recently used object makes room. */
        i = capacity - 1;
        table->used = static_cast<int16_t>(capacity - 1);
        DUDeleteObject(hdc, table->handles[i]);
        table->handles[i] = nullptr;
    }

    if (i == table->used) {
        HOBJ h = table->create(hdc, record, display->chunkFile, &display->vectorInfo);
        if (!h)
            return; /* nothing selected, nothing cached */
        std::memcpy(recordAt(table, i), record, size);
        table->handles[i] = h;
        ++table->used;
    }

    /* A hit behind the front or a new entry at the back moves to the front;
     * moving takes the entry's own bytes, so a caller's record inside the
     * array is safe. */
    DUSelectObject(hdc, table->handles[i]);
    moveToFront<Size>(table, i);
}

} // namespace

void SelectObjectIndirect(DisplayInfo* display, HDC hdc, ObjectTable* table, const void* record)
{
    if (!table->records) {
        DUSelectStockObject(hdc, fallbackStock(table));
        return;
    }
    switch (table->recordSize) {
    case sizeof(BrushRecord):
        selectCached<sizeof(BrushRecord)>(display, hdc, table, record);
        break;
    case sizeof(PenRecord):
        selectCached<sizeof(PenRecord)>(display, hdc, table, record);
        break;
    default:
        selectCached<0>(display, hdc, table, record);
        break;
    }
}

/* ---- current objects ---------------------------------------------------------------- */

ObjectTable* WQMCurrentBrushTable(DisplayInfo* display, VectorInfo* vi)
{
    return &activeSet(display, vi)->brushTable;
}

ObjectTable* WQMCurrentPenTable(DisplayInfo* display, VectorInfo* vi)
{
    return &activeSet(display, vi)->penTable;
}

BrushRecord WQMCurrentBrush(DisplayInfo* display, VectorInfo* vi)
{
    BrushRecord brush;
    currentRecord(&activeSet(display, vi)->brushTable, &brush, sizeof brush);
    return brush;
}

PenRecord WQMCurrentPen(DisplayInfo* display, VectorInfo* vi)
{
    PenRecord pen;
    currentRecord(&activeSet(display, vi)->penTable, &pen, sizeof pen);
    return pen;
}

uint32_t WQMCurrentBrushStyle(DisplayInfo* display, VectorInfo* vi)
{
    return WQMCurrentBrushKind(display, vi).style;
}

uint32_t WQMCurrentBrushColor(DisplayInfo* display, VectorInfo* vi)
{
    return WQMCurrentBrush(display, vi).colour;
}

uint32_t WQMCurrentBrushTagId(DisplayInfo* display, VectorInfo* vi)
{
    return WQMCurrentBrush(display, vi).data;
}

uint32_t WQMCurrentBrushHatch(DisplayInfo* display, VectorInfo* vi)
{
    return WQMCurrentBrush(display, vi).data;
}

CurrentBrushKind WQMCurrentBrushKind(DisplayInfo* display, VectorInfo* vi)
{
    const ObjectTableSet* set = activeSet(display, vi);
    CurrentBrushKind kind = {set->brushIsPattern, set->brushIsGradient, 0};
    if (set->brushTable.records && set->brushTable.recordSize >= sizeof kind.style)
        std::memcpy(&kind.style, set->brushTable.records + offsetof(BrushRecord, style), sizeof kind.style);
    return kind;
}

int16_t WQMIsCurrentBrushPattern(DisplayInfo* display, VectorInfo* vi)
{
    return activeSet(display, vi)->brushIsPattern;
}

int16_t WQMIsCurrentBrushGradient(DisplayInfo* display, VectorInfo* vi)
{
    return activeSet(display, vi)->brushIsGradient;
}

void WQMCurrentBrushIsPattern(DisplayInfo* display, VectorInfo* vi)
{
    ObjectTableSet* set = activeSet(display, vi);
    set->brushIsPattern = 1;
    set->brushIsGradient = 0;
}

void WQMCurrentBrushIsGradient(DisplayInfo* display, VectorInfo* vi)
{
    ObjectTableSet* set = activeSet(display, vi);
    set->brushIsPattern = 0;
    set->brushIsGradient = 1;
}

void WQMCurrentBrushIsDraftMode(DisplayInfo* display, VectorInfo* vi)
{
    ObjectTableSet* set = activeSet(display, vi);
    set->brushIsPattern = 0;
    set->brushIsGradient = 0;
}

HOBJ WQMCurrentBrushHandle(DisplayInfo* display, VectorInfo* vi)
{
    return activeSet(display, vi)->brushTable.handles[0];
}

HOBJ WQMCurrentPenHandle(DisplayInfo* display, VectorInfo* vi)
{
    return activeSet(display, vi)->penTable.handles[0];
}
