// The chart statements of the source language: the chart records written as
// words, the data values of a series or a category record as one line, and
// cell tables.  Most statements write one record, so that a dump prints
// each chart record back in the statement that wrote it; a few write the
// records a person always writes together (`chart bar`, `axis 2 value`,
// `values 1 2 3`), and dump back as their parts.
#include <cstring>

#include "picta/bytes.h"
#include "picta/host/chunk.h"
#include "picta/records.h"
#include "tools/source/compiler.h"

namespace picta::source {

namespace {

// A word of the source language and the code written for it. The tables below are read both ways:
// named turns the word into its code, nameOf turns the code back into the word.
struct Name {
    const char* name;
    uint32_t code;
};

// Both lookups stop at the first match, so names and codes have to stay unique within a table. A
// second name for code 1 would compile, but a record holding 1 would still dump as bar.
const Name chartTypes[] = {{"bar", 1},      {"line", 4},     {"area", 5},         {"xy", 6},
                           {"pie", 7},      {"multipie", 8}, {"doughnut", 9},     {"highlow", 10},
                           {"combination", 11}, {"radar", 12}, {"surface", 13}};
// The codes agree with chartTypes for bar, line, area and xy but not for pie, which is 0x100 here
// and 7 there, so the two tables cannot stand in for each other.
const Name seriesTypes[] = {{"auto", 0},           {"bar", 1},           {"line", 4},          {"area", 5},
                            {"xy", 6},            {"pie", 0x100},       {"highlowend", 0x104},
                            {"highlowline", 0x105}, {"righttick", 0x106}, {"lefttick", 0x107},
                            {"excluded", 0x108}};
const Name axisKinds[] = {{"value", 0}, {"category", 1}, {"series", 2}, {"noscale", 3}, {"x", 4}};
// A code outside the table, such as 6, has no word here: it is written as a number and dumps as
// one.
const Name legendPositions[] = {{"left", 2}, {"right", 4}, {"top", 8}, {"bottom", 16}, {"none", 128}};

// Looks a token up in a table and hands one that is not there to Compiler::scalar, so a number or
// an @name works wherever a word does. With chartTypes, pie gives 7 and 0x100 gives 256; an
// unknown word fails in scalar.
template <size_t N>
uint32_t named(Compiler& c, const Name (&names)[N], const std::string& token)
{
    for (const Name& n : names)
        if (token == n.name)
            return n.code;
    return c.scalar(token);
}

// The reverse of named: a code without a name is printed by the caller's number function, so an
// unusual value still survives a dump and a new compile.
template <size_t N>
std::string nameOf(const Name (&names)[N], uint32_t code, std::string (*number)(uint32_t))
{
    for (const Name& n : names)
        if (n.code == code)
            return n.name;
    return number(code);
}

// Packs the words as a record payload, four bytes each, high byte first: words({1, 0x808080})
// gives 00 00 00 01 00 80 80 80.
std::vector<uint8_t> words(std::initializer_list<uint32_t> w)
{
    std::vector<uint8_t> out;
    for (uint32_t x : w)
        putBE(out, x, 4);
    return out;
}

// The tokens are indexed without a check, so the caller must have made sure that t holds at least
// from + count of them.
std::vector<uint8_t> wordsOf(Compiler& c, const Tokens& t, size_t from, size_t count)
{
    std::vector<uint8_t> out;
    for (size_t i = from; i < from + count; ++i)
        putBE(out, c.scalar(t[i]), 4);
    return out;
}

// Border style 1 draws no line, brush style 1 fills nothing: a frame written
// without fill= or border= shows nothing but what the chart draws inside it.
constexpr uint32_t kNoBorder = 1, kHollowBrush = 1;
// Walls and floor written without wallpen= and wallbrush= are outlined in
// grey and left unfilled, so that they never hide the data behind them.
constexpr uint32_t kWallPen[3] = {0, 1, 0x00808080};

// A ChartFrame: its rectangle, then fill=STYLE,COLOUR[,DATA] and
// border=WIDTH,COLOUR[,STYLE] for all four sides.
std::vector<uint8_t> frameOf(Compiler& c, const Tokens& t, size_t from, const char* statement)
{
    // The rectangle fills bytes 0 to 15 of the 116 that make up a frame.
    std::vector<uint8_t> out = wordsOf(c, t, from, 4);
    // What follows the rectangle must be options. The clamp keeps the start iterator inside the
    // list; for a title, which passes six tokens and from = 2, the rest is empty and the defaults
    // below stand.
    const Tokens rest(t.begin() + static_cast<std::ptrdiff_t>(std::min(t.size(), from + 4)), t.end());
    auto o = options(rest, 0, {"fill", "border"}, statement);
    // Kept in the record's order: width, colour, style.
    uint32_t border[3] = {0, 0, kNoBorder};
    if (o.count("border")) {
        std::vector<uint32_t> b = c.components(o["border"], 2, 3, "border=WIDTH,COLOUR[,STYLE] expected");
        border[0] = b[0];
        border[1] = b[1];
        // A border given without a style gets style 0, not the kNoBorder that a missing border=
        // leaves in place. border=1,0 therefore writes the words 1, 0, 0.
        border[2] = b.size() > 2 ? b[2] : 0;
    }
    // The order here is style, colour, data, so the style comes first, while in a border it comes
    // last.
    uint32_t fill[3] = {kHollowBrush, 0, 0};
    if (o.count("fill")) {
        std::vector<uint32_t> f = c.components(o["fill"], 2, 3, "fill=STYLE,COLOUR[,DATA] expected");
        fill[0] = f[0];
        fill[1] = f[1];
        fill[2] = f.size() > 2 ? f[2] : 0;
    }
    // Four equal sides of five words each take bytes 16 to 95. The two closing zeros of a side are
    // checked again by frameOptions when the record is dumped.
    for (int side = 0; side < 4; ++side)
        for (uint32_t x : {border[0], border[1], border[2], 0u, 0u})
            putBE(out, x, 4);
    // The fill words land at offsets 96, 100 and 104, where frameOptions reads them.
    for (uint32_t x : fill)
        putBE(out, x, 4);
    // The rectangle, sides and fill make 16 + 80 + 12 = 108 bytes; eight zero bytes complete the
    // frame.
    out.resize(116, 0);
    return out;
}

// One data label: SO_LABEL, the value item it holds, SO_ENDLABEL.
void dataLabel(Compiler& c, ChunkDocument& doc, const std::string& v)
{
    // The records of a label go straight to the document. The name before a statement is given by
    // Compiler::addRecord, and it belongs to the statement's leading record, not to a label inside
    // it.
    doc.addRecord(SO_LABEL, {});
    if (v == "-") {
        // an empty label: the value 0, not counted in the range
    } else if (v.rfind("cell:", 0) == 0) {
        // A cell reference has a colon too, so it must be recognised before the typed numbers:
        // cell:2,3 would otherwise reach storedNumber and fail as an unknown type.
        std::vector<uint32_t> rc = c.components(v.substr(5), 2, 3, "cell:ROW,COLUMN or cell:ROW,COLUMN,TABLE expected");
        // Without a TABLE operand the last word is WQ_NO_ITEM, not 0, because 0 can be given as an
        // operand of its own.
        doc.addItem({ITEM_CELLREF, rc[0], rc[1], rc.size() == 3 ? rc[2] : WQ_NO_ITEM});
    } else {
        std::vector<uint8_t> u;
        uint32_t format = FMT_DOUBLE;
        // storedNumber needs a type prefix, so a bare 2.5 is read as f64:2.5, while i32:7 keeps
        // its own type and format code.
        if (v.find(':') != std::string::npos)
            c.storedNumber(v, u, &format);
        else
            c.storedNumber("f64:" + v, u, &format);
        // The number is stored before its item is made, since the item carries the id that
        // addEntries returns, along with the format needed to read the bytes.
        const uint32_t id = doc.addEntries(CLASS_VALUE, u);
        doc.addItem({ITEM_DATAVALUE, id, format, 0});
    }
    doc.addRecord(SO_ENDLABEL, {});
}

// Looks at the opening quote only. A token such as "a"b passes here and is refused later by
// parseQuoted, which wants the closing quote at the end.
bool quoted(const std::string& token)
{
    return !token.empty() && token[0] == '"';
}

// One text label: SO_LABEL, the text run of the string, SO_ENDLABEL.
void textLabel(ChunkDocument& doc, const std::string& token)
{
    // The escapes are resolved before the length is taken, so the text run counts stored bytes:
    // "a\n" is 2, not 3.
    const std::string s = parseQuoted(token);
    const std::vector<uint8_t> bytes(s.begin(), s.end());
    doc.addRecord(SO_LABEL, {});
    // The text itself lies in the data class; the item holds just its position and byte length.
    const uint32_t position = doc.addBytes(CLASS_DATA, bytes);
    doc.addItem({ITEM_TEXTRUN, position, static_cast<uint32_t>(bytes.size()), 0});
    doc.addRecord(SO_ENDLABEL, {});
}

// The quoted operands from `from` on as text labels; the words before them
// are the statement's own.
size_t wordsBeforeTexts(const Tokens& t)
{
    // Starts behind the keyword at index 0 and stops at the first quoted token or at the end of
    // the line.
    size_t n = 1;
    while (n < t.size() && !quoted(t[n]))
        ++n;
    // Once a text has begun, a plain word can no longer be placed, so legend "A" right fails
    // instead of losing the word.
    for (size_t i = n; i < t.size(); ++i)
        if (!quoted(t[i]))
            fail("texts \"...\" expected after the words, got '" + t[i] + "'");
    // The keyword is not counted. For legend right "A" "B" the result is 1, and the first text
    // stands at index own + 1 = 2, which is how the callers find it.
    return n - 1;
}

// A start index at the end of the tokens writes nothing, so the callers need no test for a
// statement without texts.
void textLabels(ChunkDocument& doc, const Tokens& t, size_t from)
{
    for (size_t i = from; i < t.size(); ++i)
        textLabel(doc, t[i]);
}

// A record whose payload is one stored number (axis limits and units).
std::vector<uint8_t> storedNumberPayload(Compiler& c, ChunkDocument& doc, const std::string& typed)
{
    // The number goes into the value class and the record payload names it by id and format, eight
    // bytes in all. As in dataLabel, a number without a prefix is an f64.
    std::vector<uint8_t> u;
    uint32_t format = FMT_DOUBLE;
    c.storedNumber(typed.find(':') == std::string::npos ? "f64:" + typed : typed, u, &format);
    const uint32_t id = doc.addEntries(CLASS_VALUE, u);
    return words({id, format});
}

// One keyword and the record type it writes. For simpleForms the operand count checks the source
// line and also the payload size at dump time; for pens and brushes it is 0 and unused, because
// their branches check the count themselves.
struct Simple {
    const char* keyword;
    uint16_t type;
    size_t operands; // 32-bit words, in the record's order
};

// Statements that write one record of words, operands as they stand.
const Simple simpleForms[] = {
    {"endchart", SO_ENDCHART, 0},           {"chartflags", SO_CHARTFLAGS, 1},
    {"plotflags", SO_PLOTFLAGS, 1},         {"seriescount", SO_SERIESCOUNT, 1},
    {"categories", SO_CATEGORYCOUNT, 1},    {"endlegend", SO_ENDLEGEND, 0},
    {"legendflags", SO_LEGENDFLAGS, 1},     {"legendentries", SO_LEGENDENTRYCOUNT, 1},
    {"endaxis", SO_ENDAXIS, 0},             {"axisflags", SO_AXISFLAGS, 1},
    {"axisplacement", SO_AXISPLACEMENT, 1}, {"axismarks", SO_AXISMAJORMARKS, 1},
    {"axisformat", SO_AXISNUMBERFORMAT, 1}, {"axislabelstyle", SO_AXISLABELSTYLE, 1},
    {"endtitle", SO_ENDTITLE, 0},
    {"endseries", SO_ENDSERIES, 0},         {"seriesflags", SO_SERIESFLAGS, 1},
    {"seriesaxis", SO_SERIESAXIS, 1},       {"serieslabels", SO_SERIESLABELFLAGS, 1},
    {"seriesformat", SO_SERIESNUMBERFORMAT, 1}, {"seriesdata", SO_BEGINSERIESDATA, 0},
    {"endseriesdata", SO_ENDSERIESDATA, 0}, {"category", SO_BEGINCATEGORIES, 0},
    {"endcategory", SO_ENDCATEGORIES, 0},   {"categoryvalues", SO_BEGINCATEGORYVALUES, 0},
    {"endcategoryvalues", SO_ENDCATEGORYVALUES, 0},
    {"endcategorylabels", SO_ENDCATEGORYLABELS, 0},
};

// Pens and brushes: STYLE WIDTH COLOUR (width in y 0) and STYLE COLOUR [DATA].
const Simple penForms[] = {{"axispen", SO_AXISPEN, 0}, {"seriespen", SO_SERIESPEN, 0}};
// A brush is stored as three words even when DATA is left out, so its record has 12 bytes in
// either case.
const Simple brushForms[] = {
    {"seriesbrush", SO_SERIESBRUSH, 0}, {"sidebrush", SO_SERIESSIDEBRUSH, 0}, {"topbrush", SO_SERIESTOPBRUSH, 0}};

// Finds a form by its keyword for compiling; null means the keyword is not in this table and the
// caller goes on with the next.
template <size_t N>
const Simple* formOf(const Simple (&forms)[N], const std::string& kw)
{
    for (const Simple& f : forms)
        if (kw == f.keyword)
            return &f;
    return nullptr;
}

// The same search by record type, for dumping. The parameter has 16 bits, so a wider value must be
// ruled out before the call or its high bits are lost.
template <size_t N>
const Simple* formOf(const Simple (&forms)[N], uint16_t type)
{
    for (const Simple& f : forms)
        if (type == f.type)
            return &f;
    return nullptr;
}

} // namespace

// Returns true when the keyword was one of these statements and false when the caller may try
// others; bad operands of a known keyword throw through fail. The leading record of a statement
// goes through c.addRecord, which ties the name before the statement to it, and the records after
// it go through doc.addRecord, which leaves that name alone.
bool chartStatements(Compiler& c, const Tokens& t, ChunkDocument& doc)
{
    // t must not be empty; Compiler::run skips blank lines before it calls a statement.
    const std::string& kw = t[0];
    const size_t n = t.size() - 1;
    // Both bounds are inclusive and count the operands without the keyword. Options count as well,
    // so plot takes 4 to 6: the rectangle and up to two options.
    auto need = [&](size_t lo, size_t hi, const char* usage) {
        if (n < lo || n > hi)
            fail(usage);
    };

    if (const Simple* f = formOf(simpleForms, kw)) {
        // The count has to match exactly, which also keeps wordsOf within the tokens.
        if (n != f->operands)
            fail(std::string(kw) + (f->operands ? " takes " + std::to_string(f->operands) + " operand(s)"
                                                 : " takes no operands"));
        c.addRecord(doc, f->type, wordsOf(c, t, 1, n));
        return true;
    }
    if (const Simple* f = formOf(penForms, kw)) {
        need(3, 3, (std::string(kw) + " STYLE WIDTH COLOUR expected").c_str());
        // The 0 in third place is the width in y, which the statement does not take: axispen 0 1
        // 255 writes the words 0, 1, 0, 255.
        c.addRecord(doc, f->type, words({c.scalar(t[1]), c.scalar(t[2]), 0, c.scalar(t[3])}));
        return true;
    }
    if (const Simple* f = formOf(brushForms, kw)) {
        need(2, 3, (std::string(kw) + " STYLE COLOUR [DATA] expected").c_str());
        c.addRecord(doc, f->type, words({c.scalar(t[1]), c.scalar(t[2]), n == 3 ? c.scalar(t[3]) : 0}));
        return true;
    }
    if (kw == "chart") {
        need(0, 2, "chart [TYPE [FLAGS]] expected");
        c.addRecord(doc, SO_BEGINCHART, {});
        // Type and flags become records of their own, so chart bar 3 dumps as three lines: chart,
        // charttype and chartflags. The chart stays open until an endchart statement.
        if (n >= 1)
            doc.addRecord(SO_CHARTTYPE, words({named(c, chartTypes, t[1])}));
        if (n == 2)
            doc.addRecord(SO_CHARTFLAGS, words({c.scalar(t[2])}));
        return true;
    }
    if (kw == "charttype") {
        need(1, 1, "charttype TYPE expected");
        c.addRecord(doc, SO_CHARTTYPE, words({named(c, chartTypes, t[1])}));
        return true;
    }
    if (kw == "plot") {
        need(4, 6, "plot LEFT TOP RIGHT BOTTOM [fill=STYLE,COLOUR[,DATA]] [border=WIDTH,COLOUR[,STYLE]] expected");
        c.addRecord(doc, SO_PLOTFRAME, frameOf(c, t, 1, "plot"));
        return true;
    }
    if (kw == "legend") {
        // At most one word may precede the entries, and it is the position. The texts start at
        // index own + 1 whether or not it is there.
        const size_t own = wordsBeforeTexts(t);
        if (own > 1)
            fail("legend [POSITION] [\"ENTRY\"...] expected");
        c.addRecord(doc, SO_BEGINLEGEND, {});
        if (own == 1)
            doc.addRecord(SO_LEGENDPOSITION, words({named(c, legendPositions, t[1])}));
        // No end record is written here: the legend stays open for its frame and flags, and
        // endlegend closes it.
        textLabels(doc, t, own + 1);
        return true;
    }
    if (kw == "categorylabels") {
        const size_t own = wordsBeforeTexts(t);
        if (own != 0)
            fail("categorylabels [\"LABEL\"...] expected");
        c.addRecord(doc, SO_CATEGORYLABELS, {});
        // With labels on the line the statement closes its own group. Bare categorylabels leaves
        // the group open for the lines that follow, which is also the form the dump prints.
        if (n > 0) {
            textLabels(doc, t, 1);
            doc.addRecord(SO_ENDCATEGORYLABELS, {});
        }
        return true;
    }
    if (kw == "legendposition") {
        need(1, 1, "legendposition POSITION expected");
        c.addRecord(doc, SO_LEGENDPOSITION, words({named(c, legendPositions, t[1])}));
        return true;
    }
    if (kw == "legendframe") {
        need(4, 6, "legendframe LEFT TOP RIGHT BOTTOM [fill=STYLE,COLOUR[,DATA]] [border=WIDTH,COLOUR[,STYLE]] expected");
        c.addRecord(doc, SO_LEGENDFRAME, frameOf(c, t, 1, "legendframe"));
        return true;
    }
    if (kw == "axis") {
        need(1, 2, "axis INDEX [KIND] expected");
        c.addRecord(doc, SO_BEGINAXIS, words({c.scalar(t[1])}));
        // The kind is a second record inside the axis, which stays open until endaxis.
        if (n == 2)
            doc.addRecord(SO_AXISKIND, words({named(c, axisKinds, t[2])}));
        return true;
    }
    if (kw == "axiskind") {
        need(1, 1, "axiskind KIND expected");
        c.addRecord(doc, SO_AXISKIND, words({named(c, axisKinds, t[1])}));
        return true;
    }
    if (kw == "axismin" || kw == "axismax" || kw == "axisunit") {
        need(1, 1, (std::string(kw) + " NUMBER expected").c_str());
        // The test above admits three keywords, so what is neither axismin nor axismax is
        // axisunit.
        const uint16_t type = kw == "axismin" ? SO_AXISMIN : kw == "axismax" ? SO_AXISMAX : SO_AXISMAJORUNIT;
        std::vector<uint8_t> data = storedNumberPayload(c, doc, t[1]);
        c.addRecord(doc, type, data);
        return true;
    }
    if (kw == "grid") {
        need(5, 5, "grid AXIS BITS STYLE WIDTH COLOUR expected");
        // Six words from five operands: the fifth word is the pen's width in y, held at 0, and the
        // colour moves to the sixth.
        c.addRecord(doc, SO_AXISGRIDLINES,
                    words({c.scalar(t[1]), c.scalar(t[2]), c.scalar(t[3]), c.scalar(t[4]), 0, c.scalar(t[5])}));
        return true;
    }
    if (kw == "title") {
        const size_t own = wordsBeforeTexts(t);
        // Either the kind alone or the kind with a full rectangle; a partial rectangle gives 2 to
        // 4 extra words and is refused.
        if (own != 1 && own != 5)
            fail("title KIND [LEFT TOP RIGHT BOTTOM] [\"TEXT\"] expected");
        std::vector<uint8_t> data = words({c.scalar(t[1])});
        // the title's own words only: its texts follow them
        const Tokens head(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(own + 1));
        // Six tokens in both cases, so that frameOf, reading from index 2, finds four numbers and
        // no options. Without a rectangle they are zeros.
        const Tokens box = own == 5 ? head : Tokens{"title", "0", "0", "0", "0", "0"};
        std::vector<uint8_t> frame = frameOf(c, box, 2, "title");
        // The frame follows the kind, at offset 4. With the placement word after it the payload
        // has 4 + 116 + 4 = 124 bytes, the size the dump asks for.
        data.insert(data.end(), frame.begin(), frame.end());
        putBE(data, own == 5 ? 1 : 0, 4); // a given rectangle places the title
        c.addRecord(doc, SO_BEGINTITLE, data);
        textLabels(doc, t, own + 1);
        return true;
    }
    if (kw == "series") {
        need(0, 2, "series [TYPE [VALUEAXIS]] expected");
        c.addRecord(doc, SO_BEGINSERIES, {});
        // As with chart, the operands become separate records, and the series stays open until
        // endseries.
        if (n >= 1)
            doc.addRecord(SO_SERIESTYPE, words({named(c, seriesTypes, t[1])}));
        if (n == 2)
            doc.addRecord(SO_SERIESAXIS, words({c.scalar(t[2])}));
        return true;
    }
    if (kw == "seriestype") {
        need(1, 1, "seriestype TYPE expected");
        c.addRecord(doc, SO_SERIESTYPE, words({named(c, seriesTypes, t[1])}));
        return true;
    }
    if (kw == "marker") {
        need(7, 8, "marker SHAPE SIZE PENSTYLE PENWIDTH PENCOLOUR BRUSHSTYLE BRUSHCOLOUR [BRUSHDATA] expected");
        // Nine words, 36 bytes: shape, size, a pen whose width in y is 0, and a brush whose data
        // word is 0 when BRUSHDATA is missing.
        c.addRecord(doc, SO_SERIESMARKER,
                    words({c.scalar(t[1]), c.scalar(t[2]), c.scalar(t[3]), c.scalar(t[4]), 0, c.scalar(t[5]),
                           c.scalar(t[6]), c.scalar(t[7]), n == 8 ? c.scalar(t[8]) : 0}));
        return true;
    }
    if (kw == "values" || kw == "xvalues") {
        if (n == 0)
            fail(kw + " VALUE... expected (numbers, TYPE:V, cell:ROW,COLUMN[,TABLE] or - for none)");
        // One flag picks both the opening and the closing record, so that the two cannot come from
        // different groups.
        const bool x = kw == "xvalues";
        c.addRecord(doc, x ? SO_BEGINCATEGORYVALUES : SO_BEGINSERIESDATA, {});
        // Each value becomes a label group of its own, so values 1 - 3 writes three groups, the
        // middle one empty.
        for (size_t i = 1; i <= n; ++i)
            dataLabel(c, doc, t[i]);
        doc.addRecord(x ? SO_ENDCATEGORYVALUES : SO_ENDSERIESDATA, {});
        return true;
    }
    if (kw == "view3d") {
        // The positional operands end at the first token holding an equals sign. A plain word
        // after that reaches options and is refused there.
        size_t own = 0;
        while (own < n && t[own + 1].find('=') == std::string::npos)
            ++own;
        if (own < 2 || own > 5)
            fail("view3d ELEVATION ROTATION [PERSPECTIVE [DISTANCE [DEPTHGAP]]] "
                 "[wallpen=STYLE,WIDTH,COLOUR] [wallbrush=STYLE,COLOUR[,DATA]] expected");
        // Operands that are left out stay 0, and the dump drops them again from the end.
        uint32_t w[5] = {};
        for (size_t i = 0; i < own; ++i)
            w[i] = c.scalar(t[i + 1]);
        auto o = options(t, own + 1, {"wallpen", "wallbrush"}, "view3d");
        // An option replaces the default as a whole: wallpen= needs all three parts, so given and
        // default parts are not mixed.
        uint32_t pen[3] = {kWallPen[0], kWallPen[1], kWallPen[2]};
        if (o.count("wallpen")) {
            std::vector<uint32_t> p = c.components(o["wallpen"], 3, 3, "wallpen=STYLE,WIDTH,COLOUR expected");
            std::copy(p.begin(), p.end(), pen);
        }
        uint32_t brush[3] = {kHollowBrush, 0, 0};
        if (o.count("wallbrush")) {
            std::vector<uint32_t> b = c.components(o["wallbrush"], 2, 3, "wallbrush=STYLE,COLOUR[,DATA] expected");
            brush[0] = b[0];
            brush[1] = b[1];
            brush[2] = b.size() > 2 ? b[2] : 0;
        }
        // The record's order is not the statement's: perspective comes before elevation and
        // rotation. view3d 15 20 30 writes 0, 30, 15, 20, 0, 0, 0.
        std::vector<uint8_t> data = words({0, w[2], w[0], w[1], w[3], w[4], 0});
        // Three equal pens of 16 bytes fill offsets 28 to 75, each with 0 as its width in y.
        for (int wall = 0; wall < 3; ++wall)
            for (uint32_t x : {pen[0], pen[1], 0u, pen[2]})
                putBE(data, x, 4);
        // Three equal brushes of 12 bytes follow the pens and bring the payload to 112 bytes.
        for (int wall = 0; wall < 3; ++wall)
            for (uint32_t x : brush)
                putBE(data, x, 4);
        c.addRecord(doc, SO_3DVIEW, data);
        return true;
    }
    if (kw == "bar") {
        need(2, 3, "bar GAP OVERLAP [SIDEBYSIDE] expected");
        // Eight words. A missing SIDEBYSIDE is stored as all ones, not 0, so that a given 0
        // remains distinct and the dump knows when to leave the operand out.
        std::vector<uint8_t> data = words({c.scalar(t[1]), c.scalar(t[2]), 0, 0, 0, 0, 0,
                                           n == 3 ? c.scalar(t[3]) : 0xFFFFFFFFu});
        c.addRecord(doc, SO_BARINFO, data);
        return true;
    }
    if (kw == "cells") {
        // Two operands are enough for a table without cells: cells 0 5 passes, since the product
        // below is then 0.
        if (n < 2)
            fail("cells ROWS COLUMNS VALUE... expected");
        const uint32_t rows = c.scalar(t[1]), columns = c.scalar(t[2]);
        // The product is taken in 64 bits. In 32 bits, 65536 rows of 65536 columns would wrap to 0
        // and match an empty list.
        if (static_cast<uint64_t>(rows) * columns != n - 2)
            fail("cells: ROWS x COLUMNS values expected, got " + std::to_string(n - 2));
        std::vector<uint8_t> block;
        // Each cell takes eight bytes, high byte first. A dash stores a quiet NaN for an empty
        // cell; other cells are plain doubles without a type prefix.
        for (size_t i = 3; i <= n; ++i)
            putBE(block, t[i] == "-" ? 0x7FF8000000000000ull : doubleBits(parseDouble(t[i])), 8);
        const uint32_t position = doc.addBytes(CLASS_DATA, block);
        // No record is written here, so the name is defined by hand. It stands for the table's
        // item, and .pos and .len give the block of numbers behind it.
        Symbol s{Symbol::ITEM, doc.addItem({ITEM_CELLTABLE, position, rows, columns}), position,
                 static_cast<uint32_t>(block.size()), true};
        c.defineLabel(s);
        return true;
    }
    return false;
}

// ---- the dump side ---------------------------------------------------------------

namespace {

// A statement: its keyword and operands, one space between.
std::string statementOf(const char* keyword, std::initializer_list<std::string> operands)
{
    std::string s(keyword);
    for (const std::string& o : operands) {
        s.push_back(' ');
        s.append(o);
    }
    return s;
}

// Bytes past the end of v count as zero, so a caller has to check the size first if a short
// payload must not pass.
bool zeroFrom(WQBytes v, size_t from, size_t to)
{
    for (size_t i = from; i < to && i < v.size; ++i)
        if (v.data[i])
            return false;
    return true;
}

// The options of a ChartFrame at `at` whose four sides are alike, as frameOf
// writes them ("" when they are the defaults); false for a frame the
// statements cannot write.
bool frameOptions(WQBytes v, size_t at, std::string (*word)(uint32_t), std::string* out)
{
    // The last eight bytes are padding that frameOf writes as zeros. Anything else there could not
    // be reproduced, so the frame is refused.
    if (v.size < at + 116 || !zeroFrom(v, at + 108, at + 116))
        return false;
    // Each side is 20 bytes from at + 16. Its last two words must be 0 and its first three must
    // equal those of side 0, as one border= speaks for all four.
    for (int side = 0; side < 4; ++side) {
        const size_t b = at + 16 + 20 * side;
        if (!zeroFrom(v, b + 12, b + 20))
            return false;
        for (size_t k = 0; k < 12; k += 4)
            if (wqGetU32(v, b + k) != wqGetU32(v, at + 16 + k))
                return false;
    }
    out->clear();
    const uint32_t fill[3] = {wqGetU32(v, at + 96), wqGetU32(v, at + 100), wqGetU32(v, at + 104)};
    // Printed only when it differs from what frameOf writes without fill=, so a default frame
    // dumps as its rectangle alone.
    if (fill[0] != kHollowBrush || fill[1] || fill[2]) {
        out->append(" fill=").append(word(fill[0])).append(",").append(word(fill[1]));
        // A zero DATA is left out because frameOf puts the same 0 back.
        if (fill[2])
            out->append(",").append(word(fill[2]));
    }
    const uint32_t border[3] = {wqGetU32(v, at + 16), wqGetU32(v, at + 20), wqGetU32(v, at + 24)};
    // The default is width 0, colour 0, style 1. A border of 1, 0, 0 prints as border=1,0 and one
    // of 1, 0, 1 as border=1,0,1, since a missing style reads as 0.
    if (border[0] || border[1] || border[2] != kNoBorder) {
        out->append(" border=").append(word(border[0])).append(",").append(word(border[1]));
        if (border[2])
            out->append(",").append(word(border[2]));
    }
    return true;
}

} // namespace

// Turns one chart record back into the statement that writes the same bytes. An empty string means
// no statement here can do so: the size is different, or a word that the statement fixes holds
// another value. The caller then has to print the record some other way.
std::string chartRecordStatement(uint32_t type, WQBytes v, std::string (*word)(uint32_t))
{
    // Takes an index of words, not of bytes. The size of v is checked before it is used.
    auto w = [&](size_t i) { return word(wqGetU32(v, 4 * i)); };
    // Types are compared in 16 bits below. Without this test the cast would make 0x10001 look like
    // type 1.
    if (type > 0xFFFF)
        return {};
    const uint16_t t16 = static_cast<uint16_t>(type);
    // The size has to be exactly what the statement would write; a longer payload would lose its
    // tail in the dump.
    if (const Simple* f = formOf(simpleForms, t16); f && v.size == 4 * f->operands) {
        std::string s(f->keyword);
        for (size_t i = 0; i < f->operands; ++i) {
            s.push_back(' ');
            s.append(w(i));
        }
        return s;
    }
    // A pen with a width in y other than 0 has no statement, since the source form has no place
    // for it. The colour is word 3.
    if (const Simple* f = formOf(penForms, t16); f && v.size == 16 && wqGetU32(v, 8) == 0)
        return statementOf(f->keyword, {w(0), w(1), w(3)});
    // The DATA word is printed only when it is not 0, as the statement fills in 0 by itself.
    if (const Simple* f = formOf(brushForms, t16); f && v.size == 12)
        return wqGetU32(v, 8) ? statementOf(f->keyword, {w(0), w(1), w(2)}) : statementOf(f->keyword, {w(0), w(1)});
    switch (type) {
    // Only the bare opening record is printed; type and flags come back as lines of their own from
    // their own records.
    case SO_BEGINCHART:
        return v.size == 0 ? statementOf("chart", {}) : std::string();
    case SO_CATEGORYLABELS:
        return v.size == 0 ? statementOf("categorylabels", {}) : std::string();
    case SO_CHARTTYPE:
        return v.size == 4 ? statementOf("charttype", {nameOf(chartTypes, wqGetU32(v, 0), word)}) : std::string();
    case SO_PLOTFRAME:
    case SO_LEGENDFRAME: {
        std::string extra;
        // frameOptions accepts a frame inside a longer payload, so the exact size is tested here.
        if (v.size != 116 || !frameOptions(v, 0, word, &extra))
            return {};
        return statementOf(type == SO_PLOTFRAME ? "plot" : "legendframe", {w(0), w(1), w(2), w(3)}) + extra;
    }
    case SO_BEGINLEGEND:
        return v.size == 0 ? statementOf("legend", {}) : std::string();
    case SO_LEGENDPOSITION:
        return v.size == 4 ? statementOf("legendposition", {nameOf(legendPositions, wqGetU32(v, 0), word)})
                           : std::string();
    case SO_BEGINAXIS:
        return v.size == 4 ? statementOf("axis", {w(0)}) : std::string();
    case SO_AXISKIND:
        return v.size == 4 ? statementOf("axiskind", {nameOf(axisKinds, wqGetU32(v, 0), word)}) : std::string();
    case SO_AXISGRIDLINES:
        // Word 4 is the width in y, which grid writes as 0, so the colour is read from word 5.
        return v.size == 24 && wqGetU32(v, 16) == 0 ? statementOf("grid", {w(0), w(1), w(2), w(3), w(5)})
                                                    : std::string();
    case SO_BEGINTITLE: {
        std::string extra;
        // title takes no fill= or border=, so a title whose frame has options cannot be written
        // and is refused.
        if (v.size != 124 || !frameOptions(v, 4, word, &extra) || !extra.empty())
            return {};
        // Placement 0 is what the short form writes, but with a zero rectangle. A rectangle that
        // is not zero would be lost, so such a record gets no statement.
        if (wqGetU32(v, 120) == 0 && zeroFrom(v, 4, 20))
            return statementOf("title", {w(0)});
        // With placement 1 the rectangle is printed even when it is all zeros, because giving it
        // is what sets this word.
        if (wqGetU32(v, 120) == 1)
            return statementOf("title", {w(0), w(1), w(2), w(3), w(4)});
        return {};
    }
    case SO_BEGINSERIES:
        return v.size == 0 ? statementOf("series", {}) : std::string();
    case SO_SERIESTYPE:
        return v.size == 4 ? statementOf("seriestype", {nameOf(seriesTypes, wqGetU32(v, 0), word)}) : std::string();
    case SO_SERIESMARKER:
        if (v.size != 36 || wqGetU32(v, 16) != 0)
            return {};
        return wqGetU32(v, 32) ? statementOf("marker", {w(0), w(1), w(2), w(3), w(5), w(6), w(7), w(8)})
                               : statementOf("marker", {w(0), w(1), w(2), w(3), w(5), w(6), w(7)});
    case SO_3DVIEW: {
        // view3d writes words 0 and 6 as zeros and has no operands for them.
        if (v.size != 112 || wqGetU32(v, 0) != 0 || wqGetU32(v, 24) != 0)
            return {};
        // the three walls alike, pens then brushes, as view3d writes them
        for (int wall = 1; wall < 3; ++wall) {
            // Pens lie 16 bytes apart from offset 28; walls 1 and 2 are compared with wall 0.
            for (size_t k = 0; k < 16; k += 4)
                if (wqGetU32(v, 28 + 16 * wall + k) != wqGetU32(v, 28 + k))
                    return {};
            // Brushes lie 12 bytes apart from offset 76, which is 28 + 3 * 16.
            for (size_t k = 0; k < 12; k += 4)
                if (wqGetU32(v, 76 + 12 * wall + k) != wqGetU32(v, 76 + k))
                    return {};
        }
        // The width in y of the first pen. The loop has shown the other two to be equal to it, so
        // one test covers all three.
        if (wqGetU32(v, 36) != 0)
            return {};
        std::string s = statementOf("view3d", {w(2), w(3)});
        // the optional operands, as far as they are not 0
        const uint32_t optional[3] = {wqGetU32(v, 4), wqGetU32(v, 16), wqGetU32(v, 20)};
        // The operands are known by their place, so a 0 in front of a later value must be printed:
        // perspective 0 with distance 5 gives 0 5. If all are 0, last stays -1 and none is
        // printed.
        int last = -1;
        for (int i = 0; i < 3; ++i)
            if (optional[i])
                last = i;
        for (int i = 0; i <= last; ++i) {
            s.push_back(' ');
            s.append(word(optional[i]));
        }
        // Style, width and colour are words 7, 8 and 10; word 9 is the width in y tested above.
        const uint32_t pen[3] = {wqGetU32(v, 28), wqGetU32(v, 32), wqGetU32(v, 40)};
        if (pen[0] != kWallPen[0] || pen[1] != kWallPen[1] || pen[2] != kWallPen[2])
            s.append(" wallpen=").append(word(pen[0])).append(",").append(word(pen[1])).append(",").append(word(pen[2]));
        const uint32_t brush[3] = {wqGetU32(v, 76), wqGetU32(v, 80), wqGetU32(v, 84)};
        if (brush[0] != kHollowBrush || brush[1] || brush[2]) {
            s.append(" wallbrush=").append(word(brush[0])).append(",").append(word(brush[1]));
            if (brush[2])
                s.append(",").append(word(brush[2]));
        }
        return s;
    }
    case SO_BARINFO:
        // Words 2 to 6 are zeros in what bar writes.
        if (v.size != 32 || !zeroFrom(v, 8, 28))
            return {};
        // All ones in the last word is the mark for an operand that was not given.
        return wqGetU32(v, 28) != 0xFFFFFFFFu ? statementOf("bar", {w(0), w(1), w(7)}) : statementOf("bar", {w(0), w(1)});
    default:
        return {};
    }
}

} // namespace picta::source
