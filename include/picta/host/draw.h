/* The host's drawing layer as the engine calls it (DU): surfaces and mapping,
 * pens and brushes, attributes, shapes, Xlib regions, palettes and the view
 * services.  Logical units unless a group says device units. */
#ifndef PICTA_HOST_DRAW_H
#define PICTA_HOST_DRAW_H

#include "picta/types.h"

struct DisplayInfo;
struct OutputInfo;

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
/* The device box of what the surface can paint now: its clip's bounding box,
 * or the whole surface when it has no clip (right and bottom exclusive).
 * Returns 1 when that is empty, 2 or 3 otherwise, 0 for an unknown surface. */
int DUGetClipBox(HDC hdc, WQRect* box);
/* Clips to a copy of region; 0 removes the clip. */
int DUSelectClipRgn(HDC hdc, HRGN region);
void DUDeleteRgn(HRGN region);

/* ---- borders ------------------------------------------------------------ */

/* The block of DUDrawBorder: the four borders of a graphic frame. */
struct BorderInfo {
    uint32_t flags;               /* BORDER_ bits of picta/graphic_objects.h */
    DisplayInfo* display;         /* the view: its output block's surface is drawn on */
    uint32_t unset8;              /* not set by the engine */
    uint32_t* hostWord;           /* a word of the caller's, neither set nor read back */
    int32_t upiX;                 /* the picture's units per inch, twice */
    int32_t upiY;
    int32_t upiX2;
    int32_t upiY2;
    WQRect rect;                  /* the frame, logical units, ordered for the device */
    const uint8_t* borders;       /* four stored 20-byte descriptors: top, left, bottom, right */
    HDC surface;                  /* the surface drawn on (the rectangle is in its logical units) */
};

/* Draws each border asked for inside the rectangle, on the surface under
 * its clip (docs/fills.md). */
void DUDrawBorder(BorderInfo* info);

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

#endif
