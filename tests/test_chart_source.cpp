// Chart statements of the source language: what they write, that a dump
// prints them back and packs to the identical file, and their errors.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "picta/bytes.h"
#include "picta/records.h"
#include "picta/source.h"

namespace {

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A function that returns a value cannot use the ASSERT macros, so a failed compile is reported
// here and the caller goes on with whatever the document holds. The name "chart.src" is the one
// that error messages quote.
picta::ChunkDocument compiled(const std::string& text)
{
    picta::ChunkDocument doc;
    std::string error;
    EXPECT_TRUE(picta::compileSource(text, "chart.src", doc, error)) << error;
    return doc;
}

// The record types of the document's items, in order.
std::vector<uint32_t> types(const picta::ChunkDocument& doc)
{
    std::vector<uint32_t> out;
    for (const ChunkItemInfo& it : doc.items())
        out.push_back(it.type);
    return out;
}

TEST(ChartSource, StatementsWriteTheirRecords)
{
    const picta::ChunkDocument doc = compiled("chart bar 1\nseries line 3\nvalues 2.5 cell:1,2 -\nendseries\n"
                                              "axis 2 value\nendaxis\nlegend top \"A\"\nendlegend\nendchart\n");
    // Each operand of `values` gets its own SO_LABEL and SO_ENDLABEL pair. The "-" writes an empty
    // pair instead of nothing, so values after a gap would keep their position.
    EXPECT_EQ(types(doc), (std::vector<uint32_t>{SO_BEGINCHART, SO_CHARTTYPE, SO_CHARTFLAGS, SO_BEGINSERIES,
                                                 SO_SERIESTYPE, SO_SERIESAXIS, SO_BEGINSERIESDATA, SO_LABEL,
                                                 ITEM_DATAVALUE, SO_ENDLABEL, SO_LABEL, ITEM_CELLREF, SO_ENDLABEL,
                                                 SO_LABEL, SO_ENDLABEL, SO_ENDSERIESDATA, SO_ENDSERIES,
                                                 SO_BEGINAXIS, SO_AXISKIND, SO_ENDAXIS, SO_BEGINLEGEND,
                                                 SO_LEGENDPOSITION, SO_LABEL, ITEM_TEXTRUN, SO_ENDLABEL,
                                                 SO_ENDLEGEND, SO_ENDCHART}));
    // Item 11 is the reference inside the second label pair. The source gave a row and a column
    // but no table, so the third field holds WQ_NO_ITEM.
    const ChunkItemInfo& cell = doc.items()[11];
    EXPECT_EQ(cell.a, 1u);
    EXPECT_EQ(cell.b, 2u);
    EXPECT_EQ(cell.c, WQ_NO_ITEM);
    const ChunkItemInfo& value = doc.items()[8];
    EXPECT_EQ(value.b, uint32_t(FMT_DOUBLE));
    const std::vector<uint8_t>& numbers = doc.bytes(CLASS_VALUE);
    // This check is fatal because the lines below index into the bytes. 2.5 is 1.25 * 2, which as
    // a double starts with the bytes 40 04.
    ASSERT_EQ(numbers.size(), 12u);
    EXPECT_EQ(numbers[0], 0x40); // 2.5 as a big-endian double
    EXPECT_EQ(numbers[1], 0x04);
}

TEST(ChartSource, SamplesDumpInTheirStatementsAndPackBackIdentically)
{
    for (const char* name : {"bar", "line", "area", "xy", "highlow", "pie", "doughnut", "radar", "surface", "bar3d", "report"}) {
        SCOPED_TRACE(name);
        const picta::ChunkDocument doc =
            compiled(readFile(std::string(PICTA_SAMPLES) + "/charts/" + name + ".src"));
        const std::string text = picta::dumpDocument(doc);
        // Comparing the serialised bytes is stricter than comparing items: a changed order, number
        // format or payload length would show as well.
        EXPECT_EQ(compiled(text).serialise(), doc.serialise());
        EXPECT_NE(text.find("\nchart "), std::string::npos);
        EXPECT_NE(text.find("\nendchart "), std::string::npos);
        EXPECT_EQ(text.find("rec SO_BEGINSERIES"), std::string::npos);
    }
}

TEST(ChartSource, RecordsNoStatementWritesDumpAsRec)
{
    // A plot frame with a border and a 3D view with a wall pen.
    const picta::ChunkDocument doc = compiled("rec SO_PLOTFRAME rect:1,2,3,4 1\nrec SO_3DVIEW 0 0 10 20 0 0 0 1\n"
                                              "rec SO_CHARTTYPE i16:1\n");
    const std::string text = picta::dumpDocument(doc);
    EXPECT_NE(text.find("rec SO_PLOTFRAME"), std::string::npos);
    EXPECT_NE(text.find("rec SO_3DVIEW"), std::string::npos);
    // i16:1 packs into two bytes, high byte first. Although a `charttype` statement exists, a
    // payload of this form stays a raw record, so that packing it again gives the same bytes.
    EXPECT_NE(text.find("rec SO_CHARTTYPE hex:0001"), std::string::npos);
    EXPECT_EQ(compiled(text).serialise(), doc.serialise());
}

// The record's payload as words, from byte `from` for `count` words.
std::vector<uint32_t> payloadWords(const picta::ChunkDocument& doc, uint32_t type, size_t from, size_t count)
{
    // The first record of the type wins; later ones are not looked at.
    for (const ChunkItemInfo& it : doc.items())
        if (it.type == type) {
            const std::vector<uint8_t>& store = doc.bytes(CLASS_RECORD);
            const WQBytes data = wqBytes(store.data() + it.a, it.b);
            std::vector<uint32_t> out;
            // Stops at the end of the payload, so a record that is too short gives fewer words and
            // the comparison fails instead of reading past the data.
            for (size_t i = 0; i < count && from + 4 * i + 4 <= data.size; ++i)
                out.push_back(wqGetU32(data, from + 4 * i));
            return out;
        }
    return {};
}

TEST(ChartSource, FramesAndWallsShowNothingUnlessAsked)
{
    // Written plainly, a plot frame has no border and no fill, and the walls are
    // grey outlines: a plot area must not come out as a black box.
    const picta::ChunkDocument plain = compiled("plot 1 2 3 4\nview3d 20 30\n");
    // A side holds width, colour and a word that is 1 for no line; a width of 0 alone does not
    // switch it off. Sides lie 20 bytes apart, with top at 16, bottom at 56 and right at 76, and
    // the fill follows at 96.
    EXPECT_EQ(payloadWords(plain, SO_PLOTFRAME, 16, 3), (std::vector<uint32_t>{0, 0, 1})); // top: no line
    EXPECT_EQ(payloadWords(plain, SO_PLOTFRAME, 76, 3), (std::vector<uint32_t>{0, 0, 1})); // right: no line
    EXPECT_EQ(payloadWords(plain, SO_PLOTFRAME, 96, 3), (std::vector<uint32_t>{1, 0, 0})); // hollow fill
    EXPECT_EQ(payloadWords(plain, SO_3DVIEW, 60, 4), (std::vector<uint32_t>{0, 1, 0, 0x808080})); // side wall pen
    EXPECT_EQ(payloadWords(plain, SO_3DVIEW, 100, 3), (std::vector<uint32_t>{1, 0, 0}));           // hollow wall

    const picta::ChunkDocument given = compiled("plot 1 2 3 4 fill=0,0xFFFFFF border=2,0x0000FF\n"
                                                "view3d 20 30 wallpen=0,3,0xFF wallbrush=0,0xEEEEEE\n");
    EXPECT_EQ(payloadWords(given, SO_PLOTFRAME, 56, 3), (std::vector<uint32_t>{2, 0xFF, 0})); // bottom
    EXPECT_EQ(payloadWords(given, SO_PLOTFRAME, 96, 3), (std::vector<uint32_t>{0, 0xFFFFFF, 0}));
    // A pen takes four words with a 0 between width and colour, so wallpen=0,3,0xFF is stored as
    // 0, 3, 0, 0xFF.
    EXPECT_EQ(payloadWords(given, SO_3DVIEW, 28, 4), (std::vector<uint32_t>{0, 3, 0, 0xFF}));
    EXPECT_EQ(payloadWords(given, SO_3DVIEW, 76, 3), (std::vector<uint32_t>{0, 0xEEEEEE, 0}));

    // Each dumps back as the statement it came from, and so does a frame whose
    // words are all 0, as files written before these defaults hold.
    const picta::ChunkDocument zero = compiled("rec SO_PLOTFRAME rect:1,2,3,4 hex:" + std::string(200, '0') +
                                               "\nrec SO_3DVIEW 0 0 20 30 0 0 hex:" + std::string(176, '0') + "\n");
    for (const picta::ChunkDocument* doc : {&plain, &given, &zero}) {
        const std::string text = picta::dumpDocument(*doc);
        EXPECT_EQ(text.find("rec "), std::string::npos) << text;
        EXPECT_EQ(compiled(text).serialise(), doc->serialise()) << text;
    }
    // The zeros have to be spelled out. A bare `plot 1 2 3 4` would set the words for no line and
    // hollow fill to 1, and the repacked file would differ.
    EXPECT_NE(picta::dumpDocument(zero).find("plot 1 2 3 4 fill=0,0 border=0,0"), std::string::npos);
}

TEST(ChartSource, StoredNumbersDumpAsValuesWhereTheirFormatIsKnown)
{
    const picta::ChunkDocument doc =
        compiled("values 4.5 i16:-3 u32:7\naxismin i32:-2\nodd: value f64:1\nitem 224 @odd 9 0\n"
                 "tiny: entry 17 hex:000fffffffffffff\nitem 224 @tiny 3 0\n");
    const std::string text = picta::dumpDocument(doc);
    // The bare 4.5 comes back as f64:4.5, so an untyped number is stored as a double; the typed
    // ones keep the width they were written with.
    for (const char* form : {"value f64:4.5", "value i16:-3", "value u32:7", "value i32:-2"})
        EXPECT_NE(text.find(form), std::string::npos) << form;
    // A format the formatter does not know, and a number the source cannot
    // spell exactly, stay entries.
    EXPECT_NE(text.find("entry 17 hex:3ff"), std::string::npos);
    EXPECT_NE(text.find("entry 17 hex:000fffffffffffff"), std::string::npos);
    EXPECT_EQ(compiled(text).serialise(), doc.serialise());
}

TEST(ChartSource, BadFormsNameTheLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"chart bar 1 2\n", "chart.src:1: chart [TYPE [FLAGS]] expected"},
        {"\ncharttype pies\n", "chart.src:2: number or @name expected, got 'pies'"},
        {"values\n", "chart.src:1: values VALUE... expected (numbers, TYPE:V, cell:ROW,COLUMN[,TABLE] or - for none)"},
        {"values cell:1\n", "chart.src:1: cell:ROW,COLUMN or cell:ROW,COLUMN,TABLE expected"},
        {"legend \"A\" right\n", "chart.src:1: texts \"...\" expected after the words, got 'right'"},
        {"title \"A\"\n", "chart.src:1: title KIND [LEFT TOP RIGHT BOTTOM] [\"TEXT\"] expected"},
        {"cells 2 2 1 2 3\n", "chart.src:1: cells: ROWS x COLUMNS values expected, got 3"},
        {"endchart 1\n", "chart.src:1: endchart takes no operands"},
        {"seriespen 0 1\n", "chart.src:1: seriespen STYLE WIDTH COLOUR expected"},
    };
    for (const Case& c : cases) {
        picta::ChunkDocument doc;
        std::string error;
        EXPECT_FALSE(picta::compileSource(c.text, "chart.src", doc, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

} // namespace
