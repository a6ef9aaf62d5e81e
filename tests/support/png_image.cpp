/*
 * Reads a PNG through Cairo, paints it over white and copies the result into a plain pixel array.
 */
#include "png_image.h"

#include <cstring>

#include <cairo.h>

namespace picta::test {

Image loadPng(const std::string& path)
{
    Image image;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed read through the surface's status and not by a null pointer, so the
    // surface is destroyed on both paths.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        image.width = cairo_image_surface_get_width(s);
        image.height = cairo_image_surface_get_height(s);
        cairo_surface_t* flat = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
        cairo_t* cr = cairo_create(flat);
        // White goes down first and the picture over it: a fully transparent pixel ends up
        // 0xFFFFFF.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(flat);
        const unsigned char* data = cairo_image_surface_get_data(flat);
        // Rows may be padded, so they are stepped by stride and not by width * 4.
        const int stride = cairo_image_surface_get_stride(flat);
        image.pixels.reserve(size_t(image.width) * size_t(image.height));
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                uint32_t p = 0;
                std::memcpy(&p, data + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
                // The top byte of an RGB24 pixel is unused and is masked off.
                image.pixels.push_back(p & 0xFFFFFF);
            }
        cairo_surface_destroy(flat);
    }
    cairo_surface_destroy(s);
    return image;
}

} // namespace picta::test
