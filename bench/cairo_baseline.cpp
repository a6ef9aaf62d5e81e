// The straight-Cairo side of the render benchmark: the rectangles of the
// benchmark's picture drawn with the plainest Cairo calls that give the
// picture `picta render` gives, then written as picta render writes its
// output (a PNG through the drawing layer's own writer).  One context; a fill and an outline per rectangle, pixel-exact
// without antialiasing on an image.  A PDF or SVG page is the picture's
// physical size in points (its 1000 x 750 pixels at 96 an inch), the
// pixels scaled onto it by the surface's device scale; a printer leaves a
// white page unpainted, and an SVG rectangle is one path filled (even-odd,
// as vector files keep the rule) and stroked, as picta's are.  The outputs
// are byte for byte picta's (a PDF but for its creation date).
//
//     picta_cairo_baseline RECORDS OUT.png|OUT.pdf|OUT.svg
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/draw/png_writer.h"
#include "rect_picture.h"

namespace {

bool endsWith(const std::string& s, const char* tail)
{
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

void setRgb(cairo_t* cr, uint32_t rgb)
{
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: picta_cairo_baseline RECORDS OUT.png|OUT.pdf|OUT.svg\n");
        return 2;
    }
    const int64_t records = std::strtoll(argv[1], nullptr, 10);
    const std::string out = argv[2];
    const bool png = endsWith(out, ".png"), svg = endsWith(out, ".svg");
    // The natural size at 72 dots an inch, whole points as the view gives it.
    const double pageWidth = bench::kPageWidth * 72 / 96, pageHeight = bench::kPageHeight * 72 / 96;
    cairo_surface_t* surface = nullptr;
    if (png)
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bench::kPageWidth, bench::kPageHeight);
    else if (svg)
        surface = cairo_svg_surface_create(out.c_str(), pageWidth, pageHeight);
    else
        surface = cairo_pdf_surface_create(out.c_str(), pageWidth, pageHeight);
    if (!png)
        cairo_surface_set_device_scale(surface, pageWidth / bench::kPageWidth, pageHeight / bench::kPageHeight);
    cairo_t* cr = cairo_create(surface);
    if (png) {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        setRgb(cr, 0x00FFFFFF);
        cairo_paint(cr);
    } else {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    cairo_set_line_width(cr, 1.0);
    bench::RectSource rects(records);
    bench::Rect r{};
    while (rects.next(r)) {
        const double l = r.left, t = r.top, w = r.right - r.left, h = r.bottom - r.top;
        setRgb(cr, r.colour);
        if (svg) {
            cairo_rectangle(cr, l + 0.5, t + 0.5, w - 1, h - 1);
            cairo_fill_preserve(cr);
        } else {
            cairo_rectangle(cr, l, t, w, h);
            cairo_fill(cr);
            cairo_rectangle(cr, l + 0.5, t + 0.5, w - 1, h - 1);
        }
        setRgb(cr, 0);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    int status = 0;
    if (png) {
        FILE* file = std::fopen(out.c_str(), "wb");
        const picta::du::ByteSink sink = [file](const unsigned char* data, size_t size) {
            return std::fwrite(data, 1, size, file) == size;
        };
        const bool written = file && picta::du::writeImagePng(surface, sink);
        status = file && std::fclose(file) == 0 && written ? 0 : 1;
    }
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        status = 1;
    cairo_surface_destroy(surface);
    return status;
}
