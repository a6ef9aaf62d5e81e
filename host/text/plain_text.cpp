/* Fonts and single-line text without a frame (the numbers of axis labels,
 * the scale text): measured and drawn by the same Pango context and faces as
 * the frame engine, so that a label and a frame of the same style agree. */
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "host/draw/draw_internal.h"
#include "host/text/frame_layout.h"
#include "host/text/text_fonts.h"

using namespace picta::du;

namespace {

// What a DUFontBlock's handle stands for. The em is worked out once at creation, so later
// measuring and drawing use the same size.
struct HostFont {
    FontSpec fontSpec;
    int32_t em;
    int32_t ascent;
    int32_t descent;
};

// Map entries keep their addresses as others come and go, so a pointer from fontOf holds until
// that font is destroyed.
std::map<uint32_t, HostFont>& fonts()
{
    static std::map<uint32_t, HostFont> all;
    return all;
}
// Incremented before use, so the first font gets 1 and 0 can mean no font.
uint32_t lastHandle = 0;

// Gives null for a null block, a zero handle or a destroyed font; measuring then returns 0 and
// drawing does nothing.
const HostFont* fontOf(const DUFontBlock* font)
{
    if (!font)
        return nullptr;
    auto it = fonts().find(font->handle);
    return it == fonts().end() ? nullptr : &it->second;
}

/* UTF-16 to UTF-8; a lone surrogate becomes U+FFFD. */
std::string utf8Of(const uint16_t* text, int32_t length)
{
    std::string out;
    for (int32_t i = 0; text && i < length; ++i) {
        uint32_t c = text[i];
        // A valid pair is joined and its second half skipped by the increment: D83D DE00 becomes
        // U+1F600. The length test comes before the look ahead, so a high surrogate at the very
        // end counts as lone.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // For example, U+20AC is written as E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

/* A layout of the text in the font, one layout unit a logical unit. */
PangoLayout* layoutOfText(const HostFont& f, const std::string& text)
{
    // The caller owns the returned layout and must unref it.
    PangoLayout* p = pango_layout_new(textContext());
    PangoFontDescription* d = fontDescription(f.fontSpec, f.em);
    pango_layout_set_font_description(p, d);
    pango_font_description_free(d);
    // These attributes are given no range, so they cover the whole text.
    PangoAttrList* attrs = pango_attr_list_new();
    if (f.fontSpec.attributes & 0x1)
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (f.fontSpec.attributes & 0x8)
        pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(p, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_text(p, text.c_str(), static_cast<int>(text.size()));
    return p;
}

Trace* traceOfDisplay(const DisplayInfo* display)
{
    return traceFor(display);
}

/* Device pixels per logical unit along each axis of hdc's mapping, and the
 * device point of (x, y). */
void deviceScale(HDC hdc, int32_t x, int32_t y, double* sx, double* sy, WQPoint* origin)
{
    // A long step keeps fractions that whole device points would lose: at one pixel to 15 units,
    // 10000 units give 667 pixels, or about 0.0667, where a single unit would give 0 or 1.
    constexpr int32_t kStep = 10000;
    WQPoint p[3] = {{x, y}, {wqClampI32(int64_t{x} + kStep), y}, {x, wqClampI32(int64_t{y} + kStep)}};
    // The true steps are taken before DULPtoDP overwrites the points, as a step may be cut short
    // near the end of the 32-bit range. Only their sizes count later, so an axis that runs the
    // other way does not mirror the text.
    const int64_t stepX = int64_t{p[1].x} - x, stepY = int64_t{p[2].y} - y;
    DULPtoDP(hdc, p, 3);
    *origin = p[0];
    *sx = stepX ? std::fabs(static_cast<double>(int64_t{p[1].x} - p[0].x) / stepX) : 1.0;
    *sy = stepY ? std::fabs(static_cast<double>(int64_t{p[2].y} - p[0].y) / stepY) : 1.0;
}

} // namespace

void DUCreateFont(DisplayInfo* display, int32_t, const FontSpec* fontSpec, DUFontBlock* font)
{
    if (!font)
        return;
    // Cleared first, so that a null fontSpec leaves a block with handle 0, which the other
    // functions treat as having no font.
    font->ascent = font->descent = 0;
    font->handle = 0;
    if (!fontSpec)
        return;
    HostFont f{*fontSpec, fontEm(*fontSpec), 0, 0};
    if (const FixedTextMetrics* m = fixedMetrics()) {
        f.ascent = m->ascent;
        f.descent = m->lineHeight - m->ascent;
    } else {
        PangoLayout* p = layoutOfText(f, "Hg");
        PangoRectangle logical;
        pango_layout_get_extents(p, nullptr, &logical);
        f.ascent = static_cast<int32_t>(std::lround(static_cast<double>(pango_layout_get_baseline(p)) / PANGO_SCALE));
        // The descent is what the rounded ascent leaves of the rounded-up height, so the two add
        // up to it: a baseline of 10.4 and a height of 13.2 give 10 and 4.
        f.descent = static_cast<int32_t>(std::ceil(static_cast<double>(logical.height) / PANGO_SCALE - 1e-6)) - f.ascent;
        g_object_unref(p);
    }
    // The block holds 16-bit values; without the clamp 70000 would be stored as 4464.
    f.ascent = std::clamp(f.ascent, 0, 0xFFFF);
    f.descent = std::clamp(f.descent, 0, 0xFFFF);
    font->ascent = static_cast<uint16_t>(f.ascent);
    font->descent = static_cast<uint16_t>(f.descent);
    font->handle = ++lastHandle;
    fonts().emplace(font->handle, f);
    if (Trace* t = traceOfDisplay(display))
        t->add(strf("DUCreateFont(\"%s\",%d,0x%x)=font#%u ascent=%d descent=%d", faceName(*fontSpec).c_str(), f.em,
                    fontSpec->attributes, font->handle, f.ascent, f.descent));
}

// The trace is written while the block still has its handle. Destroying the same block again
// erases nothing, since handle 0 is not given out by DUCreateFont.
void DUDestroyFont(DisplayInfo* display, DUFontBlock* font)
{
    if (!font)
        return;
    if (Trace* t = traceOfDisplay(display))
        t->add(strf("DUDestroyFont(font#%u)", font->handle));
    fonts().erase(font->handle);
    font->handle = 0;
}

int32_t DUGetTextWidth(DisplayInfo*, const DUFontBlock* font, const uint16_t* text, int32_t length)
{
    const HostFont* f = fontOf(font);
    if (!f || !text || length <= 0)
        return 0;
    // Fixed metrics count UTF-16 units and ignore the font's em: 5 units with an advance of 6
    // measure 30.
    if (const FixedTextMetrics* m = fixedMetrics())
        return wqClampI32(int64_t{m->advance} * length);
    PangoLayout* p = layoutOfText(*f, utf8Of(text, length));
    PangoRectangle logical;
    pango_layout_get_extents(p, nullptr, &logical);
    g_object_unref(p);
    // Rounded up like the frame widths: 40.2 gives 41.
    return wqSatI32(std::ceil(static_cast<double>(logical.width) / PANGO_SCALE - 1e-6));
}

// The point (x, y) is the start of the baseline, not the top-left corner of the text.
void DUTextOut(DisplayInfo* display, const DUFontBlock* font, int32_t x, int32_t y, const uint16_t* text,
               int32_t length, int32_t, int32_t, int32_t)
{
    const HostFont* f = fontOf(font);
    OutputInfo* output = display ? display->outputInfo : nullptr;
    HDC hdc = output ? output->hdc : nullptr;
    if (!f || !text || length <= 0)
        return;
    const std::string s = utf8Of(text, length);
    traceCall(hdc, strf("DUTextOut(font#%u,%d,%d) \"%s\"", font->handle, x, y, s.c_str()));
    // The call is traced above before this return, so text is still reported when fixed metrics
    // suppress the drawing.
    if (fixedMetrics() || !hdc)
        return;
    cairo_t* cr = cairoFor(hdc);
    if (!cr)
        return;
    const uint32_t rgb = output->secondaryObjects ? 0 : rgbOf(hdc, textColourOf(output));
    double sx = 1, sy = 1;
    WQPoint origin{};
    deviceScale(hdc, x, y, &sx, &sy, &origin);
    PangoLayout* p = layoutOfText(*f, s);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    // The origin is already in device pixels, so the move to it must come before the scaling;
    // after the scaling, coordinates are logical units.
    cairo_translate(cr, origin.x, origin.y);
    cairo_scale(cr, sx, sy);
    // Pango draws from the layout's top-left corner, so the start is raised by the baseline: with
    // a baseline of 11 the drawing begins at -11 and the letters stand on y.
    cairo_move_to(cr, 0, -static_cast<double>(pango_layout_get_baseline(p)) / PANGO_SCALE);
    pango_cairo_show_layout(cr, p);
    g_object_unref(p);
    cairo_destroy(cr);
}
