/* Regions in device pixels, as Xlib regions, and the clip of a surface. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// The box list of a region, to hand a clip to Cairo.
#include <X11/Xregion.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "host/draw/draw_internal.h"

using namespace picta::du;

namespace {

/* Regions made by the DU calls and not yet deleted through DUDeleteRgn. */
std::unordered_set<Region>& madeRegions()
{
    // The set is allocated once and not freed, so it stays usable while other static objects are
    // destroyed at exit.
    static auto* all = new std::unordered_set<Region>;
    return *all;
}

// Null passes straight through unrecorded, so the set holds real regions.
Region made(Region r)
{
    if (r)
        madeRegions().insert(r);
    return r;
}

/* Xlib regions hold 16-bit boxes. */
short clamp16(int64_t v)
{
    // Values out of range stick at the nearest limit instead of wrapping: 40000 becomes 32767,
    // where a plain cast would give -25536.
    return static_cast<short>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
}

/* 0 error, 1 empty, 2 one rectangle, 3 more. */
int regionKind(Region r)
{
    if (!r)
        return 0;
    if (XEmptyRegion(r))
        return 1;
    // Xlib keeps a region as separate boxes in bands, so an L shape needs two boxes and gives 3.
    return r->numRects == 1 ? 2 : 3;
}

// Clamping comes before the emptiness test, so a box wholly out of range folds to nothing: 40000
// to 50000 becomes 32767 to 32767 and is dropped. The widest box left, -32768 to 32767, is 65535
// wide, which still fits an unsigned short.
void unionBox(Region r, int64_t l, int64_t t, int64_t rt, int64_t b)
{
    short x0 = clamp16(l), y0 = clamp16(t), x1 = clamp16(rt), y1 = clamp16(b);
    if (x1 <= x0 || y1 <= y0)
        return;
    XRectangle rect{x0, y0, static_cast<unsigned short>(x1 - x0), static_cast<unsigned short>(y1 - y0)};
    XUnionRectWithRegion(&rect, r, r);
}

// A polygon side stored top end first, so y0 < y1 holds. dir keeps the direction this loses, 1 for
// a side that ran down and -1 for one that ran up, which the winding rule needs.
struct Edge {
    double x0, y0, x1, y1;
    int dir;
};

/* The pixels whose centres lie inside the polygons by the fill rule
 * (1 alternate, 2 winding), row by row; rows with the same spans are merged
 * into one band. */
Region scanPolygons(const WQPoint* points, const int32_t* counts, int32_t polygons, int32_t fillMode)
{
    std::vector<Edge> edges;
    int64_t base = 0;
    double minY = 0, maxY = 0;
    bool any = false;
    for (int32_t p = 0; p < polygons; p++) {
        int32_t n = counts[p];
        for (int32_t i = 0; n >= 2 && i < n; i++) {
            const WQPoint& a = points[base + i];
            // The modulus joins the last point back to the first.
            const WQPoint& b = points[base + (i + 1) % n];
            double ax = a.x, ay = a.y, bx = b.x, by = b.y;
            if (!any) {
                minY = maxY = ay;
                any = true;
            }
            minY = std::min({minY, ay, by});
            maxY = std::max({maxY, ay, by});
            // A level side counts towards the bounds but is not stored: its zero height would be
            // the divisor in the crossing formula below.
            if (ay == by)
                continue;
            edges.push_back(ay < by ? Edge{ax, ay, bx, by, 1} : Edge{bx, by, ax, ay, -1});
        }
        // A polygon of fewer than two points gives no edges but still uses up its points, so the
        // next one starts at its own first point.
        base += std::max(n, 0);
    }
    Region r = XCreateRegion();
    if (edges.empty())
        return r;
    // These limits keep the row numbers and band edges within a short.
    int64_t yStart = std::max<int64_t>(static_cast<int64_t>(std::floor(minY)), -32768);
    int64_t yEnd = std::min<int64_t>(static_cast<int64_t>(std::ceil(maxY)), 32767);
    // The boxes are made in Xlib's banded order (rows top to bottom, boxes
    // left to right, touching boxes joined, equal neighbouring rows merged),
    // so the region is built in one pass and compares equal to the same
    // pixels built any other way.
    std::vector<BOX> boxes;
    std::vector<std::pair<double, int>> xs;
    std::vector<std::pair<short, short>> spans, band;
    short bandTop = static_cast<short>(yStart);
    // Closes the open band: each span becomes a box from bandTop down to bottom, which is
    // exclusive. An empty band adds nothing, so blank rows leave a gap.
    auto flush = [&](int64_t bottom) {
        for (auto& sp : band)
            boxes.push_back(BOX{sp.first, sp.second, bandTop, static_cast<short>(bottom)});
    };
    // Edges in order of their top; the active ones are those the row's
    // centre line crosses.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    // These point into edges, which must not grow or be reordered from here on.
    std::vector<const Edge*> active;
    size_t next = 0;
    for (int64_t y = yStart; y < yEnd; y++) {
        double sy = y + 0.5;
        // An edge counts from its top up to, but not including, its bottom, so a vertex on a
        // centre line where one side continues another is crossed once. Edges enter before the
        // ended ones are dropped, so one that lies wholly above a clamped first row comes and goes
        // in the same step.
        while (next < edges.size() && edges[next].y0 <= sy)
            active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [sy](const Edge* e) { return e->y1 <= sy; }),
                     active.end());
        xs.clear();
        // The crossing is interpolated along the edge: from (0,0) to (4,8), row 1 has sy 1.5 and
        // crosses at 0 + 1.5 * 4 / 8 = 0.75.
        for (const Edge* e : active)
            if (sy >= e->y0)
                xs.push_back({e->x0 + (sy - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->dir});
        std::sort(xs.begin(), xs.end());
        spans.clear();
        int winding = 0;
        int64_t start = 0;
        for (size_t i = 0; i < xs.size(); i++) {
            int before = winding;
            winding += xs[i].second;
            // Crossings with directions 1, 1, -1, -1 sum to 1, 2, 1, 0, so winding gives one span
            // from first to last, while alternate goes by parity and gives two with a hole
            // between.
            bool insideBefore = fillMode == 2 ? before != 0 : (i % 2) == 1;
            bool insideAfter = fillMode == 2 ? winding != 0 : (i % 2) == 0;
            // The first pixel whose centre is at or right of the crossing: 0.75 gives ceil(0.25) =
            // 1, since pixel 0 has its centre at 0.5. Both ends round alike, so shapes sharing a
            // side neither overlap nor leave a gap.
            int64_t x = static_cast<int64_t>(std::ceil(xs[i].first - 0.5));
            if (!insideBefore && insideAfter) {
                start = x;
            } else if (insideBefore && !insideAfter) {
                short x0 = clamp16(start), x1 = clamp16(x);
                if (x1 <= x0)
                    continue;
                // Spans come left to right, so comparing with the last one is enough: 2 to 5
                // followed by 5 to 9 becomes 2 to 9.
                if (!spans.empty() && spans.back().second >= x0)
                    spans.back().second = std::max(spans.back().second, x1);
                else
                    spans.push_back({x0, x1});
            }
        }
        // A row equal to the open band just lets it grow; a different one ends the band above row
        // y and starts the next there.
        if (spans != band) {
            flush(y);
            band = spans;
            bandTop = static_cast<short>(y);
        }
    }
    flush(yEnd);
    if (boxes.empty())
        return r;
    // XDestroyRegion frees this array, so it must come from the C heap, not from new. If realloc
    // fails, the old array is untouched and the region is returned empty.
    auto* rects = static_cast<BOX*>(realloc(r->rects, boxes.size() * sizeof(BOX)));
    if (!rects)
        return r;
    std::copy(boxes.begin(), boxes.end(), rects);
    r->rects = rects;
    r->size = static_cast<long>(boxes.size());
    r->numRects = static_cast<long>(boxes.size());
    // The first box lies in the top band, so its y1 is already the least; the other three sides
    // need the loop.
    r->extents = boxes[0];
    for (const BOX& bx : boxes) {
        r->extents.x1 = std::min(r->extents.x1, bx.x1);
        r->extents.x2 = std::max(r->extents.x2, bx.x2);
        r->extents.y2 = std::max(r->extents.y2, bx.y2);
    }
    return r;
}

std::string regionText(Trace* t, Region r)
{
    return fmtHandle(t, r, "rgn");
}

} // namespace

namespace picta::du {

// Regions from copyRegion, such as the clips of contexts, are not in this count.
size_t liveRegionCount()
{
    return madeRegions().size();
}

// The caller owns the copy and frees it with XDestroyRegion. A null source gives an empty region,
// not null.
Region copyRegion(Region source)
{
    Region r = XCreateRegion();
    if (source)
        XUnionRegion(source, r, r);
    return r;
}

// True is certain, but false does not prove a gap: on a 100 by 80 surface, a region covering it
// all plus a strip to its right is stored as two boxes and gives false.
bool regionCovers(Region region, int width, int height)
{
    if (!region || region->numRects != 1)
        return false;
    const BOX& b = region->rects[0];
    return b.x1 <= 0 && b.y1 <= 0 && b.x2 >= width && b.y2 >= height;
}

long regionRectCount(Region region)
{
    return region ? region->numRects : 0;
}

// The index is not checked: i must be below regionRectCount, which also means region is not null.
PixelBox regionRect(Region region, long i)
{
    const BOX& b = region->rects[i];
    return {b.x1, b.y1, b.x2, b.y2};
}

// All boxes go into one path, so the clip is their union; clipping box by box would intersect them
// instead. An empty region leaves an empty path, which clips everything away. The boxes pass
// through the transform of cr, so a translated scratch image must set its translation first.
void clipToRegion(cairo_t* cr, Region region)
{
    cairo_new_path(cr);
    for (long i = 0; i < region->numRects; i++) {
        const BOX& b = region->rects[i];
        cairo_rectangle(cr, b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1);
    }
    cairo_clip(cr);
}

} // namespace picta::du

HRGN DUCreateRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Region r = made(XCreateRegion());
    // Corners may come in either order: (10,20,5,8) gives the box 5,8 to 10,20. Equal edges give
    // an empty region, still a handle the caller must delete.
    unionBox(r, std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom));
    if (Trace* t = currentTrace())
        t->add(strf("DUCreateRectRgn(%d,%d,%d,%d)=", left, top, right, bottom) + regionText(t, r));
    return r;
}

HRGN DUCreatePolygonRgn(const WQPoint* points, int32_t n, int32_t fillMode)
{
    Trace* t = currentTrace();
    if (!points || n < 0) {
        if (t)
            t->add(strf("DUCreatePolygonRgn(%d)=0", fillMode));
        return nullptr;
    }
    // The single count is passed as an array of one. With n of 0 or 1 the result is an empty
    // region, not null.
    Region r = made(scanPolygons(points, &n, 1, fillMode));
    if (t)
        t->add("DUCreatePolygonRgn(" + fmtPoints(points, n) + strf(",%d)=", fillMode) + regionText(t, r));
    return r;
}

HRGN DUCreatePolyPolygonRgn(const WQPoint* points, const int32_t* counts, int32_t polygons, int32_t fillMode)
{
    Trace* t = currentTrace();
    bool valid = points && counts && polygons > 0;
    // One negative count rejects the whole call before any point is read, because the counts
    // locate each polygon's points.
    for (int32_t i = 0; valid && i < polygons; i++)
        valid = counts[i] >= 0;
    if (!valid) {
        if (t)
            t->add(strf("DUCreatePolyPolygonRgn(%d)=0", fillMode));
        return nullptr;
    }
    Region r = made(scanPolygons(points, counts, polygons, fillMode));
    if (t)
        t->add("DUCreatePolyPolygonRgn(" + fmtPolygons(points, counts, polygons) + strf(",%d)=", fillMode) +
               regionText(t, r));
    return r;
}

int DUCombineRgn(HRGN destination, HRGN a, HRGN b, int32_t operation)
{
    Trace* t = currentTrace();
    int result = 0;
    // A copy ignores b, so b may be null there. Other missing regions, or an unknown operation,
    // leave the destination as it was and give 0.
    if (destination && a && (b || operation == DU_RGN_COPY)) {
        switch (operation) {
        case DU_RGN_AND: XIntersectRegion(a, b, destination); result = regionKind(destination); break;
        case DU_RGN_OR: XUnionRegion(a, b, destination); result = regionKind(destination); break;
        case DU_RGN_XOR: XXorRegion(a, b, destination); result = regionKind(destination); break;
        case DU_RGN_DIFF: XSubtractRegion(a, b, destination); result = regionKind(destination); break;
        case DU_RGN_COPY: {
            // Xlib has no plain copy into an existing region, so the source is united with a
            // temporary empty one.
            Region empty = XCreateRegion();
            XUnionRegion(a, empty, destination);
            XDestroyRegion(empty);
            result = regionKind(destination);
            break;
        }
        default: break;
        }
    }
    if (t)
        t->add("DUCombineRgn(" + regionText(t, destination) + "," + regionText(t, a) + "," + regionText(t, b) +
               strf(",%d)=%d", operation, result));
    return result;
}

int DUIntersectRgn(HRGN destination, HRGN a, HRGN b)
{
    Trace* t = currentTrace();
    int result = 0;
    if (destination && a && b) {
        XIntersectRegion(a, b, destination);
        result = regionKind(destination);
    }
    if (t)
        t->add("DUIntersectRgn(" + regionText(t, destination) + "," + regionText(t, a) + "," + regionText(t, b) +
               strf(")=%d", result));
    return result;
}

int DURectInRegion(HRGN region, const WQRect* rect)
{
    int result = 0;
    if (region && rect) {
        int64_t l = std::min(rect->left, rect->right), r = std::max(rect->left, rect->right);
        int64_t tp = std::min(rect->top, rect->bottom), b = std::max(rect->top, rect->bottom);
        short x0 = clamp16(l), y0 = clamp16(tp), x1 = clamp16(r), y1 = clamp16(b);
        // Partial overlap is enough for 1. Right and bottom are exclusive: against a region 0,0 to
        // 10,10, the rectangle 5,5 to 20,20 gives 1 and 10,0 to 20,10 gives 0.
        if (x1 > x0 && y1 > y0)
            result = XRectInRegion(region, x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0)) !=
                     RectangleOut;
    }
    if (Trace* t = currentTrace())
        t->add("DURectInRegion(" + regionText(t, region) +
               (rect ? strf(",%d,%d,%d,%d", rect->left, rect->top, rect->right, rect->bottom) : std::string(",0")) +
               strf(")=%d", result));
    return result;
}

int DUSelectClipRgn(HDC hdc, HRGN region)
{
    if (!liveContext(hdc))
        return 0;
    if (Trace* t = traceOf(hdc))
        t->add("DUSelectClipRgn(" + regionText(t, region) + ")");
    if (hdc->clip)
        XDestroyRegion(hdc->clip);
    hdc->clip = nullptr;
    // The context keeps its own copy, so the caller may change or delete the region afterwards. A
    // null clip means unclipped, unlike an empty region, which lets nothing be painted.
    if (region)
        hdc->clip = copyRegion(region);
    clipChanged(hdc);
    return region ? regionKind(hdc->clip) : 2;
}

int DUGetClipBox(HDC hdc, WQRect* box)
{
    if (!liveContext(hdc) || !box)
        return 0;
    /* What can be painted is the clip within the surface. */
    int64_t l = 0, t = 0, r = hdc->target->width, b = hdc->target->height;
    // On a 100 by 80 surface, a clip from 90,-5 to 130,20 gives the box 90,0 to 100,20.
    if (hdc->clip) {
        XRectangle c{};
        XClipBox(hdc->clip, &c);
        if (XEmptyRegion(hdc->clip))
            r = b = 0;
        l = std::max<int64_t>(l, c.x);
        t = std::max<int64_t>(t, c.y);
        r = std::min<int64_t>(r, int64_t(c.x) + c.width);
        b = std::min<int64_t>(b, int64_t(c.y) + c.height);
    }
    // The kind counts the boxes of the whole clip, including those outside the surface.
    const int result = r <= l || b <= t ? 1 : hdc->clip ? regionKind(hdc->clip) : 2;
    // A clip beyond the surface can leave r below l; the box is folded to zero size at l, t.
    if (result == 1)
        r = l, b = t;
    *box = {int32_t(l), int32_t(t), int32_t(r), int32_t(b)};
    if (Trace* tr = traceOf(hdc))
        tr->add(strf("DUGetClipBox()=%d,%d,%d,%d,%d", result, box->left, box->top, box->right, box->bottom));
    return result;
}

void DUDeleteRgn(HRGN region)
{
    // Trace and set let go of the region before it is freed, since a later region may get the same
    // address.
    if (Trace* t = currentTrace()) {
        t->add("DUDeleteRgn(" + regionText(t, region) + ")");
        t->forget(region);
    }
    if (region) {
        madeRegions().erase(region);
        XDestroyRegion(region);
    }
}
