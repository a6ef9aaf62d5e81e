/* Host calls whose real bodies have not landed yet.
 *
 * Each answers the neutral result (a store error, 0, null, nothing drawn) so
 * that the engine, the harness and the programs link and run while the host
 * is built.  A module that implements one of these deletes it from here in
 * the same change, as with engine/wqmpending.cpp; the file goes when it is
 * empty.
 */
#include "wqmdisplay.h"
#include "wqmhostview.h"

/* ==== chunk store ==== */

int CHGetItem(CHFILE /*file*/, int /*cls*/, uint32_t /*id*/, void* /*out*/, uint32_t* /*next*/) { return CH_ERR_NOITEM; }

int CHNextItemId(CHFILE /*file*/, int /*cls*/, uint32_t /*id*/, uint32_t* /*next*/) { return CH_ERR_NOITEM; }

int CHGetItemId(CHFILE /*file*/, int /*cls*/, uint32_t /*which*/, uint32_t* /*id*/) { return CH_ERR_NOITEM; }

int CHGetItemCount(CHFILE /*file*/, int /*cls*/, uint32_t* /*count*/) { return CH_ERR_NOITEM; }

int CHLockItemRange(CHFILE /*file*/, int /*cls*/, uint32_t /*position*/, uint32_t /*length*/, const uint8_t** /*out*/) { return CH_ERR_NOITEM; }

int CHUnlockItemRange(CHFILE /*file*/, int /*cls*/, uint32_t /*position*/, uint32_t /*length*/) { return CH_ERR_NOITEM; }

int CHGetSectionInfo(CHFILE /*file*/, uint32_t /*section*/, uint32_t /*info*/[4]) { return CH_ERR_NOITEM; }

int CHReadAhead(CHFILE /*file*/) { return CH_ERR_NOITEM; }

/* ==== drawing layer ==== */

XpBitmap XpCreateBitmapFromData(Display* /*display*/, Drawable /*drawable*/, const char* /*data*/, unsigned /*width*/, unsigned /*height*/) { return {}; }

HDC DUGetDC(OutputInfo* /*output*/) { return {}; }

void DUReleaseDC(HDC /*hdc*/) {}

OutputInfo* DUGetOutputInfo(HDC /*hdc*/) { return {}; }

int DUSetMapMode(HDC /*hdc*/, int32_t /*mode*/) { return {}; }

void DUSetWindowOrg(HDC /*hdc*/, int32_t /*x*/, int32_t /*y*/) {}

void DUSetWindowExt(HDC /*hdc*/, int32_t /*x*/, int32_t /*y*/) {}

void DUSetViewportOrg(HDC /*hdc*/, int32_t /*x*/, int32_t /*y*/) {}

void DUSetViewportExt(HDC /*hdc*/, int32_t /*x*/, int32_t /*y*/) {}

void DULPtoDP(HDC /*hdc*/, WQPoint* /*points*/, int32_t /*n*/) {}

void DUDPtoLP(HDC /*hdc*/, WQPoint* /*points*/, int32_t /*n*/) {}

HOBJ DUCreatePen(HDC /*hdc*/, const PenRecord* /*pen*/) { return {}; }

HOBJ DUCreateBrush(HDC /*hdc*/, const BrushRecord* /*brush*/) { return {}; }

HOBJ DUSelectObject(HDC /*hdc*/, HOBJ /*object*/) { return {}; }

HOBJ DUSelectStockObject(HDC /*hdc*/, int32_t /*id*/) { return {}; }

void DUDeleteObject(HDC /*hdc*/, HOBJ /*object*/) {}

int32_t DUSetROP2(HDC /*hdc*/, int32_t /*rop*/) { return {}; }

int32_t DUSetBkMode(HDC /*hdc*/, int32_t /*mode*/) { return {}; }

uint32_t DUSetBkColor(HDC /*hdc*/, uint32_t /*colour*/) { return {}; }

uint32_t DUSetTextColor(OutputInfo* /*output*/, uint32_t /*colour*/) { return {}; }

int32_t DUSetPolyFillMode(HDC /*hdc*/, int32_t /*mode*/) { return {}; }

void DURectangle(HDC /*hdc*/, const WQRect* /*rect*/) {}

void DURoundRect(HDC /*hdc*/, const int32_t /*roundRect*/[6]) {}

void DUEllipse(HDC /*hdc*/, const WQRect* /*box*/) {}

void DUPolygon(HDC /*hdc*/, const WQPoint* /*points*/, int32_t /*n*/) {}

void DUPolyPolygon(HDC /*hdc*/, const WQPoint* /*points*/, const int32_t* /*counts*/, int32_t /*polygons*/) {}

void DUPolyline(HDC /*hdc*/, const WQPoint* /*points*/, int32_t /*n*/) {}

void DUDrawLine(HDC /*hdc*/, const WQPoint* /*points*/) {}

void DUArc(HDC /*hdc*/, const ArcBox* /*box*/) {}

void DUChord(HDC /*hdc*/, const ArcBox* /*box*/) {}

void DUPie(HDC /*hdc*/, const ArcBox* /*box*/) {}

void DUSetPixel(HDC /*hdc*/, int32_t /*x*/, int32_t /*y*/, uint32_t /*colour*/) {}

HRGN DUCreateRectRgn(int32_t /*left*/, int32_t /*top*/, int32_t /*right*/, int32_t /*bottom*/) { return {}; }

HRGN DUCreatePolygonRgn(const WQPoint* /*points*/, int32_t /*n*/, int32_t /*fillMode*/) { return {}; }

HRGN DUCreatePolyPolygonRgn(const WQPoint* /*points*/, const int32_t* /*counts*/, int32_t /*polygons*/, int32_t /*fillMode*/) { return {}; }

int DUCombineRgn(HRGN /*destination*/, HRGN /*a*/, HRGN /*b*/, int32_t /*operation*/) { return {}; }

int DUIntersectRgn(HRGN /*destination*/, HRGN /*a*/, HRGN /*b*/) { return {}; }

int DURectInRegion(HRGN /*region*/, const WQRect* /*rect*/) { return {}; }

int DUSelectClipRgn(HDC /*hdc*/, HRGN /*region*/) { return {}; }

void DUDeleteRgn(HRGN /*region*/) {}

int DUCreatePalette(DisplayInfo* /*display*/, const PaletteBlock* /*block*/, HPALETTE* /*out*/) { return {}; }

void DUSelectPalette(DisplayInfo* /*display*/, HPALETTE /*palette*/) {}

void DUDeletePalette(DisplayInfo* /*display*/, HPALETTE /*palette*/) {}

void DUAddToPalette(DisplayInfo* /*display*/, HPALETTE /*palette*/, uint32_t* /*colour*/) {}

uint32_t DUGetColorRGBValue(HPALETTE /*palette*/, uint32_t /*colour*/) { return {}; }

void DUInitCounterTrack(OutputInfo* /*output*/) {}

void DUDeInitCounterTrack(OutputInfo* /*output*/) {}

void DUFreeFontCache(void* /*block*/, uint32_t /*handle*/) {}

void DUFreeFontOSHandles(OutputInfo* /*output*/, int32_t /*which*/) {}

void DUFreeGlyphWidthTables(DisplayInfo* display)
{
    if (picta::HostView* view = picta::hostViewOf(display))
        view->freeGlyphWidthTables();
}

void DUunixSetVScrollPos(DisplayInfo* display, int16_t position)
{
    if (picta::HostView* view = picta::hostViewOf(display))
        view->vScrollPos(position);
}

void DUunixSetVScrollRange(DisplayInfo* display, int16_t minimum, int16_t maximum)
{
    if (picta::HostView* view = picta::hostViewOf(display))
        view->vScrollRange(minimum, maximum);
}

void DUSetStyleDefaultVal(DisplayInfo* /*display*/, TextStyle* /*style*/) {}

void DUSetFrameStateDefaultVal(DisplayInfo* /*display*/, FrameState* /*state*/) {}

