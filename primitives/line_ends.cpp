/* Drawing one line end: its placement on the line-end stack (translate to the
 * end point, scale to the pen and the setting's ratios, turn to the line's
 * direction) and the run of its shape program. */
#include <stdlib.h>
#include <string.h>

#include "primitives/primitives.h"

/* ---- placement ------------------------------------------------------------ */

static int64_t gcd64(int64_t a, int64_t b)
{
    while (b != 0) {
        const int64_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

/* A ratio as the 16-bit halves of a transform element.  Pens and ratios can
 * make the products pass 16 bits: the fraction is reduced, and if it still
 * does not fit both halves are halved together, which keeps its value close
 * instead of wrapping it into a different one.  A zero denominator stays
 * zero: the point transformation skips such an element, so the figure keeps
 * its table size. */
static void storeRatio(int64_t num, int64_t den, int16_t* outNum, int16_t* outDen)
{
    if (den == 0) {
        *outNum = static_cast<int16_t>(num > 32767 ? 32767 : num < -32768 ? -32768 : num);
        *outDen = 0;
        return;
    }
    if (num != 0) {
        const int64_t g = gcd64(num < 0 ? -num : num, den < 0 ? -den : den);
        num /= g;
        den /= g;
    }
    while (num > 32767 || num < -32768 || den > 32767 || den < -32768) {
        num /= 2;
        den /= 2;
    }
    // A denominator halved away keeps the element a (large) scaling.
    if (den == 0)
        den = 1;
    *outNum = static_cast<int16_t>(num);
    *outDen = static_cast<int16_t>(den);
}

void SetupAndDrawEndCap(DisplayInfo* display, VectorInfo* vi, int32_t x, int32_t y, uint32_t shape, uint32_t flags,
                        uint32_t widthRatio, uint32_t lengthRatio, int32_t angle)
{
    if (vi->endCapGuard || shape < 1 || shape > ENDER_SHAPE_COUNT)
        return;
    vi->endCapGuard = 1;

    int32_t baseWidth = 0;
    GetBaseEnderSize(shape, static_cast<uint16_t>(flags & LE_DISABLED), nullptr, &baseWidth);
    const int32_t shift = (flags & LE_SHIFT) ? baseWidth / 2 : 0;

    // Across: the width ratio, widened by the pen so that 72 units become
    // (pen width + 72) times the ratio.  Along: the across ratio times the
    // length ratio.
    int64_t across = widthRatio >> 16, acrossDen = widthRatio & 0xFFFF;
    if (!(flags & LE_NO_PEN_SCALE)) {
        int32_t w = 0;
        GetBaseEnderSize(shape, 0, nullptr, &w);
        const PenRecord pen = WQMCurrentPen(display, vi);
        across *= static_cast<int64_t>(pen.width) + w;
        acrossDen *= w;
    }
    const int64_t along = across * (lengthRatio >> 16), alongDen = acrossDen * (lengthRatio & 0xFFFF);

    TransformElement e[3];
    memset(e, 0, sizeof e);
    e[0].dx = wqClampI32(static_cast<int64_t>(x) + shift);
    e[0].dy = y;
    e[0].flags = (e[0].dx != 0 ? 0x4u : 0u) | (e[0].dy != 0 ? 0x8u : 0u);
    e[1].originX = x;
    e[1].originY = y;
    storeRatio(along, alongDen, &e[1].m11Num, &e[1].m11Den);
    storeRatio(across, acrossDen, &e[1].m22Num, &e[1].m22Den);
    e[1].flags = (along != alongDen ? 0x10u : 0u) | (across != acrossDen ? 0x20u : 0u);
    e[2].originX = x;
    e[2].originY = y;
    e[2].angle = angle;
    if (!(flags & LE_NO_ROTATION) && angle != 0)
        e[2].flags = 0x2;

    if (!PushTransformElements(vi, &vi->lineEndStack, 3, e)) {
        // Without its placement the figure would land at the picture's
        // origin: the end is left out and the failure reported.  The
        // refused push still counts as a level, which its pop takes away.
        PopTransform(&vi->lineEndStack);
        UTBailOut(30);
        vi->endCapGuard = 0;
        return;
    }
    SetupTransform(vi);
    DrawEndCap(display, vi, shape, flags);
    PopTransform(&vi->lineEndStack);
    SetupTransform(vi);
    vi->endCapGuard = 0;
}

/* ---- running a program ---------------------------------------------------------- */

namespace {

struct Figure {
    WQPoint* points = nullptr;
    int32_t used = 0;
    int32_t capacity = 0;
};

void freeFigure(Figure& f)
{
    free(f.points);
    f = Figure();
}

bool beginFigure(Figure& f)
{
    freeFigure(f);
    f.points = static_cast<WQPoint*>(UTGlobalAllocFunction(ENDER_BUFFER_POINTS * sizeof(WQPoint)));
    if (!f.points) {
        UTBailOut(30);
        return false;
    }
    f.capacity = ENDER_BUFFER_POINTS;
    return true;
}

/* Grows the buffer in steps of step points until need more points fit below
 * its capacity. */
bool reserveFigure(Figure& f, int32_t need, int32_t step)
{
    if (f.used + need < f.capacity)
        return true;
    int64_t capacity = f.capacity;
    while (f.used + need >= capacity)
        capacity += step;
    void* grown = realloc(f.points, static_cast<size_t>(capacity) * sizeof(WQPoint));
    if (!grown) {
        UTBailOut(30);
        return false;
    }
    f.points = static_cast<WQPoint*>(grown);
    f.capacity = static_cast<int32_t>(capacity);
    return true;
}

/* Gathers the elements from i up to the next draw step; returns that step's
 * index (or the program's end). */
uint16_t gatherFigure(VectorInfo* vi, const EnderShape* row, uint16_t i, Figure& f, bool& ok)
{
    uint16_t j = i;
    for (; j < row->count && row->program[j].op != ENDER_DRAW; ++j) {
        const EnderElement& e = row->program[j];
        if (!ok)
            continue;
        if (e.kind == ENDER_KIND_ARC && e.data) {
            // Room for the longest walk ArcToPoints can make, not merely one
            // growth step: a wide arc walks five quarter turns.
            if (!reserveFigure(f, ARC_TO_POINTS_MAX, ENDER_ARC_GROWTH)) {
                ok = false;
                continue;
            }
            WQPoint* at = f.points + f.used;
            const int32_t n = ArcToPoints(vi, static_cast<const ArcBox*>(e.data), at);
            WQMTransformPoints(vi, &vi->lineEndStack, at, at, n);
            f.used += n;
        } else if (e.kind == ENDER_KIND_POINTS && e.data && e.count > 0) {
            if (!reserveFigure(f, e.count, ENDER_POINTS_GROWTH)) {
                ok = false;
                continue;
            }
            WQPoint* at = f.points + f.used;
            memcpy(at, e.data, e.count * sizeof(WQPoint));
            WQMTransformPoints(vi, &vi->lineEndStack, at, at, e.count);
            f.used += e.count;
        }
    }
    return j;
}

struct Selection {
    HOBJ oldBrush = nullptr, oldPen = nullptr, newBrush = nullptr, newPen = nullptr;
};

void restoreSelection(HDC surface, const Selection& s)
{
    if (s.oldBrush)
        DUSelectObject(surface, s.oldBrush);
    if (s.oldPen)
        DUSelectObject(surface, s.oldPen);
    if (s.newBrush)
        DUDeleteObject(surface, s.newBrush);
    if (s.newPen)
        DUDeleteObject(surface, s.newPen);
}

void drawFigure(HDC surface, DisplayInfo* display, VectorInfo* vi, uint32_t flags, const Figure& f, bool filled)
{
    Selection s;
    SetupEnderPenAndBrush(surface, display, vi, flags, &s.oldBrush, &s.oldPen, &s.newBrush, &s.newPen);
    if (filled)
        DUPolygon(surface, f.points, f.used);
    else
        DUPolyline(surface, f.points, f.used);
    restoreSelection(surface, s);
}

void drawEllipse(HDC surface, DisplayInfo* display, VectorInfo* vi, uint32_t flags, const EnderElement& e)
{
    if (!e.data || e.count < 2)
        return;
    const WQPoint* corners = static_cast<const WQPoint*>(e.data);
    if (vi->axesKept) {
        // Nothing turns the figure: the oval stays a true ellipse in the box
        // of its two transformed corners.
        WQPoint box[2] = {corners[0], corners[1]};
        WQMTransformPoints(vi, &vi->lineEndStack, box, box, 2);
        Selection s;
        SetupEnderPenAndBrush(surface, display, vi, flags, &s.oldBrush, &s.oldPen, &s.newBrush, &s.newPen);
        const WQRect rect = {box[0].x, box[0].y, box[1].x, box[1].y};
        DUEllipse(surface, &rect);
        restoreSelection(surface, s);
        return;
    }
    Figure f;
    if (!beginFigure(f))
        return;
    f.used = EllipseToPolyPoints(vi, corners, f.points);
    WQMTransformPoints(vi, &vi->lineEndStack, f.points, f.points, f.used);
    drawFigure(surface, display, vi, flags, f, true);
    freeFigure(f);
}

} // namespace

void RunEnderProgram(DisplayInfo* display, VectorInfo* vi, const EnderShape* row, uint32_t flags)
{
    if (flags & LE_DISABLED)
        return;
    HDC surface = display->outputInfo ? display->outputInfo->hdc : nullptr;
    Figure f;
    bool filled = false;
    bool open = false;  // a figure has begun and not been drawn
    bool ok = true;
    uint16_t i = 0;
    while (i < row->count) {
        const EnderElement& e = row->program[i];
        switch (e.op) {
        case ENDER_BEGIN_FILLED:
        case ENDER_BEGIN_OPEN:
        case ENDER_CONTINUE:
            if (e.op == ENDER_BEGIN_FILLED)
                filled = true;
            // A continue step with no figure begun starts an open one.
            if (e.op != ENDER_CONTINUE || !open) {
                ok = beginFigure(f);
                open = true;
            }
            i = gatherFigure(vi, row, i, f, ok);
            break;
        case ENDER_DRAW:
            // A draw step with no figure begun has nothing to draw.
            if (open && ok && f.used > 0)
                drawFigure(surface, display, vi, flags, f, filled);
            freeFigure(f);
            open = false;
            ok = true;
            ++i;
            break;
        case ENDER_ELLIPSE:
            freeFigure(f);
            open = false;
            ok = true;
            drawEllipse(surface, display, vi, flags, e);
            ++i;
            break;
        default:
            ++i;
            break;
        }
    }
    freeFigure(f);
}

void DrawEndCap(DisplayInfo* display, VectorInfo* vi, uint32_t shape, uint32_t flags)
{
    if (shape < 1 || shape > ENDER_SHAPE_COUNT)
        return;
    RunEnderProgram(display, vi, &enders[shape - 1], flags);
}
