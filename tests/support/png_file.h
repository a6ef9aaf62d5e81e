// A PNG file read once through Cairo, for the tests that check what a
// rendered picture shows; pixels as 0xRRGGBB.
#ifndef PICTA_PNG_FILE_H
#define PICTA_PNG_FILE_H

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace picta::test {

class Png {
public:
    explicit Png(const std::string& path) : s_(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Png() { cairo_surface_destroy(s_); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(s_); }
    int height() const { return cairo_image_surface_get_height(s_); }
    // 0 off the image.
    uint32_t pixel(int x, int y) const
    {
        if (!ok() || x < 0 || y < 0 || x >= width() || y >= height())
            return 0;
        uint32_t p;
        std::memcpy(&p, cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_) + 4 * x, 4);
        return p & 0xFFFFFF;
    }

private:
    cairo_surface_t* s_;
};

} // namespace picta::test

#endif
