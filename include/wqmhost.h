/* The host platform as the engine calls it: chunk store (CH), drawing layer
 * (DU), utilities (UT), number formatter (FMT), cell lookup and bitmaps.
 *
 * These are C-style calls; the host implements them in host/.  Handles are
 * opaque pointers to the engine.  Regions are Xlib regions, so the engine may
 * use XCreateRegion, XUnionRectWithRegion and XEqualRegion on them directly.
 */
#ifndef WQMHOST_H
#define WQMHOST_H

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "wqmtypes.h"

struct DisplayInfo;
struct OutputInfo;
struct FontSpec;
struct TextStyle;
struct FrameState;

/* ---- handles ---------------------------------------------------------- */

typedef struct CHFileRec* CHFILE;        /* an open chunk-store file */
typedef struct DUContext* HDC;           /* a drawing surface (device context) */
typedef struct DUObject* HOBJ;           /* a pen, brush or font of the drawing layer */
typedef struct DUPaletteRec* HPALETTE;   /* a palette */
typedef Region HRGN;                     /* an Xlib region, device units */
typedef struct XpBitmapRec* XpBitmap;    /* a client-side 1-bit bitmap */

/* The host's brush object.  The engine touches colour, kind and bitmap (the
 * pattern bitmap of a style-3 brush); the rest is the drawing layer's. */
struct DUBrushObject {
    uint32_t objectType;  /* drawing-layer tag: DU_OBJ_BRUSH */
    uint32_t colour;      /* colour word of the brush */
    uint16_t style;       /* BrushRecord style */
    uint16_t kind;        /* drawing-layer kind; 5 marks a brush whose colour the engine forces white */
    XpBitmap bitmap;      /* pattern of a style-3 brush, or 0 */
    uint32_t hatch;       /* hatch code of a style-2 brush */
};

/* Tags of drawing-layer objects (DUBrushObject::objectType). */
enum { DU_OBJ_PEN = 1, DU_OBJ_BRUSH = 2, DU_OBJ_FONT = 3 };

/* Every drawing-layer object begins with a DUBrushObject, so a brush handle
 * may be read as one; pens and fonts carry only the tag there.  Null when
 * the handle is not a brush. */
inline DUBrushObject* DUBrushOf(HOBJ object)
{
    DUBrushObject* b = reinterpret_cast<DUBrushObject*>(object);
    return b && b->objectType == DU_OBJ_BRUSH ? b : nullptr;
}

/* The palette block handed to DUCreatePalette: entry count (only its low 16
 * bits are read), then a pointer to the entries: native 32-bit colour words,
 * decoded from the store by the engine. */
struct PaletteBlock {
    uint32_t count;
    const uint32_t* entries;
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

/* ---- utilities -------------------------------------------------------- */

void* UTGlobalAllocFunction(size_t bytes);
void UTBailOut(int32_t code);
void* UTCacheRetrieve(int32_t key, void* cache);
void UTCacheEmpty(void* cache);
size_t UTwstrlen(const uint16_t* s);
void UTwsstrcpy(uint16_t* destination, const char* source);

/* ---- number formatter ------------------------------------------------- */

/* A stored number's 12-byte value union, as the formatter reads it. */
struct FMTValueUnion {
    uint8_t bytes[12];
};
int FMTDataValFromUnion(const FMTValueUnion* value, int32_t reserved, uint32_t format, double* result);

/* ---- bitmaps ------------------------------------------------------------ */

XpBitmap XpCreateBitmapFromData(Display* display, Drawable drawable, const char* data, unsigned width,
                                unsigned height);

/* ---- drawing layer: surfaces and mapping ------------------------------ */

HDC DUGetDC(OutputInfo* output);
void DUReleaseDC(HDC hdc);
OutputInfo* DUGetOutputInfo(HDC hdc);

int DUSetMapMode(HDC hdc, int32_t mode);
void DUSetWindowOrg(HDC hdc, int32_t x, int32_t y);
void DUSetWindowExt(HDC hdc, int32_t x, int32_t y);
void DUSetViewportOrg(HDC hdc, int32_t x, int32_t y);
void DUSetViewportExt(HDC hdc, int32_t x, int32_t y);
void DULPtoDP(HDC hdc, WQPoint* points, int32_t n);
void DUDPtoLP(HDC hdc, WQPoint* points, int32_t n);

/* ---- objects ------------------------------------------------------------ */

HOBJ DUCreatePen(HDC hdc, const PenRecord* pen);
HOBJ DUCreateBrush(HDC hdc, const BrushRecord* brush);
HOBJ DUSelectObject(HDC hdc, HOBJ object);
HOBJ DUSelectStockObject(HDC hdc, int32_t id);
void DUDeleteObject(HDC hdc, HOBJ object);

enum { DU_STOCK_NULL_PEN = 2, DU_STOCK_PEN = 3, DU_STOCK_BRUSH = 4 };

/* ---- attributes --------------------------------------------------------- */

int32_t DUSetROP2(HDC hdc, int32_t rop);
int32_t DUSetBkMode(HDC hdc, int32_t mode);
uint32_t DUSetBkColor(HDC hdc, uint32_t colour);
uint32_t DUSetTextColor(OutputInfo* output, uint32_t colour);
int32_t DUSetPolyFillMode(HDC hdc, int32_t mode);

/* ---- shapes (logical units) ------------------------------------------- */

void DURectangle(HDC hdc, const WQRect* rect);
/* roundRect: left, top, right, bottom, corner width, corner height. */
void DURoundRect(HDC hdc, const int32_t roundRect[6]);
void DUEllipse(HDC hdc, const WQRect* box);
void DUPolygon(HDC hdc, const WQPoint* points, int32_t n);
void DUPolyPolygon(HDC hdc, const WQPoint* points, const int32_t* counts, int32_t polygons);
void DUPolyline(HDC hdc, const WQPoint* points, int32_t n);
/* A line from points[0] to points[1]. */
void DUDrawLine(HDC hdc, const WQPoint* points);
/* Counter-clockwise from the start ray to the end ray. */
void DUArc(HDC hdc, const ArcBox* box);
void DUChord(HDC hdc, const ArcBox* box);
void DUPie(HDC hdc, const ArcBox* box);
void DUSetPixel(HDC hdc, int32_t x, int32_t y, uint32_t colour);

/* ---- regions (device units) ------------------------------------------- */

enum { DU_RGN_AND = 1, DU_RGN_OR = 2, DU_RGN_XOR = 3, DU_RGN_DIFF = 4, DU_RGN_COPY = 5 };

HRGN DUCreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
HRGN DUCreatePolygonRgn(const WQPoint* points, int32_t n, int32_t fillMode);
HRGN DUCreatePolyPolygonRgn(const WQPoint* points, const int32_t* counts, int32_t polygons, int32_t fillMode);
int DUCombineRgn(HRGN destination, HRGN a, HRGN b, int32_t operation);
int DUIntersectRgn(HRGN destination, HRGN a, HRGN b);
int DURectInRegion(HRGN region, const WQRect* rect);
/* Clips to a copy of region; 0 removes the clip. */
int DUSelectClipRgn(HDC hdc, HRGN region);
void DUDeleteRgn(HRGN region);

/* ---- palettes ----------------------------------------------------------- */

int DUCreatePalette(DisplayInfo* display, const PaletteBlock* block, HPALETTE* out);
void DUSelectPalette(DisplayInfo* display, HPALETTE palette);
void DUDeletePalette(DisplayInfo* display, HPALETTE palette);
void DUAddToPalette(DisplayInfo* display, HPALETTE palette, uint32_t* colour);
uint32_t DUGetColorRGBValue(HPALETTE palette, uint32_t colour);

/* ---- view services ------------------------------------------------------ */

void DUInitCounterTrack(OutputInfo* output);
void DUDeInitCounterTrack(OutputInfo* output);
void DUFreeFontCache(void* block, uint32_t handle);
void DUFreeFontOSHandles(OutputInfo* output, int32_t which);
void DUFreeGlyphWidthTables(DisplayInfo* display);
void DUunixSetVScrollPos(DisplayInfo* display, int16_t position);
void DUunixSetVScrollRange(DisplayInfo* display, int16_t minimum, int16_t maximum);

/* ---- text styles and frame state defaults ----------------------------- */

void DUSetStyleDefaultVal(DisplayInfo* display, TextStyle* style);
void DUSetFrameStateDefaultVal(DisplayInfo* display, FrameState* state);

#endif
