/* The page background of a play and the palette-aware text colour. */
#include "primitives/primitives.h"
#include "engine/view/view.h"

namespace {

enum { BRUSH_PATTERN = 3, BRUSH_DIB_PATTERN = 5, BRUSH_PICTURE = 8 };
enum { PAGE_BRUSH_FLAG = 0x10000000u, PALETTE_RELATIVE = 0x02000000u };

} // namespace

void WQMDisplayBkgdColor(HDC hdc, BrushRecord* brush, uint32_t colour, DisplayInfo* display)
{
    VectorInfo* vi = &display->vectorInfo;
    if (!(display->header.flags & PAGE_BRUSH_FLAG))
        *brush = BrushRecord{0, colour, 0};
    WQMSelectBrushNP(hdc, display, vi, brush);
    vi->bkColour = colour;

    /* Pattern and picture brushes are outlined in black; the others in
     * their own colour, so that the page edge does not show. */
    PenRecord pen = {0, 0, 0, brush->colour};
    if (brush->style == BRUSH_PATTERN || brush->style == BRUSH_DIB_PATTERN || brush->style == BRUSH_PICTURE)
        pen.colour = 0;
    WQMSelectPenNP(hdc, display, vi, &pen);
    DUSetBkColor(hdc, vi->bkColour);

    /* A pattern brush paints its set bits in the text colour. */
    if (brush->style == BRUSH_PATTERN)
        DUSetTextColor(DUGetOutputInfo(hdc), brush->colour);
    if (!(display->flags & DF_NO_PAGE_BACKGROUND) &&
        (display->pageBackgroundOnScreen || (display->playMode == PLAY_DEVICE && display->pageBackgroundOnDevice)))
        VURectangleExt(hdc, display, vi, &display->pictureBounds);
    if (brush->style == BRUSH_PATTERN)
        DUSetTextColor(DUGetOutputInfo(hdc), vi->textColour);
}

void WQMSetTextColor(HDC hdc, DisplayInfo* display, VectorInfo* vi, const uint32_t* colour)
{
    uint32_t c = *colour;
    if (vi->paletteMode) {
        if (!vi->completePlayFinished)
            AddToPalette(hdc, display, &c);
        c |= PALETTE_RELATIVE;
    }
    vi->textColour = c;
    DUSetTextColor(DUGetOutputInfo(hdc), c);
}

void AddToPalette(HDC, DisplayInfo* display, uint32_t* colour)
{
    DUAddToPalette(display, display->palette, colour);
}
