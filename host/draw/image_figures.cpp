/* Figures copied onto an image: rectangles of solid colours written straight
 * into its pixels, the other figures painted together from a queue. */
#include <algorithm>
#include <cstring>
#include <cwchar>

#include "host/draw/draw_internal.h"
#include "host/draw/figures.h"

using namespace picta::du;

namespace {

/* Figures copied onto an image wait here in a short queue and are painted
 * together, a queue at a time: the play of a record and Cairo's painting
 * of a figure each need more code than the processor's instruction cache
 * holds together, so painting figure by figure between records had each
 * evict the other's code at every figure.  The queue holds figures of
 * one surface clip on one target, whose points are all in the figure
 * (boxes, ellipses, arcs, pixels) and whose paint holds no surface, and
 * it is painted, in order, before anything else reads or draws on an
 * image (flushFigures).  The pixels are those of painting each at once. */
constexpr int kQueuedFigures = 64;

struct QueuedFigure {
    Figure figure;
    Paint paint;
};

struct FigureQueue {
    TargetImpl* target = nullptr;
    int count = 0;
    QueuedFigure items[kQueuedFigures];
};

FigureQueue& figureQueue()
{
    static FigureQueue queue;
    return queue;
}

} // namespace

bool picta::du::queueable(const DUContext* dc, const Figure& f)
{
    return dc->target->kind == Kind::Image && f.pts == nullptr;
}

namespace {

/* A rectangle of solid colours copied onto an image is written straight
 * into its pixels: Cairo's fill of a box and its stroke of a thin outline,
 * without antialiasing and on whole pixels, cover exactly the box and the
 * ring of its edge pixels, and going through them costs some ten thousand
 * instructions a rectangle where writing the pixels costs a few hundred.
 * The colours are those Cairo writes (opaque, in the surface's own word),
 * under the same clip; an outline of a box less than two pixels wide or
 * high, a wide, dashed or patterned pen and a patterned brush go through
 * Cairo. */
bool writableBox(const DUContext* dc, const Figure& f, const Paint& p)
{
    if (f.shape != Shape::Rect || dc->target->kind != Kind::Image)
        return false;
    if (p.inside && p.fill.fill != Fill::Solid)
        return false;
    if (!p.outlined)
        return true;
    return p.thin && p.nDashes == 0 && !p.shared && f.box.r - f.box.l >= 2 && f.box.b - f.box.t >= 2;
}

/* Writes a box of pixels, its inside in one colour and the ring of its
 * edge pixels in another, within the surface's clip rectangles and the
 * surface. */
class BoxWriter {
public:
    explicit BoxWriter(const DUContext* dc)
        : clip_(dc->clip), clipped_(dc->clip && !regionCovers(dc->clip, dc->target->width, dc->target->height)),
          width_(dc->target->width), height_(dc->target->height)
    {
        cairo_surface_t* s = dc->target->surface;
        data_ = cairo_image_surface_get_data(s);
        stride_ = static_cast<size_t>(cairo_image_surface_get_stride(s));
    }

    /* The box [l, r) x [t, b); a ring only for a box of at least two
     * pixels each way. */
    void write(const Box& box, bool inside, uint32_t insideRgb, bool ring, uint32_t ringRgb)
    {
        box_ = PixelBox{toPixel(box.l), toPixel(box.t), toPixel(box.r), toPixel(box.b)};
        inside_ = inside;
        ring_ = ring;
        insideWord_ = 0xFF000000u | insideRgb;
        ringWord_ = 0xFF000000u | ringRgb;
        if (!clipped_) {
            within(PixelBox{0, 0, width_, height_});
            return;
        }
        for (long i = 0, n = regionRectCount(clip_); i < n; i++) {
            const PixelBox c = regionRect(clip_, i);
            within(PixelBox{std::max(c.l, 0), std::max(c.t, 0), std::min(c.r, width_), std::min(c.b, height_)});
        }
    }

private:
    static int32_t toPixel(double v) { return static_cast<int32_t>(v); }

    // wchar_t is a 32-bit word here, and the C library's wmemset is its
    // fastest fill of words.
    static void fill(unsigned char* row, int32_t from, int32_t to, uint32_t word)
    {
        static_assert(sizeof(wchar_t) == sizeof(uint32_t));
        if (from < to)
            std::wmemset(reinterpret_cast<wchar_t*>(row) + from, static_cast<wchar_t>(word),
                         static_cast<size_t>(to - from));
    }

    void within(const PixelBox& c)
    {
        const PixelBox& b = box_;
        const int32_t l = std::max(b.l, c.l), r = std::min(b.r, c.r);
        const int32_t t = std::max(b.t, c.t), bottom = std::min(b.b, c.b);
        if (l >= r || t >= bottom)
            return;
        const int32_t innerL = ring_ ? std::max(b.l + 1, l) : l;
        const int32_t innerR = ring_ ? std::min(b.r - 1, r) : r;
        const bool leftEdge = ring_ && b.l >= l, rightEdge = ring_ && b.r - 1 < r;
        for (int32_t y = t; y < bottom; y++) {
            unsigned char* row = data_ + static_cast<size_t>(y) * stride_;
            if (ring_ && (y == b.t || y == b.b - 1)) {
                fill(row, l, r, ringWord_);
                continue;
            }
            if (leftEdge)
                std::memcpy(row + 4 * static_cast<size_t>(b.l), &ringWord_, 4);
            if (inside_)
                fill(row, innerL, innerR, insideWord_);
            if (rightEdge)
                std::memcpy(row + 4 * static_cast<size_t>(b.r - 1), &ringWord_, 4);
        }
    }

    Region clip_;
    bool clipped_;
    int32_t width_, height_;
    unsigned char* data_;
    size_t stride_;
    PixelBox box_{};
    bool inside_ = false, ring_ = false;
    uint32_t insideWord_ = 0, ringWord_ = 0;
};

void writeBox(const DUContext* dc, const Figure& f, const Paint& p)
{
    cairo_surface_t* s = dc->target->surface;
    cairo_surface_flush(s);
    BoxWriter(dc).write(f.box, p.inside, p.fill.rgb, p.outlined, p.penRgb);
    const Box& b = f.box;
    const double l = std::max(b.l, 0.0), t = std::max(b.t, 0.0);
    const double r = std::min(b.r, double(dc->target->width)), bt = std::min(b.b, double(dc->target->height));
    if (l < r && t < bt)
        cairo_surface_mark_dirty_rectangle(s, int(l), int(t), int(r - l), int(bt - t));
}

} // namespace

/* Writes the figure as a box, paints it at once when its paint holds a
 * surface, or queues it. */
void picta::du::queueFigure(DUContext* dc, const Figure& f)
{
    Paint p = paintOf(dc, f, false);
    if (writableBox(dc, f, p)) {
        flushFigures();
        writeBox(dc, f, p);
        return;
    }
    // drawFigure has made sure the target has a surface to paint on.
    if (p.fill.cell) {
        // A paint that holds a surface is painted at once, after what waits.
        cairo_t* cr = surfaceContext(dc);
        Settings unknown(cr);
        paintFigure(cr, f, p, unknown);
        return;
    }
    FigureQueue& q = figureQueue();
    TargetImpl* t = dc->target;
    // The queued figures are painted under the clip they were queued under,
    // which the context is given here.
    if (q.count > 0 && (q.target != t || t->crClip != dc->clipSerial))
        flushFigures();
    clippedContext(dc);
    q.target = t;
    q.items[q.count++] = QueuedFigure{f, p};
    if (q.count == kQueuedFigures)
        flushFigures();
}

void picta::du::flushFigures()
{
    FigureQueue& q = figureQueue();
    if (q.count == 0)
        return;
    // Painted on the context as the queue found it: nothing draws on the
    // target while figures wait.
    cairo_t* cr = q.target->cr;
    Settings set(cr);
    for (int i = 0; i < q.count; i++)
        paintFigure(cr, q.items[i].figure, q.items[i].paint, set);
    q.count = 0;
    q.target = nullptr;
}

