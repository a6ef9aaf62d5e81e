/* The host's utilities as the engine calls them: memory and bail-out (UT), the
 * cache, 16-bit strings, the number formatter (FMT) and client-side bitmaps. */
#ifndef PICTA_HOST_UTIL_H
#define PICTA_HOST_UTIL_H

#include "picta/types.h"

/* ---- utilities -------------------------------------------------------- */

void* UTGlobalAllocFunction(size_t bytes);
void UTBailOut(int32_t code);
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

/* ---- bitmaps ------------------------------------------------------------ */

XpBitmap XpCreateBitmapFromData(Display* display, Drawable drawable, const char* data, unsigned width,
                                unsigned height);

#endif
