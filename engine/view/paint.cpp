/* Painting: the background paint that plays one chunk per idle message,
 * its continuation on data arrival, its cancel and the deferred repaint,
 * and the synchronous play used while dragging, when no private surface can
 * be had, and by the draw-to-rectangle service.
 *
 * The loops that play chunk after chunk stop when a step makes no progress
 * (its resume point does not move): a store error that persists on one item
 * or data that has not arrived yet must not hang the view.  The next idle or
 * data-arrival message tries again.
 */
#include "primitives/primitives.h"
#include "engine/view/view.h"

namespace {

/* The play has overdrawn the band inside its update region; drawing it once
 * more inverted there shows it.  Outside that region the band still shows,
 * and inverting it there as well would erase it, so the redraw is clipped to
 * the region (no clip when the play covered the whole view). */
void redrawBand(HDC surface, DisplayInfo* display, HRGN playRegion, int selectClip)
{
    DUSetMapMode(surface, 1);
    DUSetWindowOrg(surface, 0, 0);
    DUSetViewportOrg(surface, display->clientOriginX, display->clientOriginY);
    if (selectClip)
        DUSelectClipRgn(surface, playRegion);
    DUSetROP2(surface, 6);
    DUPolyline(surface, display->bandPoints, 5);
}

int bandShown(const DisplayInfo* display)
{
    return display->selectionExists || display->bandActive;
}

/* While a band is dragged outside the window the view scrolls on even when
 * the mouse stands still: the pointer's place is posted as a mouse move. */
void postPointerPosition(DisplayInfo* display)
{
    WQPoint p;
    if (!WQMQueryPointerNP(display, &p))
        return;
    display->messageEntry(DE_MOUSE_MOVE, 0, DEPackPoint(p.x, p.y), display);
}

} // namespace

void WQMHandlePaint(DisplayInfo* display)
{
    if (display->flags & DF_BACKGROUND_PAINT) {
        display->flags |= DF_REPAINT_DEFERRED;
        return;
    }
    if (display->playMode != PLAY_NONE || display->headerPending)
        return;

    OutputInfo* out = display->outputInfo;
    HRGN region = display->paintRegion;
    display->flags &= static_cast<uint16_t>(~DF_COMPLETE);

    if (!(display->flags & DF_DRAGGING)) {
        display->paintSurface = DUGetDC(out);
        if (display->paintSurface) {
            display->beginDraw(display);
            HDC kept = out->hdc;
            out->hdc = display->paintSurface;
            WQSetupScaledDraw(display->paintSurface, display);
            DUSelectPalette(display, display->palette);
            if (region) {
                display->playUpdateRegion = DUCreateRectRgn(0, 0, 0, 0);
                DUCombineRgn(display->playUpdateRegion, region, nullptr, DU_RGN_COPY);
            }
            InitVectorPlay(display->paintSurface, region, display, PLAY_WINDOW);
            display->flags |= DF_BACKGROUND_PAINT;
            /* The window surface is given back before the first step: when
             * that step completes the picture, the private surface is
             * released inside it and must not be left in the output block. */
            out->hdc = kept;
            WQMBackgroundPaint(display);
            display->endDraw(display);
            return;
        }
    }

    HDC surface = out->hdc;
    display->beginDraw(display);
    WQSetupScaledDraw(surface, display);
    WQMPlayFile(surface, region, display, PLAY_WINDOW);
    if (bandShown(display)) {
        redrawBand(surface, display, region, region != nullptr);
        /* The window surface draws into its whole client area again. */
        if (region)
            WQMRestoreStateNP(display);
    }
    display->endDraw(display);
    out->hdc = surface;
}

uint16_t WQMBackgroundPaint(DisplayInfo* display)
{
    OutputInfo* out = display->outputInfo;
    display->beginDraw(display);
    HDC kept = out->hdc;
    out->hdc = display->paintSurface;
    const uint16_t done = PlayNextVectorChunk(display->paintSurface, display);
    out->hdc = kept;
    if (done && (display->flags & DF_COMPLETE))
        CancelBackgroundPaint(display);
    display->endDraw(display);
    return done;
}

void CancelBackgroundPaint(DisplayInfo* display)
{
    if (!(display->flags & DF_BACKGROUND_PAINT))
        return;
    CleanupVectorPlay(display->paintSurface, display);
    if (bandShown(display))
        redrawBand(display->paintSurface, display, display->playUpdateRegion, 1);
    if (display->playUpdateRegion) {
        DUDeleteRgn(display->playUpdateRegion);
        display->playUpdateRegion = nullptr;
    }
    DUReleaseDC(display->paintSurface);
    display->paintSurface = nullptr;
    display->flags &= static_cast<uint16_t>(~DF_BACKGROUND_PAINT);
}

void WQMHandleIdle(DisplayInfo* display)
{
    if (display->flags & DF_DRAGGING)
        postPointerPosition(display);

    if (display->flags & DF_REPAINT_DEFERRED) {
        display->flags &= static_cast<uint16_t>(~DF_REPAINT_DEFERRED);
        display->beginDraw(display);
        CancelBackgroundPaint(display);
        display->endDraw(display);
        display->requestRepaint(display, 0, 1);
    }

    if ((display->flags & DF_BACKGROUND_PAINT) && !(display->flags & DF_COMPLETE)) {
        SetClipMode(display->paintSurface, nullptr, &display->vectorInfo, display);
        WQMBackgroundPaint(display);
    }
}

void WQMContinueBackgroundPaint(DisplayInfo* display)
{
    if (!(display->flags & DF_BACKGROUND_PAINT) || (display->flags & DF_REPAINT_DEFERRED))
        return;
    display->beginDraw(display);
    WQSetupScaledDraw(display->outputInfo->hdc, display);
    for (;;) {
        const uint32_t before = display->vectorInfo.nextItemId;
        if (WQMBackgroundPaint(display))
            break;
        if (!(display->flags & DF_BACKGROUND_PAINT) || display->vectorInfo.nextItemId == before)
            break; /* nothing more has arrived, or the store keeps failing */
    }
    display->endDraw(display);
}

int32_t WQMPlayFile(HDC surface, HRGN region, DisplayInfo* display, int32_t mode)
{
    if (display->flags & DF_BACKGROUND_PAINT)
        CancelBackgroundPaint(display);
    if (display->playMode != PLAY_NONE)
        return 0;
    InitVectorPlay(surface, region, display, mode & 0xFFFF);
    for (;;) {
        const uint32_t before = display->vectorInfo.nextItemId;
        if (PlayNextVectorChunk(surface, display))
            break;
        if (display->vectorInfo.nextItemId == before)
            break; /* the rest of the picture cannot be read now */
    }
    CleanupVectorPlay(surface, display);
    return 1;
}
