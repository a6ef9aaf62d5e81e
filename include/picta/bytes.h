/* The one set of decoders for stored data.
 *
 * Every multi-byte field read from the chunk store is big-endian and may sit
 * at any alignment.  Store bytes are only ever read through a WQBytes view,
 * which knows its length: a read that would pass the end fails (returns 0)
 * and leaves the output untouched.  Nothing casts store bytes to a struct.
 */
#ifndef PICTA_BYTES_H
#define PICTA_BYTES_H

#include "picta/types.h"

struct WQBytes {
    const uint8_t* data;
    size_t size;
};

/* The decoders are a few instructions each and run for every field read;
 * where the compiler would call them out of line, the call costs more than
 * the read. */
#if defined(__GNUC__)
#define WQ_ALWAYS_INLINE __attribute__((always_inline))
#else
#define WQ_ALWAYS_INLINE
#endif

static inline WQBytes wqBytes(const void* data, size_t size)
{
    WQBytes v;
    v.data = static_cast<const uint8_t*>(data);
    v.size = data ? size : 0;
    return v;
}

/* The bytes of a record as the router sees it. */
static inline WQBytes wqRecordBytes(const RecordHeader* rec)
{
    return wqBytes(rec->data, rec->data ? rec->length : 0);
}

/* Non-zero when n bytes from off lie inside the view (no overflow). */
WQ_ALWAYS_INLINE static inline int wqHas(WQBytes v, size_t off, size_t n)
{
    return off <= v.size && n <= v.size - off;
}

/* A sub-view of n bytes from off; an empty view when out of range. */
static inline WQBytes wqSub(WQBytes v, size_t off, size_t n)
{
    if (!wqHas(v, off, n))
        return wqBytes(nullptr, 0);
    return wqBytes(v.data + off, n);
}

static inline int wqU8(WQBytes v, size_t off, uint8_t* out)
{
    if (!wqHas(v, off, 1))
        return 0;
    *out = v.data[off];
    return 1;
}

WQ_ALWAYS_INLINE static inline int wqU16(WQBytes v, size_t off, uint16_t* out)
{
    if (!wqHas(v, off, 2))
        return 0;
    *out = static_cast<uint16_t>((v.data[off] << 8) | v.data[off + 1]);
    return 1;
}

static inline int wqI16(WQBytes v, size_t off, int16_t* out)
{
    uint16_t u;
    if (!wqU16(v, off, &u))
        return 0;
    *out = static_cast<int16_t>(u);
    return 1;
}

WQ_ALWAYS_INLINE static inline int wqU32(WQBytes v, size_t off, uint32_t* out)
{
    if (!wqHas(v, off, 4))
        return 0;
    *out = (static_cast<uint32_t>(v.data[off]) << 24) | (static_cast<uint32_t>(v.data[off + 1]) << 16) |
           (static_cast<uint32_t>(v.data[off + 2]) << 8) | static_cast<uint32_t>(v.data[off + 3]);
    return 1;
}

static inline int wqI32(WQBytes v, size_t off, int32_t* out)
{
    uint32_t u;
    if (!wqU32(v, off, &u))
        return 0;
    *out = static_cast<int32_t>(u);
    return 1;
}

/* IEEE double, big-endian. */
static inline int wqF64(WQBytes v, size_t off, double* out)
{
    if (!wqHas(v, off, 8))
        return 0;
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u = (u << 8) | v.data[off + i];
    double d;
    __builtin_memcpy(&d, &u, sizeof d);
    *out = d;
    return 1;
}

/* Unchecked forms for callers that checked the whole extent once with wqHas
 * (the record router's minimum-length table).  They still take the view so
 * that the check and the read name the same bytes. */
WQ_ALWAYS_INLINE static inline uint32_t wqGetU32(WQBytes v, size_t off)
{
    uint32_t u = 0;
    wqU32(v, off, &u);
    return u;
}

static inline int32_t wqGetI32(WQBytes v, size_t off)
{
    return static_cast<int32_t>(wqGetU32(v, off));
}

static inline uint16_t wqGetU16(WQBytes v, size_t off)
{
    uint16_t u = 0;
    wqU16(v, off, &u);
    return u;
}

/* Stored structures of the shared types. */
static inline int wqPoint(WQBytes v, size_t off, WQPoint* p)
{
    if (!wqHas(v, off, 8))
        return 0;
    p->x = wqGetI32(v, off);
    p->y = wqGetI32(v, off + 4);
    return 1;
}

static inline int wqRect(WQBytes v, size_t off, WQRect* r)
{
    if (!wqHas(v, off, 16))
        return 0;
    r->left = wqGetI32(v, off);
    r->top = wqGetI32(v, off + 4);
    r->right = wqGetI32(v, off + 8);
    r->bottom = wqGetI32(v, off + 12);
    return 1;
}

static inline int wqArcBox(WQBytes v, size_t off, ArcBox* b)
{
    if (!wqHas(v, off, 32))
        return 0;
    b->left = wqGetI32(v, off);
    b->top = wqGetI32(v, off + 4);
    b->right = wqGetI32(v, off + 8);
    b->bottom = wqGetI32(v, off + 12);
    b->startX = wqGetI32(v, off + 16);
    b->startY = wqGetI32(v, off + 20);
    b->endX = wqGetI32(v, off + 24);
    b->endY = wqGetI32(v, off + 28);
    return 1;
}

static inline int wqPenRecord(WQBytes v, size_t off, PenRecord* p)
{
    if (!wqHas(v, off, 16))
        return 0;
    p->style = wqGetU32(v, off);
    p->width = wqGetI32(v, off + 4);
    p->widthY = wqGetI32(v, off + 8);
    p->colour = wqGetU32(v, off + 12);
    return 1;
}

static inline int wqBrushRecord(WQBytes v, size_t off, BrushRecord* b)
{
    if (!wqHas(v, off, 12))
        return 0;
    b->style = wqGetU32(v, off);
    b->colour = wqGetU32(v, off + 4);
    b->data = wqGetU32(v, off + 8);
    return 1;
}

/* Big-endian writers, for the host side that builds stored data and for
 * blocks the engine hands to the host in stored form (option values). */
static inline void wqPutU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

static inline void wqPutU32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

/* Saturating conversion of a double to a 32-bit integer, truncating toward
 * zero.  NaN gives 0.  This is the only double-to-integer conversion the
 * engine uses where the value can leave the 32-bit range. */
static inline int32_t wqSatI32(double d)
{
    if (!(d == d))
        return 0;
    if (d >= 2147483647.0)
        return INT32_MAX;
    if (d <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(d);
}

/* A 64-bit intermediate clamped back to 32 bits. */
static inline int32_t wqClampI32(int64_t v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

#endif
