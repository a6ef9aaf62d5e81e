/* The host's chunk store as the engine calls it (CH): items walked by id, data
 * locked by class and range, section information and read-ahead. */
#ifndef PICTA_HOST_CHUNK_H
#define PICTA_HOST_CHUNK_H

#include "picta/types.h"

/* What the chunk store gives for an item of the item directory. */
struct ChunkItemInfo {
    uint32_t type;
    uint32_t a;
    uint32_t b;
    uint32_t c;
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
    CH_ERR_BADARG = 4,
    CH_ERR_READ = 5       /* the file could not be read (it changed, or a read failed) */
};

/* Item types of the item directory. */
enum {
    ITEM_CONTROL = 0,
    ITEM_SECTION = 1,
    ITEM_PALETTE = 2,
    ITEM_TEXTRUN = 4,     /* characters of a text: a = position in class 3, b = length (UTF-8) */
    ITEM_HEADER = 5,
    ITEM_HOSTID = 25,
    ITEM_CELLREF = 115,   /* a = row, b = column, c = the cell-table item or 0xFFFFFFFF */
    ITEM_CELLTABLE = 116, /* a = position of the cells in class 3, b = rows, c = columns */
    ITEM_DATAVALUE = 224, /* a = a stored number's id (class 17), b = its format word */
    ITEM_GRAPHICOBJECT = 26,
    ITEM_GRAPHICFRAME = 45,
    ITEM_BEGINBLOCK = 67,
    ITEM_ENDBLOCK = 68
};

/* ---- chunk store ------------------------------------------------------ */

/* Copies exactly the fixed size of the class's entry (class 0: the item as a
 * ChunkItemInfo) into out.  next, when given, receives the following id
 * (0xFFFFFFFF after the last) for classes 0 and 16.  Returns 0 or an error. */
int CHGetItem(CHFILE file, int cls, uint32_t id, void* out, uint32_t* next);
int CHNextItemId(CHFILE file, int cls, uint32_t id, uint32_t* next);
int CHGetItemId(CHFILE file, int cls, uint32_t which, uint32_t* id);
int CHGetItemCount(CHFILE file, int cls, uint32_t* count);
/* Locks length bytes of a byte class from position, or count entries of an
 * id-keyed class from the first id position.  The bytes stay valid and
 * contiguous until the matching unlock; locks nest. */
int CHLockItemRange(CHFILE file, int cls, uint32_t position, uint32_t length, const uint8_t** out);
int CHUnlockItemRange(CHFILE file, int cls, uint32_t position, uint32_t length);
/* info[0..3]: info[1] is the section's base position. */
int CHGetSectionInfo(CHFILE file, uint32_t section, uint32_t info[4]);
int CHReadAhead(CHFILE file);

#endif
