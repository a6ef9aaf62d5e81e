/* Per-record transform workers: records played under a transform are kept,
 * moved, rewritten as another type or flattened into the poly object.
 *
 * Arcs, chords, pies (in every record form), rounded rectangles and text
 * rectangles keep their form only under a plain translation; ellipses under
 * any transform that neither turns nor shears; lines everywhere outside a
 * path; rectangles always become polygons.  Inside a path every shape
 * becomes a poly object, which is all the path keeps.  Shapes are flattened
 * in source coordinates and the poly object is transformed afterwards, so
 * the current point always stays in source coordinates. */
#include <cstring>

#include "primitives/primitives.h"
#include "picta/records.h"
#include "vector/text_transform_workers.h"

namespace {

WQPoint pointAt(WQBytes data, size_t off)
{
    WQPoint p = {0, 0};
    wqPoint(data, off, &p);
    return p;
}

void putPoint(uint8_t* at, WQPoint p)
{
    wqPutU32(at, static_cast<uint32_t>(p.x));
    wqPutU32(at + 4, static_cast<uint32_t>(p.y));
}

/* The record is rewritten as another type that holds exactly these points. */
void rewrite(TransformContext* t, uint16_t type, int16_t n, const WQPoint* points)
{
    t->rebuilt->type = type;
    t->rebuilt->length = static_cast<uint16_t>(8 * n);
    for (int16_t i = 0; i < n; ++i)
        t->points[i] = points[i];
    t->count = n;
    t->pointsAt = 0;
}

void rewriteBox(TransformContext* t, uint16_t type, const ArcBox& box)
{
    const WQPoint points[4] = {{box.left, box.top}, {box.right, box.bottom}, {box.startX, box.startY},
                               {box.endX, box.endY}};
    rewrite(t, type, 4, points);
}

/* The shape is already in the poly object (a flattener filled it). */
void flattened(TransformContext* t)
{
    t->rebuilt->type = SO_ENDPOLY;
    t->rebuilt->length = 0;
    t->count = 0;
}

ArcAngleRecord angleRecord(WQBytes d)
{
    ArcAngleRecord r = {};
    wqRect(d, 0, &r.rect);
    r.startAngle = wqGetI32(d, 16);
    r.endAngle = wqGetI32(d, 20);
    return r;
}

void swapEnds(ArcBox* box)
{
    const int32_t x = box->startX, y = box->startY;
    box->startX = box->endX;
    box->startY = box->endY;
    box->endX = x;
    box->endY = y;
}

/* ---- the workers ---------------------------------------------------------- */

/* SO_ARC and SO_ARCCLOCKWISE, SO_CHORD, SO_PIE. */
void boxWorker(TransformContext* t, uint16_t type)
{
    if (t->vi->translationOnly) {
        WQMRebuildKeepPoints(t, 4, 0);
        return;
    }
    ArcBox box = {};
    wqArcBox(t->sourceData, 0, &box);
    ArcToPolyObject(t->vi, &box, type, 0);
    flattened(t);
}

void ellipseWorker(TransformContext* t, const WQRect& rect, bool stored)
{
    if (t->vi->axesKept) {
        if (stored) {
            WQMRebuildKeepPoints(t, 2, 0);
        } else {
            const WQPoint corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
            rewrite(t, SO_ELLIPSE, 2, corners);
        }
        return;
    }
    WQMRebuildAsPoly(t, 4);
    AddEllipseToBezier(&rect, t->vi, 0);
}

void lineWorker(TransformContext* t, const WQPoint line[2], bool stored)
{
    if (t->vi->pathDepth != 0) {
        WQMRebuildAsPoly(t, 1);
        AddPointsToPolyObject(t->vi, 2, line);
        return;
    }
    if (stored)
        WQMRebuildKeepPoints(t, 2, 0);
    else
        rewrite(t, SO_LINE, 2, line);
}

void rectangleWorker(TransformContext* t, const WQRect& r)
{
    const WQPoint closed[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                               {r.left, r.top}};
    WQMRebuildAsPoly(t, 2);
    AddPointsToPolyObject(t->vi, 5, closed);
}

void roundRectWorker(TransformContext* t)
{
    if (t->vi->translationOnly) {
        WQMRebuildKeepPoints(t, 2, 0);
        return;
    }
    int32_t rr[6];
    for (int i = 0; i < 6; ++i)
        rr[i] = wqGetI32(t->sourceData, 4 * i);
    WQMRebuildAsPoly(t, 4);
    AddRoundRectToBezier(rr, t->vi);
}

/* The angle family: the box the record's converter gives, as the target
 * type under a translation, flattened otherwise. */
void angleBox(TransformContext* t, const ArcBox& box, uint16_t target)
{
    if (t->vi->translationOnly) {
        rewriteBox(t, target, box);
        return;
    }
    ArcToPolyObject(t->vi, &box, target, 0);
    flattened(t);
}

void angleWorker(TransformContext* t, uint16_t target)
{
    const ArcAngleRecord r = angleRecord(t->sourceData);
    ArcBox box = {};
    ArcInfoToPoints(t->vi, &r, &box);
    angleBox(t, box, target);
}

/* The triple family: a circle through three points, whose turning decides
 * the target of an arc and exchanges the ends of a clockwise pie or chord. */
void tripleWorker(TransformContext* t, const WQPoint points[3], uint16_t kind)
{
    ArcBox box = {};
    const int32_t r = ArcTripleToPoints(t->vi, points, &box);
    if (r == 0) {
        t->result = 0; /* collinear: played as stored, which draws nothing */
        return;
    }
    uint16_t target = kind;
    if (kind == SO_ARC)
        target = r == 2 ? SO_ARCCLOCKWISE : SO_ARC;
    else if (r == 2)
        swapEnds(&box);
    angleBox(t, box, target);
}

void cpArcTripleWorker(TransformContext* t)
{
    /* Both record points are relative to the current point as it was before
     * the record; the current point ends at the arc's end. */
    const WQPoint before = t->vi->currentPoint;
    WQPoint points[3] = {before, pointAt(t->sourceData, 0), pointAt(t->sourceData, 8)};
    RelatePoints(t->vi, &points[1], 1);
    t->vi->currentPoint = before;
    RelatePoints(t->vi, &points[2], 1);
    tripleWorker(t, points, SO_ARC);
    /* Collinear points go on to the record's own handler, which moves the
     * current point itself: moved here too, a relative end would be taken
     * from the end point. */
    if (t->result == 0)
        t->vi->currentPoint = before;
}

void radiiWorker(TransformContext* t, uint16_t target)
{
    if (t->vi->translationOnly) {
        WQMRebuildKeepPoints(t, 5, 0);
        return;
    }
    WQPoint points[5];
    for (int i = 0; i < 5; ++i)
        points[i] = pointAt(t->sourceData, 8 * i);
    ArcBox box = {};
    const int32_t rotation = ArcRadiiToPoints(t->vi, points, &box);
    WQMSetUsedPoints(&t->vi->polyBuffer, 0);
    ArcToPolyObject(t->vi, &box, target, rotation);
    flattened(t);
}

void ellipseRadiiWorker(TransformContext* t)
{
    if (t->vi->translationOnly) {
        WQMRebuildKeepPoints(t, 3, 0);
        return;
    }
    WQPoint points[3];
    for (int i = 0; i < 3; ++i)
        points[i] = pointAt(t->sourceData, 8 * i);
    WQRect box = {};
    if (EllipseRadiiToPoints(t->vi, points, &box) == 0) {
        WQMRebuildAsPoly(t, 4);
        AddEllipseToBezier(&box, t->vi, 0);
    }
    flattened(t);
}

/* The group's bounds: all four corners, so that a turned or sheared group
 * is tested by the box around all of it. */
void beginGroupWorker(TransformContext* t)
{
    WQMRebuildCopy(t);
    WQRect r = {};
    if (!wqRect(t->sourceData, 4, &r)) {
        t->result = 0;
        return;
    }
    t->points[0] = {r.left, r.top};
    t->points[1] = {r.right, r.top};
    t->points[2] = {r.right, r.bottom};
    t->points[3] = {r.left, r.bottom};
    t->count = 4;
    t->pointsAt = 4;
    t->boundsOfPoints = 1;
}

void tileInfoWorker(TransformContext* t)
{
    WQMRebuildCopy(t);
    int32_t width = wqGetI32(t->sourceData, 4), height = wqGetI32(t->sourceData, 8);
    FixDocUPI(t->vi, &width, &height, 2);
    if (t->rebuilt->length >= 12) {
        wqPutU32(t->rebuiltData + 4, static_cast<uint32_t>(width));
        wqPutU32(t->rebuiltData + 8, static_cast<uint32_t>(height));
    }
}

/* Runs the worker of the record's type.  Returns 0 for a type without one. */
int dispatch(TransformContext* t)
{
    VectorInfo* vi = t->vi;
    const WQBytes d = t->sourceData;
    switch (t->source->type) {
    case SO_ARC:
    case SO_ARCCLOCKWISE:
    case SO_CHORD:
    case SO_PIE:
        boxWorker(t, t->source->type);
        return 1;
    case SO_TEXTINRECT:
        WQMApplyTransformSO_TEXTINRECT(t);
        return 1;
    case SO_ELLIPSE: {
        WQRect r = {};
        wqRect(d, 0, &r);
        ellipseWorker(t, r, true);
        return 1;
    }
    case SO_CPELLIPSE: {
        const int64_t rx = wqGetI32(d, 0), ry = wqGetI32(d, 4);
        const WQPoint c = vi->currentPoint;
        const WQRect r = {wqClampI32(c.x - rx), wqClampI32(c.y - ry), wqClampI32(c.x + rx), wqClampI32(c.y + ry)};
        t->rebuilt->type = SO_ELLIPSE;
        t->rebuilt->length = 16;
        ellipseWorker(t, r, false);
        return 1;
    }
    case SO_FLOODFILL:
    case SO_SETPIXEL:
        WQMRebuildKeepPoints(t, 1, 0);
        return 1;
    case SO_LINE: {
        const WQPoint line[2] = {pointAt(d, 0), pointAt(d, 8)};
        lineWorker(t, line, true);
        return 1;
    }
    case SO_CPLINE: {
        WQPoint line[2] = {vi->currentPoint, pointAt(d, 0)};
        RelatePoints(vi, &line[1], 1);
        lineWorker(t, line, false);
        return 1;
    }
    case SO_RECTANGLE: {
        WQRect r = {};
        wqRect(d, 0, &r);
        rectangleWorker(t, r);
        return 1;
    }
    case SO_CPRECTANGLE: {
        const WQPoint before = vi->currentPoint;
        WQPoint corner = pointAt(d, 0);
        RelatePoints(vi, &corner, 1);
        vi->currentPoint = before;
        rectangleWorker(t, WQRect{before.x, before.y, corner.x, corner.y});
        return 1;
    }
    case SO_ROUNDRECT:
        roundRectWorker(t);
        return 1;
    case SO_TEXTATPOINT:
        WQMApplyTransformSO_TEXTATPOINT(t);
        return 1;
    case SO_CPTEXTATPOINT:
        WQMApplyTransformSO_CPTEXTATPOINT(t);
        return 1;
    case SO_TEXTATARCANGLE:
        WQMApplyTransformSO_TEXTATARCANGLE(t);
        return 1;
    case SO_BEGINGROUP:
        beginGroupWorker(t);
        return 1;
    case SO_ARCANGLE:
        angleWorker(t, SO_ARC);
        return 1;
    case SO_ARCANGLECLOCKWISE:
        angleWorker(t, SO_ARCCLOCKWISE);
        return 1;
    case SO_CHORDANGLE:
        angleWorker(t, SO_CHORD);
        return 1;
    case SO_PIEANGLE:
        angleWorker(t, SO_PIE);
        return 1;
    case SO_CPARCANGLE: {
        const int32_t fields[3] = {wqGetI32(d, 0), wqGetI32(d, 4), wqGetI32(d, 8)};
        ArcBox box = {};
        CpArcToPoints(vi, fields, &box);
        angleBox(t, box, SO_ARC);
        return 1;
    }
    case SO_CPPIEANGLE: {
        const int32_t fields[4] = {wqGetI32(d, 0), wqGetI32(d, 4), wqGetI32(d, 8), wqGetI32(d, 12)};
        ArcBox box = {};
        CpPieToPoints(vi, fields, &box);
        angleBox(t, box, SO_PIE);
        return 1;
    }
    case SO_ARCTRIPLE:
    case SO_PIETRIPLE:
    case SO_CHORDTRIPLE: {
        const WQPoint points[3] = {pointAt(d, 0), pointAt(d, 8), pointAt(d, 16)};
        const uint16_t kind = t->source->type == SO_ARCTRIPLE ? SO_ARC
                              : t->source->type == SO_PIETRIPLE ? SO_PIE
                                                                : SO_CHORD;
        tripleWorker(t, points, kind);
        return 1;
    }
    case SO_CPARCTRIPLE:
        cpArcTripleWorker(t);
        return 1;
    case SO_ARCRADII:
        radiiWorker(t, SO_ARC);
        return 1;
    case SO_PIERADII:
        radiiWorker(t, SO_PIE);
        return 1;
    case SO_CHORDRADII:
        radiiWorker(t, SO_CHORD);
        return 1;
    case SO_ELLIPSERADII:
        ellipseRadiiWorker(t);
        return 1;
    case SO_MARKERATPOINT:
        /* A marker is a symbol: it goes where its point goes, upright and of
         * its own size. */
        WQMRebuildKeepPoints(t, 1, 36);
        return 1;
    case SO_ENDPOLY:
        return 1; /* the poly object itself is transformed */
    default:
        return 0;
    }
}

void transformThroughStacks(VectorInfo* vi, WQPoint* points, int32_t n)
{
    if (n <= 0)
        return;
    if (vi->documentStackInUse)
        WQMTransformPoints(vi, &vi->documentStack, points, points, n);
    if (vi->groupStackInUse)
        WQMTransformPoints(vi, &vi->groupStack, points, points, n);
}

/* The transformed points into the rebuilt data, where the worker said. */
void writePoints(TransformContext* t)
{
    const WQPoint* p = t->points;
    if (t->boundsOfPoints) {
        WQPoint lo = p[0], hi = p[0];
        for (int16_t i = 1; i < t->count; ++i) {
            lo = {p[i].x < lo.x ? p[i].x : lo.x, p[i].y < lo.y ? p[i].y : lo.y};
            hi = {p[i].x > hi.x ? p[i].x : hi.x, p[i].y > hi.y ? p[i].y : hi.y};
        }
        /* The box keeps the order of its corners as the record gave them
         * (a picture whose y grows upward has its larger y in top). */
        WQRect given = {};
        wqRect(t->sourceData, 4, &given);
        const bool inOrderX = given.left <= given.right, inOrderY = given.top <= given.bottom;
        const WQPoint corners[2] = {{inOrderX ? lo.x : hi.x, inOrderY ? lo.y : hi.y}, {inOrderX ? hi.x : lo.x, inOrderY ? hi.y : lo.y}};
        if (t->pointsAt + 16 <= t->rebuilt->length) {
            putPoint(t->rebuiltData + t->pointsAt, corners[0]);
            putPoint(t->rebuiltData + t->pointsAt + 8, corners[1]);
        }
        return;
    }
    for (int16_t i = 0; i < t->count; ++i) {
        const size_t at = t->pointsAt + 8 * static_cast<size_t>(i);
        if (at + 8 > t->rebuilt->length)
            break;
        putPoint(t->rebuiltData + at, p[i]);
    }
}

} // namespace

void WQMRebuildCopy(TransformContext* t)
{
    CopyRecord(t->rebuilt, t->rebuiltCapacity, t->source);
}

void WQMRebuildKeepPoints(TransformContext* t, int16_t n, size_t off)
{
    if (n < 0 || n > TRANSFORM_CONTEXT_POINTS || !wqHas(t->sourceData, off, 8 * static_cast<size_t>(n))) {
        t->result = 0; /* too short to hold its points: played as stored */
        return;
    }
    WQMRebuildCopy(t);
    for (int16_t i = 0; i < n; ++i)
        t->points[i] = pointAt(t->sourceData, off + 8 * static_cast<size_t>(i));
    t->count = n;
    t->pointsAt = off;
}

size_t WQMRebuildCopyBytes(TransformContext* t, size_t from, size_t to, size_t n)
{
    if (from >= t->sourceData.size || to >= t->rebuiltCapacity)
        return 0;
    if (n > t->sourceData.size - from)
        n = t->sourceData.size - from;
    if (n > t->rebuiltCapacity - to)
        n = t->rebuiltCapacity - to;
    std::memmove(t->rebuiltData + to, t->sourceData.data + from, n);
    return n;
}

void WQMRebuildAsPoly(TransformContext* t, uint32_t kind)
{
    WQMSetUsedPoints(&t->vi->polyBuffer, 0);
    t->vi->polyRecord.kind = kind;
    flattened(t);
}

int16_t ApplyTransform(HDC /*hdc*/, VectorInfo* vi, const RecordHeader* record)
{
    TransformContext t = {};
    t.source = record;
    t.vi = vi;
    t.rebuilt = &vi->rebuiltRecord;
    t.sourceData = wqRecordBytes(record);
    t.rebuiltData = vi->rebuiltData;
    t.rebuiltCapacity = sizeof vi->rebuiltData;
    t.result = 1;
    t.rebuilt->type = record->type;
    t.rebuilt->length = record->length;
    t.rebuilt->data = vi->rebuiltData;

    switch (record->type) {
    case SO_SELECTFONT:
        WQMApplyTransformSO_SELECTFONT(&t);
        return t.result != 0 ? 1 : 0;
    case SO_TILEINFO:
        tileInfoWorker(&t);
        return 1;
    default:
        break;
    }
    if (!dispatch(&t) || t.result == 0)
        return 0;

    if (t.count > 0) {
        transformThroughStacks(vi, t.points, t.count);
        writePoints(&t);
    } else {
        PointBuffer* buffer = &vi->polyBuffer;
        vi->polyRecord.count = WQMUsedPoints(buffer);
        transformThroughStacks(vi, WQMLockPoints(buffer), WQMUsedPoints(buffer));
        WQMUnlockPoints(buffer);
    }
    return 1;
}
