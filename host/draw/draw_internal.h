/* Inner structures of the drawing layer, shared by the host/draw files files.
 * Nothing outside the drawing layer includes this header. */
#ifndef PICTA_HOST_DRAW_DRAW_INTERNAL_H
#define PICTA_HOST_DRAW_DRAW_INTERNAL_H

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "picta/display.h"
#include "picta/host/draw_target.h"
#include "picta/host.h"

/* A pen, brush or font of the drawing layer.  The brush fields come first so
 * that the engine may treat a brush handle as a DUBrushObject. */
namespace picta::du {
struct TargetImpl;
}

struct DUObject {
    DUBrushObject brush;   /* brush.objectType tags every object */
    PenRecord pen;         /* pens only */
    picta::du::TargetImpl* owner;   /* the target it was made on, freed with it */
    /* How many pen and brush slots of live surfaces hold the object, kept
     * by holdObject: a delete looks for surfaces to put the stock object
     * back on only while some surface holds it. */
    uint32_t holders;
    bool stock;            /* stock objects are never freed */
    bool live;             /* made and not yet deleted (the pool keeps deleted slots) */
};

/* A palette: colours as 0x00RRGGBB. */
struct DUPaletteRec {
    std::vector<uint32_t> colours;
    picta::du::TargetImpl* owner;
};

/* A client-side 1-bit bitmap: rows of (width + 7) / 8 bytes, bit 0 of a byte
 * is its leftmost pixel, as in X bitmap data. */
struct XpBitmapRec {
    unsigned width;
    unsigned height;
    std::vector<uint8_t> bits;
};

namespace picta::du {

struct Mapping {
    int32_t mode = 1;
    WQPoint windowOrg{0, 0};
    WQPoint windowExt{1, 1};
    WQPoint viewportOrg{0, 0};
    WQPoint viewportExt{1, 1};
};

struct TargetImpl;

} // namespace picta::du

/* A drawing surface: the window surface of a target or a private one. */
struct DUContext {
    picta::du::TargetImpl* target;
    bool isPrivate;
    picta::du::Mapping map;
    HOBJ pen;               /* pen and brush change only through holdObject */
    HOBJ brush;
    int32_t rop;
    int32_t bkMode;
    uint32_t bkColour;
    int32_t fillMode;
    Region clip;            /* a copy owned by the surface, or 0 */
    uint64_t clipSerial;    /* names the clip's state: 0 unclipped, a fresh number at every change */
};

namespace picta::du {

struct TargetImpl {
    Target* owner = nullptr;
    Kind kind = Kind::Null;
    int width = 0;
    int height = 0;
    cairo_surface_t* surface = nullptr;   /* 0 for the null target */
    OutputInfo output{};
    DUContext window{};
    bool allowPrivate = true;
    uint32_t textColour = 0;
    HPALETTE palette = nullptr;
    bool tracing = false;
    std::unique_ptr<Trace> trace;
    /* Where a PDF or SVG surface made for a stream writes; kept as long as
     * the surface. */
    std::unique_ptr<ByteSink> sink;
    /* The one Cairo context of the surface, made at its first figure, and
     * the clip serial of the surface whose clip it holds. */
    cairo_t* cr = nullptr;
    uint64_t crClip = 0;
};

/* ---- registry (host/draw/surfaces.cpp) ---- */
TargetImpl* targetOfOutput(const OutputInfo* output);
TargetImpl* targetOfDisplay(const DisplayInfo* display);
/* Every DU call checks its surface, and a play draws on one surface call
 * after call: the surface last found live is remembered until it is
 * retired, so that the usual check is one comparison.  Only the handle is
 * compared: a released surface is never read. */
extern DUContext* lastLiveContext __attribute__((visibility("hidden")));
/* The registry's answer for a surface other than the last one found live. */
bool liveContextLookup(HDC hdc);
inline bool liveContext(HDC hdc)
{
    if (!hdc)
        return false;
    return hdc == lastLiveContext || liveContextLookup(hdc);
}
void forEachContext(void (*visit)(DUContext*, void*), void* data);
void initContextState(DUContext* dc, TargetImpl* target, bool isPrivate);

/* The target's one Cairo context, clipped to the surface's clip, or null
 * on a target that draws nothing.  Clips are set only when the surface
 * asked for differs from the one last drawn on.  The context is shared by
 * every figure: a caller leaves its state as it found it (operator,
 * source, dash, transformation), with cairo_save and cairo_restore where
 * it changes more than the path, source and line settings that every
 * figure sets itself. */
cairo_t* surfaceContext(DUContext* dc);
/* The same context without painting the figures queued on it first: for
 * the queue itself, which keeps figures of one clip only. */
cairo_t* clippedContext(DUContext* dc);
/* Paints the figures waiting in the queue of copied figures
 * (image_figures.cpp), on whichever target they wait for.  Everything that
 * draws on, reads, finishes or releases an image target's surface other
 * than the queue calls it first. */
void flushFigures();
/* A change of a surface's clip: the shared context sets it again before the
 * surface's next figure. */
void clipChanged(DUContext* dc);

/* ---- mapping (host/draw/surfaces.cpp) ---- */
WQPoint toDevice(const Mapping& m, WQPoint p);
WQPoint toLogical(const Mapping& m, WQPoint p);
/* Pen width in device pixels under the mapping (at least 1). */
double penDeviceWidth(const DUContext* dc, int32_t logicalWidth);

/* ---- objects (host/draw/objects.cpp) ---- */
HOBJ stockObject(int32_t id);
bool liveObject(HOBJ object);
/* Puts the object (live or stock) in a surface's pen or brush slot; every
 * change of a slot goes through here, to keep the objects' holder counts. */
inline void holdObject(HOBJ& slot, HOBJ object)
{
    // A slot holds a live or stock object, or nothing on a fresh surface.
    if (slot)
        --slot->holders;
    slot = object;
    ++object->holders;
}
void releaseContextObjects(DUContext* dc);
/* Frees what is left of the objects and palettes made on a target. */
void releaseTargetObjects(TargetImpl* target);
void releaseTargetPalettes(TargetImpl* target);

/* ---- colours (host/draw/palette.cpp) ---- */
uint32_t resolveColour(const TargetImpl* target, uint32_t colour);

/* ---- regions (host/draw/regions.cpp) ---- */
Region copyRegion(Region source);
/* A box of device pixels: left and top inside, right and bottom outside. */
struct PixelBox {
    int32_t l, t, r, b;
};
/* The rectangles of a region (0 for none), which do not overlap. */
long regionRectCount(Region region);
PixelBox regionRect(Region region, long i);
/* Clips cr to the region's rectangles (device units). */
void clipToRegion(cairo_t* cr, Region region);
/* Whether the region holds every pixel of a surface of that size. */
bool regionCovers(Region region, int width, int height);

/* ---- tracing (host/draw/trace.cpp) ---- */
/* The trace a call on the target or surface writes to, or null when it is
 * not traced: asked at every DU call, so kept here to be inlined. */
inline Trace* traceOfTarget(const TargetImpl* target)
{
    return target && target->tracing ? target->trace.get() : nullptr;
}
inline Trace* traceOf(const DUContext* dc)
{
    return dc ? traceOfTarget(dc->target) : nullptr;
}
Trace* currentTrace();
/* The trace of the target a view or output block draws on, or the current one. */
Trace* traceFor(const DisplayInfo* display);
Trace* traceFor(const OutputInfo* output);
/* Adds the line that make() formats to the trace.  Kept out of line, so
 * that the calls, which trace seldom, carry none of the string work in
 * their own code. */
template <typename Make>
[[gnu::noinline, gnu::cold]] void addTraced(Trace* trace, const Make& make)
{
    trace->add(make());
}
/* Adds the line that make() formats to the surface's trace; make() runs
 * only while tracing. */
template <typename Make>
inline void record(const DUContext* dc, const Make& make)
{
    if (Trace* t = traceOf(dc)) [[unlikely]]
        addTraced(t, make);
}
std::string fmtColour(uint32_t colour);
std::string fmtPoints(const WQPoint* points, int32_t n);
/* Polygons whose counts are known to be non-negative, one [...] each. */
std::string fmtPolygons(const WQPoint* points, const int32_t* counts, int32_t polygons);
std::string fmtHandle(Trace* trace, const void* handle, const char* kind);
/* A pen, brush or font handle, named by its kind. */
std::string fmtObject(Trace* trace, HOBJ object);
std::string strf(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace picta::du

#endif
