/* Transform workers of the text records: fonts turned with the picture, and
 * text anchored at a transformed point.  The three point texts all play as
 * SO_TEXTATPOINT at their transformed anchor, its stored alignment after
 * it, so that they place by the one rule of SO_TEXTATPOINT. */
#include "vector/text_transform_workers.h"

#include "picta/records.h"
#include "primitives/primitives.h"

namespace {

enum { ESCAPEMENT_AT = 8, CLIP_PRECISION_AT = 40, TEXT_AT_POINT_BYTES = 12 };

/* The rebuilt record becomes SO_TEXTATPOINT at one point to transform, its
 * stored length `length`. */
void asTextAtPoint(TransformContext* t, int64_t length, WQPoint anchor)
{
    t->rebuilt->type = SO_TEXTATPOINT;
    t->rebuilt->length = static_cast<uint16_t>(length < 0 ? 0 : length > 0xFFFF ? 0xFFFF : length);
    t->points[0] = anchor;
    t->count = 1;
    t->pointsAt = 0;
}

} // namespace

void WQMApplyTransformSO_SELECTFONT(TransformContext* t)
{
    if (t->vi->rotation == 0) {
        t->result = 0;
        return;
    }
    WQMRebuildCopy(t);
    const int32_t escapement = wqGetI32(t->sourceData, ESCAPEMENT_AT) % 3600;
    wqPutU32(t->rebuiltData + ESCAPEMENT_AT, static_cast<uint32_t>(escapement));
    wqPutU32(t->rebuiltData + CLIP_PRECISION_AT, wqGetU32(t->sourceData, CLIP_PRECISION_AT) | 0x10);
    t->count = 0;
    t->result = 1;
}

void WQMApplyTransformSO_TEXTATPOINT(TransformContext* t)
{
    WQMRebuildKeepPoints(t, 1, 0);
}

void WQMApplyTransformSO_CPTEXTATPOINT(TransformContext* t)
{
    WQMRebuildCopyBytes(t, 0, 8, t->sourceData.size);
    asTextAtPoint(t, int64_t{t->source->length} + 8, t->vi->currentPoint);
}

void WQMApplyTransformSO_TEXTATARCANGLE(TransformContext* t)
{
    const WQBytes d = t->sourceData;
    ArcAngleRecord arc = {};
    wqRect(d, 0, &arc.rect);
    arc.startAngle = wqGetI32(d, 16);
    arc.endAngle = wqGetI32(d, 20);
    ArcBox box = {};
    ArcInfoToPoints(t->vi, &arc, &box);
    WQMRebuildCopyBytes(t, 24, 8, d.size > 24 ? d.size - 24 : 0);
    asTextAtPoint(t, int64_t{t->source->length} - 16, {box.startX, box.startY});
}

void WQMApplyTransformSO_TEXTINRECT(TransformContext* t)
{
    if (t->vi->translationOnly) {
        WQMRebuildKeepPoints(t, 2, 0);
        return;
    }
    WQRect r = {};
    if (!wqRect(t->sourceData, 0, &r)) {
        t->result = 0; /* too short to hold its rectangle: played as stored */
        return;
    }
    const WQPoint closed[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                               {r.left, r.top}};
    WQMRebuildAsPoly(t, 2);
    AddPointsToPolyObject(t->vi, 5, closed);
}
