/* The text-frame engine: DUCreateFrame walks the items of a text, asks the
 * frame-change callback about each, gathers the runs in their styles and
 * measures them; frames live in a table of handles so that a FrameObject is a
 * small value that may be copied, and a stale copy is harmless. */
#include <glib.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "host/draw/draw_internal.h"
#include "host/text/frame_layout.h"
#include "host/text/text_fonts.h"
#include "picta/records.h"

namespace picta::du {

namespace {

std::map<uint32_t, std::unique_ptr<FrameLayout>>& frames()
{
    static std::map<uint32_t, std::unique_ptr<FrameLayout>> table;
    return table;
}

/* A callback's measure as a box side: its size, whichever its sign (the most
 * negative measure too), at most kMaxBoxExtent. */
int32_t boxExtent(int32_t measure)
{
    const int64_t size = measure < 0 ? -int64_t{measure} : int64_t{measure};
    return static_cast<int32_t>(std::min<int64_t>(size, kMaxBoxExtent));
}

uint32_t& lastHandle()
{
    static uint32_t handle = 0;
    return handle;
}

bool haveFixed = false;
FixedTextMetrics fixedInForce{};

/* The walk gives up on a text longer than this many items: a store whose
 * items never end a text cannot keep the frame engine busy for ever. */
constexpr uint32_t kMaxTextItems = 1u << 20;

bool isRecord(uint32_t type)
{
    return type >= 0x100 && type <= 0x4FF;
}

/* Applies a style record met inside the text; false for other records. */
bool applyStyleRecord(CHFILE file, const ChunkItemInfo& info, TextStyle& style)
{
    const uint32_t type = info.type;
    if (type != SO_SELECTFONT && type != SO_TEXTCOLOR && type != SO_BKCOLOR && type != SO_STYLEWORD &&
        type != SO_STYLEWORDS)
        return false;
    const uint32_t length = info.b & 0xFFFF;
    const uint8_t* bytes = nullptr;
    if (length == 0 || CHLockItemRange(file, CLASS_RECORD, info.a, length, &bytes) != 0)
        return true;
    const WQBytes d = wqBytes(bytes, length);
    auto low = [&](size_t at) { return static_cast<uint16_t>(wqGetU32(d, at) & 0xFFFF); };
    switch (type) {
    case SO_SELECTFONT:
        DUFontFromRecord(d, &style.font);
        break;
    case SO_TEXTCOLOR:
        if (wqHas(d, 0, 4))
            style.textColour = wqGetU32(d, 0);
        break;
    case SO_BKCOLOR:
        if (wqHas(d, 0, 4))
            style.bkColour = wqGetU32(d, 0);
        break;
    case SO_STYLEWORD:
        if (wqHas(d, 0, 4))
            style.styleWord704 = low(0);
        break;
    default:
        if (wqHas(d, 0, 12)) {
            style.styleWord722 = low(0);
            style.styleWord718 = low(4);
            style.styleWord720 = low(8);
        }
        break;
    }
    CHUnlockItemRange(file, CLASS_RECORD, info.a, length);
    return true;
}

/* The characters of a text-run item, made valid UTF-8. */
std::string runText(CHFILE file, const ChunkItemInfo& info)
{
    const uint8_t* bytes = nullptr;
    if (info.b == 0 || CHLockItemRange(file, CLASS_DATA, info.a, info.b, &bytes) != 0)
        return "";
    gchar* valid = g_utf8_make_valid(reinterpret_cast<const gchar*>(bytes), info.b);
    CHUnlockItemRange(file, CLASS_DATA, info.a, info.b);
    std::string text = valid ? valid : "";
    g_free(valid);
    /* A character 0 would end the text for Pango. */
    for (char& c : text)
        if (c == '\0')
            c = ' ';
    return text;
}

void appendText(FrameLayout& layout, const TextStyle& style, std::string text)
{
    if (text.empty())
        return;
    if (!layout.runs.empty() && !layout.runs.back().box &&
        std::memcmp(&layout.runs.back().style, &style, sizeof style) == 0) {
        layout.runs.back().text += text;
        return;
    }
    TextRun run;
    run.text = std::move(text);
    run.style = style;
    layout.runs.push_back(std::move(run));
}

/* Units per inch as the document has them over those the frame is given: a
 * transform that halves the latter makes the text twice as large. */
double ratio(int32_t uncorrected, int32_t corrected)
{
    if (uncorrected == 0 || corrected == 0)
        return 1.0;
    const double r = static_cast<double>(uncorrected) / corrected;
    return r < 0 ? -r : r;
}

} // namespace

FrameLayout::~FrameLayout()
{
    if (pango)
        g_object_unref(pango);
}

std::string FrameLayout::text() const
{
    std::string s;
    for (const TextRun& r : runs)
        s += r.box ? std::string("[box]") : r.text;
    return s;
}

const FixedTextMetrics* fixedMetrics()
{
    return haveFixed ? &fixedInForce : nullptr;
}

void setFixedTextMetrics(const FixedTextMetrics* metrics)
{
    haveFixed = metrics != nullptr;
    if (metrics)
        fixedInForce = *metrics;
}

FrameLayout* layoutOf(uint32_t handle)
{
    auto it = frames().find(handle);
    return it == frames().end() ? nullptr : it->second.get();
}

} // namespace picta::du

using namespace picta::du;

void DUCreateFrame(FrameObject* frame, const FrameParams* params, const FrameState* in, FrameState* out,
                   FrameCallbackData* data)
{
    if (!frame || !params || !in || !out)
        return;
    auto layout = std::make_unique<FrameLayout>();
    FrameLayout& L = *layout;
    L.display = params->display;
    L.callback = params->callback;
    L.data = data;
    L.flags = params->flags;
    L.givenWidth = params->width < 0 ? 0 : params->width;
    const OutputInfo* output = L.display ? L.display->outputInfo : nullptr;
    if (output) {
        L.scaleX = ratio(output->frameUpiX, params->upiX);
        L.scaleY = ratio(output->frameUpiY, params->upiY);
    }
    if (const FixedTextMetrics* m = fixedMetrics()) {
        L.fixed = true;
        L.metrics = *m;
    }

    CHFILE file = nullptr;
    if (data && data->chunkFile)
        file = *data->chunkFile;
    else if (L.display)
        file = L.display->chunkFile;

    TextStyle style = in->style;
    uint32_t id = params->startItemId;
    uint32_t after = WQ_NO_ITEM;
    for (uint32_t walked = 0; id != WQ_NO_ITEM && walked < kMaxTextItems; ++walked) {
        ChunkItemInfo info{};
        uint32_t next = WQ_NO_ITEM;
        if (CHGetItem(file, CLASS_ITEM, id, &info, &next) != 0) {
            after = id;
            break;
        }
        after = next;
        FrameCallbackItem item{};
        item.id = id;
        item.info = info;
        FrameCallbackResult result{};
        if (L.callback)
            L.callback(nullptr, FRAME_MSG_CLASSIFY, &item, &result, data);
        if (result.value == FRAME_ITEM_END)
            break;
        if (result.value == FRAME_ITEM_CONTINUE) {
            id = next;
            continue;
        }
        if (info.type == ITEM_TEXTRUN) {
            appendText(L, style, runText(file, info));
        } else if (isRecord(info.type) && !applyStyleRecord(file, info, style) && L.callback) {
            FrameCallbackResult measured{};
            L.callback(nullptr, FRAME_MSG_MEASURE, &item, &measured, data);
            const bool isBox = measured.value != 0 || measured.height != 0;
            L.measured.push_back({item, isBox});
            if (isBox) {
                TextRun box;
                box.text = "\xEF\xBF\xBC";
                box.style = style;
                box.box = true;
                box.boxWidth = boxExtent(measured.value);
                box.boxHeight = boxExtent(measured.height);
                box.item = item;
                L.runs.push_back(std::move(box));
            }
            /* The callback may take several items at once; it never takes
             * the walk backwards. */
            if (measured.nextId != id && measured.nextId != WQ_NO_ITEM && measured.nextId > id)
                next = measured.nextId;
            after = next;
        }
        id = next;
    }
    out->style = style;

    L.margin = static_cast<int32_t>(fontEm(in->style.font) * L.scaleY / 8.0 + 0.5);
    if (L.fixed)
        L.margin = L.metrics.margin;
    if (L.fixed)
        measureFixed(L);
    else
        measurePango(L);

    const uint32_t handle = ++lastHandle();
    frame->layout = handle;
    frame->nextItemId = after;
    frame->lineCount = static_cast<uint16_t>(L.lines.size() > 0xFFFF ? 0xFFFF : L.lines.size());
    frame->width = L.width;
    frame->height = L.height;
    frame->margin = L.margin;
    traceCall(output ? output->hdc : nullptr,
              strf("DUCreateFrame(start=%u,flags=0x%X,width=%d) lines=%u size=%dx%d margin=%d next=%u \"%s\"",
                   params->startItemId, params->flags, params->width, frame->lineCount, frame->width, frame->height,
                   frame->margin, frame->nextItemId, L.text().c_str()));
    frames().emplace(handle, std::move(layout));
}

void DUDestroyFrame(FrameObject* frame)
{
    if (!frame)
        return;
    frames().erase(frame->layout);
    frame->layout = 0;
}

const FrameLineInfo* DUGetLineInfoHnd(const FrameObject* frame)
{
    FrameLayout* layout = frame ? layoutOf(frame->layout) : nullptr;
    return layout && !layout->lines.empty() ? layout->lines.data() : nullptr;
}
