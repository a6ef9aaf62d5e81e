/* Measuring a frame: its runs laid out in one Pango layout (wrapped at the
 * frame's width unless it fits its text), or counted out by fixed metrics. */
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "host/draw/draw_internal.h"
#include "host/text/frame_layout.h"
#include "host/text/text_fonts.h"

namespace picta::du {

namespace {

// Rounds a measure up so that the reported size is not smaller than the text. The 1e-6 taken off
// first absorbs floating-point noise: 12.0000005 gives 12, while 12.01 gives 13.
int32_t ceilUnits(double v)
{
    return wqSatI32(std::ceil(v - 1e-6));
}

// Rounds positions to the nearest unit with halves going up on both sides of zero: 2.5 gives 3 and
// -2.5 gives -2.
int32_t roundUnits(double v)
{
    return wqSatI32(std::floor(v + 0.5));
}

// Widens an 8-bit colour part to Pango's 16 bits. The factor 257 repeats the byte, so 0x80 becomes
// 0x8080 and 0xFF reaches the full 0xFFFF.
guint16 channel(uint32_t rgb, int shift)
{
    return static_cast<guint16>(((rgb >> shift) & 0xFF) * 257);
}

// The range is in bytes of the joined UTF-8 text, with `to` excluded. The list takes ownership of
// the attribute, so callers must not free it.
void insert(PangoAttrList* list, PangoAttribute* a, size_t from, size_t to)
{
    a->start_index = static_cast<guint>(from);
    a->end_index = static_cast<guint>(to);
    pango_attr_list_insert(list, a);
}

} // namespace

// Byte ranges follow the runs in order, so they fit only a layout whose text is the runs joined in
// that same order, as measurePango sets it. paintText calls this again with colours on the
// measured layout; fonts and box shapes must come out the same both times, or the drawn lines
// would leave their measured places. The caller releases the list.
PangoAttrList* runAttributes(const FrameLayout& layout, HDC hdc, bool colours)
{
    PangoAttrList* list = pango_attr_list_new();
    const OutputInfo* output = layout.display ? layout.display->outputInfo : nullptr;
    // With secondaryObjects set, every run is drawn in black and no background is painted.
    const bool black = output && output->secondaryObjects;
    size_t at = 0;
    for (const TextRun& r : layout.runs) {
        const size_t end = at + r.text.size();
        const TextStyle& s = r.style;
        // The font follows the vertical scale alone; a different horizontal scale is applied to
        // the finished layout as a stretch. The attribute copies the description, so it is freed
        // here.
        PangoFontDescription* d = fontDescription(s.font, fontEm(s.font) * layout.scaleY);
        insert(list, pango_attr_font_desc_new(d), at, end);
        pango_font_description_free(d);
        if (s.font.attributes & 0x1)
            insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), at, end);
        if (s.font.attributes & 0x8)
            insert(list, pango_attr_strikethrough_new(TRUE), at, end);
        // A box's width is divided by the stretch that measurement and drawing multiply in again:
        // 100 units with scaleX 2 and scaleY 1 are reserved as 50.
        if (r.box) {
            /* The stretch of a frame whose units differ across and down may
             * widen a box past the largest one again. */
            const int w = wqSatI32(std::min(r.boxWidth / layout.scaleX * layout.scaleY, double{kMaxBoxExtent}) * PANGO_SCALE);
            const int h = r.boxHeight * PANGO_SCALE;
            // The negative top makes the box stand on the baseline, which is why its corner is
            // later found as the baseline less its height.
            PangoRectangle rect{0, -h, w, h};
            insert(list, pango_attr_shape_new(&rect, &rect), at, end);
        }
        if (colours && !r.box) {
            const uint32_t fg = black ? 0 : rgbOf(hdc, s.textColour);
            insert(list, pango_attr_foreground_new(channel(fg, 16), channel(fg, 8), channel(fg, 0)), at, end);
            if (s.bkMode == 2 && !black) {
                const uint32_t bg = rgbOf(hdc, s.bkColour);
                insert(list, pango_attr_background_new(channel(bg, 16), channel(bg, 8), channel(bg, 0)), at, end);
            }
        }
        at = end;
    }
    return list;
}

// Pango works in layout units: heights are already logical, while widths must be multiplied by
// `stretch`. DUCreateFrame calls this once for a frame; the Pango layout stays in L.pango for
// paintText until the destructor releases it.
void measurePango(FrameLayout& L)
{
    L.lines.clear();
    L.boxes.clear();
    const double stretch = L.scaleX / L.scaleY;
    std::string joined;
    for (const TextRun& r : L.runs)
        joined += r.text;
    // Without text no Pango layout is made; L.pango stays null, which paintText takes as nothing
    // to draw.
    if (joined.empty()) {
        L.width = (L.flags & FRAME_FIT_TEXT) ? 2 * L.margin : L.givenWidth;
        L.height = 0;
        return;
    }
    PangoLayout* p = pango_layout_new(textContext());
    L.pango = p;
    pango_layout_set_text(p, joined.c_str(), static_cast<int>(joined.size()));
    PangoAttrList* attrs = runAttributes(L, nullptr, false);
    pango_layout_set_attributes(p, attrs);
    pango_attr_list_unref(attrs);
    // The room between the margins, brought back to layout units: a width of 220 with margins of
    // 10 and a stretch of 2 wraps at 100.
    const double wrap = (static_cast<double>(L.givenWidth) - 2.0 * L.margin) / stretch;
    // When the margins leave less than one unit, the text is left unwrapped. The cap of 1e6 keeps
    // the product with PANGO_SCALE inside an int.
    if (!(L.flags & FRAME_FIT_TEXT) && wrap >= 1.0) {
        pango_layout_set_width(p, static_cast<int>(std::min(wrap, 1e6) * PANGO_SCALE));
        pango_layout_set_wrap(p, PANGO_WRAP_WORD_CHAR);
    }
    PangoRectangle logical;
    pango_layout_get_extents(p, nullptr, &logical);
    const int32_t textWidth = ceilUnits(static_cast<double>(logical.width) / PANGO_SCALE * stretch);
    L.width = (L.flags & FRAME_FIT_TEXT) ? textWidth + 2 * L.margin : L.givenWidth;
    L.height = ceilUnits(static_cast<double>(logical.height) / PANGO_SCALE);

    PangoLayoutIter* it = pango_layout_get_iter(p);
    do {
        PangoRectangle line;
        pango_layout_iter_get_line_extents(it, nullptr, &line);
        FrameLineInfo info{};
        info.top = roundUnits(static_cast<double>(line.y) / PANGO_SCALE);
        info.width = ceilUnits(static_cast<double>(line.width) / PANGO_SCALE * stretch);
        // Bottom and baseline are held in 16 bits, so a line ending at 40000 is recorded as 32767
        // instead of wrapping to a negative number.
        info.bottom = static_cast<int16_t>(std::clamp(ceilUnits(static_cast<double>(line.y + line.height) / PANGO_SCALE),
                                                      -32768, 32767));
        info.baseline = static_cast<int16_t>(
            std::clamp(roundUnits(static_cast<double>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE), -32768, 32767));
        L.lines.push_back(info);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);

    // Boxes need a second pass because their tops depend on the baselines gathered above. They are
    // stored in run order, and DUDisplayFrame relies on that to pair them with the measured
    // records.
    size_t at = 0;
    for (const TextRun& r : L.runs) {
        if (r.box) {
            PangoRectangle pos;
            pango_layout_index_to_pos(p, static_cast<int>(at), &pos);
            int line = 0, x = 0;
            pango_layout_index_to_line_x(p, static_cast<int>(at), 0, &line, &x);
            const int32_t base = line >= 0 && static_cast<size_t>(line) < L.lines.size() ? L.lines[line].baseline : 0;
            L.boxes.push_back({r.item, L.margin + roundUnits(static_cast<double>(pos.x) / PANGO_SCALE * stretch),
                               base - r.boxHeight});
        }
        at += r.text.size();
    }
}

/* Every character is `advance` wide, scaled with its run's em size from the 12
 * units the metrics are given for (line heights with the first run's); lines break at line feeds and, unless the frame
 * fits its text, before a character that would cross its width. */
void measureFixed(FrameLayout& L)
{
    L.lines.clear();
    L.boxes.clear();
    const FixedTextMetrics& m = L.metrics;
    // An em of 24 with scaleY 1 gives a factor of 2, so a metric of 6 counts as 12.
    auto scaleOf = [&](const TextRun& r) { return fontEm(r.style.font) * L.scaleY / 12.0; };
    const double k = L.runs.empty() ? 1.0 : scaleOf(L.runs.front());
    const int32_t lineHeight = roundUnits(m.lineHeight * k), ascent = roundUnits(m.ascent * k);
    // Zero or less means no wrapping, which also covers a given width that the two margins use up.
    const double wrap = (L.flags & FRAME_FIT_TEXT) ? 0.0 : static_cast<double>(L.givenWidth) - 2.0 * L.margin;
    // One running width for each line; the last entry is the line being filled.
    std::vector<double> widths(1, 0.0);
    bool any = false;
    for (const TextRun& r : L.runs) {
        if (r.box) {
            // A box moves to a new line only if the current one already holds something, so a box
            // wider than the frame does not leave an empty line before it.
            if (wrap > 0 && widths.back() > 0 && widths.back() + r.boxWidth > wrap)
                widths.push_back(0.0);
            // On the second line, with a line height of 14 and an ascent of 11, a box 8 high has
            // its top at 14 + 11 - 8 = 17.
            L.boxes.push_back({r.item, L.margin + roundUnits(widths.back()),
                               static_cast<int32_t>(widths.size() - 1) * lineHeight + ascent - r.boxHeight});
            widths.back() += r.boxWidth;
            any = true;
            continue;
        }
        // The factor from scaleOf contains scaleY; this ratio exchanges it for scaleX, since an
        // advance runs across.
        const double advance = m.advance * scaleOf(r) * L.scaleX / L.scaleY;
        for (size_t i = 0; i < r.text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(r.text[i]);
            any = true;
            // A line feed opens a line even at the end of the text: "ab\n" measures as two lines.
            if (c == '\n') {
                widths.push_back(0.0);
                continue;
            }
            if ((c & 0xC0) == 0x80)
                continue; /* the rest of a UTF-8 character */
            if (wrap > 0 && widths.back() > 0 && widths.back() + advance > wrap)
                widths.push_back(0.0);
            widths.back() += advance;
        }
    }
    if (!any) {
        L.width = (L.flags & FRAME_FIT_TEXT) ? 2 * L.margin : L.givenWidth;
        L.height = 0;
        return;
    }
    double widest = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        FrameLineInfo info{};
        info.top = static_cast<int32_t>(i) * lineHeight;
        info.width = ceilUnits(widths[i]);
        info.bottom = static_cast<int16_t>(std::clamp<int64_t>(int64_t(i + 1) * lineHeight, -32768, 32767));
        info.baseline = static_cast<int16_t>(std::clamp<int64_t>(int64_t(i) * lineHeight + ascent, -32768, 32767));
        L.lines.push_back(info);
        widest = std::max(widest, widths[i]);
    }
    L.width = (L.flags & FRAME_FIT_TEXT) ? ceilUnits(widest) + 2 * L.margin : L.givenWidth;
    L.height = static_cast<int32_t>(widths.size()) * lineHeight;
}

} // namespace picta::du
