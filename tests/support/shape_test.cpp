#include "shape_test.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/view/view.h"
#include "vector/player.h"

namespace picta::test {

namespace {

void noDraw(DisplayInfo*) {}
void noRepaint(DisplayInfo*, int32_t, int32_t) {}
void noHostMessage(DisplayInfo*, int32_t, uint32_t, intptr_t) {}

} // namespace

ShapeRig::ShapeRig(int width, int height, bool image)
    : target_(image ? du::Target::image(width, height) : du::Target::null(width, height)),
      display_(std::make_unique<DisplayInfo>())
{
    DisplayInfo& d = *display_;
    std::memset(&d, 0, sizeof d);
    d.outputInfo = target_->output();
    d.beginDraw = noDraw;
    d.endDraw = noDraw;
    d.requestRepaint = noRepaint;
    d.hostMessage = noHostMessage;
    d.axisSignX = 1;
    d.axisSignY = 1;
    VectorInfo& v = vi();
    v.axisSignX = 1;
    v.axisSignY = 1;
    v.startLineEnd.size = 24;
    v.endLineEnd.size = 24;
    InitTable(hdc(), &v.primary.penTable, DU_STOCK_PEN, sizeof(PenRecord), CreatePenRtnNP, OBJECT_TABLE_CAPACITY);
    InitTable(hdc(), &v.primary.brushTable, DU_STOCK_BRUSH, sizeof(BrushRecord), CreateBrushRtnNP,
              OBJECT_TABLE_CAPACITY);
    WQMGetPoints(&v.polyBuffer, 25);
    target_->setTracing(true);
}

ShapeRig::~ShapeRig()
{
    VectorInfo& v = vi();
    ClearTable(&display(), hdc(), &v.primary.penTable, DU_STOCK_PEN);
    ClearTable(&display(), hdc(), &v.primary.brushTable, DU_STOCK_BRUSH);
    FreeTransform(&v.lineEndStack);
    WQMFreePoints(&v.polyBuffer);
    WQMFreePoints(&v.flatBuffer);
    target_->setTracing(false);
}

StoredRecord::StoredRecord(uint16_t type, std::initializer_list<uint32_t> words, size_t bytes)
{
    const size_t all = words.size() * 4;
    const size_t n = bytes < all ? bytes : all;
    std::vector<uint8_t> staged(all);
    size_t i = 0;
    for (uint32_t w : words) {
        wqPutU32(&staged[i], w);
        i += 4;
    }
    if (n) {
        data_.reset(new uint8_t[n]);
        std::memcpy(data_.get(), staged.data(), n);
    }
    header_ = {type, static_cast<uint16_t>(n), data_.get()};
}

void ShapeRig::selectPen(int32_t width, uint32_t colour, uint32_t style)
{
    const PenRecord pen = {style, width, width, colour};
    WQMSelectPenNP(hdc(), &display(), &vi(), &pen);
}

void ShapeRig::selectBrush(uint32_t style, uint32_t colour, uint32_t data)
{
    const BrushRecord brush = {style, colour, data};
    WQMSelectBrushNP(hdc(), &display(), &vi(), &brush);
}

LineEndDescriptor lineEnd(uint32_t shape, uint32_t flags, uint32_t widthRatio, uint32_t lengthRatio)
{
    LineEndDescriptor d = {};
    d.size = 24;
    d.shape = shape;
    d.flags = flags;
    d.widthRatio = widthRatio;
    d.lengthRatio = lengthRatio;
    return d;
}

std::vector<long long> argsOf(const std::string& line)
{
    std::vector<long long> out;
    size_t i = line.find('(');
    if (i == std::string::npos)
        return out;
    const size_t close = line.rfind(')');
    const char* s = line.c_str();
    while (i < close) {
        const char c = s[i];
        const bool sign = c == '-' && std::isdigit(static_cast<unsigned char>(s[i + 1]));
        const bool startsNumber = std::isdigit(static_cast<unsigned char>(c)) || sign;
        const bool inWord = i > 0 && (std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '#');
        if (startsNumber && !inWord) {
            char* end = nullptr;
            out.push_back(std::strtoll(s + i, &end, 10));
            i = static_cast<size_t>(end - s);
        } else {
            ++i;
        }
    }
    return out;
}

std::vector<WQPoint> pointsOf(const std::string& line)
{
    const std::vector<long long> a = argsOf(line);
    std::vector<WQPoint> out;
    for (size_t i = 0; i + 1 < a.size(); i += 2)
        out.push_back(WQPoint{static_cast<int32_t>(a[i]), static_cast<int32_t>(a[i + 1])});
    return out;
}

std::string str(const std::vector<WQPoint>& points)
{
    std::string s;
    for (const WQPoint& p : points) {
        s += '(';
        s += std::to_string(p.x);
        s += ',';
        s += std::to_string(p.y);
        s += ')';
    }
    return s;
}

} // namespace picta::test
