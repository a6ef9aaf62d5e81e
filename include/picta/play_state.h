/* The vector-play state and the structures it is made of.
 *
 * VectorInfo lives inside DisplayInfo; the host never looks inside it.  It is
 * cleared when a view opens, and each play's set-up resets only part of it
 * (tile settings, line-end settings but for their size words, text and
 * background colours, current point and relative flag carry over).
 */
#ifndef PICTA_PLAY_STATE_H
#define PICTA_PLAY_STATE_H

#include "picta/host.h"
#include "picta/types.h"

struct VectorInfo;
struct ChartInfo;

/* ---- font and text style: shared in memory with the host ------------- */

/* The host's font description.  The engine sets the named fields. */
struct FontSpec {
    uint16_t faceName[32];    /* 16-bit characters, 0-terminated when shorter */
    int16_t height;
    uint16_t reserved66;
    uint32_t attributes;      /* 0x1 underline, 0x2 italic, 0x4 bold, 0x8 strike-out */
    uint16_t pitchAndFamily;
    uint16_t reserved74;
    uint32_t hostWord76;
    uint32_t charSet;         /* character-set code */
    uint32_t hostWord84;
};

/* The host's text style.  The engine sets the named fields; the rest are the
 * text-frame engine's and come from its defaults. */
struct TextStyle {
    uint32_t styleId;
    uint32_t hostFlags;
    int32_t alignment;        /* host: paragraph alignment */
    int32_t lineSpacing;      /* host: extra line spacing, logical units */
    int32_t hostWords[8];
    FontSpec font;
    uint32_t textColour;
    uint32_t frameBkColour;   /* second background colour, frame style only */
    uint32_t fillColour;      /* set by brush selection */
    uint32_t bkColour;
    uint32_t bkMode;
    uint16_t styleWord704;
    uint16_t styleWord718;
    uint16_t styleWord720;
    uint16_t styleWord722;
    uint32_t hostTail[8];
};

/* ---- pen and brush caches --------------------------------------------- */

enum { OBJECT_TABLE_CAPACITY = 10 };

typedef HOBJ (*ObjectCreateRoutine)(HDC hdc, const void* record, CHFILE chunkFile, VectorInfo* vi);

/* A most-recently-used cache of created pens or brushes. Entry 0 is the most
 * recently used, the object selected on the surface. */
struct ObjectTable {
    uint16_t recordSize;
    HOBJ handles[OBJECT_TABLE_CAPACITY];
    ObjectCreateRoutine create;
    int16_t used;
    int16_t capacity;
    uint8_t* records;
    void* allocation;
};

struct ObjectTableSet {
    ObjectTable brushTable;
    ObjectTable penTable;
    int16_t brushIsPattern;
    int16_t brushIsGradient;
};

/* ---- points and poly objects ------------------------------------------ */

struct PointBuffer {
    int16_t used;
    int16_t capacity;     /* 0 or a multiple of 128 */
    WQPoint* points;
};

struct PolyRecord {
    uint32_t kind;
    int32_t count;
};

/* ---- paths ---------------------------------------------------------------- */

struct VectorPath {
    int16_t closedSubPaths;
    uint32_t countsSize;  /* bytes, a multiple of 40 */
    uint32_t* counts;
    WQPoint* points;
    uint32_t total;
};

struct PenChange {
    uint32_t penItemId;   /* 0xFFFFFFFF marks the end of the path */
    uint32_t pointIndex;
};

/* ---- transforms ----------------------------------------------------------- */

/* One normalised transform step.  Stored records hold the same fields
 * big-endian (40 bytes); the stack keeps this decoded form. */
struct TransformElement {
    uint32_t flags;
    int32_t originX;
    int32_t originY;
    int32_t dx;
    int32_t dy;
    int16_t m11Num, m11Den;
    int16_t m22Num, m22Den;
    int16_t m12Num, m12Den;
    int16_t m21Num, m21Den;
    int32_t angle;
};

/* Groups of elements one after the other: a 32-bit count n, then n elements.
 * Sizes are those of the stored layout (40n + 4 bytes a group). */
struct TransformStack {
    uint8_t* storage;
    int16_t depth;
    int16_t bytesUsed;
    int16_t bytesAllocated;
    int16_t refused;      /* levels on top whose push could not be stored */
};

/* ---- settings kept from play to play -------------------------------------- */

struct TileSettings {
    uint32_t flags;
    int32_t width;
    int32_t height;
    int32_t originX;
    int32_t originY;
};

struct LineEndDescriptor {
    uint32_t size;        /* 24 */
    uint32_t shape;       /* 0 none, 1..14 */
    uint32_t widthRatio;  /* numerator high 16, denominator low 16 */
    uint32_t lengthRatio;
    uint32_t flags;
    uint32_t reserved;
};

/* The rebuilt record of the transform step holds any record whole: a
 * record's data is at most 65535 bytes. */
enum { REBUILT_RECORD_BYTES = 0xFFFF };

/* How deep inline pictures of text may nest in one another. */
enum { VECTOR_TEXT_NESTING = 8 };

/* ---- the vector-play state ------------------------------------------------ */

struct VectorInfo {
    ObjectTableSet primary;
    ObjectTableSet secondary;
    PointBuffer polyBuffer;
    PointBuffer flatBuffer;
    VectorPath path;
    PolyRecord polyRecord;
    int16_t pathDepth;
    int16_t groupDepth;
    int16_t culledGroupLevel;
    int16_t transformActive;
    int16_t translationOnly;
    int16_t axesKept;
    int16_t documentStackInUse;
    int16_t groupStackInUse;
    int32_t baseRotation;
    int32_t rotation;
    int16_t paletteMode;
    uint16_t pathState;   /* 0x1 sub-path open, 0x2 path has content */
    HRGN baseClipRegion;
    HRGN pathClipRegion;
    RecordHeader rebuiltRecord;
    uint8_t rebuiltData[REBUILT_RECORD_BYTES];
    TransformStack groupStack;
    TransformStack documentStack;
    int16_t fillMode;
    int16_t bkMode;
    int16_t rop;
    uint32_t textColour;
    uint32_t bkColour;
    uint16_t clipMode;
    int32_t axisSignX;
    int32_t axisSignY;
    WQPoint currentPoint;
    int16_t relativeCoords;
    uint32_t nextItemId;
    int16_t completePlayFinished;
    uint32_t hostItemId;
    TextStyle textStyle;
    FontSpec currentFont;
    uint16_t arcTextWords[3];
    int16_t penChangesEnabled;
    int16_t penChangesRecorded;
    PenChange* penChanges;
    uint32_t penChangeCapacity;
    uint32_t penChangeCount;
    ChartInfo* chartOwner;
    ChartInfo* currentChart;
    TileSettings tile;
    TransformStack lineEndStack;
    LineEndDescriptor startLineEnd;
    LineEndDescriptor endLineEnd;
    int16_t endCapGuard;
    /* Tagged clip paths being played inside one another. */
    int16_t clipTagDepth;
    /* A play step stopped inside a block it was skipping (its end had not
     * arrived): the next step goes on skipping before it plays anything. */
    int16_t skippingBlock;
    /* A text record met a text whose items have not all arrived: the play
     * step stops at the record and plays it again in a later step. */
    int16_t textWaiting;
    /* The texts whose inline pictures are being drawn, innermost last: a
     * text met again inside its own picture is not drawn a second time. */
    int16_t activeTextCount;
    uint32_t activeTexts[VECTOR_TEXT_NESTING];
};

#endif
