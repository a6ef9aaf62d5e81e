// The transform statements of the source language: the document transform,
// groups and paths with their transform elements written as words
// (translate:, scale:, rotate:, shear:, element:), and the records that end
// and draw paths; and the same forms for the dumper.
#include "tools/source/compiler.h"

#include <cstdio>

#include "picta/bytes.h"
#include "picta/records.h"

namespace picta::source {

namespace {

// Ten four-byte words: flags, origin x and y, move x and y, four ratios and the angle.
constexpr size_t kElementBytes = 40;

// Each readable form sets a fixed combination of these bits, and elementText() looks for exactly
// that combination; only element: can write others.
enum : uint32_t {
    F_ROTATE = 0x2,
    F_DX = 0x4,
    F_DY = 0x8,
    F_M11 = 0x10,
    F_M22 = 0x20,
    F_M12 = 0x40,
    F_M21 = 0x80,
};

// Members stand in the order of the record's words. Those a form doesn't mention stay 0, and
// elementText() relies on that when it picks a form.
struct Element {
    uint32_t flags = 0;
    int32_t ox = 0, oy = 0, dx = 0, dy = 0;
    uint32_t m11 = 0, m22 = 0, m12 = 0, m21 = 0; // numerator << 16 | denominator
    int32_t angle = 0;
};

// Empty parts are kept, so the count of values is always one more than the count of commas: "1,,2"
// gives three parts and an empty list gives one empty part.
std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t comma = list.find(',', start);
        out.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

// The range is checked before the cast, since a larger number would silently lose its upper bits.
int16_t ratioPart(const std::string& s, const std::string& element)
{
    int64_t v;
    if (!parseInteger(s, v) || v < -32768 || v > 32767)
        fail("ratio N or N/D with 16-bit signed parts expected in '" + element + "', got '" + s + "'");
    return static_cast<int16_t>(v);
}

// A ratio: N (over 1) or N/D.
uint32_t ratio(const std::string& s, const std::string& element)
{
    const size_t slash = s.find('/');
    // Without a slash, substr() takes the whole string, and the denominator becomes 1.
    const int16_t num = ratioPart(s.substr(0, slash), element);
    const int16_t den = slash == std::string::npos ? 1 : ratioPart(s.substr(slash + 1), element);
    // Both parts pass through uint16_t so that a negative denominator doesn't spread its sign into
    // the numerator: "1/-2" gives 0x0001FFFE and "-1" gives 0xFFFF0001.
    return static_cast<uint32_t>(static_cast<uint16_t>(num)) << 16 | static_cast<uint16_t>(den);
}

// Turns one token such as "scale:3/2,1" into an Element. The part before the colon picks the form,
// and the values after it are checked for number and then read.
Element element(Compiler& c, const std::string& token)
{
    // A token without a colon has no values at all, so a bare "rotate" fails at its count check.
    const size_t colon = token.find(':');
    const std::string kind = colon == std::string::npos ? token : token.substr(0, colon);
    const std::vector<std::string> v =
        colon == std::string::npos ? std::vector<std::string>{} : split(token.substr(colon + 1));
    // Indexes without a check, so each form must test v.size() before it calls this.
    auto n = [&](size_t i) { return static_cast<int32_t>(c.scalar(v[i])); };
    auto origin = [&](Element& e, size_t at) {
        // The origin is optional: it is read only when exactly two values follow the form's own,
        // and otherwise stays 0,0.
        if (v.size() == at + 2) {
            e.ox = n(at);
            e.oy = n(at + 1);
        }
    };
    Element e;
    if (kind == "translate") {
        if (v.size() != 2)
            fail("translate:DX,DY expected, got '" + token + "'");
        e.flags = F_DX | F_DY;
        e.dx = n(0);
        e.dy = n(1);
    } else if (kind == "scale") {
        if (v.size() != 2 && v.size() != 4)
            fail("scale:SX,SY or scale:SX,SY,OX,OY expected (ratios N or N/D), got '" + token + "'");
        e.flags = F_M11 | F_M22;
        e.m11 = ratio(v[0], token);
        e.m22 = ratio(v[1], token);
        origin(e, 2);
    } else if (kind == "rotate") {
        if (v.size() != 1 && v.size() != 3)
            fail("rotate:TENTHS or rotate:TENTHS,OX,OY expected, got '" + token + "'");
        e.flags = F_ROTATE;
        e.angle = n(0);
        origin(e, 1);
    } else if (kind == "shear") {
        if (v.size() != 2 && v.size() != 4)
            fail("shear:KX,KY or shear:KX,KY,OX,OY expected (ratios N or N/D), got '" + token + "'");
        e.flags = F_M12 | F_M21;
        e.m12 = ratio(v[0], token);
        e.m21 = ratio(v[1], token);
        origin(e, 2);
    } else if (kind == "element") {
        if (v.size() != 10)
            fail("element:FLAGS,OX,OY,DX,DY,M11,M22,M12,M21,ANGLE expected, got '" + token + "'");
        // Here the flags are taken as given and need not agree with which of the other values are
        // nonzero.
        e.flags = c.scalar(v[0]);
        e.ox = n(1);
        e.oy = n(2);
        e.dx = n(3);
        e.dy = n(4);
        e.m11 = ratio(v[5], token);
        e.m22 = ratio(v[6], token);
        e.m12 = ratio(v[7], token);
        e.m21 = ratio(v[8], token);
        e.angle = n(9);
    } else {
        fail("transform element expected (translate:, scale:, rotate:, shear: or element:), got '" + token + "'");
    }
    return e;
}

// Writes the element count and then the elements, up to the last token. `from` must not be beyond
// t.size(), or the subtraction wraps round; group checks its operands before it calls this.
void putElements(Compiler& c, const Tokens& t, size_t from, std::vector<uint8_t>& out)
{
    const size_t count = t.size() - from;
    // A record holds 65535 bytes; groups and paths spend 24 on their own.
    if (count > (0xFFFF - 24) / kElementBytes)
        fail("too many transform elements for one record");
    putBE(out, count, 4);
    for (size_t i = from; i < t.size(); ++i) {
        const Element e = element(c, t[i]);
        // This order must match the offsets at which elementsText() reads.
        for (uint32_t w : {e.flags, static_cast<uint32_t>(e.ox), static_cast<uint32_t>(e.oy),
                           static_cast<uint32_t>(e.dx), static_cast<uint32_t>(e.dy), e.m11, e.m22, e.m12, e.m21,
                           static_cast<uint32_t>(e.angle)})
            putBE(out, w, 4);
    }
}

std::string num(int32_t v)
{
    return std::to_string(v);
}

// The parts one after the other, each after its separator.  (Built by
// appending: the one-line sums of a literal and a temporary string draw a
// false overlap warning from the optimiser.)
std::string joined(std::initializer_list<std::string> parts, char separator)
{
    std::string out;
    bool first = true;
    for (const std::string& p : parts) {
        if (!first)
            out += separator;
        out += p;
        first = false;
    }
    return out;
}

// Leaves out a denominator of 1, which ratio() puts back: 0x00030001 gives "3", 0x00030002 gives
// "3/2".
std::string ratioText(uint32_t r)
{
    const int16_t n = static_cast<int16_t>(r >> 16), d = static_cast<int16_t>(r & 0xFFFF);
    return d == 1 ? std::to_string(n) : joined({std::to_string(n), std::to_string(d)}, '/');
}

// Always writes both parts. A ratio word of 0 becomes "0/0" and reads back as 0, whereas plain "0"
// would read back as 0/1.
std::string rawRatio(uint32_t r)
{
    return joined({std::to_string(static_cast<int16_t>(r >> 16)), std::to_string(static_cast<int16_t>(r & 0xFFFF))},
                  '/');
}

// The form's name, its values, and the origin when it is not 0,0.
std::string form(const char* name, std::initializer_list<std::string> values, const Element& e)
{
    std::string out = name;
    out += ':';
    out += joined(values, ',');
    if (e.ox != 0 || e.oy != 0) {
        out += ',';
        out += joined({num(e.ox), num(e.oy)}, ',');
    }
    return out;
}

// The readable form that writes exactly this element.
std::string elementText(const Element& e)
{
    // A readable form is chosen only if every field it can't show is 0, because reading it back
    // would put 0 there.
    const bool noMove = e.dx == 0 && e.dy == 0;
    const bool noOrigin = e.ox == 0 && e.oy == 0;
    const bool noAngle = e.angle == 0;
    // Ratios the readable forms write are never over 0: such ratios read
    // back as themselves only through element:.
    auto given = [](uint32_t r) { return (r & 0xFFFF) != 0; };
    // translate: has no place for an origin, so a move with one falls through to element:. The
    // other three forms can carry it.
    if (e.flags == (F_DX | F_DY) && noOrigin && noAngle && (e.m11 | e.m22 | e.m12 | e.m21) == 0)
        return form("translate", {num(e.dx), num(e.dy)}, e);
    if (e.flags == (F_M11 | F_M22) && noMove && noAngle && (e.m12 | e.m21) == 0 && given(e.m11) && given(e.m22))
        return form("scale", {ratioText(e.m11), ratioText(e.m22)}, e);
    if (e.flags == F_ROTATE && noMove && (e.m11 | e.m22 | e.m12 | e.m21) == 0)
        return form("rotate", {num(e.angle)}, e);
    if (e.flags == (F_M12 | F_M21) && noMove && noAngle && (e.m11 | e.m22) == 0 && given(e.m12) && given(e.m21))
        return form("shear", {ratioText(e.m12), ratioText(e.m21)}, e);
    // Anything else is written in full. Flags 0xC with the origin 5,0 begin "element:0xC,5,0,".
    char flags[16];
    std::snprintf(flags, sizeof flags, "0x%X", e.flags);
    std::string out = "element:";
    out += joined({flags, num(e.ox), num(e.oy), num(e.dx), num(e.dy), rawRatio(e.m11), rawRatio(e.m22),
                   rawRatio(e.m12), rawRatio(e.m21), num(e.angle)},
                  ',');
    return out;
}

// The count at countAt and the elements after it, when the record ends
// exactly after them; false otherwise.
bool elementsText(WQBytes v, size_t countAt, std::string& out)
{
    const int32_t n = wqGetI32(v, countAt);
    // The sum is done in 64 bits so that a large count can't wrap round and match the size by
    // accident. With the count at 20, two elements need 20 + 4 + 80 = 104 bytes.
    if (n < 0 || static_cast<uint64_t>(countAt) + 4 + static_cast<uint64_t>(n) * kElementBytes != v.size)
        return false;
    for (int32_t i = 0; i < n; ++i) {
        const size_t at = countAt + 4 + kElementBytes * static_cast<size_t>(i);
        Element e;
        e.flags = wqGetU32(v, at);
        e.ox = wqGetI32(v, at + 4);
        e.oy = wqGetI32(v, at + 8);
        e.dx = wqGetI32(v, at + 12);
        e.dy = wqGetI32(v, at + 16);
        e.m11 = wqGetU32(v, at + 20);
        e.m22 = wqGetU32(v, at + 24);
        e.m12 = wqGetU32(v, at + 28);
        e.m21 = wqGetU32(v, at + 32);
        e.angle = wqGetI32(v, at + 36);
        // Each element brings its own leading space, so a count of 0 adds nothing and the caller's
        // keyword stands alone.
        out += ' ';
        out += elementText(e);
    }
    return true;
}

// Also false when the range runs past the end of the record, so a short record is refused as well.
bool zeros(WQBytes v, size_t from, size_t n)
{
    for (size_t i = from; i < from + n; ++i)
        if (!wqHas(v, i, 1) || v.data[i] != 0)
            return false;
    return true;
}

} // namespace

// Handles a line only if its keyword is one of these, and returns false before adding any record
// otherwise. Each branch fills `data` and adds one record.
bool transformStatements(Compiler& c, const Tokens& t, ChunkDocument& doc)
{
    const std::string& kw = t[0];
    std::vector<uint8_t> data;
    if (kw == "transform") {
        putElements(c, t, 1, data);
        c.addRecord(doc, SO_TRANSFORM, data);
    } else if (kw == "group") {
        if (t.size() < 5)
            fail("group LEFT TOP RIGHT BOTTOM [ELEMENT...] expected");
        // A zero word and the four bounds fill 20 bytes, so the element count lands at 20, where
        // transformStatementText() looks for it.
        putBE(data, 0, 4);
        for (size_t i = 1; i < 5; ++i)
            putBE(data, c.scalar(t[i]), 4);
        putElements(c, t, 5, data);
        c.addRecord(doc, SO_BEGINGROUP, data);
    } else if (kw == "path") {
        // A path has no bounds to write, but its count stands at offset 20 as in a group.
        data.assign(20, 0);
        putElements(c, t, 1, data);
        c.addRecord(doc, SO_BEGINPATH, data);
    } else if (kw == "endgroup" || kw == "endpath" || kw == "closesubpath" || kw == "endsubpath") {
        if (t.size() != 1)
            fail(kw + " takes no operands");
        const uint32_t type = kw == "endgroup" ? SO_ENDGROUP
                              : kw == "endpath" ? SO_ENDPATH
                              : kw == "closesubpath" ? SO_CLOSESUBPATH
                                                     : SO_ENDSUBPATH;
        c.addRecord(doc, type, data);
    } else if (kw == "closepath") {
        if (t.size() != 2)
            fail("closepath stroke, fill, both or a mode word expected");
        // A number is taken as it is, so "closepath 3" and "closepath both" write the same record.
        const uint32_t mode = t[1] == "stroke" ? 1 : t[1] == "fill" ? 2 : t[1] == "both" ? 3 : c.scalar(t[1]);
        putBE(data, mode, 4);
        c.addRecord(doc, SO_CLOSEPATH, data);
    } else {
        return false;
    }
    return true;
}

// Returns false for records that have no exact form here and leaves `out` unchanged then.
bool transformStatementText(uint32_t type, WQBytes v, std::string& out)
{
    // Collected apart from `out`, because the check of the elements has to succeed before anything
    // is written there.
    std::string elements;
    switch (type) {
    case SO_TRANSFORM:
        if (!elementsText(v, 0, elements))
            return false;
        out = "transform";
        out += elements;
        return true;
    case SO_BEGINGROUP:
        // The statement always writes 0 in the first word, so a record with another value there
        // can't be shown as a group.
        if (!zeros(v, 0, 4) || !elementsText(v, 20, elements))
            return false;
        out = "group ";
        out += joined({num(wqGetI32(v, 4)), num(wqGetI32(v, 8)), num(wqGetI32(v, 12)), num(wqGetI32(v, 16))}, ' ');
        out += elements;
        return true;
    case SO_BEGINPATH:
        if (!zeros(v, 0, 20) || !elementsText(v, 20, elements))
            return false;
        out = "path";
        out += elements;
        return true;
    case SO_ENDGROUP:
    case SO_ENDPATH:
    case SO_CLOSESUBPATH:
    case SO_ENDSUBPATH:
        if (v.size != 0)
            return false;
        out = type == SO_ENDGROUP ? "endgroup"
              : type == SO_ENDPATH ? "endpath"
              : type == SO_CLOSESUBPATH ? "closesubpath"
                                        : "endsubpath";
        return true;
    case SO_CLOSEPATH: {
        if (v.size != 4)
            return false;
        const uint32_t mode = wqGetU32(v, 0);
        // Index 0 is only a filler that lets the mode be the index; the range test keeps it from
        // being used. Modes 0 and 4 come out as numbers.
        static const char* const names[] = {nullptr, "stroke", "fill", "both"};
        out = "closepath ";
        out += mode >= 1 && mode <= 3 ? std::string(names[mode]) : std::to_string(mode);
        return true;
    }
    default:
        return false;
    }
}

} // namespace picta::source
