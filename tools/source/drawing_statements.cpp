// The drawing statements of the source language: pens, brushes and shapes
// written as words instead of record bytes.
#include "tools/source/compiler.h"

#include "picta/records.h"

namespace picta::source {

// The drawing statements: one record (or, for polylines and polygons, the
// three of a poly object) with its operands as 32-bit words.
bool drawingStatements(Compiler& c, const Tokens& t, ChunkDocument& doc)
{
    // A type below 0x100 is not a record type but the kind word of a poly object: 1 for a
    // polyline, 2 for a polygon. min and max count operands, not points.
    struct Form {
        const char* name;
        uint32_t type;
        size_t min, max;
        const char* usage;
    };
    // 8191 points take 65528 bytes, the most whole points that fit in a record length of at most
    // 0xFFFF.
    static const Form forms[] = {
        {"pen", SO_SELECTPEN, 3, 4, "pen STYLE WIDTH COLOUR or pen STYLE WIDTH WIDTHY COLOUR expected"},
        {"brush", SO_SELECTBRUSH, 2, 3, "brush STYLE COLOUR [DATA] expected"},
        {"rectangle", SO_RECTANGLE, 4, 4, "rectangle LEFT TOP RIGHT BOTTOM expected"},
        {"ellipse", SO_ELLIPSE, 4, 4, "ellipse LEFT TOP RIGHT BOTTOM expected"},
        {"line", SO_LINE, 4, 4, "line X1 Y1 X2 Y2 expected"},
        {"polyline", 1, 4, 2 * 8191, "polyline X Y X Y ... expected (at least two points)"},
        {"polygon", 2, 6, 2 * 8191, "polygon X Y X Y X Y ... expected (at least three points)"},
    };
    const Form* form = nullptr;
    for (const Form& f : forms)
        if (t[0] == f.name)
            form = &f;
    if (!form)
        return false;
    size_t n = t.size() - 1;
    bool poly = form->type < 0x100;
    // Tested before the general count check, so that too many points are reported with the number
    // found and not just the usage line: 16383 operands give "8191 and a half".
    if (poly && n > form->max)
        fail(std::string("a ") + form->name + " holds at most " + std::to_string(form->max / 2) +
             " points, the most one record can hold; this one has " + std::to_string(n / 2) +
             (n % 2 ? " and a half" : "") + " (split it into several)");
    if (n < form->min || n > form->max || (poly && n % 2))
        fail(form->usage);
    std::vector<uint32_t> w;
    for (size_t i = 1; i < t.size(); ++i)
        w.push_back(c.scalar(t[i]));
    // The short pen form leaves out WIDTHY, which goes in as zero before the colour: 0 1 255
    // becomes 0 1 0 255.
    if (form->type == SO_SELECTPEN && w.size() == 3)
        w.insert(w.begin() + 2, 0);
    // A brush record is three words long, so a missing DATA becomes zero.
    if (form->type == SO_SELECTBRUSH)
        w.resize(3, 0);
    std::vector<uint8_t> data;
    for (uint32_t x : w)
        putBE(data, x, 4);
    if (!poly) {
        c.addRecord(doc, form->type, data);
        return true;
    }
    // The start record holds the kind and the point count: six operands give a count of 3,
    // followed by 24 bytes of points.
    std::vector<uint8_t> start;
    putBE(start, form->type, 4);
    putBE(start, n / 2, 4);
    c.addRecord(doc, SO_STARTPOLY, start);
    doc.addRecord(SO_POINTS, data);
    doc.addRecord(SO_ENDPOLY, {});
    return true;
}

} // namespace picta::source
