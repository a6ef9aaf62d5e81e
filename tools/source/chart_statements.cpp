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

struct Name {
    const char* name;
    uint32_t code;
};

const Name chartTypes[] = {{"bar", 1},      {"line", 4},     {"area", 5},         {"xy", 6},
                           {"pie", 7},      {"multipie", 8}, {"doughnut", 9},     {"highlow", 10},
                           {"combination", 11}, {"radar", 12}, {"surface", 13}};
const Name seriesTypes[] = {{"auto", 0},           {"bar", 1},           {"line", 4},          {"area", 5},
                            {"xy", 6},            {"pie", 0x100},       {"highlowend", 0x104},
                            {"highlowline", 0x105}, {"righttick", 0x106}, {"lefttick", 0x107},
                            {"excluded", 0x108}};
const Name axisKinds[] = {{"value", 0}, {"category", 1}, {"series", 2}, {"noscale", 3}, {"x", 4}};
const Name legendPositions[] = {{"left", 2}, {"right", 4}, {"top", 8}, {"bottom", 16}, {"none", 128}};

template <size_t N>
uint32_t named(Compiler& c, const Name (&names)[N], const std::string& token)
{
    for (const Name& n : names)
        if (token == n.name)
            return n.code;
    return c.scalar(token);
}

template <size_t N>
std::string nameOf(const Name (&names)[N], uint32_t code, std::string (*number)(uint32_t))
{
    for (const Name& n : names)
        if (n.code == code)
            return n.name;
    return number(code);
}

std::vector<uint8_t> words(std::initializer_list<uint32_t> w)
{
    std::vector<uint8_t> out;
    for (uint32_t x : w)
        putBE(out, x, 4);
    return out;
}

std::vector<uint8_t> wordsOf(Compiler& c, const Tokens& t, size_t from, size_t count)
{
    std::vector<uint8_t> out;
    for (size_t i = from; i < from + count; ++i)
        putBE(out, c.scalar(t[i]), 4);
    return out;
}

// A ChartFrame with only its rectangle.
std::vector<uint8_t> frameOf(Compiler& c, const Tokens& t, size_t from)
{
    std::vector<uint8_t> out = wordsOf(c, t, from, 4);
    out.resize(116, 0);
    return out;
}

// One data label: SO_LABEL, the value item it holds, SO_ENDLABEL.
void dataLabel(Compiler& c, ChunkDocument& doc, const std::string& v)
{
    doc.addRecord(SO_LABEL, {});
    if (v == "-") {
        // an empty label: the value 0, not counted in the range
    } else if (v.rfind("cell:", 0) == 0) {
        std::vector<uint32_t> rc = c.components(v.substr(5), 2, 3, "cell:ROW,COLUMN or cell:ROW,COLUMN,TABLE expected");
        doc.addItem({ITEM_CELLREF, rc[0], rc[1], rc.size() == 3 ? rc[2] : WQ_NO_ITEM});
    } else {
        std::vector<uint8_t> u;
        uint32_t format = FMT_DOUBLE;
        if (v.find(':') != std::string::npos)
            c.storedNumber(v, u, &format);
        else
            c.storedNumber("f64:" + v, u, &format);
        const uint32_t id = doc.addEntries(CLASS_VALUE, u);
        doc.addItem({ITEM_DATAVALUE, id, format, 0});
    }
    doc.addRecord(SO_ENDLABEL, {});
}

bool quoted(const std::string& token)
{
    return !token.empty() && token[0] == '"';
}

// One text label: SO_LABEL, the text run of the string, SO_ENDLABEL.
void textLabel(ChunkDocument& doc, const std::string& token)
{
    const std::string s = parseQuoted(token);
    const std::vector<uint8_t> bytes(s.begin(), s.end());
    doc.addRecord(SO_LABEL, {});
    const uint32_t position = doc.addBytes(CLASS_DATA, bytes);
    doc.addItem({ITEM_TEXTRUN, position, static_cast<uint32_t>(bytes.size()), 0});
    doc.addRecord(SO_ENDLABEL, {});
}

// The quoted operands from `from` on as text labels; the words before them
// are the statement's own.
size_t wordsBeforeTexts(const Tokens& t)
{
    size_t n = 1;
    while (n < t.size() && !quoted(t[n]))
        ++n;
    for (size_t i = n; i < t.size(); ++i)
        if (!quoted(t[i]))
            fail("texts \"...\" expected after the words, got '" + t[i] + "'");
    return n - 1;
}

void textLabels(ChunkDocument& doc, const Tokens& t, size_t from)
{
    for (size_t i = from; i < t.size(); ++i)
        textLabel(doc, t[i]);
}

// A record whose payload is one stored number (axis limits and units).
std::vector<uint8_t> storedNumberPayload(Compiler& c, ChunkDocument& doc, const std::string& typed)
{
    std::vector<uint8_t> u;
    uint32_t format = FMT_DOUBLE;
    c.storedNumber(typed.find(':') == std::string::npos ? "f64:" + typed : typed, u, &format);
    const uint32_t id = doc.addEntries(CLASS_VALUE, u);
    return words({id, format});
}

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
const Simple brushForms[] = {
    {"seriesbrush", SO_SERIESBRUSH, 0}, {"sidebrush", SO_SERIESSIDEBRUSH, 0}, {"topbrush", SO_SERIESTOPBRUSH, 0}};

template <size_t N>
const Simple* formOf(const Simple (&forms)[N], const std::string& kw)
{
    for (const Simple& f : forms)
        if (kw == f.keyword)
            return &f;
    return nullptr;
}

template <size_t N>
const Simple* formOf(const Simple (&forms)[N], uint16_t type)
{
    for (const Simple& f : forms)
        if (type == f.type)
            return &f;
    return nullptr;
}

} // namespace

bool chartStatements(Compiler& c, const Tokens& t, ChunkDocument& doc)
{
    const std::string& kw = t[0];
    const size_t n = t.size() - 1;
    auto need = [&](size_t lo, size_t hi, const char* usage) {
        if (n < lo || n > hi)
            fail(usage);
    };

    if (const Simple* f = formOf(simpleForms, kw)) {
        if (n != f->operands)
            fail(std::string(kw) + (f->operands ? " takes " + std::to_string(f->operands) + " operand(s)"
                                                 : " takes no operands"));
        c.addRecord(doc, f->type, wordsOf(c, t, 1, n));
        return true;
    }
    if (const Simple* f = formOf(penForms, kw)) {
        need(3, 3, (std::string(kw) + " STYLE WIDTH COLOUR expected").c_str());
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
        need(4, 4, "plot LEFT TOP RIGHT BOTTOM expected");
        c.addRecord(doc, SO_PLOTFRAME, frameOf(c, t, 1));
        return true;
    }
    if (kw == "legend") {
        const size_t own = wordsBeforeTexts(t);
        if (own > 1)
            fail("legend [POSITION] [\"ENTRY\"...] expected");
        c.addRecord(doc, SO_BEGINLEGEND, {});
        if (own == 1)
            doc.addRecord(SO_LEGENDPOSITION, words({named(c, legendPositions, t[1])}));
        textLabels(doc, t, own + 1);
        return true;
    }
    if (kw == "categorylabels") {
        const size_t own = wordsBeforeTexts(t);
        if (own != 0)
            fail("categorylabels [\"LABEL\"...] expected");
        c.addRecord(doc, SO_CATEGORYLABELS, {});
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
        need(4, 4, "legendframe LEFT TOP RIGHT BOTTOM expected");
        c.addRecord(doc, SO_LEGENDFRAME, frameOf(c, t, 1));
        return true;
    }
    if (kw == "axis") {
        need(1, 2, "axis INDEX [KIND] expected");
        c.addRecord(doc, SO_BEGINAXIS, words({c.scalar(t[1])}));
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
        const uint16_t type = kw == "axismin" ? SO_AXISMIN : kw == "axismax" ? SO_AXISMAX : SO_AXISMAJORUNIT;
        std::vector<uint8_t> data = storedNumberPayload(c, doc, t[1]);
        c.addRecord(doc, type, data);
        return true;
    }
    if (kw == "grid") {
        need(5, 5, "grid AXIS BITS STYLE WIDTH COLOUR expected");
        c.addRecord(doc, SO_AXISGRIDLINES,
                    words({c.scalar(t[1]), c.scalar(t[2]), c.scalar(t[3]), c.scalar(t[4]), 0, c.scalar(t[5])}));
        return true;
    }
    if (kw == "title") {
        const size_t own = wordsBeforeTexts(t);
        if (own != 1 && own != 5)
            fail("title KIND [LEFT TOP RIGHT BOTTOM] [\"TEXT\"] expected");
        std::vector<uint8_t> data = words({c.scalar(t[1])});
        std::vector<uint8_t> frame(116, 0);
        if (own == 5)
            frame = frameOf(c, t, 2);
        data.insert(data.end(), frame.begin(), frame.end());
        putBE(data, own == 5 ? 1 : 0, 4); // a given rectangle places the title
        c.addRecord(doc, SO_BEGINTITLE, data);
        textLabels(doc, t, own + 1);
        return true;
    }
    if (kw == "series") {
        need(0, 2, "series [TYPE [VALUEAXIS]] expected");
        c.addRecord(doc, SO_BEGINSERIES, {});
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
        c.addRecord(doc, SO_SERIESMARKER,
                    words({c.scalar(t[1]), c.scalar(t[2]), c.scalar(t[3]), c.scalar(t[4]), 0, c.scalar(t[5]),
                           c.scalar(t[6]), c.scalar(t[7]), n == 8 ? c.scalar(t[8]) : 0}));
        return true;
    }
    if (kw == "values" || kw == "xvalues") {
        if (n == 0)
            fail(kw + " VALUE... expected (numbers, TYPE:V, cell:ROW,COLUMN[,TABLE] or - for none)");
        const bool x = kw == "xvalues";
        c.addRecord(doc, x ? SO_BEGINCATEGORYVALUES : SO_BEGINSERIESDATA, {});
        for (size_t i = 1; i <= n; ++i)
            dataLabel(c, doc, t[i]);
        doc.addRecord(x ? SO_ENDCATEGORYVALUES : SO_ENDSERIESDATA, {});
        return true;
    }
    if (kw == "view3d") {
        need(2, 5, "view3d ELEVATION ROTATION [PERSPECTIVE [DISTANCE [DEPTHGAP]]] expected");
        uint32_t w[5] = {};
        for (size_t i = 0; i < n; ++i)
            w[i] = c.scalar(t[i + 1]);
        std::vector<uint8_t> data = words({0, w[2], w[0], w[1], w[3], w[4]});
        data.resize(112, 0);
        c.addRecord(doc, SO_3DVIEW, data);
        return true;
    }
    if (kw == "bar") {
        need(2, 3, "bar GAP OVERLAP [SIDEBYSIDE] expected");
        std::vector<uint8_t> data = words({c.scalar(t[1]), c.scalar(t[2]), 0, 0, 0, 0, 0,
                                           n == 3 ? c.scalar(t[3]) : 0xFFFFFFFFu});
        c.addRecord(doc, SO_BARINFO, data);
        return true;
    }
    if (kw == "cells") {
        if (n < 2)
            fail("cells ROWS COLUMNS VALUE... expected");
        const uint32_t rows = c.scalar(t[1]), columns = c.scalar(t[2]);
        if (static_cast<uint64_t>(rows) * columns != n - 2)
            fail("cells: ROWS x COLUMNS values expected, got " + std::to_string(n - 2));
        std::vector<uint8_t> block;
        for (size_t i = 3; i <= n; ++i)
            putBE(block, t[i] == "-" ? 0x7FF8000000000000ull : doubleBits(parseDouble(t[i])), 8);
        const uint32_t position = doc.addBytes(CLASS_DATA, block);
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

bool zeroFrom(WQBytes v, size_t from, size_t to)
{
    for (size_t i = from; i < to && i < v.size; ++i)
        if (v.data[i])
            return false;
    return true;
}

} // namespace

std::string chartRecordStatement(uint32_t type, WQBytes v, std::string (*word)(uint32_t))
{
    auto w = [&](size_t i) { return word(wqGetU32(v, 4 * i)); };
    if (type > 0xFFFF)
        return {};
    const uint16_t t16 = static_cast<uint16_t>(type);
    if (const Simple* f = formOf(simpleForms, t16); f && v.size == 4 * f->operands) {
        std::string s(f->keyword);
        for (size_t i = 0; i < f->operands; ++i) {
            s.push_back(' ');
            s.append(w(i));
        }
        return s;
    }
    if (const Simple* f = formOf(penForms, t16); f && v.size == 16 && wqGetU32(v, 8) == 0)
        return statementOf(f->keyword, {w(0), w(1), w(3)});
    if (const Simple* f = formOf(brushForms, t16); f && v.size == 12)
        return wqGetU32(v, 8) ? statementOf(f->keyword, {w(0), w(1), w(2)}) : statementOf(f->keyword, {w(0), w(1)});
    switch (type) {
    case SO_BEGINCHART:
        return v.size == 0 ? statementOf("chart", {}) : std::string();
    case SO_CATEGORYLABELS:
        return v.size == 0 ? statementOf("categorylabels", {}) : std::string();
    case SO_CHARTTYPE:
        return v.size == 4 ? statementOf("charttype", {nameOf(chartTypes, wqGetU32(v, 0), word)}) : std::string();
    case SO_PLOTFRAME:
        return v.size == 116 && zeroFrom(v, 16, 116) ? statementOf("plot", {w(0), w(1), w(2), w(3)}) : std::string();
    case SO_LEGENDFRAME:
        return v.size == 116 && zeroFrom(v, 16, 116) ? statementOf("legendframe", {w(0), w(1), w(2), w(3)})
                                                     : std::string();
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
        return v.size == 24 && wqGetU32(v, 16) == 0 ? statementOf("grid", {w(0), w(1), w(2), w(3), w(5)})
                                                    : std::string();
    case SO_BEGINTITLE:
        if (v.size != 124 || !zeroFrom(v, 20, 120))
            return {};
        if (wqGetU32(v, 120) == 0 && zeroFrom(v, 4, 20))
            return statementOf("title", {w(0)});
        if (wqGetU32(v, 120) == 1)
            return statementOf("title", {w(0), w(1), w(2), w(3), w(4)});
        return {};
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
        if (v.size != 112 || wqGetU32(v, 0) != 0 || !zeroFrom(v, 24, 112))
            return {};
        std::string s = statementOf("view3d", {w(2), w(3)});
        // the optional operands, as far as they are not 0
        const uint32_t optional[3] = {wqGetU32(v, 4), wqGetU32(v, 16), wqGetU32(v, 20)};
        int last = -1;
        for (int i = 0; i < 3; ++i)
            if (optional[i])
                last = i;
        for (int i = 0; i <= last; ++i) {
            s.push_back(' ');
            s.append(word(optional[i]));
        }
        return s;
    }
    case SO_BARINFO:
        if (v.size != 32 || !zeroFrom(v, 8, 28))
            return {};
        return wqGetU32(v, 28) != 0xFFFFFFFFu ? statementOf("bar", {w(0), w(1), w(7)}) : statementOf("bar", {w(0), w(1)});
    default:
        return {};
    }
}

} // namespace picta::source
