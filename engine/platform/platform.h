/* The platform layer under X11: the hooks the view and the player call
 * around plays and for native data, stored numbers, and the pen and brush
 * front ends with their create routines. */
#ifndef PICTA_ENGINE_PLATFORM_PLATFORM_H
#define PICTA_ENGINE_PLATFORM_PLATFORM_H

#include "picta/display.h"

struct FillBounds;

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
