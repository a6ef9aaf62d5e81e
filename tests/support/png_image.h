// The pixels of a PNG file, for tests of what a person sees.
#ifndef PICTA_PNG_IMAGE_H
#define PICTA_PNG_IMAGE_H

#include <cstdint>
#include <string>
#include <vector>

namespace picta::test {

// Pixels as 0x00RRGGBB, row by row.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool empty() const { return pixels.empty(); }
};

// A PNG file drawn onto white, so that a transparent background counts as
// paper; empty when the file cannot be read.
Image loadPng(const std::string& path);

} // namespace picta::test

#endif
