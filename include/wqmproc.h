/* The view: message procedure, life cycle, header and palette, painting,
 * scaling, scrolling, zoom and selection, draw-to-rectangle, and the
 * platform layer beneath all drawing. */
#ifndef WQMPROC_H
#define WQMPROC_H

#include "wqmdisplay.h"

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

/* The value of option 0x528A4: current and natural width, current and natural height. */
struct ScaledSizeBlock {
    uint32_t currentWidth;
    uint32_t naturalWidth;
    uint32_t currentHeight;
    uint32_t naturalHeight;
};

enum { SCALE_KEEP = 1, SCALE_FIT = 2, SCALE_FIT_HEIGHT = 3, SCALE_FIT_WIDTH = 4, SCALE_STRETCH = 5 };
enum { ZOOM_TO_SELECTION = 0, ZOOM_NONE = 1, ZOOM_IN = 2, ZOOM_OUT = 3 };

void WQMSetScaleValues(DisplayInfo* display);
void WQMSetImageScaling(DisplayInfo* display);
void WQMSetScaledImageSize(DisplayInfo* display);
void WQSetupScaledDraw(HDC hdc, DisplayInfo* display);
/* Holds a scaled size below 32767 pixels on its longer side, keeping its aspect. */
void WQMClampScaledSize(int64_t w, int64_t h, int32_t* outW, int32_t* outH);

/* ---- scroll bars and scrolling ------------------------------------------------ */

enum { SB_LINE_DOWN = 1, SB_LINE_UP = 2, SB_PAGE_DOWN = 3, SB_PAGE_UP = 4, SB_POSITION = 5 };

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

/* The host's block of the position query (message 3363). */
struct PositionRecord {
    uint32_t hostWord0;
    uint32_t kind;                /* 1, 2, 5, 6, 7 and 8 are answered */
    uint32_t hostWords[4];
    uint32_t position[4];         /* filled from basePosition */
};

/* Where the pointer stands in the view's window, for the auto-scroll of a
 * dragged band.  Returns 1 and fills the point, or 0 when it cannot be had. */
int32_t WQMQueryPointerNP(DisplayInfo* display, WQPoint* point);

/* ---- draw-to-rectangle ------------------------------------------------------------ */

/* The block the host passes with the four draw-to-rectangle messages. */
struct DrawToRectParams {
    uint16_t wholePicture;        /* in: non-zero the whole picture, 0 the selection */
    int32_t destTop;              /* in: destination rectangle, device units */
    int32_t destLeft;
    int32_t destBottom;
    int32_t destRight;
    int32_t sourceTop;            /* out of map: source rectangle, logical units */
    int32_t sourceLeft;
    int32_t sourceBottom;
    int32_t sourceRight;
    uint16_t privateDisplay;      /* in: the display passed is the service's own */
    HPALETTE palette;             /* out of draw: the palette made for the drawing; the host deletes it */
    uint32_t setting;             /* out of map: 3 when option 0x528A1 holds 2, else 2 */
    uint16_t setting2;            /* out of map: option 0x528A2 */
    uint32_t options;             /* in: DTR_OPT_ bits */
};

enum {
    DTR_OPT_NO_PAGE_BACKGROUND = 0x1,
    DTR_OPT_NO_UPDATE_REGION = 0x20,
    DTR_OPT_NO_SETUP_BACKGROUND = 0x40,
    DTR_OPT_PAGE_BRUSH = 0x80
};

int32_t WQMInitDrawToRect(DisplayInfo* display, DrawToRectParams* params);
int32_t WQMMapDrawToRect(DisplayInfo* display, DrawToRectParams* params);
int32_t WQMDrawToRect(DisplayInfo* display, DrawToRectParams* params);
int32_t WQMDeInitDrawToRect(DisplayInfo* display, DrawToRectParams* params);

/* ---- platform hooks ----------------------------------------------------------------- */

/* A stored number as chart records carry it: the value union and its format word. */
struct ChartNumber {
    FMTValueUnion value;
    uint32_t format;
};

int32_t WQMIsNativeNP(DisplayInfo* display);
int32_t WQMLoadNativeNP(DisplayInfo* display);
void WQMUnloadNativeNP(DisplayInfo* display);
void WQMPlayNativeNP(HDC surface, DisplayInfo* display);
void WQMSaveStateNP(DisplayInfo* display);
void WQMRestoreStateNP(DisplayInfo* display);
void WQMFillClipWithDIBPattern(HDC hdc, DisplayInfo* display, VectorInfo* vi, FillBounds* bounds);
int32_t WQMRenderDataNP(DisplayInfo* display, intptr_t lParam);
double GetNumberNP(const ChartNumber* number);
void WQColorRectNP(DisplayInfo* display, uint32_t colour, int32_t left, int32_t top, int32_t width,
                   int32_t height);

/* ---- pen and brush selection ---------------------------------------------------------- */

void WQMSelectPenNP(HDC hdc, DisplayInfo* display, VectorInfo* vi, const PenRecord* pen);
void WQMSelectBrushNP(HDC hdc, DisplayInfo* display, VectorInfo* vi, const BrushRecord* brush);
void WQMSelectPenExNP(HDC hdc, DisplayInfo* display, VectorInfo* vi, const PenRecord* pen);
void WQMSelectBrushExNP(HDC hdc, DisplayInfo* display, VectorInfo* vi, const BrushRecord* brush);
HOBJ CreatePenRtnNP(HDC hdc, const void* pen, CHFILE chunkFile, VectorInfo* vi);
HOBJ CreateBrushRtnNP(HDC hdc, const void* brush, CHFILE chunkFile, VectorInfo* vi);

#endif
