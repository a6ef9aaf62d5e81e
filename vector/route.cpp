/* The record router: every record of a picture passes through
 * PlayVectorRecord, which works out the following item, drops the records
 * of a culled group, lets the transform step rewrite the record, hands
 * rewritten shapes to an open path and dispatches the rest.
 *
 * Record data is outside input.  Before any handler (the transform step
 * included) reads a field, the record is measured against the one table of
 * minimum lengths below, counted fields included; a record shorter than
 * what its handler reads is skipped whatever its type.
 */
#include "chart/model/chart_model.h"
#include "primitives/primitives.h"
#include "engine/view/view.h"
#include "picta/records.h"

namespace {

enum { TRANSFORM_ELEMENT_BYTES = 40 };

/* The record table indexed by type for the router's hot path: rows below
 * 0x400 (chart records are measured by the chart reader). */
struct LengthIndex {
    RecordTableEntry byType[0x400];
    constexpr LengthIndex() : byType()
    {
        for (unsigned t = 0; t < 0x400; ++t)
            byType[t] = {static_cast<uint16_t>(t), 0, PICTA_NO_COUNT, 0, nullptr};
        for (const RecordTableEntry& r : recordTable)
            if (r.type < 0x400)
                byType[r.type] = r;
    }
};

constexpr LengthIndex lengthIndex;

/* Records that draw when played outside a path: the shapes, text and
 * pictures of the drawing range, and the chart records.  While a group is
 * culled these are dropped; everything else (attributes, transforms, clip
 * records, the poly, path and group brackets) is played, so that what
 * follows the group does not depend on the region being painted. */
int drawsWhenPlayed(uint16_t type)
{
    if (type >= 0x400)
        return 1;
    if (type < 0x300)
        return 0;
    switch (type) {
    case SO_STARTPOLY:
    case SO_POINTS:
    case SO_CPMOVE:
    case SO_BEGINPATH:
    case SO_ENDPATH:
    case SO_CLOSESUBPATH:
    case SO_ENDSUBPATH:
    case SO_BEGINGROUP:
    case SO_ENDGROUP:
        return 0;
    default:
        return 1;
    }
}

/* A dropped drawing record of the current-point family still moves the
 * current point as playing it would have. */
void moveCurrentPointOnly(VectorInfo* vi, const RecordHeader* record)
{
    const WQBytes d = wqRecordBytes(record);
    switch (record->type) {
    case SO_CPLINE: {
        WQPoint p = {};
        wqPoint(d, 0, &p);
        RelatePoints(vi, &p, 1);
        break;
    }
    case SO_CPARCTRIPLE: {
        const WQPoint before = vi->currentPoint;
        WQPoint p[2] = {};
        wqPoint(d, 0, &p[0]);
        wqPoint(d, 8, &p[1]);
        RelatePoints(vi, &p[0], 1);
        vi->currentPoint = before;
        RelatePoints(vi, &p[1], 1);
        break;
    }
    case SO_CPARCANGLE: {
        const int32_t fields[3] = {wqGetI32(d, 0), wqGetI32(d, 4), wqGetI32(d, 8)};
        ArcBox box = {};
        CpArcToPoints(vi, fields, &box);
        break;
    }
    case SO_CPPIEANGLE: {
        const int32_t fields[4] = {wqGetI32(d, 0), wqGetI32(d, 4), wqGetI32(d, 8), wqGetI32(d, 12)};
        ArcBox box = {};
        CpPieToPoints(vi, fields, &box);
        break;
    }
    default:
        /* SO_CPRECTANGLE and SO_CPELLIPSE leave the current point where it
         * was. */
        break;
    }
}

uint32_t lowWord(WQBytes d, size_t off)
{
    return wqGetU32(d, off) & 0xFFFF;
}

void playTextColour(HDC hdc, DisplayInfo* display, VectorInfo* vi, uint32_t colour)
{
    vi->textStyle.textColour = colour;
    vi->textColour = colour;
    if (display->outputInfo->secondaryObjects && vi->rop == 13)
        vi->textColour = 0;
    if (vi->paletteMode && !vi->completePlayFinished)
        AddToPalette(hdc, display, &vi->textColour);
    DUSetTextColor(DUGetOutputInfo(hdc), vi->textColour);
}

void playTransform(VectorInfo* vi, WQBytes d)
{
    const int32_t n = wqGetI32(d, 0);
    vi->documentStack.depth = 0;
    vi->documentStack.bytesUsed = 0;
    PushTransform(vi, &vi->documentStack, n, wqSub(d, 4, static_cast<size_t>(n) * TRANSFORM_ELEMENT_BYTES));
    SetupTransform(vi);
}

void copyLineEnd(LineEndDescriptor* dst, WQBytes d)
{
    dst->size = wqGetU32(d, 0);
    dst->shape = wqGetU32(d, 4);
    dst->widthRatio = wqGetU32(d, 8);
    dst->lengthRatio = wqGetU32(d, 12);
    dst->flags = wqGetU32(d, 16);
    dst->reserved = wqGetU32(d, 20);
}

void playPen(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes d, uint32_t id, int extended)
{
    if (vi->penChangesEnabled && vi->pathDepth != 0) {
        AddPenChange(vi, id);
        return;
    }
    PenRecord pen;
    wqPenRecord(d, 0, &pen);
    if (extended)
        WQMSelectPenExNP(hdc, display, vi, &pen);
    else
        WQMSelectPenNP(hdc, display, vi, &pen);
}

ArcAngleRecord angleRecord(WQBytes d)
{
    ArcAngleRecord r;
    wqRect(d, 0, &r.rect);
    r.startAngle = wqGetI32(d, 16);
    r.endAngle = wqGetI32(d, 20);
    return r;
}

} // namespace

/* Non-zero when the record holds every byte its handler reads. */
int WQMRecordLongEnough(const RecordHeader* record)
{
    const WQBytes d = wqRecordBytes(record);
    if (record->type >= 0x400)
        return 1; /* chart records are measured by the chart reader */
    const RecordTableEntry& r = lengthIndex.byType[record->type];
    if (d.size < r.minimum)
        return 0;
    if (r.countOffset == PICTA_NO_COUNT)
        return 1;
    const int32_t n = wqGetI32(d, r.countOffset);
    if (n < 0)
        return 0;
    const uint64_t need = static_cast<uint64_t>(r.minimum) + static_cast<uint64_t>(n) * r.elementSize;
    return need <= d.size;
}

namespace {

/* The body of PlayNormalRecord, inlined into the router's own call, which
 * every record below 0x400 takes: one call and one frame fewer a record. */
[[gnu::always_inline]] inline void playNormal(HDC hdc, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record,
                                              uint32_t id, uint32_t* next)
{
    const WQBytes d = wqRecordBytes(record);
    switch (record->type) {
    /* ---- attribute records ---- */
    case SO_SELECTFONT:
        WQMSelectFont(hdc, display, vi, d);
        break;
    case SO_SELECTPEN:
        playPen(hdc, display, vi, d, id, 0);
        break;
    case SO_SELECTPENEX:
        playPen(hdc, display, vi, d, id, 1);
        break;
    case SO_SELECTBRUSH:
    case SO_SELECTBRUSHEX: {
        BrushRecord brush;
        wqBrushRecord(d, 0, &brush);
        if (record->type == SO_SELECTBRUSH)
            WQMSelectBrushNP(hdc, display, vi, &brush);
        else
            WQMSelectBrushExNP(hdc, display, vi, &brush);
        break;
    }
    case SO_POLYFILLMODE:
        vi->fillMode = static_cast<int16_t>(lowWord(d, 0));
        DUSetPolyFillMode(hdc, vi->fillMode);
        break;
    case SO_DRAWMODE:
        if (!display->outputInfo->secondaryObjects) {
            vi->rop = static_cast<int16_t>(lowWord(d, 0));
            DUSetROP2(hdc, vi->rop);
        }
        break;
    case SO_TEXTCOLOR:
        playTextColour(hdc, display, vi, wqGetU32(d, 0));
        break;
    case SO_BKMODE:
        if (lowWord(d, 0) != 0) {
            vi->bkMode = static_cast<int16_t>(lowWord(d, 0));
            DUSetBkMode(hdc, vi->bkMode);
        }
        break;
    case SO_BKCOLOR:
        vi->bkColour = wqGetU32(d, 0);
        vi->textStyle.bkColour = vi->bkColour;
        DUSetBkColor(hdc, vi->bkColour);
        break;
    case SO_TRANSFORM:
        playTransform(vi, d);
        break;
    case SO_CLIPMODE: {
        const uint32_t mode = wqGetU32(d, 0);
        SetClipMode(hdc, &mode, vi, display);
        break;
    }
    case SO_CPRELATIVE:
        vi->relativeCoords = static_cast<int16_t>(lowWord(d, 0));
        break;
    case SO_STYLEWORDS:
        vi->textStyle.styleWord722 = static_cast<uint16_t>(lowWord(d, 0));
        vi->textStyle.styleWord718 = static_cast<uint16_t>(lowWord(d, 4));
        vi->textStyle.styleWord720 = static_cast<uint16_t>(lowWord(d, 8));
        break;
    case SO_STYLEWORD:
        vi->textStyle.styleWord704 = static_cast<uint16_t>(lowWord(d, 0));
        break;
    case SO_TILEINFO:
        WQMLoadTileSettings(vi, d);
        break;
    case SO_CLIPPATHTAG:
        ClipPathFromTag(hdc, vi, display, d);
        break;
    case SO_PENCHANGES:
        vi->penChangesEnabled = static_cast<int16_t>(lowWord(d, 0));
        break;
    case SO_STARTLINEEND:
        copyLineEnd(&vi->startLineEnd, d);
        break;
    case SO_ENDLINEEND:
        copyLineEnd(&vi->endLineEnd, d);
        break;

    /* ---- drawing records ---- */
    case SO_ARC:
    case SO_CHORD:
    case SO_PIE: {
        ArcBox box;
        wqArcBox(d, 0, &box);
        if (record->type == SO_ARC)
            VUArcExt(hdc, display, vi, &box, 0);
        else if (record->type == SO_CHORD)
            DUChord(hdc, &box);
        else
            VUPieExt(hdc, display, vi, &box);
        break;
    }
    case SO_ELLIPSE:
    case SO_RECTANGLE: {
        WQRect r;
        wqRect(d, 0, &r);
        if (record->type == SO_ELLIPSE)
            VUEllipseExt(hdc, display, vi, &r);
        else
            VURectangleExt(hdc, display, vi, &r);
        break;
    }
    case SO_LINE: {
        WQPoint line[2];
        wqPoint(d, 0, &line[0]);
        wqPoint(d, 8, &line[1]);
        VUDrawLineExt(hdc, display, vi, line);
        break;
    }
    case SO_STARTPOLY:
        Play_STARTPOLY(vi, d);
        break;
    case SO_ENDPOLY:
        Play_ENDPOLY(hdc, display, vi);
        break;
    case SO_BEGINPATH:
        Play_BEGINPATH(vi, d);
        break;
    case SO_ENDPATH:
        Play_ENDPATH(vi);
        break;
    case SO_CLOSESUBPATH:
        CloseSubPath(vi, 1);
        break;
    case SO_ENDSUBPATH:
        CloseSubPath(vi, 0);
        break;
    case SO_CLOSEPATH:
        Play_CLOSEPATH(hdc, display, vi, d);
        break;
    case SO_BEGINGROUP:
        Play_BEGINGROUP(hdc, display, vi, d);
        break;
    case SO_ENDGROUP:
        Play_ENDGROUP(vi);
        break;
    case SO_ROUNDRECT: {
        int32_t rr[6];
        for (int i = 0; i < 6; ++i)
            rr[i] = wqGetI32(d, 4 * i);
        VURoundRectExt(hdc, display, vi, rr);
        break;
    }
    case SO_SETPIXEL:
        DUSetPixel(hdc, wqGetI32(d, 0), wqGetI32(d, 4), wqGetU32(d, 8));
        break;
    case SO_TEXTATPOINT:
        Play_TEXTATPOINT(hdc, display, vi, d, id, next);
        break;
    case SO_POINTS:
        Play_POINTS(vi, record, d);
        break;
    case SO_ARCANGLE:
    case SO_CHORDANGLE:
    case SO_PIEANGLE: {
        const ArcAngleRecord a = angleRecord(d);
        ArcBox box = {};
        ArcInfoToPoints(vi, &a, &box);
        if (record->type == SO_ARCANGLE)
            VUArcExt(hdc, display, vi, &box, 0);
        else if (record->type == SO_CHORDANGLE)
            DUChord(hdc, &box);
        else
            VUPieExt(hdc, display, vi, &box);
        break;
    }
    case SO_CPMOVE: {
        WQPoint p;
        wqPoint(d, 0, &p);
        RelatePoints(vi, &p, 1);
        break;
    }
    case SO_CPLINE: {
        WQPoint line[2];
        line[0] = vi->currentPoint;
        wqPoint(d, 0, &line[1]);
        RelatePoints(vi, &line[1], 1);
        VUDrawLineExt(hdc, display, vi, line);
        vi->currentPoint = line[1];
        break;
    }
    case SO_CPRECTANGLE:
        Play_CPRECTANGLE(hdc, display, vi, d);
        break;
    case SO_CPTEXTATPOINT:
        Play_CPTEXTATPOINT(hdc, display, vi, d, id, next);
        break;
    case SO_CPELLIPSE:
        Play_CPELLIPSE(hdc, display, vi, d);
        break;
    case SO_CPARCTRIPLE:
        Play_CPARCTRIPLE(hdc, display, vi, d);
        break;
    case SO_CPARCANGLE:
        Play_CPARCANGLE(hdc, display, vi, d);
        break;
    case SO_CPPIEANGLE:
        Play_CPPIEANGLE(hdc, display, vi, d);
        break;
    case SO_ARCCLOCKWISE:
        Play_ARCCLOCKWISE(hdc, display, vi, d);
        break;
    case SO_ARCANGLECLOCKWISE:
        Play_ARCANGLECLOCKWISE(hdc, display, vi, d);
        break;
    case SO_TEXTATARCANGLE:
        Play_TEXTATARCANGLE(hdc, display, vi, d, id, next);
        break;
    case SO_BEGINTEXTFRAME:
        Play_BEGINTEXTFRAME(hdc, display, vi, record, d, id, next);
        break;
    case SO_ARCTRIPLE:
        Play_ARCTRIPLE(hdc, display, vi, d);
        break;
    case SO_PIETRIPLE:
        Play_PIETRIPLE(hdc, display, vi, d);
        break;
    case SO_CHORDTRIPLE:
        Play_CHORDTRIPLE(hdc, display, vi, d);
        break;
    case SO_ELLIPSERADII:
        Play_ELLIPSERADII(hdc, display, vi, d);
        break;
    case SO_ARCRADII:
        Play_ARCRADII(hdc, display, vi, d);
        break;
    case SO_PIERADII:
        Play_PIERADII(hdc, display, vi, d);
        break;
    case SO_CHORDRADII:
        Play_CHORDRADII(hdc, display, vi, d);
        break;
    case SO_MARKERATPOINT:
        Play_MARKERATPOINT(hdc, display, vi, d);
        break;
    default:
        /* SO_MODEWORD, SO_TEXTINRECT, SO_FLOODFILL, the inline-picture and
         * text-frame ends, and every unassigned type: nothing to do. */
        break;
    }
}

} // namespace

void PlayVectorRecord(HDC hdc, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record, uint32_t id,
                      uint32_t* next)
{
    if (next)
        CHNextItemId(display->chunkFile, CLASS_ITEM, id, next);
    WQMPlayFollowedRecord(hdc, display, vi, record, id, next);
}

void WQMPlayFollowedRecord(HDC hdc, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record, uint32_t id,
                           uint32_t* next)
{
    if (!WQMRecordLongEnough(record))
        return;

    /* A culled group drops what would draw; inside an open path shapes only
     * add to the path, which does not depend on the region painted. */
    const int culled = vi->culledGroupLevel != 0;
    if (culled && vi->pathDepth == 0 && drawsWhenPlayed(record->type)) {
        moveCurrentPointOnly(vi, record);
        return;
    }

    if (vi->transformActive || vi->pathDepth != 0) {
        if (ApplyTransform(hdc, vi, record)) {
            record = &vi->rebuiltRecord;
            /* The rebuilt record is ours, but it is measured like any other
             * before a handler reads it. */
            if (record->length > REBUILT_RECORD_BYTES || !WQMRecordLongEnough(record))
                return;
            /* An open path keeps the shapes.  Attribute records rebuilt in it
             * (a font under a rotation, tile settings) are played, and so is
             * a group opened inside it, so that its end-group pops its own
             * transform and not the path's. */
            if (vi->pathDepth != 0 && record->type >= 0x300 && record->type != SO_BEGINGROUP) {
                AddRecordToPath(display, vi, record);
                return;
            }
        }
    }

    if (culled && drawsWhenPlayed(record->type)) {
        moveCurrentPointOnly(vi, record);
        return;
    }

    if (static_cast<int16_t>(record->type) < 0x400)
        playNormal(hdc, display, vi, record, id, next);
    else
        PlayChartRecord(hdc, display, vi, record, id, next);
}

void PlayNormalRecord(HDC hdc, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record, uint32_t id,
                      uint32_t* next)
{
    playNormal(hdc, display, vi, record, id, next);
}

uint32_t SkipToEndLabel(DisplayInfo* display, uint32_t id)
{
    uint32_t next = id;
    ChunkItemInfo item;
    while (next != WQ_NO_ITEM) {
        const uint32_t current = next;
        if (CHGetItem(display->chunkFile, CLASS_ITEM, current, &item, &next) != 0)
            break;
        if (item.type == SO_ENDLABEL)
            break;
    }
    return next;
}
