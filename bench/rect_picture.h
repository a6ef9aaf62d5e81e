// The picture both sides of the render benchmark draw: a page of 1000 x 750
// pixels (units at 96 per inch, so the natural size maps one to one) holding
// filled and outlined rectangles, each in a colour of its own under a solid
// black pen one pixel wide.  Every rectangle takes two records (its brush,
// then the rectangle), so the brush cache misses on every one, as a chart of
// many coloured cells does; a yield control item closes every thousand
// records, as in a long document that arrives in chunks.
#ifndef PICTA_BENCH_RECT_PICTURE_H
#define PICTA_BENCH_RECT_PICTURE_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace bench {

constexpr int kPageWidth = 1000;
constexpr int kPageHeight = 750;
constexpr int64_t kRecordsPerChunk = 1000;

struct Rect {
    int32_t left, top, right, bottom;
    uint32_t colour; // 0x00RRGGBB
};

// The rectangles of a picture of `records` records, one after the other.
class RectSource {
public:
    explicit RectSource(int64_t records) : left_(records / 2) {}
    bool next(Rect& r)
    {
        if (left_ <= 0)
            return false;
        --left_;
        r.left = static_cast<int32_t>(draw(kPageWidth - 50));
        r.top = static_cast<int32_t>(draw(kPageHeight - 50));
        r.right = r.left + 4 + static_cast<int32_t>(draw(46));
        r.bottom = r.top + 4 + static_cast<int32_t>(draw(46));
        r.colour = draw(0x1000000u);
        return true;
    }

private:
    uint32_t draw(uint32_t range)
    {
        seed_ = seed_ * 1103515245u + 12345u;
        return (seed_ >> 4) % range;
    }
    int64_t left_;
    uint32_t seed_ = 20261229u;
};

// The text source of the picture, as `picta pack` reads it.
inline std::string rectPictureSource(int64_t records)
{
    std::string s;
    s.reserve(static_cast<size_t>(records) * 40 + 256);
    s += "section\nheader 0 0 1000 750 upi=96 page=0x00FFFFFF\nctl 1\nrec SO_SELECTPEN pen:0,1,0x00000000\n";
    RectSource rects(records);
    Rect r{};
    char line[128];
    int64_t written = 0;
    while (rects.next(r)) {
        std::snprintf(line, sizeof line, "rec SO_SELECTBRUSH brush:0,0x%08X\nrec SO_RECTANGLE rect:%d,%d,%d,%d\n",
                      r.colour, r.left, r.top, r.right, r.bottom);
        s += line;
        written += 2;
        if (written % kRecordsPerChunk == 0)
            s += "ctl 5\n";
    }
    s += "ctl 2\n";
    return s;
}

} // namespace bench

#endif
