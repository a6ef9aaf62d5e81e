/* Handlers of the shape records: arcs, pies, chords and ellipses given by three
 * points, by radius points, by angles or about the current point; the
 * rectangle from the current point; the three records that build a poly
 * object; and the marker record.
 *
 * The router has checked each record against its minimum length, so the
 * fixed fields are read with the unchecked decoders; SO_POINTS, whose length
 * is its count, is bounded by its data. */
#include "primitives/primitives.h"

namespace {

WQPoint pointAt(WQBytes data, size_t off)
{
    WQPoint p = {0, 0};
    wqPoint(data, off, &p);
    return p;
}

void swapEnds(ArcBox* box)
{
    const int32_t x = box->startX, y = box->startY;
    box->startX = box->endX;
    box->startY = box->endY;
    box->endX = x;
    box->endY = y;
}

enum TripleKind { TRIPLE_ARC, TRIPLE_PIE, TRIPLE_CHORD };

/* A circle through three points; the host's calls run counter-clockwise, so a
 * clockwise triple has its ends exchanged and the arc says so to its ends. */
void drawTriple(HDC hdc, DisplayInfo* display, VectorInfo* vi, const WQPoint points[3], TripleKind kind)
{
    ArcBox box = {};
    const int32_t direction = ArcTripleToPoints(vi, points, &box);
    if (direction == 0)
        return;  // collinear
    const int16_t clockwise = direction == 2 ? 1 : 0;
    if (clockwise)
        swapEnds(&box);
    switch (kind) {
    case TRIPLE_ARC:
        VUArcExt(hdc, display, vi, &box, clockwise);
        break;
    case TRIPLE_PIE:
        VUPieExt(hdc, display, vi, &box);
        break;
    case TRIPLE_CHORD:
        DUChord(hdc, &box);
        break;
    }
}

void readTriple(WQBytes data, WQPoint points[3])
{
    for (int i = 0; i < 3; ++i)
        points[i] = pointAt(data, 8 * i);
}

void readRadii(WQBytes data, WQPoint points[5])
{
    for (int i = 0; i < 5; ++i)
        points[i] = pointAt(data, 8 * i);
}

/* Pies and chords by radii are always flattened, also when axis-aligned. */
void drawRadiiFlattened(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data, uint16_t type)
{
    WQPoint points[5];
    readRadii(data, points);
    ArcBox box = {};
    const int32_t rotation = ArcRadiiToPoints(vi, points, &box);
    ArcToPolyObject(vi, &box, type, rotation);
    WQMPolyObject(hdc, display, vi, &vi->polyRecord, &vi->polyBuffer, 1);
}

bool relativeKind(uint32_t kind)
{
    return kind == 7 || kind == 8;
}

} // namespace

void Play_ARCTRIPLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    WQPoint points[3];
    readTriple(data, points);
    drawTriple(hdc, display, vi, points, TRIPLE_ARC);
}

void Play_PIETRIPLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    WQPoint points[3];
    readTriple(data, points);
    drawTriple(hdc, display, vi, points, TRIPLE_PIE);
}

void Play_CHORDTRIPLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    WQPoint points[3];
    readTriple(data, points);
    drawTriple(hdc, display, vi, points, TRIPLE_CHORD);
}

void Play_CPARCTRIPLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    // Both record points are relative to the current point as it was before
    // the record; the current point ends at the arc's end.
    WQPoint points[3] = {vi->currentPoint, pointAt(data, 0), pointAt(data, 8)};
    const WQPoint before = vi->currentPoint;
    RelatePoints(vi, &points[1], 1);
    vi->currentPoint = before;
    RelatePoints(vi, &points[2], 1);
    drawTriple(hdc, display, vi, points, TRIPLE_ARC);
}

void Play_CPARCANGLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    const int32_t fields[3] = {wqGetI32(data, 0), wqGetI32(data, 4), wqGetI32(data, 8)};
    ArcBox box = {};
    CpArcToPoints(vi, fields, &box);
    VUArcExt(hdc, display, vi, &box, 0);
}

void Play_ARCANGLECLOCKWISE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    ArcAngleRecord record = {};
    wqRect(data, 0, &record.rect);
    record.startAngle = wqGetI32(data, 16);
    record.endAngle = wqGetI32(data, 20);
    ArcBox box = {};
    ArcInfoToPoints(vi, &record, &box);
    swapEnds(&box);
    VUArcExt(hdc, display, vi, &box, 1);
}

void Play_ARCCLOCKWISE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    ArcBox box = {};
    wqArcBox(data, 0, &box);
    swapEnds(&box);
    VUArcExt(hdc, display, vi, &box, 1);
}

void Play_CPELLIPSE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    const int64_t rx = wqGetI32(data, 0), ry = wqGetI32(data, 4);
    const WQPoint c = vi->currentPoint;
    const WQRect box = {wqClampI32(c.x - rx), wqClampI32(c.y - ry), wqClampI32(c.x + rx), wqClampI32(c.y + ry)};
    VUEllipseExt(hdc, display, vi, &box);
}

void Play_ELLIPSERADII(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    WQPoint points[3];
    readTriple(data, points);
    WQRect box = {};
    if (EllipseRadiiToPoints(vi, points, &box) == 0)
        VUEllipseExt(hdc, display, vi, &box);
    else  // a rotated ellipse, already the current poly object
        WQMPolyObject(hdc, display, vi, &vi->polyRecord, &vi->polyBuffer, 1);
}

void Play_ARCRADII(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    WQPoint points[5];
    readRadii(data, points);
    ArcBox box = {};
    const int32_t rotation = ArcRadiiToPoints(vi, points, &box);
    if (rotation == 0) {
        VUArcExt(hdc, display, vi, &box, 0);
        return;
    }
    ArcToPolyObject(vi, &box, 0x300, rotation);
    WQMPolyObject(hdc, display, vi, &vi->polyRecord, &vi->polyBuffer, 1);
}

void Play_PIERADII(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    drawRadiiFlattened(hdc, display, vi, data, 0x306);
}

void Play_CHORDRADII(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    drawRadiiFlattened(hdc, display, vi, data, 0x301);
}

void Play_CPPIEANGLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    const int32_t fields[4] = {wqGetI32(data, 0), wqGetI32(data, 4), wqGetI32(data, 8), wqGetI32(data, 12)};
    ArcBox box = {};
    CpPieToPoints(vi, fields, &box);
    VUPieExt(hdc, display, vi, &box);
}

void Play_CPRECTANGLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    const WQPoint before = vi->currentPoint;
    WQPoint corner = pointAt(data, 0);
    RelatePoints(vi, &corner, 1);
    vi->currentPoint = before;
    // Drawn from the current point to the corner as given, not normalised.
    const WQRect rect = {before.x, before.y, corner.x, corner.y};
    VURectangleExt(hdc, display, vi, &rect);
}

void Play_STARTPOLY(VectorInfo* vi, WQBytes data)
{
    vi->polyRecord.kind = wqGetU32(data, 0);
    vi->polyRecord.count = wqGetI32(data, 4);
    WQMSetUsedPoints(&vi->polyBuffer, 0);
    if (vi->polyRecord.count > 0 && relativeKind(vi->polyRecord.kind)) {
        // The poly object starts at the current point.
        if (WQMGetPoints(&vi->polyBuffer, 1) >= 1)
            AddPointsToPolyObject(vi, 1, &vi->currentPoint);
    }
}

void Play_POINTS(VectorInfo* vi, const RecordHeader* record, WQBytes data)
{
    // The count is the record's length; points beyond the bytes at hand are
    // not there to read.
    size_t n = record->length / 8;
    if (n > data.size / 8)
        n = data.size / 8;
    if (n == 0)
        return;
    const int32_t used = WQMUsedPoints(&vi->polyBuffer);
    const int64_t wanted = static_cast<int64_t>(used) + static_cast<int64_t>(n);
    if (wanted > INT16_MAX || WQMGetPoints(&vi->polyBuffer, static_cast<int32_t>(wanted)) < wanted)
        return;  // no room: the record's points are dropped
    WQPoint* points = WQMLockPoints(&vi->polyBuffer);
    WQPoint* added = points + used;
    for (size_t i = 0; i < n; ++i)
        added[i] = pointAt(data, 8 * i);
    if (relativeKind(vi->polyRecord.kind))
        RelatePoints(vi, added, static_cast<int32_t>(n));
    WQMUnlockPoints(&vi->polyBuffer);
    WQMAddUsedPoints(&vi->polyBuffer, static_cast<int16_t>(n));
}

void Play_ENDPOLY(HDC hdc, DisplayInfo* display, VectorInfo* vi)
{
    // A poly object that gathered no points has nothing to draw: an empty
    // polygon never reaches the fill primitives.
    if (vi->polyRecord.count > 0 && WQMUsedPoints(&vi->polyBuffer) > 0)
        WQMPolyObject(hdc, display, vi, &vi->polyRecord, &vi->polyBuffer, 1);
}

void Play_MARKERATPOINT(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    MarkerRecord record = {};
    if (!wqMarkerRecord(data, 0, &record))
        return;
    WQPoint corners[2] = {{record.x, record.y}, {record.x, record.y}};
    const bool device = (record.style.shape & MARKER_DEVICE_SIZE) != 0;
    if (device)
        DULPtoDP(hdc, corners, 2);
    const int64_t half = record.style.size / 2;
    corners[0] = WQPoint{wqClampI32(corners[0].x - half), wqClampI32(corners[0].y - half)};
    corners[1] = WQPoint{wqClampI32(corners[1].x + half), wqClampI32(corners[1].y + half)};
    if (device)
        DUDPtoLP(hdc, corners, 2);
    WQRect box = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    // A box sized in device pixels is final: sizing it again in logical units
    // would undo the device size.
    if (device)
        record.style.size = 0;
    WQMDrawMarker(hdc, display, vi, &box, record.style);
}
