/* Basic types shared by the engine and the host layer.
 *
 * Everything here is an in-memory form.  Stored data (chunk-store bytes) is
 * big-endian and is decoded into these structures through picta/bytes.h; no
 * stored byte is ever reinterpreted as one of these structures.
 */
#ifndef PICTA_TYPES_H
#define PICTA_TYPES_H

#include <stddef.h>
#include <stdint.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

/* One record as handed to the record router. */
struct RecordHeader {
    uint16_t type;
    uint16_t length;
    const uint8_t* data; /* locked store bytes; null when length is 0 */
};

/* ---- handles of the host's services ----------------------------------- */

typedef struct CHFileRec* CHFILE;        /* an open chunk-store file */
typedef struct DUContext* HDC;           /* a drawing surface (device context) */
typedef struct DUObject* HOBJ;           /* a pen, brush or font of the drawing layer */
typedef struct DUPaletteRec* HPALETTE;   /* a palette */
typedef Region HRGN;                     /* an Xlib region, device units */
typedef struct XpBitmapRec* XpBitmap;    /* a client-side 1-bit bitmap */

#endif
