/* Shapes: figures built in device pixels and painted with the selected pen
 * and brush, by copy or by inversion. */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/draw/draw_internal.h"
#include "host/draw/figures.h"

using namespace picta::du;

namespace {

/* Device coordinates handed to Cairo stay within its fixed-point range. */
constexpr double kFar = 4194304.0;

double clampFar(double v)
{
    return v < -kFar ? -kFar : (v > kFar ? kFar : v);
}

void setRgb(cairo_t* cr, uint32_t rgb)
{
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

/* Bit (x, y) of an 8 x 8 hatch cell, or -1 when the code has no hatch. */
int hatchBit(uint32_t code, int x, int y)
{
    switch (code) {
    case 0: return y == 0;                       /* horizontal */
    case 1: return x == 0;                       /* vertical */
    case 2: return x == y;                       /* top-left to bottom-right */
    case 3: return x + y == 7;                   /* bottom-left to top-right */
    case 4: return x == 0 || y == 0;             /* cross */
    case 5: return x == y || x + y == 7;         /* diagonal cross */
    default: return -1;
    }
}

void uint32ToCell(uint32_t* px, uint32_t rgb, bool opaque)
{
    *px = opaque ? (0xFF000000u | rgb) : 0u;
}

BrushPaint brushPaint(const DUContext* dc, bool asMask)
{
    BrushPaint p;
    const DUBrushObject& b = dc->brush->brush;
    uint32_t colour = asMask ? 0x00FFFFFF : resolveColour(dc->target, b.colour);
    uint32_t bk = asMask ? 0x00FFFFFF : resolveColour(dc->target, dc->bkColour);
    switch (b.style) {
    case 0:
        p.fill = Fill::Solid;
        p.rgb = colour;
        return p;
    case 2: {
        if (hatchBit(b.hatch, 0, 0) < 0) {
            p.fill = Fill::Solid;
            p.rgb = colour;
            return p;
        }
        p.fill = Fill::Cell;
        p.cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        cairo_surface_flush(p.cell);
        unsigned char* d = cairo_image_surface_get_data(p.cell);
        int stride = cairo_image_surface_get_stride(p.cell);
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++) {
                uint32_t v;
                if (hatchBit(b.hatch, x, y))
                    uint32ToCell(&v, colour, true);
                else
                    uint32ToCell(&v, bk, dc->bkMode == 2);
                memcpy(d + y * stride + 4 * x, &v, 4);
            }
        cairo_surface_mark_dirty(p.cell);
        return p;
    }
    case 3: {
        XpBitmap bm = b.bitmap;
        if (!bm) {
            p.fill = Fill::Solid;
            p.rgb = colour;
            return p;
        }
        // Set bits take the text colour, clear bits the background colour,
        // whatever the background mode.
        uint32_t fg = asMask ? 0x00FFFFFF : resolveColour(dc->target, dc->target->textColour);
        int w = static_cast<int>(std::min(bm->width, 64u));
        int h = static_cast<int>(std::min(bm->height, 64u));
        p.fill = Fill::Cell;
        p.cell = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_flush(p.cell);
        unsigned char* d = cairo_image_surface_get_data(p.cell);
        int stride = cairo_image_surface_get_stride(p.cell);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                uint32_t v;
                uint32ToCell(&v, bitmapBit(bm, x, y) ? fg : bk, true);
                memcpy(d + y * stride + 4 * x, &v, 4);
            }
        cairo_surface_mark_dirty(p.cell);
        return p;
    }
    default:
        // Hollow, and the styles the engine fills itself under a clip.
        return p;
    }
}

/* The dash pattern of a pen style scaled to the pen's width: the number of
 * lengths written to out (at most six), 0 for a solid pen. */
int dashesFor(uint32_t style, double width, double out[6])
{
    static const double dash[] = {18, 6};
    static const double dot[] = {3, 3};
    static const double dashDot[] = {9, 6, 3, 6};
    static const double dashDotDot[] = {9, 3, 3, 3, 3, 3};
    const double* p = nullptr;
    int n = 0;
    switch (style & 0xF) {
    case 1: p = dash; n = 2; break;
    case 2: p = dot; n = 2; break;
    case 3: p = dashDot; n = 4; break;
    case 4: p = dashDotDot; n = 6; break;
    default: break;
    }
    for (int i = 0; i < n; i++)
        out[i] = p[i] * width;
    return n;
}

/* An open path through pixel centres.  A thin pen's first and last
 * segments reach half a pixel further, so that both end points are drawn and
 * dashes start at a pixel edge. */
void openPath(cairo_t* cr, const Pt* pts, size_t n, double shift, bool thin)
{
    if (n == 0)
        return;
    // A line needs two distinct points: one point, or points that all
    // coincide, draw nothing (a rubber band of no size is erased by drawing
    // nothing, as it was never drawn).
    if (std::all_of(pts, pts + n, [&](const Pt& q) { return q.x == pts[0].x && q.y == pts[0].y; }))
        return;
    auto at = [&](size_t k) { return Pt{pts[k].x + shift, pts[k].y + shift}; };
    Pt first = at(0), last = at(n - 1);
    if (thin) {
        auto extend = [](Pt& end, const Pt& from) {
            double dx = end.x - from.x, dy = end.y - from.y;
            double len = std::hypot(dx, dy);
            end.x += 0.5 * dx / len;
            end.y += 0.5 * dy / len;
        };
        // Coincident points give no direction: look past them.
        size_t i = 1;
        while (pts[i].x == pts[0].x && pts[i].y == pts[0].y)
            i++;
        extend(first, at(i));
        size_t j = n - 2;
        while (pts[j].x == pts[n - 1].x && pts[j].y == pts[n - 1].y)
            j--;
        extend(last, at(j));
    }
    cairo_move_to(cr, first.x, first.y);
    for (size_t k = 1; k + 1 < n; k++) {
        Pt q = at(k);
        cairo_line_to(cr, q.x, q.y);
    }
    cairo_line_to(cr, last.x, last.y);
}

/* A line from a point to itself: a dot the width of the pen.  A thin pen
 * covers the point's one pixel; a wide one its round cap. */
void dotPath(cairo_t* cr, const Pt& q, double shift, bool thin)
{
    const double x = q.x + shift, y = q.y + shift;
    cairo_move_to(cr, thin ? x - 0.5 : x, y);
    cairo_line_to(cr, thin ? x + 0.5 : x, y);
}

void polygonPath(cairo_t* cr, const Pt* pts, size_t n, double shift)
{
    if (n == 0)
        return;
    cairo_move_to(cr, pts[0].x + shift, pts[0].y + shift);
    for (size_t k = 1; k < n; k++)
        cairo_line_to(cr, pts[k].x + shift, pts[k].y + shift);
    cairo_close_path(cr);
}

/* An ellipse of centre cx, cy and radii rx, ry; from a0 to a1 (parametric,
 * radians) counter-clockwise as seen on the device, or whole when full. */
void ellipseArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, bool full, bool join)
{
    rx = std::max(rx, 0.01);
    ry = std::max(ry, 0.01);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    if (full) {
        if (!join)
            cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, 0, 1, a0, a0 - 2 * M_PI);
    } else {
        if (!join)
            cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, 0, 1, a0, a1);
    }
    cairo_restore(cr);
}

void ellipsePath(cairo_t* cr, const Box& b, double inset)
{
    double cx = (b.l + b.r) / 2, cy = (b.t + b.b) / 2;
    ellipseArc(cr, cx, cy, (b.r - b.l) / 2 - inset, (b.b - b.t) / 2 - inset, 0, 0, true, false);
    cairo_close_path(cr);
}

void roundRectPath(cairo_t* cr, const Box& b, double rx, double ry, double inset)
{
    double l = b.l + inset, t = b.t + inset, r = b.r - inset, bt = b.b - inset;
    rx = std::min(std::max(rx - inset, 0.0), (r - l) / 2);
    ry = std::min(std::max(ry - inset, 0.0), (bt - t) / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, l, t, r - l, bt - t);
        return;
    }
    cairo_new_sub_path(cr);
    ellipseArc(cr, r - rx, t + ry, rx, ry, 0, -M_PI / 2, false, true);
    ellipseArc(cr, l + rx, t + ry, rx, ry, -M_PI / 2, -M_PI, false, true);
    ellipseArc(cr, l + rx, bt - ry, rx, ry, M_PI, M_PI / 2, false, true);
    ellipseArc(cr, r - rx, bt - ry, rx, ry, M_PI / 2, 0, false, true);
    cairo_close_path(cr);
}

void arcPath(cairo_t* cr, const Figure& f, double inset, double shift)
{
    double ox = shift - 0.5;
    if (f.arc == ArcKind::Pie)
        cairo_move_to(cr, f.cx + ox, f.cy + ox);
    ellipseArc(cr, f.cx + ox, f.cy + ox, f.rx - inset, f.ry - inset, f.a0, f.a1, f.full, f.arc == ArcKind::Pie);
    if (f.arc != ArcKind::Arc)
        cairo_close_path(cr);
}

/* Lines and arcs have no inside. */
bool hasArea(const Figure& f)
{
    switch (f.shape) {
    case Shape::Open:
    case Shape::Dot:
        return false;
    case Shape::Arc:
        return f.arc != ArcKind::Arc;
    default:
        return true;
    }
}

bool hasOutline(const Figure& f)
{
    return f.shape != Shape::Pixel;
}

void areaPath(cairo_t* cr, const Figure& f)
{
    const Box& b = f.box;
    switch (f.shape) {
    case Shape::Rect:
        cairo_rectangle(cr, b.l, b.t, b.r - b.l, b.b - b.t);
        break;
    case Shape::RoundRect:
        roundRectPath(cr, b, f.rx, f.ry, 0);
        break;
    case Shape::Ellipse:
        ellipsePath(cr, b, 0);
        break;
    case Shape::Polygons: {
        const Pt* p = f.pts;
        for (size_t i = 0; i < f.polygons; p += f.counts[i++])
            polygonPath(cr, p, f.counts[i], 0);
        break;
    }
    case Shape::Arc:
        arcPath(cr, f, 0, 0.5);
        break;
    case Shape::Pixel:
        cairo_rectangle(cr, f.cx, f.cy, 1, 1);
        break;
    case Shape::Open:
    case Shape::Dot:
        break;
    }
}

/* shift: where the outline lies relative to pixel corners (0.5 puts it on
 * pixel centres; even pen widths use 1.0 so that the pen covers whole
 * pixels, the extra one to the right and below). */
void outlinePath(cairo_t* cr, const Figure& f, double shift, bool thin)
{
    const Box& b = f.box;
    switch (f.shape) {
    case Shape::Rect:
        cairo_rectangle(cr, b.l + shift, b.t + shift, b.r - b.l - 1, b.b - b.t - 1);
        break;
    case Shape::RoundRect:
        cairo_save(cr);
        cairo_translate(cr, shift - 0.5, shift - 0.5);
        roundRectPath(cr, b, f.rx, f.ry, 0.5);
        cairo_restore(cr);
        break;
    case Shape::Ellipse:
        cairo_save(cr);
        cairo_translate(cr, shift - 0.5, shift - 0.5);
        ellipsePath(cr, b, 0.5);
        cairo_restore(cr);
        break;
    case Shape::Polygons: {
        const Pt* p = f.pts;
        for (size_t i = 0; i < f.polygons; p += f.counts[i++])
            polygonPath(cr, p, f.counts[i], shift);
        break;
    }
    case Shape::Open:
        openPath(cr, f.pts, f.npts, shift, thin);
        break;
    case Shape::Dot:
        dotPath(cr, Pt{f.cx, f.cy}, shift, thin);
        break;
    case Shape::Arc:
        arcPath(cr, f, 0.5, shift);
        break;
    case Shape::Pixel:
        break;
    }
}

/* The fill rule of the surface.  A figure of one simple outline covers the
 * same pixels by either rule, and Cairo fills by winding faster; files keep
 * the rule as the surface set it. */
cairo_fill_rule_t fillRule(const DUContext* dc, const Figure& f)
{
    const Kind kind = dc->target->kind;
    const bool simple = f.shape == Shape::Rect || f.shape == Shape::Ellipse || f.shape == Shape::RoundRect ||
                        f.shape == Shape::Pixel;
    if (dc->fillMode == 2 || (simple && (kind == Kind::Image || kind == Kind::Xlib)))
        return CAIRO_FILL_RULE_WINDING;
    return CAIRO_FILL_RULE_EVEN_ODD;
}

/* An SVG file gets one element for a filled and outlined figure when Cairo
 * is handed one path for both (it writes a fill followed by a stroke of the
 * same path as one element).  The inside is then filled within the outline
 * rather than to the figure's edge; a solid pen covers the difference for
 * the figures whose outline lies on or inside their edge, so the picture
 * is the same. */
bool oneElement(const DUContext* dc, const Figure& f, bool asMask)
{
    if (asMask || dc->target->kind != Kind::Svg || (dc->pen->pen.style & 0xF) != 0)
        return false;
    switch (f.shape) {
    case Shape::Rect:
    case Shape::RoundRect:
    case Shape::Ellipse:
        return true;
    case Shape::Arc:
        return f.arc != ArcKind::Arc;
    default:
        return false;
    }
}

/* Sets the inside's paint as the source. */
void setAreaSource(cairo_t* cr, BrushPaint& bp)
{
    if (bp.fill == Fill::Solid) {
        setRgb(cr, bp.rgb);
        return;
    }
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(bp.cell);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pat);
    cairo_pattern_destroy(pat);
    cairo_surface_destroy(bp.cell);
    bp.cell = nullptr;
}

} // namespace

/* The paint of the figure on dc: the inside with the brush (or the
 * figure's own colour), the outline with the pen.  asMask paints every
 * colour as opaque white (the inversion mask).  A cell fill holds a
 * surface that paintFigure gives back. */
Paint picta::du::paintOf(const DUContext* dc, const Figure& f, bool asMask)
{
    Paint p;
    const PenRecord& pen = dc->pen->pen;
    p.outlined = (pen.style & 0xF) != 5 && hasOutline(f);
    p.width = penDeviceWidth(dc, pen.width);
    p.thin = p.width <= 1.0;
    p.shift = (static_cast<long>(p.width) % 2 == 0) ? 1.0 : 0.5;
    if (hasArea(f)) {
        if (f.fixedColour) {
            p.fill.fill = Fill::Solid;
            p.fill.rgb = asMask ? 0x00FFFFFF : resolveColour(dc->target, f.colour);
        } else {
            p.fill = brushPaint(dc, asMask);
        }
        p.inside = p.fill.fill != Fill::Empty;
        p.shared = p.outlined && oneElement(dc, f, asMask);
        p.rule = fillRule(dc, f);
    }
    if (!p.outlined)
        return p;
    p.nDashes = dashesFor(pen.style, p.width, p.dashes);
    p.opaqueGaps = p.nDashes && dc->bkMode == 2;
    if (p.opaqueGaps)
        p.gapRgb = asMask ? 0x00FFFFFF : resolveColour(dc->target, dc->bkColour);
    p.penRgb = asMask ? 0x00FFFFFF : resolveColour(dc->target, pen.colour);
    return p;
}

/* Paints the figure on cr: the inside, then the outline. */
void picta::du::paintFigure(cairo_t* cr, const Figure& f, Paint& p, Settings& set)
{
    bool pathKept = false;
    if (p.inside) {
        setAreaSource(cr, p.fill);
        set.newPath();
        if (p.shared)
            outlinePath(cr, f, p.shift, p.thin);
        else
            areaPath(cr, f);
        set.rule(p.rule);
        if (p.shared) {
            cairo_fill_preserve(cr);
            set.pathKept();
        } else {
            cairo_fill(cr);
            set.pathUsed();
        }
        pathKept = p.shared;
    }
    if (!p.outlined)
        return;
    if (!pathKept) {
        set.newPath();
        outlinePath(cr, f, p.shift, p.thin);
    }
    set.width(p.width);
    set.join(f.closed || p.thin ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
    set.miterLimit();
    set.cap(p.thin ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    if (p.opaqueGaps) {
        // Opaque background: the gaps take the background colour.
        setRgb(cr, p.gapRgb);
        cairo_stroke_preserve(cr);
    }
    if (p.nDashes) {
        set.cap(CAIRO_LINE_CAP_BUTT);
        cairo_set_dash(cr, p.dashes, p.nDashes, 0);
    }
    setRgb(cr, p.penRgb);
    cairo_stroke(cr);
    set.pathUsed();
    if (p.nDashes)
        cairo_set_dash(cr, nullptr, 0, 0);
}

namespace {

void paintFigure(cairo_t* cr, const DUContext* dc, const Figure& f, bool asMask)
{
    Paint p = paintOf(dc, f, asMask);
    Settings unknown(cr);
    paintFigure(cr, f, p, unknown);
}

bool pixelExact(const TargetImpl* t)
{
    return t->kind == Kind::Image || t->kind == Kind::Xlib;
}

/* The raster operations 1 to 16 as truth tables over (pen bit, screen bit):
 * bit (2 * pen + screen) of code - 1 is the result.  13 copies, 6 inverts. */
uint32_t mix(int32_t rop, uint32_t screen, uint32_t pen)
{
    uint32_t table = static_cast<uint32_t>(rop - 1);
    uint32_t out = 0;
    if (table & 1)
        out |= ~pen & ~screen;
    if (table & 2)
        out |= ~pen & screen;
    if (table & 4)
        out |= pen & ~screen;
    if (table & 8)
        out |= pen & screen;
    return out & 0x00FFFFFF;
}

/* The device pixels a figure may touch, within the target. */
struct Bounds {
    long x0, y0, x1, y1;
};

Bounds figureBounds(const DUContext* dc, const Figure& f)
{
    const TargetImpl* t = dc->target;
    double pad = penDeviceWidth(dc, dc->pen->pen.width) + 2;
    return {std::max<long>(0, static_cast<long>(std::floor(f.minX - pad))),
            std::max<long>(0, static_cast<long>(std::floor(f.minY - pad))),
            std::min<long>(t->width, static_cast<long>(std::ceil(f.maxX + pad)) + 1),
            std::min<long>(t->height, static_cast<long>(std::ceil(f.maxY + pad)) + 1)};
}

/* The figure painted as by copying onto a transparent scratch image of the
 * bounds: colour where it paints, nothing elsewhere.  asMask paints white. */
cairo_surface_t* scratchFigure(const DUContext* dc, const Figure& f, const Bounds& b, bool asMask)
{
    cairo_surface_t* s = cairo_image_surface_create(asMask ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32,
                                                    static_cast<int>(b.x1 - b.x0), static_cast<int>(b.y1 - b.y0));
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr, -static_cast<double>(b.x0), -static_cast<double>(b.y0));
    if (dc->clip)
        clipToRegion(cr, dc->clip);
    paintFigure(cr, dc, f, asMask);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

/* Mixes the scratch figure s into the 32-bit pixels of dst (whose first row
 * and column are those of the bounds). */
void mixInto(int32_t rop, cairo_surface_t* s, unsigned char* dst, int ds, long w, long h)
{
    const unsigned char* src = cairo_image_surface_get_data(s);
    int ss = cairo_image_surface_get_stride(s);
    for (long y = 0; y < h; y++)
        for (long x = 0; x < w; x++) {
            uint32_t pen;
            memcpy(&pen, src + y * ss + 4 * x, 4);
            if ((pen >> 24) < 0x80)
                continue;
            unsigned char* px = dst + y * ds + 4 * x;
            uint32_t v;
            memcpy(&v, px, 4);
            v = (v & 0xFF000000u) | mix(rop, v, pen);
            memcpy(px, &v, 4);
        }
}

/* Image and X targets: every pixel the figure covers is mixed once with
 * what it would have painted there.  An X surface is read back for the
 * figure's bounds and written again. */
bool mixFigure(DUContext* dc, const Figure& f)
{
    flushFigures();
    TargetImpl* t = dc->target;
    Bounds b = figureBounds(dc, f);
    if (b.x1 <= b.x0 || b.y1 <= b.y0)
        return true;
    cairo_surface_t* s = scratchFigure(dc, f, b, false);
    if (!s)
        return true;
    long w = b.x1 - b.x0, h = b.y1 - b.y0;
    bool done = true;
    if (t->kind == Kind::Image) {
        cairo_surface_flush(t->surface);
        int ds = cairo_image_surface_get_stride(t->surface);
        unsigned char* dst = cairo_image_surface_get_data(t->surface) + b.y0 * ds + 4 * b.x0;
        mixInto(dc->rop, s, dst, ds, w, h);
        cairo_surface_mark_dirty(t->surface);
    } else {
        cairo_rectangle_int_t area{static_cast<int>(b.x0), static_cast<int>(b.y0), static_cast<int>(w),
                                   static_cast<int>(h)};
        cairo_surface_t* image = cairo_surface_map_to_image(t->surface, &area);
        cairo_format_t format = cairo_image_surface_get_format(image);
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS &&
            (format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32)) {
            cairo_surface_flush(image);
            mixInto(dc->rop, s, cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image), w, h);
            cairo_surface_mark_dirty(image);
        } else {
            done = false;
        }
        cairo_surface_unmap_image(t->surface, image);
        // cairo-xlib may hold the written pixels back until a flush.
        cairo_surface_flush(t->surface);
    }
    cairo_surface_destroy(s);
    return done;
}

/* Other targets invert through a difference with white under a mask of the
 * figure, so that each pixel is inverted once. */
void invertFigure(DUContext* dc, const Figure& f)
{
    flushFigures();
    Bounds b = figureBounds(dc, f);
    if (b.x1 <= b.x0 || b.y1 <= b.y0)
        return;
    cairo_surface_t* mask = scratchFigure(dc, f, b, true);
    if (!mask)
        return;
    cairo_t* cr = cairo_create(dc->target->surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_mask_surface(cr, mask, static_cast<double>(b.x0), static_cast<double>(b.y0));
    cairo_destroy(cr);
    cairo_surface_destroy(mask);
}

/* A surface with nothing to draw on, or whose mix leaves every pixel as it
 * is, shows no figure: the shapes skip building one. */
bool drawsNothing(const DUContext* dc)
{
    return !dc->target->surface || dc->rop == 11;
}

void drawFigure(DUContext* dc, const Figure& f)
{
    TargetImpl* t = dc->target;
    if (drawsNothing(dc))
        return;
    if (dc->rop != 13 && pixelExact(t) && mixFigure(dc, f))
        return;
    if (dc->rop == 6) {
        invertFigure(dc, f);
        return;
    }
    if (dc->rop == 13 && queueable(dc, f)) {
        queueFigure(dc, f);
        return;
    }
    // Vector targets (and X visuals of other depths) copy for the mixes
    // other than inversion.
    if (cairo_t* cr = surfaceContext(dc))
        paintFigure(cr, dc, f, false);
}


Pt dev(const DUContext* dc, int32_t x, int32_t y)
{
    WQPoint d = toDevice(dc->map, {x, y});
    return {clampFar(d.x), clampFar(d.y)};
}

void bound(Figure& f, const Pt* pts, size_t n)
{
    if (n == 0)
        return;
    f.minX = f.maxX = pts[0].x;
    f.minY = f.maxY = pts[0].y;
    for (size_t i = 1; i < n; i++) {
        f.minX = std::min(f.minX, pts[i].x);
        f.maxX = std::max(f.maxX, pts[i].x);
        f.minY = std::min(f.minY, pts[i].y);
        f.maxY = std::max(f.maxY, pts[i].y);
    }
}

/* A box in device pixels from two logical corners, ordered. */
Box devBox(const DUContext* dc, int32_t l, int32_t t, int32_t r, int32_t b)
{
    Pt a = dev(dc, l, t);
    Pt c = dev(dc, r, b);
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

Figure boxFigure(Shape shape, const Box& b)
{
    Figure f;
    f.shape = shape;
    f.box = b;
    f.minX = b.l;
    f.minY = b.t;
    f.maxX = b.r;
    f.maxY = b.b;
    return f;
}

/* The device points of the figure being drawn.  Shapes are drawn one at a
 * time and none keeps its points, so one array serves them all and grows
 * only to the largest figure. */
std::vector<Pt>& scratchPoints()
{
    static auto* pts = new std::vector<Pt>;
    return *pts;
}

std::vector<size_t>& scratchCounts()
{
    static auto* counts = new std::vector<size_t>;
    return *counts;
}

/* Appends the device points of n logical points to the scratch array. */
void appendDevPoints(const DUContext* dc, const WQPoint* points, int32_t n)
{
    std::vector<Pt>& out = scratchPoints();
    for (int32_t i = 0; i < n; i++)
        out.push_back(dev(dc, points[i].x, points[i].y));
}

/* Parametric angle of the ray from the centre through p. */
double rayAngle(double cx, double cy, double rx, double ry, Pt p)
{
    double dx = p.x + 0.5 - cx, dy = p.y + 0.5 - cy;
    if (dx == 0 && dy == 0)
        return 0;
    return std::atan2(dy / std::max(ry, 0.01), dx / std::max(rx, 0.01));
}

void arcFigure(DUContext* dc, const ArcBox* a, ArcKind kind)
{
    if (drawsNothing(dc))
        return;
    Box b = devBox(dc, a->left, a->top, a->right, a->bottom);
    Pt s = dev(dc, a->startX, a->startY);
    Pt e = dev(dc, a->endX, a->endY);
    Figure f = boxFigure(Shape::Arc, b);
    f.arc = kind;
    f.cx = (b.l + b.r) / 2;
    f.cy = (b.t + b.b) / 2;
    f.rx = (b.r - b.l) / 2;
    f.ry = (b.b - b.t) / 2;
    f.a0 = rayAngle(f.cx, f.cy, f.rx, f.ry, s);
    f.a1 = rayAngle(f.cx, f.cy, f.rx, f.ry, e);
    f.full = std::fabs(f.a0 - f.a1) < 1e-12;
    f.closed = kind != ArcKind::Arc;
    drawFigure(dc, f);
}

std::string boxText(const ArcBox* a)
{
    return strf("%d,%d,%d,%d,%d,%d,%d,%d", a->left, a->top, a->right, a->bottom, a->startX, a->startY, a->endX,
                a->endY);
}

} // namespace

void DURectangle(HDC hdc, const WQRect* rect)
{
    if (!liveContext(hdc) || !rect)
        return;
    record(hdc, [&] { return strf("DURectangle(%d,%d,%d,%d)", rect->left, rect->top, rect->right, rect->bottom); });
    if (drawsNothing(hdc))
        return;
    Box b = devBox(hdc, rect->left, rect->top, rect->right, rect->bottom);
    if (b.r <= b.l || b.b <= b.t)
        return;
    drawFigure(hdc, boxFigure(Shape::Rect, b));
}

void DURoundRect(HDC hdc, const int32_t roundRect[6])
{
    if (!liveContext(hdc) || !roundRect)
        return;
    record(hdc, [&] { return strf("DURoundRect(%d,%d,%d,%d,%d,%d)", roundRect[0], roundRect[1], roundRect[2], roundRect[3],
                     roundRect[4], roundRect[5]); });
    if (drawsNothing(hdc))
        return;
    Box b = devBox(hdc, roundRect[0], roundRect[1], roundRect[2], roundRect[3]);
    if (b.r <= b.l || b.b <= b.t)
        return;
    // The corner ellipse's size is a logical extent: scale it like one.
    Pt o = dev(hdc, 0, 0);
    Pt c = dev(hdc, roundRect[4], roundRect[5]);
    Figure f = boxFigure(Shape::RoundRect, b);
    f.rx = std::fabs(c.x - o.x) / 2;
    f.ry = std::fabs(c.y - o.y) / 2;
    drawFigure(hdc, f);
}

void DUEllipse(HDC hdc, const WQRect* box)
{
    if (!liveContext(hdc) || !box)
        return;
    record(hdc, [&] { return strf("DUEllipse(%d,%d,%d,%d)", box->left, box->top, box->right, box->bottom); });
    if (drawsNothing(hdc))
        return;
    Box b = devBox(hdc, box->left, box->top, box->right, box->bottom);
    if (b.r <= b.l || b.b <= b.t)
        return;
    drawFigure(hdc, boxFigure(Shape::Ellipse, b));
}

void DUPolygon(HDC hdc, const WQPoint* points, int32_t n)
{
    if (!liveContext(hdc))
        return;
    record(hdc, [&] { return "DUPolygon(" + fmtPoints(points, points ? n : 0) + ")"; });
    if (!points || n < 2)
        return;
    if (drawsNothing(hdc))
        return;
    scratchPoints().clear();
    appendDevPoints(hdc, points, n);
    scratchCounts().assign(1, static_cast<size_t>(n));
    Figure f;
    f.shape = Shape::Polygons;
    f.pts = scratchPoints().data();
    f.npts = scratchPoints().size();
    f.counts = scratchCounts().data();
    f.polygons = 1;
    bound(f, f.pts, f.npts);
    drawFigure(hdc, f);
}

void DUPolyPolygon(HDC hdc, const WQPoint* points, const int32_t* counts, int32_t polygons)
{
    if (!liveContext(hdc))
        return;
    bool valid = points && counts && polygons > 0;
    for (int32_t i = 0; valid && i < polygons; i++)
        valid = counts[i] >= 0;
    record(hdc, [&] { return "DUPolyPolygon(" + (valid ? fmtPolygons(points, counts, polygons) : std::string()) + ")"; });
    if (!valid)
        return;
    if (drawsNothing(hdc))
        return;
    // Polygons of fewer than two points are left out.
    std::vector<Pt>& pts = scratchPoints();
    std::vector<size_t>& kept = scratchCounts();
    pts.clear();
    kept.clear();
    int64_t total = 0;
    for (int32_t i = 0; i < polygons; i++) {
        if (counts[i] >= 2) {
            appendDevPoints(hdc, points + total, counts[i]);
            kept.push_back(static_cast<size_t>(counts[i]));
        }
        total += counts[i];
    }
    if (kept.empty())
        return;
    Figure f;
    f.shape = Shape::Polygons;
    f.pts = pts.data();
    f.npts = pts.size();
    f.counts = kept.data();
    f.polygons = kept.size();
    bound(f, f.pts, f.npts);
    drawFigure(hdc, f);
}

namespace {

/* A polyline, or (dot set) a line that draws a dot when its two points meet. */
void openFigure(HDC hdc, const char* name, const WQPoint* points, int32_t n, bool dot)
{
    if (!liveContext(hdc))
        return;
    record(hdc, [&] { return std::string(name) + "(" + fmtPoints(points, points ? n : 0) + ")"; });
    if (!points || n < 1)
        return;
    if (drawsNothing(hdc))
        return;
    scratchPoints().clear();
    appendDevPoints(hdc, points, n);
    const Pt* pts = scratchPoints().data();
    Figure f;
    f.pts = pts;
    f.npts = scratchPoints().size();
    bound(f, f.pts, f.npts);
    f.closed = false;
    if (dot && pts[0].x == pts[1].x && pts[0].y == pts[1].y) {
        f.shape = Shape::Dot;
        f.cx = pts[0].x;
        f.cy = pts[0].y;
    } else {
        f.shape = Shape::Open;
    }
    drawFigure(hdc, f);
}

// The three calls on an ArcBox differ only in the figure they close.
void arcCall(HDC hdc, const ArcBox* box, const char* name, ArcKind kind)
{
    if (!liveContext(hdc))
        return;
    record(hdc, [&] { return std::string(name) + "(" + (box ? boxText(box) : std::string()) + ")"; });
    if (box)
        arcFigure(hdc, box, kind);
}

} // namespace

void DUPolyline(HDC hdc, const WQPoint* points, int32_t n)
{
    openFigure(hdc, "DUPolyline", points, n, false);
}

void DUDrawLine(HDC hdc, const WQPoint* points)
{
    openFigure(hdc, "DUDrawLine", points, 2, true);
}

void DUArc(HDC hdc, const ArcBox* box)
{
    arcCall(hdc, box, "DUArc", ArcKind::Arc);
}

void DUChord(HDC hdc, const ArcBox* box)
{
    arcCall(hdc, box, "DUChord", ArcKind::Chord);
}

void DUPie(HDC hdc, const ArcBox* box)
{
    arcCall(hdc, box, "DUPie", ArcKind::Pie);
}

void DUSetPixel(HDC hdc, int32_t x, int32_t y, uint32_t colour)
{
    if (!liveContext(hdc))
        return;
    record(hdc, [&] { return strf("DUSetPixel(%d,%d,", x, y) + fmtColour(colour) + ")"; });
    if (drawsNothing(hdc))
        return;
    Pt p = dev(hdc, x, y);
    Figure f;
    f.shape = Shape::Pixel;
    f.cx = p.x;
    f.cy = p.y;
    f.minX = f.maxX = p.x;
    f.minY = f.maxY = p.y;
    f.fixedColour = true;
    f.colour = colour;
    drawFigure(hdc, f);
}
