/* Embedded graphic objects and graphic frames: the object block the engine
 * shares with the host, the stored form of an object on this platform, the
 * data of a graphic frame and its border descriptors.
 *
 * Every field named here is big-endian inside its block and is read and
 * written through picta/bytes.h.  docs/fills.md describes each field and
 * who writes it; docs/chunk-file.md where the blocks are stored.
 */
#ifndef PICTA_GRAPHIC_OBJECTS_H
#define PICTA_GRAPHIC_OBJECTS_H

#include "picta/host/chunk.h"

struct OutputInfo;

/* ---- the object block ------------------------------------------------------ */

/* An embedded graphic object as the engine hands it to the host (messages
 * 10407, 10408, 10409): the 200 bytes of its stored part, read from class
 * 13 into a cleared block, with the engine's and the host's fields written
 * into them.  The 4-byte fields at 184 and 188 cannot hold a pointer of this
 * platform; the engine leaves them 0 and passes the output block and the
 * chunk file natively beside the bytes, with the surface it is drawing on
 * (a private one during a background paint, not the output block's). */
struct GraphicObject {
    uint8_t bytes[CH_GRAPHICOBJECT_SIZE];
    OutputInfo* output;   /* the display's output block, or 0 */
    CHFILE chunkFile;     /* the display's chunk file, or 0 */
    HDC surface;          /* the surface of message 10407, or 0 */
};

/* Offsets of the fields the engine and the host exchange. */
enum {
    GO_NATURAL_HEIGHT = 16,       /* device units, written by the host on 10409 */
    GO_NATURAL_WIDTH = 20,
    GO_ITEM_ID = 160,             /* the ITEM_GRAPHICOBJECT item */
    GO_TARGET_RECT = 164,         /* left, top, right, bottom: logical units of the current mapping */
    GO_ZERO_180 = 180,            /* 16-bit, 0 */
    GO_ZERO_182 = 182,            /* 16-bit, 0 */
    GO_OUTPUT_WORD = 184,         /* 0 here: see GraphicObject::output */
    GO_FILE_WORD = 188,           /* 0 here: see GraphicObject::chunkFile */
    GO_TILE_WORD = 192,           /* 0, set by the tiling */
    GO_DRAW_MODE = 196,           /* 16-bit: GO_MODE_ */
    GO_DRAW_RESULT = 198          /* 16-bit, written by the host after a draw in mode 2 */
};

/* Draw modes of message 10407. */
enum {
    GO_MODE_BLACK = 1,            /* the output block's secondary-object flag is set */
    GO_MODE_DRAW = 2,             /* ordinary drawing; the host reports a result */
    GO_MODE_BACKGROUND = 3        /* drawing during a background paint */
};

/* Results of a draw in mode 2 as this host reports them. */
enum { GO_RESULT_NOT_DRAWN = 0, GO_RESULT_DRAWN = 1 };

/* The stored part of an object on this platform (the host's fields). */
enum {
    GO_KIND = 0,                  /* GO_KIND_ */
    GO_DATA_POSITION = 4,         /* image: position of its bytes in class 3; picture: the section number */
    GO_DATA_LENGTH = 8,           /* image: length of its bytes; picture: 0 */
    GO_NAME = 24,                 /* UTF-8, zero-padded: what a double click reports */
    GO_NAME_BYTES = 136
};

enum {
    GO_KIND_IMAGE = 1,            /* a PNG image held in class 3 */
    GO_KIND_PICTURE = 2           /* another picture (section) of the same chunk file */
};

/* ---- graphic frames -------------------------------------------------------- */

/* The data of a graphic frame (class 3, at word c of its ITEM_GRAPHICFRAME
 * item; word b is the frame's tag id). */
enum {
    GF_BYTES = 188,
    GF_CONTENT = 0,               /* 1: an embedded object follows in the frame's tagged items */
    GF_DRAW = 4,                  /* the object is drawn only when this is 2 */
    GF_X = 8,
    GF_Y = 12,
    GF_WIDTH = 76,
    GF_HEIGHT = 80,
    GF_BORDERS = 92               /* four border descriptors: top, left, bottom, right */
};

/* A border descriptor (20 bytes).  The engine reads its width; the rest is
 * this host's (DUDrawBorder). */
enum {
    BD_BYTES = 20,
    BD_WIDTH = 0,                 /* logical units; 0 or less: no border */
    BD_COLOUR = 4,                /* colour word */
    BD_STYLE = 8                  /* BD_STYLE_ */
};

enum { BD_STYLE_SOLID = 0, BD_STYLE_DASHED = 1, BD_STYLE_DOTTED = 2, BD_STYLE_DOUBLE = 3 };

/* The sides in descriptor order, and their bits in BorderInfo::flags. */
enum { BD_TOP = 0, BD_LEFT = 1, BD_BOTTOM = 2, BD_RIGHT = 3 };
enum {
    BORDER_TOP = 0x1,
    BORDER_LEFT = 0x2,
    BORDER_BOTTOM = 0x4,
    BORDER_RIGHT = 0x8,
    BORDER_ALL = 0xFF,            /* what the engine asks for: every side */
    BORDER_Y_UP = 0x100           /* the picture's y axis points up (axisSignY -1) */
};

#endif
