/* Font selection and the text records: text at a point, at the current point
 * and on an arc.  The three records share one placement: the frame's corner
 * is found from the anchor by the record's alignment, along the text turned
 * counter-clockwise as seen, the sense every transform and GetAngle use. */
#include "primitives/primitives.h"
#include "engine/view/view.h"
#include "picta/records.h"

namespace {

enum { ALIGN_RIGHT = 2, ALIGN_CENTRE = 6, ALIGN_BASELINE = 24, ALIGN_BOTTOM = 8 };

/* Finds the SO_LABEL that opens the text after the record at id: 1 when
 * found, 0 when the text is missing (an SO_ENDLABEL came first, or the store
 * failed), -1 when it has not arrived yet. */
int findLabel(DisplayInfo* display, uint32_t id)
{
    CHFILE file = display->chunkFile;
    uint32_t next = WQ_NO_ITEM;
    int err = CHNextItemId(file, CLASS_ITEM, id, &next);
    ChunkItemInfo item = {};
    while (err == 0 && next != WQ_NO_ITEM) {
        const uint32_t current = next;
        err = CHGetItem(file, CLASS_ITEM, current, &item, &next);
        if (err != 0)
            break;
        if (item.type == SO_LABEL)
            return 1;
        if (item.type == SO_ENDLABEL)
            return 0;
    }
    return err == CH_ERR_NOTYET ? -1 : 0;
}

int32_t div10000(int64_t v)
{
    return wqClampI32(v / 10000);
}

void playPointText(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQPoint anchor, uint32_t alignment, uint32_t id,
                   uint32_t* next)
{
    const int found = findLabel(display, id);
    if (found < 0 || (found > 0 && !WQMTextArrived(display, id))) {
        vi->textWaiting = 1;
        return;
    }
    if (found == 0 || !WQMTextMayBeDrawn(vi, id))
        return;
    const int32_t sx = vi->axisSignX, sy = vi->axisSignY;

    display->frameParams.callback = WQMTextFrameChangeHandler;
    uint32_t flags = FRAME_FIT_TEXT;
    if (sx == -1)
        flags |= FRAME_X_REVERSED;
    if (sy == -1)
        flags |= FRAME_Y_REVERSED;
    int32_t rect[4] = {anchor.x, anchor.y, anchor.x, anchor.y};
    WQMCreateFrame(hdc, display, vi, id, flags, rect, 1);
    const int64_t width = int64_t{rect[2]} - rect[0];
    const int64_t w = width < 0 ? -width : width;

    int64_t bottom = 0, baseline = 0;
    if (display->frame.lineCount > 0) {
        if (const FrameLineInfo* lines = DUGetLineInfoHnd(&display->frame)) {
            bottom = lines[display->frame.lineCount - 1].bottom;
            baseline = lines[display->frame.lineCount - 1].baseline;
        }
    }

    const int32_t a = static_cast<int32_t>((int64_t{sx} * sy * vi->rotation) % 3600);
    const int64_t c = cosval(a), s = sinval(a);
    const uint32_t vertical = alignment & 0xF8, horizontal = alignment & 7;
    const int64_t d = vertical == ALIGN_BASELINE ? baseline : vertical == ALIGN_BOTTOM ? bottom : 0;
    const int64_t margin = display->frame.margin;
    const int64_t k = horizontal == ALIGN_RIGHT ? w : horizontal == ALIGN_CENTRE ? (w - margin) / 2 : margin;
    /* Down the turned text by d and back along it by k: along the text is
     * (c, -s) and down it (s, c), each times the axis signs. */
    const int32_t x = wqClampI32(int64_t{anchor.x} - sx * int64_t{div10000(d * s)} - sx * int64_t{div10000(k * c)});
    const int32_t y = wqClampI32(int64_t{anchor.y} - sy * int64_t{div10000(d * c)} + sy * int64_t{div10000(k * s)});

    display->frameCallbackData.originX = x;
    display->frameCallbackData.originY = y;
    const int32_t shown[4] = {x, y, wqClampI32(int64_t{x} + width), wqClampI32(int64_t{y} + sy * bottom)};
    WQMDisplayFrame(hdc, display, vi, shown);
    if (next)
        *next = display->frame.nextItemId;
    DUDestroyFrame(&display->frame);
}

} // namespace

void WQMSelectFont(HDC /*hdc*/, DisplayInfo* /*display*/, VectorInfo* vi, WQBytes data)
{
    const int32_t escapement = wqGetI32(data, 8);
    if (!DUFontFromRecord(data, &vi->currentFont))
        return;
    vi->baseRotation = wqClampI32(int64_t{escapement} * vi->axisSignX * vi->axisSignY);
    vi->textStyle.font = vi->currentFont;
    SetupTransform(vi);
}

void Play_TEXTATPOINT(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data, uint32_t id, uint32_t* next)
{
    const WQPoint anchor = {wqGetI32(data, 0), wqGetI32(data, 4)};
    const uint32_t alignment = wqGetU32(data, 8);
    playPointText(hdc, display, vi, anchor, alignment, id, next);
}

void Play_CPTEXTATPOINT(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data, uint32_t id, uint32_t* next)
{
    const uint32_t alignment = wqGetU32(data, 0);
    playPointText(hdc, display, vi, vi->currentPoint, alignment, id, next);
}

void Play_TEXTATARCANGLE(HDC hdc, DisplayInfo* display, VectorInfo* vi, WQBytes data, uint32_t id, uint32_t* next)
{
    ArcAngleRecord arc;
    wqRect(data, 0, &arc.rect);
    arc.startAngle = wqGetI32(data, 16);
    arc.endAngle = wqGetI32(data, 20);
    const uint32_t alignment = wqGetU32(data, 24);
    ArcBox box = {};
    ArcInfoToPoints(vi, &arc, &box);
    playPointText(hdc, display, vi, {box.startX, box.startY}, alignment, id, next);
}
