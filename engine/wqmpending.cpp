/* Entry points whose real bodies have not landed yet.
 *
 * Each answers the neutral result (0, null, nothing drawn) so that the engine
 * links and runs while its modules are built.  A module that implements one
 * of these deletes it from here in the same change.  What is still here when a
 * release is cut is listed in README.md as not done.
 */
#include "wqmchart.h"
#include "wqmdraw2.h"
#include "wqmproc.h"

/* ==== open and close (view core) ==== */

void WQMHandleOpenDisplay(DisplayInfo* /*display*/) {}

void WQMInitDisplayStructure(DisplayInfo* /*display*/) {}

void WQMInitDisplayVectorInfo(DisplayInfo* /*display*/) {}

void WQMInitDisplayImage(DisplayInfo* /*display*/) {}

void WQMGetBasePosition(DisplayInfo* /*display*/) {}

void WQMLoadInit(void) {}

void WQMFreeStyle(void* /*style*/, int32_t /*unused*/) {}

void WQMDeInitDisplay(DisplayInfo* /*display*/) {}

void WQMHandleDataArrival(DisplayInfo* /*display*/) {}

void WQMHandleCloseDisplay(DisplayInfo* /*display*/) {}

/* ==== header, palette, hooks, scaling, scroll bars, pens, brushes and caches ==== */

void WQMHandleReadAhead(DisplayInfo* /*display*/) {}

HPALETTE VUSetupPalette(HDC /*surface*/, DisplayInfo* /*display*/, uint16_t* /*entryCount*/, int32_t /*flag*/) { return {}; }

HPALETTE UNIXSetupPalette(DisplayInfo* /*display*/, const ChunkItemInfo* /*item*/) { return {}; }

uint32_t WQGetRGBNP(HDC /*surface*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, uint32_t /*colour*/) { return {}; }

void WQMSetScaleValues(DisplayInfo* /*display*/) {}

void WQMSetImageScaling(DisplayInfo* /*display*/) {}

void WQMSetScaledImageSize(DisplayInfo* /*display*/) {}

void WQSetupScaledDraw(HDC /*hdc*/, DisplayInfo* /*display*/) {}

void WQMSetupScrollBars(DisplayInfo* /*display*/) {}

void WQMHandleHScroll(DisplayInfo* /*display*/, uint32_t /*code*/, uint32_t /*value*/) {}

void WQMHandleVScroll(DisplayInfo* /*display*/, uint32_t /*code*/, uint32_t /*value*/) {}

int32_t WQMIsNativeNP(DisplayInfo* /*display*/) { return {}; }

int32_t WQMLoadNativeNP(DisplayInfo* /*display*/) { return {}; }

void WQMUnloadNativeNP(DisplayInfo* /*display*/) {}

void WQMPlayNativeNP(HDC /*surface*/, DisplayInfo* /*display*/) {}

void WQMSaveStateNP(DisplayInfo* /*display*/) {}

void WQMRestoreStateNP(DisplayInfo* /*display*/) {}

void WQMFillClipWithDIBPattern(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, FillBounds* /*bounds*/) {}

int32_t WQMRenderDataNP(DisplayInfo* /*display*/, intptr_t /*lParam*/) { return {}; }

double GetNumberNP(const ChartNumber* /*number*/) { return {}; }

void WQColorRectNP(DisplayInfo* /*display*/, uint32_t /*colour*/, int32_t /*left*/, int32_t /*top*/, int32_t /*width*/, int32_t /*height*/) {}

void WQMSelectPenNP(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const PenRecord* /*pen*/) {}

void WQMSelectBrushNP(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const BrushRecord* /*brush*/) {}

void WQMSelectPenExNP(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const PenRecord* /*pen*/) {}

void WQMSelectBrushExNP(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const BrushRecord* /*brush*/) {}

HOBJ CreatePenRtnNP(HDC /*hdc*/, const void* /*pen*/, CHFILE /*chunkFile*/, VectorInfo* /*vi*/) { return {}; }

HOBJ CreateBrushRtnNP(HDC /*hdc*/, const void* /*brush*/, CHFILE /*chunkFile*/, VectorInfo* /*vi*/) { return {}; }

int32_t InitTable(HDC /*hdc*/, ObjectTable* /*table*/, int32_t /*stockObject*/, uint16_t /*recordSize*/, ObjectCreateRoutine /*create*/, int16_t /*capacity*/) { return {}; }

int32_t ClearTable(DisplayInfo* /*display*/, HDC /*hdc*/, ObjectTable* /*table*/, int32_t /*stockObject*/) { return {}; }

void SelectObjectIndirect(DisplayInfo* /*display*/, HDC /*hdc*/, ObjectTable* /*table*/, const void* /*record*/) {}

ObjectTable* WQMCurrentBrushTable(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

ObjectTable* WQMCurrentPenTable(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

BrushRecord WQMCurrentBrush(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

PenRecord WQMCurrentPen(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

uint32_t WQMCurrentBrushStyle(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

uint32_t WQMCurrentBrushColor(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

uint32_t WQMCurrentBrushTagId(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

uint32_t WQMCurrentBrushHatch(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

int16_t WQMIsCurrentBrushPattern(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

int16_t WQMIsCurrentBrushGradient(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

void WQMCurrentBrushIsPattern(DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void WQMCurrentBrushIsGradient(DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void WQMCurrentBrushIsDraftMode(DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

HOBJ WQMCurrentBrushHandle(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

HOBJ WQMCurrentPenHandle(DisplayInfo* /*display*/, VectorInfo* /*vi*/) { return {}; }

/* ==== painting, play driver, router, page background, extended shapes ==== */

void WQMHandlePaint(DisplayInfo* /*display*/) {}

void WQMHandleIdle(DisplayInfo* /*display*/) {}

void WQMContinueBackgroundPaint(DisplayInfo* /*display*/) {}

uint16_t WQMBackgroundPaint(DisplayInfo* /*display*/) { return {}; }

void CancelBackgroundPaint(DisplayInfo* /*display*/) {}

int32_t WQMPlayFile(HDC /*surface*/, HRGN /*region*/, DisplayInfo* /*display*/, int32_t /*mode*/) { return {}; }

void InitVectorPlay(HDC /*hdc*/, HRGN /*region*/, DisplayInfo* /*display*/, int32_t /*mode*/) {}

void InitRequiredVectorInfo(DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void InitVectorInfoForWQVTPlaying(HDC /*hdc*/, HRGN /*region*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void InitVectorInfoForOSPlaying(HDC /*hdc*/, HRGN /*region*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void InitFrame(DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

int32_t SetVectorAttribs(HDC /*hdc*/, DisplayInfo* /*display*/) { return {}; }

uint16_t PlayNextVectorChunk(HDC /*hdc*/, DisplayInfo* /*display*/) { return {}; }

void CleanupVectorPlay(HDC /*hdc*/, DisplayInfo* /*display*/) {}

void PlayVectorRecord(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/, uint32_t /*id*/, uint32_t* /*next*/) {}

void PlayNormalRecord(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/, uint32_t /*id*/, uint32_t* /*next*/) {}

uint32_t SkipToEndLabel(DisplayInfo* /*display*/, uint32_t /*id*/) { return {}; }

void WQMDisplayBkgdColor(HDC /*hdc*/, BrushRecord* /*brush*/, uint32_t /*colour*/, DisplayInfo* /*display*/) {}

void WQMSetTextColor(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const uint32_t* /*colour*/) {}

void VURectangleExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const WQRect* /*rect*/) {}

void VURoundRectExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const int32_t /*roundRect*/[6]) {}

void VUPolygonExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const WQPoint* /*points*/, int32_t /*count*/) {}

void VUPolyPolygonExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const WQPoint* /*points*/, const int32_t* /*counts*/, int32_t /*polygons*/) {}

void VUEllipseExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const WQRect* /*box*/) {}

void VUPieExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const ArcBox* /*box*/) {}

void PlayChartRecord(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/, uint32_t /*id*/, uint32_t* /*next*/) {}

/* ==== shape records, line ends, markers ==== */

void Play_STARTPOLY(VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ENDPOLY(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void Play_POINTS(VectorInfo* /*vi*/, const RecordHeader* /*record*/, WQBytes /*data*/) {}

void Play_CPRECTANGLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_CPELLIPSE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_CPARCTRIPLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_CPARCANGLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_CPPIEANGLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ARCCLOCKWISE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ARCANGLECLOCKWISE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ARCTRIPLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_PIETRIPLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_CHORDTRIPLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ELLIPSERADII(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ARCRADII(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_PIERADII(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_CHORDRADII(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_MARKERATPOINT(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void VUDrawLineExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const WQPoint /*line*/[2]) {}

void VUArcExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const ArcBox* /*arc*/, int16_t /*clockwise*/) {}

void VUPolylineExt(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQPoint* /*points*/, int32_t /*n*/) {}

/* ==== zoom, selection, draw-to-rectangle ==== */

void WQMHandleMouseMove(DisplayInfo* /*display*/, uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) {}

void WQMSelectAll(DisplayInfo* /*display*/) {}

void WQMClearSelection(DisplayInfo* /*display*/) {}

void WQMMagnifyDisplay(DisplayInfo* /*display*/, const WQPoint* /*point*/, int32_t /*action*/) {}

void WQMTurnOffZoom(DisplayInfo* /*display*/) {}

int32_t WQMGetEmbeddedObject(HDC /*hdc*/, DisplayInfo* /*display*/, GraphicObject* /*object*/, uint32_t /*itemId*/) { return {}; }

int32_t WQMInitDrawToRect(DisplayInfo* /*display*/, DrawToRectParams* /*params*/) { return {}; }

int32_t WQMMapDrawToRect(DisplayInfo* /*display*/, DrawToRectParams* /*params*/) { return {}; }

int32_t WQMDrawToRect(DisplayInfo* /*display*/, DrawToRectParams* /*params*/) { return {}; }

int32_t WQMDeInitDrawToRect(DisplayInfo* /*display*/, DrawToRectParams* /*params*/) { return {}; }

/* ==== paths, clipping, transform workers and text ==== */

void Play_BEGINPATH(VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ENDPATH(VectorInfo* /*vi*/) {}

void Play_CLOSEPATH(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_BEGINGROUP(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_ENDGROUP(VectorInfo* /*vi*/) {}

int16_t ApplyTransform(HDC /*hdc*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/) { return {}; }

void AddRecordToPath(DisplayInfo* /*display*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/) {}

void FreePath(VectorInfo* /*vi*/) {}

void CloseSubPath(VectorInfo* /*vi*/, int16_t /*close*/) {}

void DrawPath(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, int16_t /*mode*/) {}

void DrawPathWithPenChanges(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/) {}

void AddPenChange(VectorInfo* /*vi*/, uint32_t /*penItemId*/) {}

int32_t SetClipMode(HDC /*hdc*/, const uint32_t* /*mode*/, VectorInfo* /*vi*/, DisplayInfo* /*display*/) { return {}; }

void ClipPathFromTag(HDC /*hdc*/, VectorInfo* /*vi*/, DisplayInfo* /*display*/, WQBytes /*data*/) {}

void WQMSelectFont(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/) {}

void Play_TEXTATPOINT(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/, uint32_t /*id*/, uint32_t* /*next*/) {}

void Play_CPTEXTATPOINT(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/, uint32_t /*id*/, uint32_t* /*next*/) {}

void Play_TEXTATARCANGLE(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, WQBytes /*data*/, uint32_t /*id*/, uint32_t* /*next*/) {}

void Play_BEGINTEXTFRAME(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* /*vi*/, const RecordHeader* /*record*/, WQBytes /*data*/, uint32_t /*id*/, uint32_t* /*next*/) {}
