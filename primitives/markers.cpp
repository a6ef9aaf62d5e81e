/* Markers: seventeen small symbols drawn into a box, sized about the box's
 * centre, for marker records and for chart series and legends. */
#include <math.h>

#include "primitives/primitives.h"
#include "engine/view/view.h"

// Decodes the fixed head of a marker: shape word at 0, size at 4, pen at 8, brush at 24. The
// length is checked before the first write, so on a 0 return the caller's style is left as it was.
int wqMarkerStyle(WQBytes v, size_t off, MarkerStyle* out)
{
    if (!wqHas(v, off, MARKER_STYLE_BYTES))
        return 0;
    out->shape = wqGetU32(v, off);
    out->size = wqGetU32(v, off + 4);
    wqPenRecord(v, off + 8, &out->pen);
    wqBrushRecord(v, off + 24, &out->brush);
    return 1;
}

// The style fills the first 36 bytes and the position follows it. The whole record is checked up
// front, so a short one returns 0 with nothing written, not even the style.
int wqMarkerRecord(WQBytes v, size_t off, MarkerRecord* out)
{
    if (!wqHas(v, off, MARKER_RECORD_BYTES))
        return 0;
    wqMarkerStyle(v, off, &out->style);
    out->x = wqGetI32(v, off + 36);
    out->y = wqGetI32(v, off + 40);
    return 1;
}

namespace {

const double kPi = 3.14159265359;

/* Gives one axis of the box the marker's size, keeping its centre: a shrunk
 * box ends one unit larger than the size and a grown one one unit smaller
 * when the difference is odd. */
void sizeAxis(int32_t sign, uint32_t size, int32_t* low, int32_t* high)
{
    // Worked in 64 bits, since two 32-bit edges can lie further apart than 32 bits hold.
    int64_t extent = static_cast<int64_t>(sign) * (static_cast<int64_t>(*high) - *low);
    // A box that runs against the axis sign is sized in its own direction;
    // read as an unsigned extent it would spread over the whole plane.
    if (extent < 0) {
        sign = -sign;
        extent = -extent;
    }
    int64_t d;
    // With sign 1, a box 0 to 10 and size 5 give d = -2, so 2 to 8; size 13 gives d = 1, so -1 to
    // 11. The extent is no longer negative here, which keeps the unsigned cast harmless.
    if (static_cast<uint64_t>(extent) > size)
        d = -((extent - size) / 2);
    else
        d = (static_cast<int64_t>(size) - extent) / 2;
    *low = wqClampI32(*low - sign * d);
    *high = wqClampI32(*high + sign * d);
}

// The box in 64 bits, so sums and differences of its edges cannot overflow. The width and height
// keep their sign: a box with top and bottom exchanged has a negative h, and shapes built from it
// come out mirrored.
struct Geometry {
    int64_t l, t, r, b, cx, cy, w, h;
};

WQPoint pt(int64_t x, int64_t y)
{
    return WQPoint{wqClampI32(x), wqClampI32(y)};
}

// Goes straight to DUDrawLine, so the line ends held in vi are not applied to marker strokes.
void line(HDC hdc, WQPoint a, WQPoint b)
{
    const WQPoint points[2] = {a, b};
    DUDrawLine(hdc, points);
}

void star(HDC hdc, DisplayInfo* display, VectorInfo* vi, const Geometry& g)
{
    const int64_t rx = g.w / 2, ry = g.h / 2;
    WQPoint p[11];
    for (int k = 0; k < 5; ++k) {
        // Outer points start at 90 degrees and step by 72; each inner point lies 36 degrees
        // further on, so k = 1 gives 18 and then -18.
        const double a = kPi / 2 - k * kPi / 2.5;
        const double b = kPi / 2 - kPi / 5 - k * kPi / 2.5;
        p[2 * k] = pt(g.cx + static_cast<int64_t>(rx * cos(a)), g.cy - static_cast<int64_t>(ry * sin(a)));
        // The inner points lie at half the radius: the truncated product is halved.
        p[2 * k + 1] = pt(g.cx + static_cast<int64_t>(rx * cos(b)) / 2, g.cy - static_cast<int64_t>(ry * sin(b)) / 2);
    }
    // The eleventh point repeats the first and closes the outline.
    p[10] = p[0];
    VUPolygonExt(hdc, display, vi, p, 11);
}

void drawShape(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQRect* box, uint32_t code)
{
    Geometry g;
    g.l = box->left;
    g.t = box->top;
    g.r = box->right;
    g.b = box->bottom;
    g.cx = (g.l + g.r) / 2;
    g.cy = (g.t + g.b) / 2;
    g.w = g.r - g.l;
    g.h = g.b - g.t;
    switch (code) {
    case MARKER_SQUARE:
        VURectangleExt(hdc, display, vi, box);
        break;
    case MARKER_DIAMOND: {
        const WQPoint p[5] = {pt(g.l, g.cy), pt(g.cx, g.t), pt(g.r, g.cy), pt(g.cx, g.b), pt(g.l, g.cy)};
        VUPolygonExt(hdc, display, vi, p, 5);
        break;
    }
    case MARKER_PLUS:
        line(hdc, pt(g.l, g.cy), pt(g.r, g.cy));
        line(hdc, pt(g.cx, g.t), pt(g.cx, g.b));
        break;
    case MARKER_CIRCLE:
        VUEllipseExt(hdc, display, vi, box);
        break;
    case MARKER_CROSS:
        line(hdc, pt(g.l, g.t), pt(g.r, g.b));
        line(hdc, pt(g.r, g.t), pt(g.l, g.b));
        break;
    case MARKER_TRIANGLE: {
        // Insets are fifths of the height and quarters of the width: a box 0 to 20 both ways gives
        // the tip (10, 4) and the base corners (15, 16) and (5, 16).
        const WQPoint p[4] = {pt(g.cx, g.t + g.h / 5), pt(g.r - g.w / 4, g.b - g.h / 5), pt(g.l + g.w / 4, g.b - g.h / 5),
                              pt(g.cx, g.t + g.h / 5)};
        VUPolygonExt(hdc, display, vi, p, 4);
        break;
    }
    case MARKER_STAR:
        star(hdc, display, vi, g);
        break;
    case MARKER_ASTERISK:
        line(hdc, pt(g.l + g.w / 5, g.cy), pt(g.r - g.w / 5, g.cy));
        line(hdc, pt(g.l + g.w / 4, g.t + g.h / 5), pt(g.r - g.w / 4, g.b - g.h / 5));
        line(hdc, pt(g.r - g.w / 4, g.t + g.h / 5), pt(g.l + g.w / 4, g.b - g.h / 5));
        break;
    case MARKER_SPOKES:
        line(hdc, pt(g.cx, g.cy), pt(g.l, g.t));
        line(hdc, pt(g.cx, g.cy), pt(g.r, g.t));
        line(hdc, pt(g.cx, g.cy), pt(g.cx, g.b));
        break;
    case MARKER_VBAR:
        line(hdc, pt(g.cx, g.t), pt(g.cx, g.b));
        break;
    case MARKER_HBAR:
        line(hdc, pt(g.l, g.cy), pt(g.r, g.cy));
        break;
    case MARKER_UPPER_HALF_BAR:
        line(hdc, pt(g.cx, g.t), pt(g.cx, g.cy));
        break;
    case MARKER_LOWER_HALF_BAR:
        line(hdc, pt(g.cx, g.b), pt(g.cx, g.cy));
        break;
    case MARKER_LEFT_HALF_BAR:
        line(hdc, pt(g.l, g.cy), pt(g.cx, g.cy));
        break;
    case MARKER_RIGHT_HALF_BAR:
        line(hdc, pt(g.r, g.cy), pt(g.cx, g.cy));
        break;
    case MARKER_DOT:
        line(hdc, pt(g.cx, g.cy), pt(g.cx, g.cy));
        break;
    default:  // none, and codes outside the table
        break;
    }
}

} // namespace

// Works on the caller's box in place: on return it holds the marker's size and, after a flip,
// exchanged top and bottom. The style is a copy, so changes to its brush stay local.
void WQMDrawMarker(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQRect* box, MarkerStyle style)
{
    const TileSettings savedTile = vi->tile;
    const int32_t xs = display->axisSignX, ys = display->axisSignY;
    // A size of zero keeps the box as given.
    if (style.size != 0) {
        sizeAxis(xs, style.size, &box->left, &box->right);
        sizeAxis(ys, style.size, &box->top, &box->bottom);
    }
    // A picture fill maps exactly one tile onto the marker.
    vi->tile.flags = 12;
    vi->tile.width = wqClampI32(static_cast<int64_t>(xs) * (static_cast<int64_t>(box->right) - box->left));
    vi->tile.height = wqClampI32(static_cast<int64_t>(ys) * (static_cast<int64_t>(box->bottom) - box->top));
    // Tested after sizing, so a hidden marker still hands back its resized box.
    if (style.shape & MARKER_HIDDEN) {
        vi->tile = savedTile;
        return;
    }
    WQMSelectPenNP(hdc, display, vi, &style.pen);
    // An unfilled marker loses its recorded brush style here, so the text colour below is set only
    // for filled ones.
    if (!(style.shape & MARKER_FILLED))
        style.brush.style = 1;
    OutputInfo* output = DUGetOutputInfo(hdc);
    if (style.brush.style == 3)
        DUSetTextColor(output, style.brush.colour);
    WQMSelectBrushNP(hdc, display, vi, &style.brush);
    // Both backgrounds may be asked for; they go down before the symbol and before the flip.
    if (style.shape & MARKER_RECT_FIRST)
        VURectangleExt(hdc, display, vi, box);
    if (style.shape & MARKER_ELLIPSE_FIRST)
        VUEllipseExt(hdc, display, vi, box);
    // Exchanging the edges turns h negative, so a triangle points the other way and an upper half
    // bar becomes a lower one. The tile height was taken earlier and keeps its sign.
    if (style.shape & MARKER_FLIP) {
        const int32_t top = box->top;
        box->top = box->bottom;
        box->bottom = top;
    }
    drawShape(hdc, display, vi, box, style.shape & MARKER_SHAPE_MASK);
    // Put back whether or not the brush changed it.
    DUSetTextColor(output, vi->textColour);
    vi->tile = savedTile;
}
