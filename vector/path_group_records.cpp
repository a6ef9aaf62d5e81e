/* Path and group records: the brackets of paths and groups, the transforms
 * they push, and group culling.
 *
 * Paths and groups share the group/path stack: each begin pushes its own
 * group of elements and its end pops it, so begins and ends pair per kind
 * and in last-in, first-out order.  The router has measured every begin
 * record (its count of 40-byte elements included) before it gets here. */
#include "primitives/primitives.h"
#include "engine/view/view.h"

namespace {

enum { ELEMENT_BYTES = 40, ELEMENTS_AT = 24 };

void pushElements(VectorInfo* vi, WQBytes data)
{
    const int32_t n = wqGetI32(data, 20);
    const size_t bytes = n > 0 ? static_cast<size_t>(n) * ELEMENT_BYTES : 0;
    PushTransform(vi, &vi->groupStack, n, wqSub(data, ELEMENTS_AT, bytes));
    SetupTransform(vi);
}

} // namespace

void Play_BEGINPATH(VectorInfo* vi, WQBytes data)
{
    if (vi->pathDepth == 0) {
        FreePath(vi);
        /* A new path starts its own pen changes: a list left by a path that
         * was never stroked would name points of that path. */
        vi->penChangeCount = 0;
        vi->penChangesRecorded = 0;
    }
    ++vi->pathDepth;
    pushElements(vi, data);
}

void Play_ENDPATH(VectorInfo* vi)
{
    if (vi->pathDepth <= 0)
        return; /* no path open: nothing of ours to pop */
    if (vi->penChangesEnabled && vi->penChangesRecorded)
        AddPenChange(vi, 0xFFFFFFFFu);
    --vi->pathDepth;
    if ((vi->pathState & 0x1) && vi->pathDepth == 0) {
        ++vi->path.closedSubPaths;
        vi->pathState &= static_cast<uint16_t>(~0x1u);
    }
    PopTransform(&vi->groupStack);
    SetupTransform(vi);
}

void Play_CLOSEPATH(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data)
{
    const uint32_t mode = wqGetU32(data, 0);
    if (vi->penChangesEnabled && vi->penChangesRecorded) {
        if (mode & 0x2)
            DrawPath(hdc, display, vi, 2);
        /* The stroke, pen by pen, whether or not the path was filled. */
        if (mode & 0x1)
            DrawPathWithPenChanges(hdc, display, vi);
        return;
    }
    DrawPath(hdc, display, vi, static_cast<int16_t>(mode & 0xFFFF));
}

void Play_BEGINGROUP(HDC hdc, DisplayInfo* /*display*/, VectorInfo* vi, WQBytes data)
{
    ++vi->groupDepth;
    pushElements(vi, data);
    /* A group inside an open path adds to the path, whatever part of it is
     * painted: it is never culled, so that the path is the same whatever
     * the update region. */
    if (vi->culledGroupLevel != 0 || !vi->baseClipRegion || vi->pathDepth != 0)
        return;
    WQRect box = {};
    wqRect(data, 4, &box);
    WQPoint corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
    DULPtoDP(hdc, corners, 2);
    const WQRect device = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    if (!DURectInRegion(vi->baseClipRegion, &device))
        vi->culledGroupLevel = vi->groupDepth;
}

void Play_ENDGROUP(VectorInfo* vi)
{
    if (vi->groupDepth <= 0)
        return; /* no group open: nothing of ours to pop */
    --vi->groupDepth;
    PopTransform(&vi->groupStack);
    SetupTransform(vi);
    if (vi->groupDepth < vi->culledGroupLevel)
        vi->culledGroupLevel = 0;
}
