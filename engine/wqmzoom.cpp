/* Zoom, selection and the rubber band.
 *
 * The band is five points in window client coordinates (anchor, three
 * corners, anchor again) drawn as one polyline with the inverting raster
 * operation, so drawing it twice leaves the window as it was: every change
 * erases the old band by drawing it again and then draws the new one.
 *
 * The selection is kept in pixels of the scaled picture (scroll positions
 * included), right and bottom one past the last pixel.
 */
#include <X11/Xlib.h>

#include "wqmbytes.h"
#include "wqmdraw2.h"
#include "wqmproc.h"

uint16_t WQMFindPosition(DisplayInfo* display, uint32_t /*kind*/, void* position)
{
    auto* record = static_cast<PositionRecord*>(position);
    switch (record->kind) {
    case 1: case 2: case 5: case 6: case 7: case 8:
        for (int i = 0; i < 4; ++i)
            record->position[i] = display->basePosition[i];
        return 0;
    default:
        return 25;
    }
}

int32_t WQMQueryPointerNP(DisplayInfo* display, WQPoint* point)
{
    OutputInfo* output = display->outputInfo;
    if (!output)
        return 0;
    if (output->queryPointer) {
        int32_t x = 0, y = 0;
        if (!output->queryPointer(output, &x, &y))
            return 0;
        *point = {x, y};
        return 1;
    }
    if (!output->xDisplay || !output->xWindow)
        return 0;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(output->xDisplay, output->xWindow, &root, &child, &rootX, &rootY, &winX, &winY, &mask))
        return 0;
    *point = {winX, winY};
    return 1;
}
