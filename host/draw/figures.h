/* Figures of the drawing layer: what a shape call builds in device pixels
 * and the paint it is painted with, shared by the shapes (shapes.cpp) and
 * the road of figures copied onto images (image_figures.cpp).  Nothing
 * outside the drawing layer includes this header. */
#ifndef PICTA_HOST_DRAW_FIGURES_H
#define PICTA_HOST_DRAW_FIGURES_H

#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "host/draw/draw_internal.h"

namespace picta::du {

struct Pt {
    double x;
    double y;
};

/* A box in device pixels, ordered. */
struct Box {
    double l, t, r, b;
};

enum class ArcKind { Arc, Chord, Pie };

enum class Shape { Rect, RoundRect, Ellipse, Polygons, Open, Dot, Arc, Pixel };

/* A figure in device pixels, built once for both its inside and its
 * outline.  The points of polygons and open figures stay with the shape
 * call that made them (the layer's scratch arrays) while it is drawn. */
struct Figure {
    Shape shape = Shape::Rect;
    Box box{};
    double rx = 0, ry = 0;                 /* corner radii of a round rectangle */
    const Pt* pts = nullptr;                /* polygons and open figures */
    size_t npts = 0;
    const size_t* counts = nullptr;         /* points of each polygon */
    size_t polygons = 0;
    double cx = 0, cy = 0, a0 = 0, a1 = 0;  /* arcs: centre, radii in rx, ry, start and end angles */
    bool full = false;
    ArcKind arc = ArcKind::Arc;
    bool closed = true;
    bool fixedColour = false;   /* the inside takes `colour`, not the brush */
    uint32_t colour = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;   /* device bounds of the figure's points */
};

enum class Fill { Empty, Solid, Cell };

/* How the selected brush fills: solid colour, nothing, or a repeating cell
 * (hatch or pattern) whose pixels are either a colour or transparent. */
struct BrushPaint {
    Fill fill = Fill::Empty;
    uint32_t rgb = 0;
    cairo_surface_t* cell = nullptr;
};

/* What a figure is painted with, taken from the surface when the figure is
 * drawn: a figure may be painted later (see FigureQueue), when the pen and
 * brush it was drawn with may have been deleted. */
struct Paint {
    bool inside = false;        /* the inside is painted with `fill` */
    BrushPaint fill;
    bool shared = false;        /* one path for the inside and the outline */
    cairo_fill_rule_t rule = CAIRO_FILL_RULE_WINDING;
    bool outlined = false;
    double width = 1;
    bool thin = true;
    double shift = 0.5;
    uint32_t penRgb = 0;
    int nDashes = 0;
    double dashes[6] = {};
    bool opaqueGaps = false;    /* dash gaps take gapRgb */
    uint32_t gapRgb = 0;
};

/* The settings of a context that the figures painted one after another on
 * it change, as the figures before set them: figures painted together from
 * the queue set only what differs, which Cairo would otherwise take as a
 * change each time.  A setting no figure has set yet is not known (the
 * context holds what other drawing left) and is set. */
class Settings {
public:
    explicit Settings(cairo_t* cr) : cr_(cr) {}

    void newPath()
    {
        if (!pathEmpty_)
            cairo_new_path(cr_);
        pathEmpty_ = false;
    }
    /* A fill or stroke that did not keep its path. */
    void pathUsed() { pathEmpty_ = true; }
    void pathKept() { pathEmpty_ = false; }
    void rule(cairo_fill_rule_t r) { change(rule_, r, cairo_set_fill_rule); }
    void width(double w) { change(width_, w, cairo_set_line_width); }
    void join(cairo_line_join_t j) { change(join_, j, cairo_set_line_join); }
    void miterLimit() { change(miterLimit_, 10.0, cairo_set_miter_limit); }
    void cap(cairo_line_cap_t c) { change(cap_, c, cairo_set_line_cap); }

private:
    template <typename T>
    struct Known {
        bool known = false;
        T value{};
    };

    template <typename T>
    void change(Known<T>& now, T value, void (*set)(cairo_t*, T))
    {
        if (!now.known || now.value != value)
            set(cr_, value);
        now = {true, value};
    }

    cairo_t* cr_;
    bool pathEmpty_ = false;
    Known<cairo_fill_rule_t> rule_;
    Known<double> width_;
    Known<cairo_line_join_t> join_;
    Known<double> miterLimit_;
    Known<cairo_line_cap_t> cap_;
};

/* The paint of the figure on dc: the inside with the brush (or the
 * figure's own colour), the outline with the pen.  asMask paints every
 * colour as opaque white (the inversion mask).  A cell fill holds a
 * surface that paintFigure gives back. */
Paint paintOf(const DUContext* dc, const Figure& f, bool asMask);
/* Paints the figure on cr: the inside, then the outline. */
void paintFigure(cairo_t* cr, const Figure& f, Paint& p, Settings& set);
/* A figure copied (raster operation 13) onto an image whose points are all
 * in the figure: written as a box or queued (image_figures.cpp). */
bool queueable(const DUContext* dc, const Figure& f);
void queueFigure(DUContext* dc, const Figure& f);

} // namespace picta::du

#endif
