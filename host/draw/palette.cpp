/* Palettes and colour words, and the view services of the drawing layer. */
#include <cstring>
#include <map>
#include <unordered_set>

#include "host/draw/draw_internal.h"
#include "picta/host/host_view.h"

using namespace picta::du;

namespace {

// The set decides which handles are alive: DUCreatePalette puts each palette in and freePalette
// takes it out, so a pointer that is not in here must not be read.
std::unordered_set<HPALETTE>& palettes()
{
    // Never destroyed: palettes still alive at exit stay reachable.
    static auto* all = new std::unordered_set<HPALETTE>;
    return *all;
}

// How many DUInitCounterTrack calls of each output are still open. A stored depth is at least 1,
// as the entry is erased when it would reach zero.
std::map<const OutputInfo*, int>& counterTracks()
{
    static std::map<const OutputInfo*, int> all;
    return all;
}

// Handed out by reference so that setFontServices can assign through it. Null until then, so
// callers test the pointer before the callback they want.
picta::du::FontServices*& fontServices()
{
    static picta::du::FontServices* services = nullptr;
    return services;
}

// Looks up the pointer's value only, so a deleted handle can be asked about without being read.
bool livePalette(HPALETTE p)
{
    return p && palettes().count(p) != 0;
}

// Smallest sum of squared channel differences. For 0x000080 against black and 0x0000FF the
// distances are 128*128 = 16384 and 127*127 = 16129, so 0x0000FF is taken. An empty palette gives
// rgb back.
uint32_t nearest(const DUPaletteRec* p, uint32_t rgb)
{
    uint32_t best = rgb;
    int64_t bestDistance = INT64_MAX;
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    for (uint32_t c : p->colours) {
        int dr = static_cast<int>((c >> 16) & 0xFF) - r;
        int dg = static_cast<int>((c >> 8) & 0xFF) - g;
        int db = static_cast<int>(c & 0xFF) - b;
        int64_t d = static_cast<int64_t>(dr) * dr + static_cast<int64_t>(dg) * dg + static_cast<int64_t>(db) * db;
        // Strictly less, so of equally near entries the first in the palette wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

/* A colour word to 0x00RRGGBB with the given palette (may be null). */
uint32_t lookup(const DUPaletteRec* p, uint32_t colour)
{
    // The top byte chooses the reading: 0x01000002 is the third entry, 0x02 asks for the entry
    // nearest to the low 24 bits, and other words are plain colours with the top byte dropped. An
    // index past the end, or without a palette, gives 0.
    switch (colour >> 24) {
    case 0x01: {
        uint32_t index = colour & 0x00FFFFFF;
        if (!p || index >= p->colours.size())
            return 0;
        return p->colours[index];
    }
    case 0x02:
        return p && !p->colours.empty() ? nearest(p, colour & 0x00FFFFFF) : (colour & 0x00FFFFFF);
    default:
        return colour & 0x00FFFFFF;
    }
}

/* No target keeps a palette that is gone. */
void freePalette(HPALETTE palette)
{
    // Selections are cleared while the palette still exists, then the handle leaves the live set,
    // and only then is the memory freed.
    forEachContext(
        [](DUContext* dc, void* gone) {
            if (dc->target->palette == gone)
                dc->target->palette = nullptr;
        },
        palette);
    palettes().erase(palette);
    delete palette;
}

} // namespace

namespace picta::du {

Trace* traceFor(const DisplayInfo* display)
{
    // A display that has a target answers for itself: if that target is not tracing, the result is
    // null and the current trace is not used instead.
    TargetImpl* t = targetOfDisplay(display);
    if (t)
        return t->tracing ? t->trace.get() : nullptr;
    return currentTrace();
}

Trace* traceFor(const OutputInfo* output)
{
    TargetImpl* t = targetOfOutput(output);
    if (t)
        return t->tracing ? t->trace.get() : nullptr;
    return currentTrace();
}


uint32_t resolveColour(const TargetImpl* target, uint32_t colour)
{
    // A plain colour needs no palette: most figures take one.
    if ((colour >> 24) != 0x01 && (colour >> 24) != 0x02)
        return colour & 0x00FFFFFF;
    // The selected handle is checked again here; one no longer in the set counts as no palette.
    HPALETTE p = target ? target->palette : nullptr;
    return lookup(livePalette(p) ? p : nullptr, colour);
}

void releaseTargetPalettes(TargetImpl* target)
{
    // Collected first, because freePalette erases from the set and would invalidate the iterator
    // of a loop walking it.
    std::vector<HPALETTE> owned;
    for (HPALETTE p : palettes())
        if (p->owner == target)
            owned.push_back(p);
    for (HPALETTE p : owned)
        freePalette(p);
}

size_t livePaletteCount()
{
    return palettes().size();
}

int counterTrackDepth(const OutputInfo* output)
{
    // Uses find, as indexing the map would add an entry for an output that was merely asked about.
    auto it = counterTracks().find(output);
    return it == counterTracks().end() ? 0 : it->second;
}

void setFontServices(FontServices* services)
{
    // Keeps the pointer, not a copy, so the services must outlive their use here or be replaced;
    // null turns the font calls off.
    fontServices() = services;
}

std::vector<uint32_t> paletteColours(HPALETTE palette)
{
    return livePalette(palette) ? palette->colours : std::vector<uint32_t>{};
}

HPALETTE selectedPalette(const OutputInfo* output)
{
    TargetImpl* t = targetOfOutput(output);
    return t && livePalette(t->palette) ? t->palette : nullptr;
}

} // namespace picta::du

/* ---- palettes ----------------------------------------------------------- */

int DUCreatePalette(DisplayInfo* display, const PaletteBlock* block, HPALETTE* out)
{
    Trace* t = traceFor(display);
    if (!out || !block) {
        if (t)
            t->add("DUCreatePalette()=1");
        return 1;
    }
    *out = nullptr;
    // Only the low 16 bits count: 0x10002 means two entries. A count of zero needs no entries and
    // makes an empty palette.
    uint32_t count = block->count & 0xFFFF;
    if (count && !block->entries) {
        if (t)
            t->add(strf("DUCreatePalette(%u)=1", count));
        return 1;
    }
    auto* p = new DUPaletteRec{};
    // Ties the palette to the display's target, whose releaseTargetPalettes frees it if
    // DUDeletePalette has not.
    p->owner = targetOfDisplay(display);
    p->colours.reserve(count);
    for (uint32_t i = 0; i < count; i++)
        p->colours.push_back(block->entries[i] & 0x00FFFFFF);
    palettes().insert(p);
    *out = p;
    if (t)
        t->add(strf("DUCreatePalette(%u)=0,", count) + fmtHandle(t, p, "pal"));
    return 0;
}

void DUSelectPalette(DisplayInfo* display, HPALETTE palette)
{
    if (Trace* t = traceFor(display))
        t->add("DUSelectPalette(" + fmtHandle(t, palette, "pal") + ")");
    TargetImpl* target = targetOfDisplay(display);
    // A handle that is not live deselects the current palette.
    if (target)
        target->palette = livePalette(palette) ? palette : nullptr;
}

void DUDeletePalette(DisplayInfo* display, HPALETTE palette)
{
    Trace* t = traceFor(display);
    if (t)
        t->add("DUDeletePalette(" + fmtHandle(t, palette, "pal") + ")");
    if (!livePalette(palette))
        return;
    if (t)
        t->forget(palette);
    freePalette(palette);
}

void DUAddToPalette(DisplayInfo* display, HPALETTE palette, uint32_t* colour)
{
    Trace* t = traceFor(display);
    if (t)
        t->add("DUAddToPalette(" + fmtHandle(t, palette, "pal") + "," + (colour ? fmtColour(*colour) : "0") + ")");
    if (!livePalette(palette) || !colour)
        return;
    // Resolved against this same palette, so an index in range, or a 0x02 word on a palette with
    // entries, yields a colour already present and adds nothing.
    uint32_t rgb = lookup(palette, *colour);
    for (uint32_t c : palette->colours)
        if (c == rgb)
            return;
    // New colours go at the end, so existing indexes keep their meaning. At 65535 entries, the
    // most DUCreatePalette can make, further ones are dropped.
    if (palette->colours.size() < 0xFFFF)
        palette->colours.push_back(rgb);
}

uint32_t DUGetColorRGBValue(HPALETTE palette, uint32_t colour)
{
    uint32_t rgb = lookup(livePalette(palette) ? palette : nullptr, colour);
    if (Trace* t = currentTrace())
        t->add("DUGetColorRGBValue(" + fmtHandle(t, palette, "pal") + "," + fmtColour(colour) + ")=" + fmtColour(rgb));
    return rgb;
}

/* ---- view services -------------------------------------------------------- */

void DUInitCounterTrack(OutputInfo* output)
{
    if (Trace* t = traceFor(output))
        t->add("DUInitCounterTrack()");
    if (output)
        counterTracks()[output]++;
}

void DUDeInitCounterTrack(OutputInfo* output)
{
    if (Trace* t = traceFor(output))
        t->add("DUDeInitCounterTrack()");
    auto it = counterTracks().find(output);
    // A call without a matching DUInitCounterTrack is traced but changes nothing.
    if (it == counterTracks().end())
        return;
    if (--it->second <= 0)
        counterTracks().erase(it);
}

void DUFreeFontCache(void* block, uint32_t handle)
{
    if (Trace* t = currentTrace())
        t->add(strf("DUFreeFontCache(%u)", handle));
    if (FontServices* s = fontServices(); s && s->freeFontCache)
        s->freeFontCache(block, handle);
}

void DUFreeFontOSHandles(OutputInfo* output, int32_t which)
{
    if (Trace* t = traceFor(output))
        t->add(strf("DUFreeFontOSHandles(%d)", which));
    if (FontServices* s = fontServices(); s && s->freeFontOSHandles)
        s->freeFontOSHandles(output, which);
}

void DUFreeGlyphWidthTables(DisplayInfo* display)
{
    if (Trace* t = traceFor(display))
        t->add("DUFreeGlyphWidthTables()");
    if (FontServices* s = fontServices(); s && s->freeGlyphWidthTables)
        s->freeGlyphWidthTables(display);
    // The view is told whether or not font services are set.
    if (picta::HostView* view = picta::hostViewOf(display))
        view->freeGlyphWidthTables();
}

void DUunixSetVScrollPos(DisplayInfo* display, int16_t position)
{
    if (Trace* t = traceFor(display))
        t->add(strf("DUunixSetVScrollPos(%d)", position));
    if (picta::HostView* view = picta::hostViewOf(display))
        view->vScrollPos(position);
}

void DUunixSetVScrollRange(DisplayInfo* display, int16_t minimum, int16_t maximum)
{
    if (Trace* t = traceFor(display))
        t->add(strf("DUunixSetVScrollRange(%d,%d)", minimum, maximum));
    if (picta::HostView* view = picta::hostViewOf(display))
        view->vScrollRange(minimum, maximum);
}

