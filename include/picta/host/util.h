/* The host's utilities as the engine calls them: memory and bail-out (UT), the
 * cache, 16-bit strings, the number formatter (FMT) and client-side bitmaps. */
#ifndef PICTA_HOST_UTIL_H
#define PICTA_HOST_UTIL_H

#include "picta/types.h"

/* ---- utilities -------------------------------------------------------- */

void* UTGlobalAllocFunction(size_t bytes);
void UTBailOut(int32_t code);
/* The FrameObject kept under key in a DUFrameCache (picta/host/text.h), or 0
 * when none is; UTCacheEmpty destroys every kept frame and ends the cache. */
void* UTCacheRetrieve(int32_t key, void* cache);
void UTCacheEmpty(void* cache);
size_t UTwstrlen(const uint16_t* s);
void UTwsstrcpy(uint16_t* destination, const char* source);

/* ---- number formatter ------------------------------------------------- */

/* How a stored number's value union is read: the low byte of its format
 * word.  The union is big-endian, read from its first byte. */
enum {
    FMT_INT32 = 1,
    FMT_UINT32 = 2,
    FMT_DOUBLE = 3,
    FMT_INT16 = 4,
    FMT_UINT16 = 5
};

/* A stored number's 12-byte value union, as the formatter reads it. */
struct FMTValueUnion {
    uint8_t bytes[12];
};
int FMTDataValFromUnion(const FMTValueUnion* value, int32_t reserved, uint32_t format, double* result);
/* The number of the ITEM_DATAVALUE item id into *value; 1 when written, 0
 * (value untouched) when the item is not a readable data value. */
int FMTDataVal(CHFILE file, uint32_t id, double* value);
/* value as zero-terminated UTF-16 text of at most capacity - 1 characters in
 * the number format (-1: the general format; docs/number-format.md).  The
 * format may set *colour (negatives in red) and *charSet.  Returns the
 * characters written, the terminating zero not counted. */
int32_t FMTFormatNumber(struct DisplayInfo* display, int32_t reserved, uint16_t* buffer, int32_t capacity,
                        int32_t numberFormat, double value, int32_t r1, int32_t r2, int32_t r3, uint32_t* colour,
                        uint32_t* charSet, int32_t r4, int32_t r5, int32_t r6, int32_t r7);

/* ---- cell lookup --------------------------------------------------------- */

/* The number of the cell that the ITEM_CELLREF item id names into *value:
 * 1 when written, 0 when the reference names no cell with a number.  row
 * and column receive the cell's place, scratch (88 bytes) is not written,
 * cache keeps the id of the document's first cell table between the
 * look-ups of one chart (0xFFFFFFFF: not looked for yet).
 * docs/number-format.md describes cell tables. */
int32_t GetCellRefContent(struct DisplayInfo* display, uint32_t id, int32_t r1, int32_t r2, uint32_t* row,
                          uint32_t* column, void* scratch, uint32_t* cache, double* value);

/* ---- bitmaps ------------------------------------------------------------ */

XpBitmap XpCreateBitmapFromData(Display* display, Drawable drawable, const char* data, unsigned width,
                                unsigned height);

#endif
