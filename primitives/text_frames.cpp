/* Text frames: the engine's side of the host's text-frame engine.  A text is
 * laid out from the current vector style and font under the active
 * transforms, displayed at a place and angle, and, while the host lays it out
 * or draws it, the transform and group records and inline pictures inside it
 * are played here. */
#include <cmath>
#include <cstring>

#include "primitives/primitives.h"
#include "picta/records.h"

namespace {

// Stride of one stored element. The bounds test and the advance in GetX2YScaleRatio use it while
// the copy takes sizeof(TransformElement), so the two must agree.
constexpr int64_t kElementBytes = 40;
/* The block kind of a tagged text. */
constexpr uint32_t kTextBlock = 0xE0240000u;

// Callers subtract in 64 bits, so even the distance between the two int32 extremes is exact until
// it is clamped here.
int32_t magnitude(int64_t v)
{
    return wqClampI32(v < 0 ? -v : v);
}

/* Transforms one point through the document stack and then the group/path
 * stack, each when it is in use. */
WQPoint throughStacks(VectorInfo* vi, WQPoint p)
{
    // The document stack comes first because the group stack works on its output. The same point
    // serves as input and output of each call.
    if (vi->documentStackInUse)
        WQMTransformPoints(vi, &vi->documentStack, &p, &p, 1);
    if (vi->groupStackInUse)
        WQMTransformPoints(vi, &vi->groupStack, &p, &p, 1);
    return p;
}

// Copies of the four parts of DisplayInfo that WQMCreateFrame overwrites, held while an inline
// picture is drawn inside a text.
struct SavedFrame {
    FrameObject frame;
    FrameParams params;
    FrameState state;
    FrameCallbackData data;
};

SavedFrame saveFrame(const DisplayInfo* display)
{
    return {display->frame, display->frameParams, display->frameState, display->frameCallbackData};
}

void restoreFrame(DisplayInfo* display, const SavedFrame& saved)
{
    display->frame = saved.frame;
    display->frameParams = saved.params;
    display->frameState = saved.state;
    display->frameCallbackData = saved.data;
}

/* Reads items from id on until one of `type` has been read; the id after it
 * in *after.  0, or the store's error. */
int readPast(CHFILE file, uint32_t id, uint32_t type, uint32_t* after)
{
    ChunkItemInfo item;
    uint32_t next = id;
    // The item at id is itself tested, so a match there ends the search at once. *after is written
    // only on a match.
    while (next != WQ_NO_ITEM) {
        const uint32_t current = next;
        const int err = CHGetItem(file, CLASS_ITEM, current, &item, &next);
        if (err != 0)
            return err;
        if (item.type == type) {
            *after = next;
            return 0;
        }
    }
    return CH_ERR_NOITEM;
}

// Any of the bits 0x60000000 keeps a block from being skipped, as do the listed kinds. For example
// 0x80010000 is skipped, but 0x8003000C is played.
int isSkippedBlock(uint32_t kind)
{
    return (kind & 0x60000000u) == 0 && kind != 0x8003000Cu && kind != 0x80020008u && kind != kTextBlock;
}

/* Plays the items of an inline picture from its begin item to its end item:
 * 0, or -1 when the walk stopped on an error. */
int32_t drawPicture(HDC hdc, DisplayInfo* display, VectorInfo* vi, CHFILE file, uint32_t id)
{
    uint32_t next = id;
    ChunkItemInfo item;
    while (next != WQ_NO_ITEM) {
        const uint32_t current = next;
        if (CHGetItem(file, CLASS_ITEM, current, &item, &next) != 0)
            return -1;
        // For these types item.a is the id of the record's data and the low 16 bits of item.b its
        // length. An empty record is played with null data and no lock.
        if (item.type >= 0x100 && item.type <= 0x4FF) {
            RecordHeader record = {static_cast<uint16_t>(item.type), static_cast<uint16_t>(item.b & 0xFFFF), nullptr};
            if (record.length != 0 && CHLockItemRange(file, CLASS_RECORD, item.a, record.length, &record.data) != 0)
                return -1;
            PlayVectorRecord(hdc, display, vi, &record, current, nullptr);
            // Unlocking comes before the test for the end item, so the end record's own lock is
            // released too.
            if (record.length != 0 && CHUnlockItemRange(file, CLASS_RECORD, item.a, record.length) != 0)
                return -1;
            if (item.type == SO_ENDINLINEPICTURE)
                return 0;
        } else if (item.type == ITEM_GRAPHICFRAME) {
            if (!display->graphicFramesOff && WQMDrawFrame(hdc, display, vi, item.c, file, &item) != 0)
                return -1;
        } else if (item.type == ITEM_BEGINBLOCK && isSkippedBlock(item.a)) {
            // Nothing up to the next ITEM_ENDBLOCK is played. A chain that runs out in here is an
            // error, whereas running out in the outer loop returns 0.
            do {
                const uint32_t inside = next;
                if (inside == WQ_NO_ITEM || CHGetItem(file, CLASS_ITEM, inside, &item, &next) != 0)
                    return -1;
            } while (item.type != ITEM_ENDBLOCK);
        }
    }
    return 0;
}

} // namespace

// Multiplies the x and y scales of the stack's elements into *ratio, which holds x in the high 16
// bits and y in the low 16. Each call also multiplies both by 100 to keep two decimals. From
// 0x00010001, one element scaling x by 2/1 and y by 1/1 gives 200 and 100, so 0x00C80064. With a
// null argument or no storage *ratio stays as it was.
void GetX2YScaleRatio(const TransformStack* stack, uint32_t* ratio)
{
    if (!stack || !ratio || !stack->storage)
        return;
    double rx = static_cast<int16_t>(*ratio >> 16) * 100.0;
    double ry = static_cast<int16_t>(*ratio & 0xFFFF) * 100.0;
    int64_t at = 0;
    // Storage is a run of groups, each a 32-bit count followed by that many elements. Both loops
    // also stop at bytesUsed, so a count larger than the data reads nothing beyond it.
    for (int16_t g = 0; g < stack->depth && at + 4 <= stack->bytesUsed; ++g) {
        uint32_t n;
        std::memcpy(&n, stack->storage + at, sizeof n);
        at += 4;
        for (uint32_t i = 0; i < n && at + kElementBytes <= stack->bytesUsed; ++i, at += kElementBytes) {
            TransformElement e;
            std::memcpy(&e, stack->storage + at, sizeof e);
            // Elements with neither 0x30 bit leave the ratio alone. The denominator tests prevent
            // a division by zero below.
            if (!(e.flags & 0x30) || e.m11Den == 0 || e.m22Den == 0)
                continue;
            rx = rx * e.m11Num / e.m11Den;
            ry = ry * e.m22Num / e.m22Den;
        }
    }
    // Halving both sides keeps their proportion while fitting them into signed 16 bits. It stops
    // once y is below 1: 80000 to 10 becomes 20000 to 2.5, which is rounded to 20000 to 3.
    while ((std::fabs(rx) > 32767 || std::fabs(ry) > 32767) && std::fabs(ry) >= 1.0) {
        rx /= 2;
        ry /= 2;
    }
    // Reached when y fell below 1 with x still too large, so x is pinned to its limit and y to one
    // unit.
    if (rx > 32767) {
        rx = 32767;
        ry = ry > 0 ? 1.0 : -1.0;
    } else if (rx < -32768) {
        rx = -32768;
        ry = ry > 0 ? 1.0 : -1.0;
    }
    const int32_t hx = wqSatI32(std::floor(rx + 0.5)), hy = wqSatI32(std::floor(ry + 0.5));
    *ratio = (static_cast<uint32_t>(hx) << 16) | (static_cast<uint32_t>(hy) & 0xFFFF);
}

// Fills the display's frame state and parameters, has the host lay the text out, then takes the
// resulting style and size back. On entry rect gives the anchor corner and the available size; on
// return its second corner is moved to match the laid-out frame.
void WQMCreateFrame(HDC /*hdc*/, DisplayInfo* display, VectorInfo* vi, uint32_t textItemId, uint32_t flags,
                    int32_t rect[4], uint16_t useVectorStyle)
{
    FrameState& state = display->frameState;
    if (useVectorStyle) {
        // The whole style is copied first, since the font and background set next would otherwise
        // be overwritten by it.
        state.style = vi->textStyle;
        state.style.font = vi->currentFont;
        state.style.frameBkColour = vi->bkColour;
        state.style.bkColour = vi->bkColour;
        state.style.bkMode = static_cast<uint32_t>(static_cast<int32_t>(vi->bkMode));
    } else {
        InitFrame(display, vi);
    }

    FrameParams& params = display->frameParams;
    params.display = display;
    params.palette = display->palette;
    params.startItemId = textItemId;
    params.endMark = WQ_NO_ITEM;
    params.flags = flags | FRAME_ENGINE;
    params.upiX = display->unitsPerInchX * vi->axisSignX;
    params.upiY = display->unitsPerInchY * vi->axisSignY;
    params.word76 = 0;

    OutputInfo* out = display->outputInfo;
    // The ratio starts at 1 to 1 and passes through the document stack, then the group stack. When
    // this branch is not taken, frameRatio keeps its value, which WQMDisplayFrame leaves at 0.
    if (vi->transformActive && !(flags & FRAME_TRANSFORMED)) {
        FixDocUPI(vi, &params.upiX, &params.upiY, 1);
        uint32_t ratio = 0x00010001;
        if (vi->documentStackInUse)
            GetX2YScaleRatio(&vi->documentStack, &ratio);
        if (vi->groupStackInUse)
            GetX2YScaleRatio(&vi->groupStack, &ratio);
        out->frameRatio = ratio;
    }
    // These take the unscaled resolution, not params.upiX and upiY, which FixDocUPI may have
    // changed.
    out->frameUpiX = out->frameUpiX2 = display->unitsPerInchX * vi->axisSignX;
    out->frameUpiY = out->frameUpiY2 = display->unitsPerInchY * vi->axisSignY;

    params.width = magnitude(int64_t{rect[2]} - rect[0]);
    params.height = magnitude(int64_t{rect[3]} - rect[1]);

    // Pointers, not copies: WQMVectorSpecial reads the file and the display through them, and
    // returns 0 when either is null.
    display->frameCallbackData.chunkFile = &display->chunkFile;
    display->frameCallbackData.display = display;

    // Depths are noted before layout because records played during it can push transforms. The
    // loops after DUCreateFrame pop back to these depths.
    const int16_t groupDepth = vi->groupStack.depth;
    const int16_t documentDepth = vi->documentStack.depth;
    state.word20 = 0;
    state.word24 = 0;

    DUCreateFrame(&display->frame, &params, &state, &state, &display->frameCallbackData);

    while (vi->groupStack.depth > groupDepth)
        PopTransform(&vi->groupStack);
    while (vi->documentStack.depth > documentDepth)
        PopTransform(&vi->documentStack);
    SetupTransform(vi);

    vi->textStyle = state.style;
    vi->currentFont = state.style.font;

    // The corner lies on the side the axis sign points to. With top 50, sign -1 and height 30,
    // rect[3] becomes 20.
    rect[2] = wqClampI32(int64_t{rect[0]} + int64_t{vi->axisSignX} * display->frame.width);
    rect[3] = wqClampI32(int64_t{rect[1]} + int64_t{vi->axisSignY} * display->frame.height);
}

void WQMDisplayFrame(HDC /*hdc*/, DisplayInfo* display, VectorInfo* vi, const int32_t rect[4])
{
    const WQRect r = {rect[0], rect[1], rect[2], rect[3]};
    // The rotation is negated when exactly one axis is mirrored. The remainder keeps its sign, so
    // 3700 gives 100 and -450 stays -450.
    const int32_t angle = static_cast<int32_t>((int64_t{vi->axisSignX} * vi->axisSignY * vi->rotation) % 3600);
    /* Drawing plays the text's transforms and groups again, in step with its
     * pictures: what they push is popped again, as after laying it out. */
    const int16_t groupDepth = vi->groupStack.depth;
    const int16_t documentDepth = vi->documentStack.depth;
    DUDisplayFrame(&display->frame, r.left, r.top, angle, &r);
    // Cleared so that a ratio set for this text does not carry over to a later frame created
    // without transforms.
    display->outputInfo->frameRatio = 0;
    if (vi->groupStack.depth != groupDepth || vi->documentStack.depth != documentDepth) {
        while (vi->groupStack.depth > groupDepth)
            PopTransform(&vi->groupStack);
        while (vi->documentStack.depth > documentDepth)
            PopTransform(&vi->documentStack);
        SetupTransform(vi);
    }
}

// The host's callback for items inside a text. It returns 0 for other messages or missing
// arguments, and -1 when a lock, a search or a picture's playing fails.
int32_t WQMVectorSpecial(void* /*first*/, int32_t message, void* itemArg, void* resultArg, void* dataArg)
{
    if (message != FRAME_MSG_MEASURE && message != FRAME_MSG_DRAW && message != FRAME_MSG_SKIP)
        return 0;
    const FrameCallbackItem* item = static_cast<const FrameCallbackItem*>(itemArg);
    FrameCallbackResult* result = static_cast<FrameCallbackResult*>(resultArg);
    FrameCallbackData* data = static_cast<FrameCallbackData*>(dataArg);
    if (!item || !result || !data || !data->display || !data->chunkFile)
        return 0;
    /* Locals first: the records played below may create frames of their own. */
    DisplayInfo* display = data->display;
    VectorInfo* vi = &display->vectorInfo;
    CHFILE file = *data->chunkFile;
    HDC hdc = display->outputInfo->hdc;
    const uint32_t id = item->id;
    const ChunkItemInfo info = item->info;
    const int32_t originX = data->originX, originY = data->originY;
    const int32_t refX = item->refX, refY = item->refY;

    // Set before the lock so that an early -1 still leaves the result pointing at this item.
    result->nextId = id;
    result->endMark = WQ_NO_ITEM;
    result->copied[0] = item->passed[1];
    result->copied[1] = item->passed[2];
    if (message != FRAME_MSG_SKIP) {
        result->value = 0;
        result->height = 0;
    }

    RecordHeader record = {static_cast<uint16_t>(info.type & 0xFFFF), static_cast<uint16_t>(info.b & 0xFFFF), nullptr};
    if (record.length != 0 && CHLockItemRange(file, CLASS_RECORD, info.a, info.b, &record.data) != 0)
        return -1;

    int32_t status = 0;
    // Only PlayVectorRecord and readPast move this on. For a picture being drawn or skipped,
    // nextId therefore stays the item's own id.
    uint32_t next = id;
    switch (info.type) {
    case SO_TRANSFORM:
    case SO_BEGINGROUP:
    case SO_ENDGROUP:
        PlayVectorRecord(hdc, display, vi, &record, id, &next);
        break;
    case SO_BEGININLINEPICTURE: {
        WQRect box = {};
        wqRect(wqRecordBytes(&record), 0, &box);
        TransformElement shift = {};
        shift.flags = 0x0C;
        shift.dx = wqClampI32(int64_t{originX} + refX);
        shift.dy = wqClampI32(int64_t{originY} + refY);
        // Pushed before measuring and drawing so both see the picture at its place in the text.
        // The pop after the message branches balances it, also when status is -1.
        PushTransformElements(vi, &vi->groupStack, 1, &shift);
        SetupTransform(vi);
        if (message != FRAME_MSG_SKIP) {
            const WQPoint a = throughStacks(vi, {box.left, box.top});
            const WQPoint b = throughStacks(vi, {box.right, box.bottom});
            // Magnitudes keep the size positive under mirroring: corners (120,80) and (40,110)
            // give 80 by 30.
            result->value = magnitude(int64_t{b.x} - a.x);
            result->height = magnitude(int64_t{b.y} - a.y);
        }
        if (message == FRAME_MSG_MEASURE) {
            if (readPast(file, id, SO_ENDINLINEPICTURE, &next) != 0)
                status = -1;
        } else if (message == FRAME_MSG_DRAW) {
            const uint32_t text = display->frameParams.startItemId;
            // Limits pictures nested through texts. At the limit the picture is left out and
            // status stays 0.
            if (vi->activeTextCount < VECTOR_TEXT_NESTING) {
                // Records in the picture may create frames in the same DisplayInfo, so the outer
                // text's frame is put back before the host goes on with it.
                const SavedFrame saved = saveFrame(display);
                vi->activeTexts[vi->activeTextCount++] = text;
                status = drawPicture(hdc, display, vi, file, id);
                --vi->activeTextCount;
                restoreFrame(display, saved);
            }
        }
        PopTransform(&vi->groupStack);
        SetupTransform(vi);
        break;
    }
    default:
        break;
    }
    result->nextId = next;
    if (record.length != 0)
        CHUnlockItemRange(file, CLASS_RECORD, info.a, info.b);
    return status;
}
