/* Basic types shared by the engine and the host layer.
 *
 * Everything here is an in-memory form.  Stored data (chunk-store bytes) is
 * big-endian and is decoded into these structures through wqmbytes.h; no
 * stored byte is ever reinterpreted as one of these structures.
 */
#ifndef WQMTYPES_H
#define WQMTYPES_H

#include <stddef.h>
#include <stdint.h>

/* A point of the picture or of the device: two signed 32-bit coordinates. */
struct WQPoint {
    int32_t x;
    int32_t y;
};

/* left, top, right, bottom. */
struct WQRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

/* An arc in box form: bounding box, start point and end point.  The common
 * form of every arc, chord and pie after conversion. */
struct ArcBox {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    int32_t startX;
    int32_t startY;
    int32_t endX;
    int32_t endY;
};

/* A pen as stored (16 bytes), cached and selected. */
struct PenRecord {
    uint32_t style;   /* 0 solid, 1..4 dashed, 5 null */
    int32_t width;    /* logical units */
    int32_t widthY;   /* carried, not used by the engine */
    uint32_t colour;  /* colour word */
};

/* A brush as stored (12 bytes), cached and selected. */
struct BrushRecord {
    uint32_t style;   /* 0 solid, 1 hollow, 2 hatch, 3 pattern, 5 dib, 6 gradient, 7 page, 8 picture */
    uint32_t colour;  /* colour word */
    uint32_t data;    /* hatch code, pattern item id, gradient item id or picture tag id */
};

/* What the chunk store gives for an item of the item directory. */
struct ChunkItemInfo {
    uint32_t type;
    uint32_t a;
    uint32_t b;
    uint32_t c;
};

/* One record as handed to the record router. */
struct RecordHeader {
    uint16_t type;
    uint16_t length;
    const uint8_t* data; /* locked store bytes; null when length is 0 */
};

/* Item ids. */
#define WQ_NO_ITEM 0xFFFFFFFFu

/* Data classes of the chunk store. */
enum {
    CLASS_ITEM = 0,
    CLASS_DATA = 3,
    CLASS_HEADER = 6,
    CLASS_RECORD = 7,
    CLASS_PALETTE = 8,
    CLASS_GRAPHICOBJECT = 13,
    CLASS_TAG = 16,
    CLASS_VALUE = 17
};

/* Fixed entry sizes of the id-keyed classes. */
enum {
    CH_HEADER_SIZE = 48,
    CH_PALETTE_SIZE = 4,
    CH_GRAPHICOBJECT_SIZE = 200,
    CH_TAG_SIZE = 12,
    CH_VALUE_SIZE = 12
};

/* Store error codes the engine tells apart. */
enum {
    CH_OK = 0,
    CH_ERR_NOTYET = 37,   /* the item has not arrived yet */
    CH_ERR_NOITEM = 2,    /* no such item or entry */
    CH_ERR_RANGE = 3,     /* a range outside the class */
    CH_ERR_BADARG = 4
};

/* Item types of the item directory. */
enum {
    ITEM_CONTROL = 0,
    ITEM_SECTION = 1,
    ITEM_PALETTE = 2,
    ITEM_HEADER = 5,
    ITEM_HOSTID = 25,
    ITEM_GRAPHICOBJECT = 26,
    ITEM_GRAPHICFRAME = 45,
    ITEM_BEGINBLOCK = 67,
    ITEM_ENDBLOCK = 68
};

#endif
