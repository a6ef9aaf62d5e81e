/* Gradient fill: linear, radial and rectangular bands of colour inside a
 * shape's clip.
 *
 * The fill paints over the shape's bounds and lets the clip the caller has
 * selected cut the bands to the shape.  Every band is one flat colour
 * stepping from the brush colour to the play's background colour.
 *
 * The percentages of a stored definition are unsigned words that nothing
 * keeps at 100 or below, and the bounds may span the whole 32-bit plane, so
 * the products of band geometry are formed in 128 bits and saturated back.
 */
#include <cmath>
#include <cstdlib>

#include "primitives/primitives.h"
#include "engine/view/view.h"

namespace {

enum { GRADIENT_LINEAR = 0, GRADIENT_RADIAL = 1, GRADIENT_RECTANGULAR = 2 };

enum {
    GRADIENT_DEF_BYTES = 20,
    GRADIENT_SWAP = 0x80000000u,
    BANDS_MAX = 32,
    BANDS_PALETTE_MAX = 16,
    PEN_NULL_STYLE = 5
};

struct GradientDef {
    uint32_t type;
    uint32_t xPercent;
    uint32_t yPercent;
    uint32_t angle;
    uint32_t maxBands;
};

using Wide = __int128;

int32_t clampWide(Wide v)
{
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

/* a·b·c / d, truncated toward zero; d is never 0 here. */
int32_t mulDiv(int64_t a, int64_t b, int64_t c, int64_t d)
{
    return clampWide(Wide(a) * b * c / d);
}

/* Reads the definition the brush's item names; 0 when it cannot be had
 * whole (no item, no data, a range short of the 20 bytes). */
int readDefinition(DisplayInfo* display, uint32_t itemId, GradientDef* out)
{
    ChunkItemInfo item{};
    if (CHGetItem(display->chunkFile, CLASS_ITEM, itemId, &item, nullptr) != CH_OK)
        return 0;
    const uint8_t* data = nullptr;
    if (CHLockItemRange(display->chunkFile, CLASS_DATA, item.a, GRADIENT_DEF_BYTES, &data) != CH_OK)
        return 0;
    const WQBytes v = wqBytes(data, data ? size_t(GRADIENT_DEF_BYTES) : 0);
    const int ok = wqU32(v, 0, &out->type) && wqU32(v, 4, &out->xPercent) && wqU32(v, 8, &out->yPercent) &&
                   wqU32(v, 12, &out->angle) && wqU32(v, 16, &out->maxBands);
    CHUnlockItemRange(display->chunkFile, CLASS_DATA, item.a, GRADIENT_DEF_BYTES);
    return ok;
}

WQPoint pointOf(double x, double y)
{
    return {wqSatI32(x), wqSatI32(y)};
}

/* The quad that encloses the bounds: P0→P1 is the axis of a linear
 * gradient, turned clockwise on the device by its angle. */
void buildQuad(DisplayInfo* display, const FillBounds& b, const GradientDef& def, WQPoint quad[4])
{
    const uint32_t turn = def.angle % 360;
    if ((def.type & ~GRADIENT_SWAP) != GRADIENT_LINEAR || turn == 0) {
        quad[0] = {b.left, b.top};
        quad[1] = {b.right, b.top};
        quad[2] = {b.right, b.bottom};
        quad[3] = {b.left, b.bottom};
        return;
    }
    const double theta = (turn % 90) * 3.14159265359 / 180.0;
    const double s = std::sin(theta);
    const double c = std::cos(theta);
    const double w = std::fabs(double(b.right) - double(b.left));
    const double h = std::fabs(double(b.bottom) - double(b.top));
    const double sx = display->axisSignX;
    const double sy = display->axisSignY;
    quad[0] = pointOf(b.left + sx * w * s * s, b.top - sy * w * s * c);
    quad[1] = pointOf(b.right + sx * h * s * c, b.top + sy * h * s * s);
    quad[2] = pointOf(b.right - sx * w * s * s, b.bottom + sy * w * s * c);
    quad[3] = pointOf(b.left - sx * h * s * c, b.bottom - sy * h * s * s);
    for (uint32_t a = turn; a >= 90; a -= 90) {
        const WQPoint first = quad[0];
        quad[0] = quad[1];
        quad[1] = quad[2];
        quad[2] = quad[3];
        quad[3] = first;
    }
}

int byteDistance(uint32_t a, uint32_t b, int shift)
{
    const int x = static_cast<int>((a >> shift) & 0xFF);
    const int y = static_cast<int>((b >> shift) & 0xFF);
    return x > y ? x - y : y - x;
}

/* The band colour i of n, byte by byte from start to end. */
uint32_t bandColour(uint32_t start, uint32_t end, int32_t i, int32_t n)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t s = static_cast<int32_t>((start >> shift) & 0xFF);
        const int32_t e = static_cast<int32_t>((end >> shift) & 0xFF);
        const int32_t c = e >= s ? s + (e - s) * i / (n - 1) : s - (s - e) * i / (n - 1);
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

void selectBand(HDC hdc, DisplayInfo* display, VectorInfo* vi, uint32_t colour)
{
    const BrushRecord band = {0, colour, 0};
    WQMSelectBrushNP(hdc, display, vi, &band);
}

WQPoint offset(WQPoint p, int32_t sign, int32_t dx, int32_t dy)
{
    return {wqClampI32(int64_t(p.x) + int64_t(sign) * dx), wqClampI32(int64_t(p.y) + int64_t(sign) * dy)};
}

/* One band of a linear gradient: a strip from each of the two edges that
 * cross the axis, meeting at x percent of it. */
void linearBand(HDC hdc, const WQPoint q[4], WQPoint d01, uint32_t percent, int32_t i, int32_t n)
{
    const int64_t p = percent;
    const int64_t rest = 100 - p;
    const int64_t whole = int64_t(n) * 100;
    auto fx = [&](int64_t k, int64_t m) { return mulDiv(k, m, d01.x, whole); };
    auto fy = [&](int64_t k, int64_t m) { return mulDiv(k, m, d01.y, whole); };
    const WQPoint first[4] = {offset(q[0], 1, fx(i, p), fy(i, p)), offset(q[0], 1, fx(i + 1, p), fy(i + 1, p)),
                              offset(q[3], 1, fx(i + 1, p), fy(i + 1, p)), offset(q[3], 1, fx(i, p), fy(i, p))};
    DUPolygon(hdc, first, 4);
    const WQPoint second[4] = {
        offset(q[1], -1, fx(i + 1, rest), fy(i + 1, rest)), offset(q[1], -1, fx(i, rest), fy(i, rest)),
        offset(q[2], -1, fx(i, rest), fy(i, rest)), offset(q[2], -1, fx(i + 1, rest), fy(i + 1, rest))};
    DUPolygon(hdc, second, 4);
}

/* The distance of the centre from the far edge, in percent of the size. */
int64_t farPart(uint32_t percent)
{
    return percent < 50 ? 100 - int64_t(percent) : int64_t(percent);
}

struct Centred {
    WQPoint origin;   /* P0 */
    WQPoint opposite; /* P2 */
    int64_t dx;
    int64_t dy;
    int32_t sx;
    int32_t sy;
    uint32_t p;
    uint32_t q;
};

void radialBand(HDC hdc, const Centred& g, int32_t i, int32_t n)
{
    const int32_t cx = wqClampI32(int64_t(g.origin.x) + mulDiv(g.sx, g.dx, g.p, 100));
    const int32_t cy = wqClampI32(int64_t(g.origin.y) + mulDiv(g.sy, g.dy, g.q, 100));
    const int64_t steps = int64_t(n - 1) * 100;
    const double rx = mulDiv(n - 1 - i, g.dx, farPart(g.p), steps);
    const double ry = mulDiv(n - 1 - i, g.dy, farPart(g.q), steps);
    const int64_t r = int64_t(std::floor(std::sqrt(rx * rx + ry * ry))) + 1;
    const WQRect box = {wqClampI32(cx - g.sx * r), wqClampI32(cy - g.sy * r), wqClampI32(cx + g.sx * r),
                        wqClampI32(cy + g.sy * r)};
    DUEllipse(hdc, &box);
}

void rectangularBand(HDC hdc, const Centred& g, int32_t i, int32_t n)
{
    const int64_t steps = int64_t(n - 1) * 100;
    const int64_t a = mulDiv(i, g.dx, g.p, steps);
    const int64_t b = mulDiv(i, g.dy, g.q, steps);
    const int64_t c = mulDiv(i, g.dx, 100 - int64_t(g.p), steps);
    const int64_t d = mulDiv(i, g.dy, 100 - int64_t(g.q), steps);
    const WQRect box = {wqClampI32(g.origin.x + g.sx * a), wqClampI32(g.origin.y + g.sy * b),
                        wqClampI32(g.opposite.x - g.sx * c), wqClampI32(g.opposite.y - g.sy * d)};
    DURectangle(hdc, &box);
}

} // namespace

int32_t WQMGradientBandCount(uint32_t start, uint32_t end, int16_t paletteMode, uint32_t maxBands)
{
    int32_t n = byteDistance(start, end, 16);
    const int g = byteDistance(start, end, 8);
    const int b = byteDistance(start, end, 0);
    if (g > n)
        n = g;
    if (b > n)
        n = b;
    if (n < 2)
        n = 2;
    const int32_t most = paletteMode ? BANDS_PALETTE_MAX : BANDS_MAX;
    if (n > most)
        n = most;
    if (maxBands != 0 && maxBands < static_cast<uint32_t>(n))
        n = static_cast<int32_t>(maxBands);
    return n < 2 ? 2 : n;
}

void WQMFillClipWithGradient(HDC hdc, DisplayInfo* display, VectorInfo* vi, FillBounds* bounds)
{
    const BrushRecord brush = WQMCurrentBrush(display, vi);
    GradientDef def{};
    /* A definition that cannot be read, or a geometry the engine does not
     * know, paints nothing and leaves pen and brush as they were. */
    if (!readDefinition(display, brush.data, &def))
        return;
    const uint32_t type = def.type & ~GRADIENT_SWAP;
    if (type > GRADIENT_RECTANGULAR)
        return;

    const PenRecord savedPen = WQMCurrentPen(display, vi);
    WQPoint quad[4];
    buildQuad(display, *bounds, def, quad);
    const PenRecord nullPen = {PEN_NULL_STYLE, 0, 0, 0};
    WQMSelectPenNP(hdc, display, vi, &nullPen);

    uint32_t start = WQGetRGBNP(hdc, display, vi, brush.colour);
    uint32_t end = WQGetRGBNP(hdc, display, vi, vi->bkColour);
    if (def.type & GRADIENT_SWAP) {
        const uint32_t t = start;
        start = end;
        end = t;
    }
    const int32_t n = WQMGradientBandCount(start, end, vi->paletteMode, def.maxBands);

    WQPoint d01{};
    Centred centred{};
    if (type == GRADIENT_LINEAR) {
        const int64_t x = int64_t(quad[1].x) - quad[0].x;
        const int64_t y = int64_t(quad[1].y) - quad[0].y;
        d01 = {wqClampI32(x > 0 ? x + 1 : x - 1), wqClampI32(y > 0 ? y + 1 : y - 1)};
        selectBand(hdc, display, vi, 0);
        DUPolygon(hdc, quad, 4);
    } else {
        centred.origin = quad[0];
        centred.opposite = quad[2];
        centred.dx = std::llabs(int64_t(quad[1].x) - quad[0].x) + 1;
        centred.dy = std::llabs(int64_t(quad[2].y) - quad[1].y) + 1;
        centred.sx = display->axisSignX;
        centred.sy = display->axisSignY;
        centred.p = def.xPercent;
        centred.q = def.yPercent;
    }
    /* On a window during screen play each band paints only its own shape;
     * elsewhere a band also covers the next one, so that no seam of the
     * device's rounding shows between them. */
    const int overlap = !(display->outputInfo && display->outputInfo->deviceKind == DEVICE_WINDOW &&
                          display->playMode == PLAY_WINDOW);

    for (int32_t i = 0; i < n; ++i) {
        selectBand(hdc, display, vi, bandColour(start, end, i, n));
        switch (type) {
        case GRADIENT_LINEAR:
            linearBand(hdc, quad, d01, def.xPercent, i, n);
            break;
        case GRADIENT_RADIAL:
            radialBand(hdc, centred, i, n);
            if (overlap && i < n - 1)
                radialBand(hdc, centred, i + 1, n);
            break;
        default:
            rectangularBand(hdc, centred, i, n);
            if (overlap && i < n - 1)
                rectangularBand(hdc, centred, i + 1, n);
            break;
        }
    }
    WQMSelectPenNP(hdc, display, vi, &savedPen);
}
