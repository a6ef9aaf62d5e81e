/* The closed shapes with extended fills: rectangle, rounded rectangle,
 * polygon, poly-polygon, ellipse and pie.
 *
 * Brushes the drawing layer paints itself (solid, hollow, hatched, 8-pixel
 * pattern) make one host shape call.  DIB-pattern, gradient, page-background
 * and picture brushes are painted by the engine: the fill covers the shape's
 * bounds while the clip is narrowed to the shape, then the outline is drawn
 * on top with a hollow brush.  Rounded rectangles, ellipses and pies become
 * polygons for that.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "primitives/primitives.h"
#include "engine/view/view.h"
#include "picta/records.h"

namespace {

enum {
    BRUSH_HOLLOW = 1,
    BRUSH_DIB_PATTERN = 5,
    BRUSH_GRADIENT = 6,
    BRUSH_PAGE = 7,
    BRUSH_PICTURE = 8
};

enum { POLY_POLYGON = 2, POLY_CLOSED_BEZIER = 4 };

/* The shape an extended fill is built for: its plain host call and the data
 * for its region. */
enum ShapeKind { SHAPE_RECT, SHAPE_POLYGON, SHAPE_POLYPOLYGON };

struct Shape {
    ShapeKind kind;
    const WQRect* rect;
    const WQPoint* points;
    const int32_t* counts;
    int32_t count;   /* polygon: points; poly-polygon: polygons */
    uint64_t total;  /* points of all polygons */
};

int takesExtendedPath(const CurrentBrushKind& brush)
{
    return brush.isGradient || brush.style == BRUSH_PAGE || brush.style == BRUSH_DIB_PATTERN ||
           brush.style == BRUSH_PICTURE;
}

/* A pattern brush paints its set bits in the text colour. */
void enterPattern(HDC hdc, DisplayInfo* display, VectorInfo* vi)
{
    if (WQMIsCurrentBrushPattern(display, vi))
        DUSetTextColor(DUGetOutputInfo(hdc), WQMCurrentBrushColor(display, vi));
}

void leavePattern(HDC hdc, DisplayInfo* display, VectorInfo* vi)
{
    if (WQMIsCurrentBrushPattern(display, vi))
        DUSetTextColor(DUGetOutputInfo(hdc), vi->textColour);
}

void plainCall(HDC hdc, const Shape& s)
{
    switch (s.kind) {
    case SHAPE_RECT:
        DURectangle(hdc, s.rect);
        break;
    case SHAPE_POLYGON:
        DUPolygon(hdc, s.points, s.count);
        break;
    case SHAPE_POLYPOLYGON:
        DUPolyPolygon(hdc, s.points, s.counts, s.count);
        break;
    }
}

FillBounds boundsOf(DisplayInfo* display, const Shape& s)
{
    FillBounds b;
    if (s.kind == SHAPE_RECT) {
        b.left = s.rect->left < s.rect->right ? s.rect->left : s.rect->right;
        b.right = s.rect->left < s.rect->right ? s.rect->right : s.rect->left;
        b.top = s.rect->top < s.rect->bottom ? s.rect->top : s.rect->bottom;
        b.bottom = s.rect->top < s.rect->bottom ? s.rect->bottom : s.rect->top;
    } else {
        b = {s.points[0].x, s.points[0].y, s.points[0].x, s.points[0].y};
        for (uint64_t i = 1; i < s.total; ++i) {
            const WQPoint& p = s.points[i];
            if (p.x < b.left)
                b.left = p.x;
            if (p.x > b.right)
                b.right = p.x;
            if (p.y < b.top)
                b.top = p.y;
            if (p.y > b.bottom)
                b.bottom = p.y;
        }
    }
    if (display->axisSignX == -1) {
        const int32_t t = b.left;
        b.left = b.right;
        b.right = t;
    }
    if (display->axisSignY == -1) {
        const int32_t t = b.top;
        b.top = b.bottom;
        b.bottom = t;
    }
    return b;
}

/* A region holds a row of boxes for every device row its polygon spans, and
 * is made row by row: a face of a damaged or deeply zoomed picture spans
 * the whole 16-bit device space, 65,536 rows, and a chart draws thousands
 * of faces.  A polygon that spans more than this many rows or columns is
 * cut to the box the surface can paint, widened by kCutMargin so that the
 * edges the cut makes lie outside it: the fill paints the same pixels. */
constexpr int64_t kSpanBeforeCut = 2048;
constexpr int32_t kCutMargin = 4;

/* One step of the cut: the part of the polygon on the inside of one edge of
 * the box (side 0 x >= limit, 1 x <= limit, 2 y >= limit, 3 y <= limit).
 * out holds 2 * n points; the count of what it holds comes back. */
int32_t cutAlong(const WQPoint* in, int32_t n, WQPoint* out, int side, int32_t limit)
{
    auto inside = [side, limit](const WQPoint& p) {
        switch (side) {
        case 0: return p.x >= limit;
        case 1: return p.x <= limit;
        case 2: return p.y >= limit;
        default: return p.y <= limit;
        }
    };
    auto crossing = [side, limit](const WQPoint& a, const WQPoint& b) {
        const bool vertical = side < 2;
        const double a0 = vertical ? a.x : a.y, a1 = vertical ? a.y : a.x;
        const double b0 = vertical ? b.x : b.y, b1 = vertical ? b.y : b.x;
        const int32_t other = wqSatI32(std::lround(a1 + (limit - a0) * (b1 - a1) / (b0 - a0)));
        return vertical ? WQPoint{limit, other} : WQPoint{other, limit};
    };
    int32_t m = 0;
    for (int32_t i = 0; i < n; ++i) {
        const WQPoint& a = in[i];
        const WQPoint& b = in[(i + 1) % n];
        const bool ina = inside(a), inb = inside(b);
        if (ina)
            out[m++] = a;
        if (ina != inb)
            out[m++] = crossing(a, b);
    }
    return m;
}

/* Cuts each of the polygons (device points, counts[k] points each) to box,
 * in place; a polygon cut away entirely keeps no point.  0 when the room
 * for the cut cannot be had. */
int cutToBox(WQPoint** points, int32_t* counts, int32_t polygons, const WQRect& box)
{
    uint64_t total = 0;
    for (int32_t k = 0; k < polygons; ++k)
        total += static_cast<uint64_t>(counts[k] > 0 ? counts[k] : 0);
    /* Each edge of the box at most doubles a polygon's points. */
    const uint64_t room = total * 16 + 16;
    if (room > SIZE_MAX / sizeof(WQPoint) / 2)
        return 0;
    WQPoint* cut = static_cast<WQPoint*>(UTGlobalAllocFunction(static_cast<size_t>(room) * sizeof(WQPoint)));
    WQPoint* scratch = static_cast<WQPoint*>(UTGlobalAllocFunction(static_cast<size_t>(room) * sizeof(WQPoint)));
    if (!cut || !scratch) {
        std::free(cut);
        std::free(scratch);
        return 0;
    }
    const int32_t limits[4] = {box.left - kCutMargin, box.right + kCutMargin, box.top - kCutMargin,
                               box.bottom + kCutMargin};
    uint64_t read = 0, written = 0;
    for (int32_t k = 0; k < polygons; ++k) {
        const int32_t n = counts[k] > 0 ? counts[k] : 0;
        std::memcpy(scratch, *points + read, static_cast<size_t>(n) * sizeof(WQPoint));
        read += static_cast<uint64_t>(n);
        int32_t m = n;
        WQPoint* from = scratch;
        WQPoint* to = cut + written;
        for (int side = 0; side < 4 && m > 0; ++side) {
            /* The last step writes into place; the others bounce through
             * the two halves of the scratch room. */
            WQPoint* into = side == 3 ? to : (from == scratch ? scratch + room / 2 : scratch);
            m = cutAlong(from, m, into, side, limits[side]);
            from = into;
        }
        if (m < 3)
            m = 0;
        counts[k] = m;
        written += static_cast<uint64_t>(m);
    }
    std::free(scratch);
    std::free(*points);
    *points = cut;
    return 1;
}

/* Whether the device points span more rows or columns than kSpanBeforeCut. */
int spansFar(const WQPoint* points, uint64_t n)
{
    if (n == 0)
        return 0;
    int64_t x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (uint64_t i = 1; i < n; ++i) {
        x0 = points[i].x < x0 ? points[i].x : x0;
        x1 = points[i].x > x1 ? points[i].x : x1;
        y0 = points[i].y < y0 ? points[i].y : y0;
        y1 = points[i].y > y1 ? points[i].y : y1;
    }
    return x1 - x0 > kSpanBeforeCut || y1 - y0 > kSpanBeforeCut;
}

/* The shape's region in device units, or 0 when the host gives none.  Sets
 * *failed when the device copy of the points cannot be had. */
HRGN regionOf(HDC hdc, VectorInfo* vi, const Shape& s, const FillBounds& b, int* failed)
{
    *failed = 0;
    if (s.kind == SHAPE_RECT) {
        WQPoint corners[2] = {{b.left, b.top}, {b.right, b.bottom}};
        DULPtoDP(hdc, corners, 2);
        return DUCreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    }
    const size_t bytes = static_cast<size_t>(s.total) * sizeof(WQPoint);
    WQPoint* copy = static_cast<WQPoint*>(UTGlobalAllocFunction(bytes));
    if (!copy) {
        UTBailOut(30);
        *failed = 1;
        return nullptr;
    }
    std::memcpy(copy, s.points, bytes);
    const int32_t polygons = s.kind == SHAPE_POLYGON ? 1 : s.count;
    int32_t single = s.count;
    int32_t* counts = s.kind == SHAPE_POLYGON ? &single : nullptr;
    if (!counts) {
        counts = static_cast<int32_t*>(UTGlobalAllocFunction(static_cast<size_t>(polygons) * sizeof(int32_t)));
        if (!counts) {
            std::free(copy);
            UTBailOut(30);
            *failed = 1;
            return nullptr;
        }
        std::memcpy(counts, s.counts, static_cast<size_t>(polygons) * sizeof(int32_t));
    }
    DULPtoDP(hdc, copy, s.kind == SHAPE_POLYGON ? s.count : static_cast<int32_t>(s.total));
    HRGN region = nullptr;
    WQRect painted{};
    int cut = 1;
    if (spansFar(copy, s.total)) {
        if (DUGetClipBox(hdc, &painted) <= 1)
            region = DUCreateRectRgn(0, 0, 0, 0); /* nothing can be painted */
        else
            cut = cutToBox(&copy, counts, polygons, painted);
    }
    if (!cut) {
        UTBailOut(30);
        *failed = 1;
    } else if (!region) {
        region = s.kind == SHAPE_POLYGON ? DUCreatePolygonRgn(copy, counts[0], vi->fillMode)
                                         : DUCreatePolyPolygonRgn(copy, counts, polygons, vi->fillMode);
    }
    std::free(copy);
    if (counts != &single)
        std::free(counts);
    return region;
}

/* Paints the page background inside the shape: the page rectangle drawn
 * with the page brush while the shape is the play's base clip. */
void fillWithPage(HDC hdc, DisplayInfo* display, VectorInfo* vi, HRGN shapeRegion)
{
    /* The page background is the header's brush only when the header says
     * so; otherwise it is the solid page colour, as the play's set-up paints
     * it (the brush field of such a header holds nothing meant). */
    BrushRecord page = display->header.pageBrush;
    if (!(display->header.flags & 0x10000000u))
        page = BrushRecord{0, display->header.pageColour, 0};
    WQMSelectBrushNP(hdc, display, vi, &page);
    /* A page brush that is itself the page background would fill forever;
     * and without a shape region the page would cover the whole picture. */
    if (page.style == BRUSH_PAGE || !shapeRegion)
        return;
    const uint32_t keptBk = vi->bkColour;
    HRGN keptBase = vi->baseClipRegion;
    vi->bkColour = display->header.pageColour & 0xEFFFFFFFu;
    vi->baseClipRegion = shapeRegion;
    const WQRect pageRect = {display->header.left, display->header.top, display->header.right,
                             display->header.bottom};
    VURectangleExt(hdc, display, vi, &pageRect);
    vi->baseClipRegion = keptBase;
    vi->bkColour = keptBk;
}

void extendedFill(HDC hdc, DisplayInfo* display, VectorInfo* vi, const Shape& s)
{
    const BrushRecord saved = WQMCurrentBrush(display, vi);
    FillBounds bounds = boundsOf(display, s);
    int failed;
    HRGN region = regionOf(hdc, vi, s, bounds, &failed);
    if (failed)
        return;
    if (region) {
        if (vi->baseClipRegion)
            DUIntersectRgn(region, region, vi->baseClipRegion);
        DUSelectClipRgn(hdc, region);
    }

    switch (WQMCurrentBrushStyle(display, vi)) {
    case BRUSH_DIB_PATTERN:
        WQMFillClipWithDIBPattern(hdc, display, vi, &bounds);
        break;
    case BRUSH_GRADIENT:
        WQMFillClipWithGradient(hdc, display, vi, &bounds);
        break;
    case BRUSH_PAGE:
        fillWithPage(hdc, display, vi, region);
        break;
    case BRUSH_PICTURE:
        if (!(s.kind == SHAPE_POLYPOLYGON && display->playMode == PLAY_DEVICE))
            WQMFillClipWithPlayTag(hdc, display, vi, &bounds);
        break;
    default:
        break; /* marked as a gradient without being one: no fill */
    }

    DUSelectClipRgn(hdc, vi->baseClipRegion);
    if (region)
        DUDeleteRgn(region);

    const BrushRecord hollow = {BRUSH_HOLLOW, 0, 0};
    WQMSelectBrushNP(hdc, display, vi, &hollow);
    plainCall(hdc, s);
    WQMSelectBrushNP(hdc, display, vi, &saved);
}

void drawShape(HDC hdc, DisplayInfo* display, VectorInfo* vi, const Shape& s)
{
    const CurrentBrushKind brush = WQMCurrentBrushKind(display, vi);
    if (brush.isPattern)
        DUSetTextColor(DUGetOutputInfo(hdc), WQMCurrentBrushColor(display, vi));
    if (takesExtendedPath(brush)) {
        extendedFill(hdc, display, vi, s);
        /* A picture brush plays its picture, which may select other brushes. */
        leavePattern(hdc, display, vi);
    } else {
        plainCall(hdc, s);
        if (brush.isPattern)
            DUSetTextColor(DUGetOutputInfo(hdc), vi->textColour);
    }
}

/* Rounded rectangles, ellipses and pies with an extended brush are drawn as
 * the polygon of the converted shape; the poly buffer keeps it.  With a
 * plain brush they are the host's own shapes. */
enum CurvedKind { CURVED_ROUNDRECT, CURVED_ELLIPSE, CURVED_PIE };

void drawCurvedExtended(HDC hdc, DisplayInfo* display, VectorInfo* vi, CurvedKind kind, const void* data)
{
    vi->polyRecord.kind = kind == CURVED_PIE ? POLY_POLYGON : POLY_CLOSED_BEZIER;
    WQMSetUsedPoints(&vi->polyBuffer, 0);
    switch (kind) {
    case CURVED_ROUNDRECT:
        AddRoundRectToBezier(static_cast<const int32_t*>(data), vi);
        break;
    case CURVED_ELLIPSE:
        AddEllipseToBezier(static_cast<const WQRect*>(data), vi, 0);
        break;
    case CURVED_PIE:
        ArcToPolyObject(vi, static_cast<const ArcBox*>(data), SO_PIE, 0);
        break;
    }
    WQMPolyObject(hdc, display, vi, &vi->polyRecord, &vi->polyBuffer, 1);
}

void drawCurved(HDC hdc, DisplayInfo* display, VectorInfo* vi, CurvedKind kind, const void* data)
{
    enterPattern(hdc, display, vi);
    if (takesExtendedPath(WQMCurrentBrushKind(display, vi))) {
        drawCurvedExtended(hdc, display, vi, kind, data);
    } else {
        switch (kind) {
        case CURVED_ROUNDRECT:
            DURoundRect(hdc, static_cast<const int32_t*>(data));
            break;
        case CURVED_ELLIPSE:
            DUEllipse(hdc, static_cast<const WQRect*>(data));
            break;
        case CURVED_PIE:
            DUPie(hdc, static_cast<const ArcBox*>(data));
            break;
        }
    }
    leavePattern(hdc, display, vi);
}

} // namespace

void VURectangleExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQRect* rect)
{
    const Shape s = {SHAPE_RECT, rect, nullptr, nullptr, 0, 0};
    drawShape(hdc, display, vi, s);
}

void VUPolygonExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQPoint* points, int32_t count)
{
    /* A polygon without points has no bounds and no shape: nothing to draw. */
    if (!points || count <= 0)
        return;
    const Shape s = {SHAPE_POLYGON, nullptr, points, nullptr, count, static_cast<uint64_t>(count)};
    drawShape(hdc, display, vi, s);
}

void VUPolyPolygonExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQPoint* points, const int32_t* counts,
                      int32_t polygons)
{
    if (!points || !counts || polygons <= 0)
        return;
    uint64_t total = 0;
    for (int32_t i = 0; i < polygons; ++i)
        total += static_cast<uint32_t>(counts[i]);
    if (total == 0 || total > INT32_MAX)
        return;
    const Shape s = {SHAPE_POLYPOLYGON, nullptr, points, counts, polygons, total};
    drawShape(hdc, display, vi, s);
}

void VURoundRectExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const int32_t roundRect[6])
{
    drawCurved(hdc, display, vi, CURVED_ROUNDRECT, roundRect);
}

void VUEllipseExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQRect* box)
{
    drawCurved(hdc, display, vi, CURVED_ELLIPSE, box);
}

void VUPieExt(HDC hdc, DisplayInfo* display, VectorInfo* vi, const ArcBox* box)
{
    drawCurved(hdc, display, vi, CURVED_PIE, box);
}
