/* The view: message procedure, life cycle, header and palette, painting,
 * scaling, scrolling, zoom and selection, draw-to-rectangle, and the
 * platform layer beneath all drawing (engine/platform/platform.h). */
#ifndef PICTA_ENGINE_VIEW_VIEW_H
#define PICTA_ENGINE_VIEW_VIEW_H

#include "picta/deproc.h"
#include "picta/display.h"
#include "engine/platform/platform.h"

struct GraphicObject;
struct FillBounds;

/* ---- open, initialisation and close ------------------------------------ */

void WQMHandleOpenDisplay(DisplayInfo* display);
void WQMInitDisplayStructure(DisplayInfo* display);
void WQMInitDisplayVectorInfo(DisplayInfo* display);
void WQMInitDisplayImage(DisplayInfo* display);
void WQMGetBasePosition(DisplayInfo* display);
void WQMLoadInit(void);
void WQMFreeStyle(void* style, int32_t unused);
void WQMDeInitDisplay(DisplayInfo* display);
/* Data arrival: header read, first-data set-up, then the background paint. */
void WQMHandleDataArrival(DisplayInfo* display);
void WQMHandleCloseDisplay(DisplayInfo* display);

/* ---- document header and palette ---------------------------------------- */

void WQMHandleReadAhead(DisplayInfo* display);
HPALETTE VUSetupPalette(HDC surface, DisplayInfo* display, uint16_t* entryCount, int32_t flag);
HPALETTE UNIXSetupPalette(DisplayInfo* display, const ChunkItemInfo* item);
uint32_t WQGetRGBNP(HDC surface, DisplayInfo* display, VectorInfo* vi, uint32_t colour);

/* ---- painting -------------------------------------------------------------- */

void WQMHandlePaint(DisplayInfo* display);
void WQMHandleIdle(DisplayInfo* display);
/* The rest of data arrival: continues a background paint. */
void WQMContinueBackgroundPaint(DisplayInfo* display);
uint16_t WQMBackgroundPaint(DisplayInfo* display);
void CancelBackgroundPaint(DisplayInfo* display);
int32_t WQMPlayFile(HDC surface, HRGN region, DisplayInfo* display, int32_t mode);

/* ---- scaling ------------------------------------------------------------------ */


void WQMSetScaleValues(DisplayInfo* display);
void WQMSetImageScaling(DisplayInfo* display);
void WQMSetScaledImageSize(DisplayInfo* display);
void WQSetupScaledDraw(HDC hdc, DisplayInfo* display);
/* Holds a scaled size below 32767 pixels on its longer side, keeping its aspect. */
void WQMClampScaledSize(int64_t w, int64_t h, int32_t* outW, int32_t* outH);

/* ---- scroll bars and scrolling ------------------------------------------------ */


void WQMSetupScrollBars(DisplayInfo* display);
void WQMHandleHScroll(DisplayInfo* display, uint32_t code, uint32_t value);
void WQMHandleVScroll(DisplayInfo* display, uint32_t code, uint32_t value);

/* ---- zoom, selection and rubber band ------------------------------------------ */

void WQMHandleMouseMove(DisplayInfo* display, uint32_t keys, int32_t x, int32_t y);
void WQMSelectAll(DisplayInfo* display);
void WQMClearSelection(DisplayInfo* display);
void WQMMagnifyDisplay(DisplayInfo* display, const WQPoint* point, int32_t action);
void WQMTurnOffZoom(DisplayInfo* display);
uint16_t WQMFindPosition(DisplayInfo* display, uint32_t kind, void* position);
int32_t WQMGetEmbeddedObject(HDC hdc, DisplayInfo* display, GraphicObject* object, uint32_t itemId);


/* Where the pointer stands in the view's window, for the auto-scroll of a
 * dragged band.  Returns 1 and fills the point, or 0 when it cannot be had. */
int32_t WQMQueryPointerNP(DisplayInfo* display, WQPoint* point);

/* ---- draw-to-rectangle ------------------------------------------------------------ */


int32_t WQMInitDrawToRect(DisplayInfo* display, DrawToRectParams* params);
int32_t WQMMapDrawToRect(DisplayInfo* display, DrawToRectParams* params);
int32_t WQMDrawToRect(DisplayInfo* display, DrawToRectParams* params);
int32_t WQMDeInitDrawToRect(DisplayInfo* display, DrawToRectParams* params);

#endif
