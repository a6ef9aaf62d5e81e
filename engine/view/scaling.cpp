/* Scaling and scaled drawing.
 *
 * The scale of a view is a size in device pixels, the current scaled size:
 * the natural size (the picture at 100 %), the size the scaling mode gives
 * for the client area, or that size after zoom steps.  Every scaled size is
 * held below 32767 pixels, keeping its aspect; the natural size is held the
 * same way, so that the option 0x528A4 report (current and natural sizes)
 * never carries a size the drawing layer cannot take.  All products are
 * formed in 64 bits.
 *
 * The mapping of a surface is map mode 2: the window extent is the picture's
 * signed logical extent (a negative axis sign turns that axis over), the
 * viewport extent the scaled size, the window origin the picture's top left
 * and the viewport origin the client origin less the scroll position.
 */
#include "picta/bytes.h"
#include "engine/view/view.h"

namespace {

constexpr int64_t kMaxScaled = 32767;

/* Units per inch of 0 are taken as 72, as the header read does. */
int64_t unitsPerInch(uint16_t upi)
{
    return upi ? upi : 72;
}

/* The low 16 bits of a quotient, 0 when the divisor is 0. */
int64_t low16Quotient(int64_t a, int64_t b, int64_t divisor)
{
    if (divisor == 0)
        return 0;
    return static_cast<uint16_t>(a * b / divisor);
}

void writeScaledSize(DisplayInfo* display)
{
    uint8_t block[16];
    wqPutU32(block + 0, static_cast<uint32_t>(display->scaledWidth));
    wqPutU32(block + 4, static_cast<uint32_t>(display->naturalWidth));
    wqPutU32(block + 8, static_cast<uint32_t>(display->scaledHeight));
    wqPutU32(block + 12, static_cast<uint32_t>(display->naturalHeight));
    display->writeOption(display, OPT_SCALED_SIZE, 0, block);
}

} // namespace

void WQMSetScaleValues(DisplayInfo* display)
{
    const int64_t pw = display->pictureWidth;
    const int64_t ph = display->pictureHeight;
    const int64_t cw = display->clientWidth;
    const int64_t ch = display->clientHeight;

    const int64_t nw = pw * static_cast<int64_t>(display->dpiX) / unitsPerInch(display->unitsPerInchX);
    const int64_t nh = ph * static_cast<int64_t>(display->dpiY) / unitsPerInch(display->unitsPerInchY);
    if (nw >= 0 && nh >= 0) {
        WQMClampScaledSize(nw, nh, &display->naturalWidth, &display->naturalHeight);
    } else {
        /* An inconsistent header (extent against its axis sign): keep the
         * low 16 bits, which is all a natural size ever carried. */
        display->naturalWidth = static_cast<uint16_t>(nw);
        display->naturalHeight = static_cast<uint16_t>(nh);
    }

    int64_t w = display->scaledWidth;
    int64_t h = display->scaledHeight;

    if (display->zoomAction != ZOOM_TO_SELECTION && !(display->flags & DF_ZOOMED)) {
        switch (display->scalingMode) {
        case SCALE_FIT:
            if (ph * cw >= pw * ch) {
                h = ch;
                w = low16Quotient(pw, ch, ph);
            } else {
                w = cw;
                h = low16Quotient(ph, cw, pw);
            }
            break;
        case SCALE_FIT_HEIGHT:
            h = ch;
            w = low16Quotient(pw, ch, ph);
            break;
        case SCALE_FIT_WIDTH:
            w = cw;
            h = low16Quotient(ph, cw, pw);
            break;
        case SCALE_STRETCH:
            w = cw;
            h = ch;
            break;
        default:
            w = display->naturalWidth;
            h = display->naturalHeight;
            break;
        }
        display->baseWidth = static_cast<int32_t>(w);
        display->baseHeight = static_cast<int32_t>(h);
    }

    bool zoomStep = true;
    if (display->zoomAction == ZOOM_TO_SELECTION) {
        const int64_t sw = static_cast<uint16_t>(display->selection.right - display->selection.left);
        const int64_t sh = static_cast<uint16_t>(display->selection.bottom - display->selection.top);
        if (sw != 0 && sh != 0) {
            int64_t zw, zh;
            if (sh * cw >= sw * ch) {
                zw = w * ch / sh;
                zh = h * ch / sh;
            } else {
                zw = w * cw / sw;
                zh = h * cw / sw;
            }
            int32_t cwOut, chOut;
            WQMClampScaledSize(zw, zh, &cwOut, &chOut);
            w = cwOut;
            h = chOut;
            display->zoomAction = ZOOM_NONE;
        } else {
            zoomStep = false;
        }
    }

    if (zoomStep) {
        switch (display->zoomAction) {
        case ZOOM_IN:
            w = (w * 3) >> 1;
            h = (h * 3) >> 1;
            break;
        case ZOOM_OUT: {
            /* The limit looks at the whole sizes, not their low 16 bits. */
            const int64_t ow = 2 * w / 3;
            const int64_t oh = 2 * h / 3;
            if (ow > 4 && oh > 5) {
                w = ow;
                h = oh;
            }
            break;
        }
        default:
            break;
        }
    }

    WQMClampScaledSize(w, h, &display->scaledWidth, &display->scaledHeight);
    display->zoomAction = ZOOM_NONE;
    display->logicalWidth = wqClampI32(static_cast<int64_t>(display->pictureWidth) * display->axisSignX);
    display->logicalHeight = wqClampI32(static_cast<int64_t>(display->pictureHeight) * display->axisSignY);
}

void WQMSetImageScaling(DisplayInfo* display)
{
    WQMSetScaleValues(display);
    display->scrollX = 0;
    display->scrollY = 0;
    writeScaledSize(display);
}

void WQMSetScaledImageSize(DisplayInfo* display)
{
    WQPoint size = {display->logicalWidth, display->logicalHeight};
    display->beginDraw(display);
    HDC surface = display->outputInfo->hdc;
    DUSetMapMode(surface, 2);
    DUSetWindowExt(surface, display->logicalWidth, display->logicalHeight);
    DUSetViewportExt(surface, display->scaledWidth, display->scaledHeight);
    DULPtoDP(surface, &size, 1);
    display->endDraw(display);
    display->deviceWidth = size.x;
    display->deviceHeight = size.y;
}

void WQSetupScaledDraw(HDC hdc, DisplayInfo* display)
{
    DUSetMapMode(hdc, 2);
    DUSetWindowExt(hdc, display->logicalWidth, display->logicalHeight);
    DUSetViewportExt(hdc, display->scaledWidth, display->scaledHeight);
    WQPoint visible = {display->logicalWidth, display->logicalHeight};
    DULPtoDP(hdc, &visible, 1);
    display->visibleWidth = visible.x < display->clientWidth ? visible.x : display->clientWidth;
    display->visibleHeight = visible.y < display->clientHeight ? visible.y : display->clientHeight;
    DUSetWindowOrg(hdc, display->pictureBounds.left, display->pictureBounds.top);
    DUSetViewportOrg(hdc, wqClampI32(static_cast<int64_t>(display->clientOriginX) - display->scrollX),
                     wqClampI32(static_cast<int64_t>(display->clientOriginY) - display->scrollY));
}

void WQMClampScaledSize(int64_t w, int64_t h, int32_t* outW, int32_t* outH)
{
    if (w < kMaxScaled && h < kMaxScaled) {
        *outW = static_cast<int32_t>(w);
        *outH = static_cast<int32_t>(h);
    } else if (w > h) {
        *outW = static_cast<int32_t>(kMaxScaled);
        *outH = static_cast<int32_t>(h * kMaxScaled / w);
    } else {
        *outH = static_cast<int32_t>(kMaxScaled);
        *outW = static_cast<int32_t>(w * kMaxScaled / h);
    }
}
