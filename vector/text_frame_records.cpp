/* Text-frame records and referenced text: a text fitted into a rectangle of
 * the picture, turned about a centre, at the rectangle's top, bottom or
 * middle, its items following the record or kept under a TAG_TEXT tag; and
 * the frame-change callback that tells the frame engine where a text ends. */
#include "primitives/primitives.h"
#include "engine/view/view.h"
#include "picta/records.h"

namespace {

enum {
    TF_FIT_TEXT = 0x4,
    TF_OPTION_8 = 0x8,
    TF_BOTTOM = 0x20,
    TF_MIDDLE = 0x40,
    TF_REFERENCE = 0x2000
};

/* Bytes a record needs for its rotation with its centre, and for its
 * reference id. */
enum { ROTATION_BYTES = 36, REFERENCE_BYTES = 40 };

constexpr uint32_t kTagText = 0xE0240000u;

int isTextEnd(uint32_t type)
{
    return type == SO_ENDTEXTFRAME || type == SO_ENDLABEL;
}

int32_t div10000(int64_t v)
{
    return wqClampI32(v / 10000);
}

/* A length along the turned rectangle: difference x 10000 / the cosine or
 * sine, in 64 bits so that wide rectangles do not wrap. */
int32_t unturned(int64_t difference, int32_t by)
{
    return by == 0 ? wqClampI32(difference) : wqClampI32(difference * 10000 / by);
}

} // namespace

int32_t WQMTextFrameChangeHandler(void* first, int32_t message, void* itemArg, void* resultArg, void* data)
{
    if (message == FRAME_MSG_CLASSIFY) {
        const FrameCallbackItem* item = static_cast<const FrameCallbackItem*>(itemArg);
        FrameCallbackResult* result = static_cast<FrameCallbackResult*>(resultArg);
        if (!item || !result)
            return 0;
        if (isTextEnd(item->info.type))
            result->value = FRAME_ITEM_END;
        else if (item->info.type == ITEM_CONTROL && item->info.a == 1)
            result->value = FRAME_ITEM_CONTINUE;
        else
            result->value = FRAME_ITEM_OTHER;
        return 0;
    }
    if (message >= FRAME_MSG_MEASURE && message <= FRAME_MSG_SKIP)
        return WQMVectorSpecial(first, message, itemArg, resultArg, data);
    return 0;
}

uint32_t WQMLocateReferencedText(CHFILE file, uint32_t referenceId)
{
    uint32_t id = WQ_NO_ITEM;
    if (CHGetItemId(file, CLASS_TAG, 0, &id) != 0)
        return WQ_NO_ITEM;
    while (id != WQ_NO_ITEM) {
        uint8_t tag[CH_TAG_SIZE];
        uint32_t next = WQ_NO_ITEM;
        if (CHGetItem(file, CLASS_TAG, id, tag, &next) != 0)
            return WQ_NO_ITEM;
        const WQBytes t = wqBytes(tag, sizeof tag);
        if (wqGetU32(t, 4) == kTagText && wqGetU32(t, 8) == referenceId)
            return wqGetU32(t, 0);
        id = next;
    }
    return WQ_NO_ITEM;
}

int WQMTextArrived(DisplayInfo* display, uint32_t id)
{
    ChunkItemInfo item = {};
    uint32_t next = id;
    while (next != WQ_NO_ITEM) {
        const uint32_t current = next;
        const int err = CHGetItem(display->chunkFile, CLASS_ITEM, current, &item, &next);
        if (err != 0)
            return err != CH_ERR_NOTYET;
        if (isTextEnd(item.type))
            return 1;
    }
    return 1;
}

int WQMTextMayBeDrawn(const VectorInfo* vi, uint32_t id)
{
    for (int16_t i = 0; i < vi->activeTextCount && i < VECTOR_TEXT_NESTING; ++i)
        if (vi->activeTexts[i] == id)
            return 0;
    return 1;
}

void Play_BEGINTEXTFRAME(HDC hdc, DisplayInfo* display, VectorInfo* vi, const RecordHeader* record, WQBytes data,
                         uint32_t id, uint32_t* next)
{
    /* Locals first: laying the text out plays records that may rebuild
     * theirs into the buffer this record may sit in. */
    const uint16_t length = record->length;
    WQRect r = {};
    wqRect(data, 0, &r);
    const uint32_t recordFlags = wqGetU32(data, 16);
    /* A rotation counts only with its whole centre; a reference only with
     * its id.  Shorter records are drawn without them. */
    const int32_t rotation = length >= ROTATION_BYTES ? wqGetI32(data, 24) : 0;
    const WQPoint centre = {length >= ROTATION_BYTES ? wqGetI32(data, 28) : 0,
                            length >= ROTATION_BYTES ? wqGetI32(data, 32) : 0};
    const int byReference = (recordFlags & TF_REFERENCE) && length >= REFERENCE_BYTES;
    const uint32_t referenceId = byReference ? wqGetU32(data, 36) : 0;
    const int32_t sx = vi->axisSignX, sy = vi->axisSignY;

    uint32_t text = id;
    if (byReference) {
        text = WQMLocateReferencedText(display->chunkFile, referenceId);
        if (text == WQ_NO_ITEM)
            return;
    }
    if (!WQMTextArrived(display, text)) {
        vi->textWaiting = 1;
        return;
    }
    if (!WQMTextMayBeDrawn(vi, text))
        return;

    display->frameParams.callback = WQMTextFrameChangeHandler;
    const int turned = rotation != 0;
    if (turned) {
        TransformElement turn = {};
        turn.flags = 0x2;
        turn.originX = centre.x;
        turn.originY = centre.y;
        turn.angle = wqClampI32(-int64_t{rotation} * sx * sy);
        PushTransformElements(vi, &vi->documentStack, 1, &turn);
        SetupTransform(vi);
    }

    display->frameCallbackData.originX = r.left;
    display->frameCallbackData.originY = r.top;

    WQPoint p[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    if (vi->documentStackInUse)
        WQMTransformPoints(vi, &vi->documentStack, p, p, 4);
    if (vi->groupStackInUse)
        WQMTransformPoints(vi, &vi->groupStack, p, p, 4);

    const int32_t a = static_cast<int32_t>((int64_t{sx} * sy * vi->rotation) % 3600);
    const int32_t c = cosval(a), s = sinval(a);
    int32_t rect[4];
    if (a != 0) {
        int32_t width, height;
        if (c != 0) {
            width = unturned(int64_t{p[2].x} - p[3].x, c);
            height = unturned(int64_t{p[2].y} - p[1].y, c);
        } else {
            width = unturned(int64_t{p[3].y} - p[2].y, s);
            height = unturned(int64_t{p[2].x} - p[1].x, s);
        }
        rect[0] = p[0].x;
        rect[1] = p[0].y;
        rect[2] = wqClampI32(int64_t{rect[0]} + width);
        rect[3] = wqClampI32(int64_t{rect[1]} + height);
    } else {
        rect[0] = p[0].x;
        rect[1] = p[0].y;
        rect[2] = p[1].x;
        rect[3] = p[3].y;
    }

    uint32_t flags = FRAME_TRANSFORMED;
    if (recordFlags & TF_FIT_TEXT)
        flags |= FRAME_FIT_TEXT;
    if (recordFlags & TF_OPTION_8)
        flags |= FRAME_OPTION_4;
    if (sx == -1)
        flags |= FRAME_X_REVERSED;
    if (sy == -1)
        flags |= FRAME_Y_REVERSED;
    WQMCreateFrame(hdc, display, vi, text, flags, rect, 1);
    const int64_t d = int64_t{rect[3]} - rect[1];

    if (recordFlags & TF_BOTTOM) {
        if (a != 0) {
            rect[1] = wqClampI32(p[3].y - int64_t{div10000(d * c)});
            rect[0] = wqClampI32(p[3].x - int64_t{div10000(d * s)});
            rect[3] = p[3].y;
            rect[2] = p[2].x;
        } else {
            rect[1] = wqClampI32(p[3].y - d);
            rect[3] = p[3].y;
        }
    } else if (recordFlags & TF_MIDDLE) {
        if (a != 0) {
            rect[1] = wqClampI32((int64_t{p[3].y} + p[0].y - div10000(d * c)) / 2);
            rect[0] = wqClampI32((int64_t{p[3].x} + p[0].x - div10000(d * s)) / 2);
            rect[3] = p[3].y;
            rect[2] = p[2].x;
        } else {
            rect[1] = wqClampI32((int64_t{p[0].y} + p[2].y - d) / 2);
            rect[3] = wqClampI32(int64_t{rect[1]} + d);
        }
    }

    /* Inline pictures are drawn from the origin: the frame's corner as placed,
     * not the record's corner before its placement and transforms. */
    display->frameCallbackData.originX = rect[0];
    display->frameCallbackData.originY = rect[1];
    WQMDisplayFrame(hdc, display, vi, rect);
    if (next) {
        if (byReference)
            CHNextItemId(display->chunkFile, CLASS_ITEM, id, next);
        else
            *next = display->frame.nextItemId;
    }
    DUDestroyFrame(&display->frame);

    if (turned) {
        PopTransform(&vi->documentStack);
        SetupTransform(vi);
    }
}
