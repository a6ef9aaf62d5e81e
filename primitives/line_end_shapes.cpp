/* The line-end shapes: the table of the fourteen figures, their sizes in shape
 * units and for the current pen, the pen and brush an end is drawn with, and
 * the oval as an outline of points.
 *
 * Shape frame: the tip lies at the origin, the figure extends toward -x (back
 * along the line) and spans y from -36 to 36. */
#include <math.h>

#include "primitives/primitives.h"
#include "engine/view/view.h"

/* ---- point lists ---------------------------------------------------------- */

static const WQPoint arrowPoints[] = {{-54, -36}, {0, 0}, {-54, 36}};
static const WQPoint stealthArrowPoints[] = {{-54, -36}, {0, 0}, {-54, 36}, {-36, 0}};
static const WQPoint diamondPoints[] = {{-36, -36}, {0, 0}, {-36, 36}, {-72, 0}};
static const WQPoint ovalPoints[] = {{0, 36}, {-72, -36}};
static const WQPoint squarePoints[] = {{-72, 36}, {0, 36}, {0, -36}, {-72, -36}};
/* The apex lies across the line; the base is on y = -36. */
static const WQPoint trianglePoints[] = {{-36, 36}, {0, -36}, {-72, -36}};
static const WQPoint tickPoints[] = {{0, 36}, {0, -36}};
static const WQPoint angleTickPoints[] = {{12, 36}, {-12, -36}};
/* One unit behind the first arrow's back corners. */
static const WQPoint secondArrowPoints[] = {{-109, -36}, {-55, 0}, {-109, 36}};

/* ---- programs --------------------------------------------------------------- */

#define FIG(op, list) {op, ENDER_KIND_POINTS, sizeof(list) / sizeof(list[0]), list}
#define DRAW {ENDER_DRAW, ENDER_KIND_POINTS, 0, nullptr}

static const EnderElement arrow[] = {FIG(ENDER_BEGIN_FILLED, arrowPoints), DRAW};
static const EnderElement openArrow[] = {FIG(ENDER_BEGIN_OPEN, arrowPoints), DRAW};
static const EnderElement stealthArrow[] = {FIG(ENDER_BEGIN_FILLED, stealthArrowPoints), DRAW};
static const EnderElement diamond[] = {FIG(ENDER_BEGIN_FILLED, diamondPoints), DRAW};
static const EnderElement oval[] = {{ENDER_ELLIPSE, 0, 2, ovalPoints}};
static const EnderElement square[] = {FIG(ENDER_BEGIN_FILLED, squarePoints), DRAW};
static const EnderElement triangle[] = {FIG(ENDER_BEGIN_FILLED, trianglePoints), DRAW};
static const EnderElement tickArrow[] = {FIG(ENDER_BEGIN_OPEN, tickPoints), DRAW, FIG(ENDER_BEGIN_FILLED, arrowPoints),
                                         DRAW};
static const EnderElement tickStealthArrow[] = {FIG(ENDER_BEGIN_OPEN, tickPoints), DRAW,
                                                FIG(ENDER_BEGIN_FILLED, stealthArrowPoints), DRAW};
static const EnderElement tickOpenArrow[] = {FIG(ENDER_BEGIN_OPEN, tickPoints), DRAW,
                                             FIG(ENDER_BEGIN_OPEN, arrowPoints), DRAW};
static const EnderElement tick[] = {FIG(ENDER_BEGIN_OPEN, tickPoints), DRAW};
static const EnderElement angleTick[] = {FIG(ENDER_BEGIN_OPEN, angleTickPoints), DRAW};
static const EnderElement doubleArrow[] = {FIG(ENDER_BEGIN_FILLED, arrowPoints), DRAW,
                                           FIG(ENDER_BEGIN_FILLED, secondArrowPoints), DRAW};
static const EnderElement doubleOpenArrow[] = {FIG(ENDER_BEGIN_OPEN, arrowPoints), DRAW,
                                               FIG(ENDER_BEGIN_OPEN, secondArrowPoints), DRAW};

#undef FIG
#undef DRAW

#define ROW(program, notch) {sizeof(program) / sizeof(program[0]), notch, program}

const EnderShape enders[ENDER_SHAPE_COUNT] = {
    ROW(arrow, 0),        ROW(openArrow, 0),     ROW(stealthArrow, 18),     ROW(diamond, 0),
    ROW(oval, 0),         ROW(square, 0),        ROW(triangle, 0),          ROW(tickArrow, 0),
    ROW(tickStealthArrow, 18), ROW(tickOpenArrow, 0), ROW(tick, 0),         ROW(angleTick, 0),
    ROW(doubleArrow, 0),  ROW(doubleOpenArrow, 0),
};

#undef ROW

/* ---- sizing ----------------------------------------------------------------- */

int32_t EnderInUse(const LineEndDescriptor* setting)
{
    // The record's shape word is not bounded by anything stored: only a row of
    // the table is a line end, every other value is none.
    return setting->shape >= 1 && setting->shape <= ENDER_SHAPE_COUNT;
}

int32_t GetBaseEnderSize(uint32_t shape, uint16_t disabled, int32_t* length, int32_t* width)
{
    if (disabled != 0 || (!length && !width))
        return 0;
    if (shape < 1 || shape > ENDER_SHAPE_COUNT)
        return 0;
    const EnderShape& row = enders[shape - 1];
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
    for (uint16_t i = 0; i < row.count; ++i) {
        const EnderElement& e = row.program[i];
        // Op and kind are not looked at: the oval's two box corners count too.
        const WQPoint* p = static_cast<const WQPoint*>(e.data);
        for (uint16_t j = 0; p && j < e.count; ++j) {
            if (!any) {
                minX = maxX = p[j].x;
                minY = maxY = p[j].y;
                any = true;
                continue;
            }
            minX = p[j].x < minX ? p[j].x : minX;
            maxX = p[j].x > maxX ? p[j].x : maxX;
            minY = p[j].y < minY ? p[j].y : minY;
            maxY = p[j].y > maxY ? p[j].y : maxY;
        }
    }
    if (length)
        *length = maxX - minX - row.notch;
    if (width)
        *width = maxY - minY;
    return 1;
}

uint16_t GetEnderLength(DisplayInfo* display, VectorInfo* vi, const LineEndDescriptor* setting)
{
    if (setting->flags & LE_DISABLED) {
        // A disabled end has no length; should the bail-out come back, the
        // end pulls nothing back.
        UTBailOut(17);
        return 0;
    }
    const PenRecord pen = WQMCurrentPen(display, vi);
    int32_t base = 0;
    if (!GetBaseEnderSize(setting->shape, 0, &base, nullptr))
        return 0;
    const uint32_t lengthNum = setting->lengthRatio >> 16, lengthDen = setting->lengthRatio & 0xFFFF;
    const uint32_t widthNum = setting->widthRatio >> 16, widthDen = setting->widthRatio & 0xFFFF;
    // A ratio with a zero denominator has no value: such an end is drawn but
    // does not shorten the line.
    if (lengthDen == 0 || widthDen == 0)
        return 0;
    // Single precision step by step, as stored pictures were laid out with it.
    const uint32_t sum = static_cast<uint32_t>(static_cast<int64_t>(pen.width) + base);
    float f = static_cast<float>(sum);
    f = f * static_cast<float>(lengthNum);
    f = f / static_cast<float>(lengthDen);
    f = f * static_cast<float>(widthNum);
    f = f / static_cast<float>(widthDen);
    const double rounded = floor(0.5 + static_cast<double>(f));
    // Only the low 16 bits are kept; fmod keeps them exactly for any size.
    return static_cast<uint16_t>(static_cast<uint32_t>(fmod(rounded, 65536.0)));
}

/* ---- pen and brush ------------------------------------------------------------ */

void SetupEnderPenAndBrush(HDC hdc, DisplayInfo* display, VectorInfo* vi, uint32_t flags, HOBJ* oldBrush,
                           HOBJ* oldPen, HOBJ* newBrush, HOBJ* newPen)
{
    const PenRecord pen = WQMCurrentPen(display, vi);
    const bool filled = (flags & LE_PEN_FILL) && !(flags & (LE_NO_PEN_FILL | LE_NO_PEN_FILL2));
    auto selectPenColourBrush = [&]() {
        const BrushRecord brush = {0, pen.colour, 0};
        *newBrush = DUCreateBrush(hdc, &brush);
        *oldBrush = DUSelectObject(hdc, *newBrush);
    };
    if (flags & LE_OUTLINE) {
        if (filled)
            selectPenColourBrush();
        // The outline is always solid, whatever the style of the current pen.
        const PenRecord outline = {0, pen.width, pen.widthY, pen.colour};
        *newPen = DUCreatePen(hdc, &outline);
        *oldPen = DUSelectObject(hdc, *newPen);
        return;
    }
    *oldPen = DUSelectStockObject(hdc, DU_STOCK_NULL_PEN);
    if (filled)
        selectPenColourBrush();
}

/* ---- the oval as points --------------------------------------------------------- */

int32_t EllipseToPolyPoints(VectorInfo* /*vi*/, const WQPoint box[2], WQPoint* points)
{
    const int32_t x0 = box[0].x, y0 = box[0].y, x1 = box[1].x, y1 = box[1].y;
    // Halves of sums, taken wide so that no sum of two coordinates overflows.
    auto half = [](int32_t a, int32_t b) { return static_cast<int32_t>((static_cast<int64_t>(a) + b) / 2); };
    const int32_t cx = half(x0, x1), cy = half(y0, y1);
    const int32_t qx0 = half(x0, cx), qx1 = half(cx, x1), qy0 = half(y0, cy), qy1 = half(cy, y1);
    // Inner control points half-way to the box corner: a little flatter than
    // a true ellipse, and it is this outline that is drawn.
    const WQPoint c[13] = {{cx, y0}, {qx0, y0}, {x0, qy0}, {x0, cy}, {x0, qy1}, {qx0, y1}, {cx, y1},
                           {qx1, y1}, {x1, qy1}, {x1, cy},  {x1, qy0}, {qx1, y0}, {cx, y0}};
    int32_t n = 0;
    for (int s = 0; s < 4; ++s) {
        const WQPoint* p = c + 3 * s;
        n += WQMBezierCurve(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, points + n, 16);
    }
    return n;
}
