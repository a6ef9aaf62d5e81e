/*
 * Extends the play rig for drawing shapes directly, and parses trace lines back into numbers and
 * points. The constructor prepares what the primitives draw with: line-end sizes, pen and brush
 * tables and the poly buffer. A test then selects a pen and brush, draws, and compares the points
 * taken from the trace, with str() giving them a readable form.
 */
#include "shape_test.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/view/view.h"
#include "vector/player.h"

namespace picta::test {

ShapeRig::ShapeRig(int width, int height, bool image)
    : PlayRig(width, height, image ? PlayRig::Surface::Image : PlayRig::Surface::Null)
{
    VectorInfo& v = vi();
    v.axisSignX = 1;
    v.axisSignY = 1;
    v.startLineEnd.size = 24;
    v.endLineEnd.size = 24;
    InitTable(hdc(), &v.primary.penTable, DU_STOCK_PEN, sizeof(PenRecord), CreatePenRtnNP, OBJECT_TABLE_CAPACITY);
    InitTable(hdc(), &v.primary.brushTable, DU_STOCK_BRUSH, sizeof(BrushRecord), CreateBrushRtnNP,
              OBJECT_TABLE_CAPACITY);
    WQMGetPoints(&v.polyBuffer, 25);
    // Turned on last, once the tables and buffers are set up.
    target().setTracing(true);
}

// Runs before the base destructor, so the tables and buffers are released while the display and
// drawing context are still there; the base then does its own clean-up.
ShapeRig::~ShapeRig()
{
    VectorInfo& v = vi();
    ClearTable(&display(), hdc(), &v.primary.penTable, DU_STOCK_PEN);
    ClearTable(&display(), hdc(), &v.primary.brushTable, DU_STOCK_BRUSH);
    FreeTransform(&v.lineEndStack);
    WQMFreePoints(&v.polyBuffer);
    WQMFreePoints(&v.flatBuffer);
    target().setTracing(false);
}

void ShapeRig::selectPen(int32_t width, uint32_t colour, uint32_t style)
{
    // The one width fills both size fields of the pen record.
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
    // The same size the rig gives its own start and end line ends.
    d.size = 24;
    d.shape = shape;
    d.flags = flags;
    d.widthRatio = widthRatio;
    d.lengthRatio = lengthRatio;
    return d;
}

// Collects the whole numbers between the first '(' and the last ')'; a line without '(' gives
// none.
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
        // Digits that belong to a name or follow '#' are not arguments: "f(#12,a3,-7)" gives only
        // -7. The 2 of #12 is skipped too, since the character before it is a digit.
        const bool inWord = i > 0 && (std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '#');
        if (startsNumber && !inWord) {
            char* end = nullptr;
            out.push_back(std::strtoll(s + i, &end, 10));
            // Continues after the number just read; at least one digit was there, so the loop
            // moves on.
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
    // Takes the numbers in pairs and drops an odd one at the end: 1,2,3,4,5 gives (1,2) and (3,4).
    // Any leading argument that is not a coordinate shifts the pairing.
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
