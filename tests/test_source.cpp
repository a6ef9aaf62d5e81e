// The text source: what each statement and value makes, errors, and the dump round trip.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "picta/bytes.h"
#include "picta/host/chunk_file.h"
#include "picta/records.h"
#include "picta/source.h"

using picta::ChunkDocument;
using picta::compileSource;

namespace {

// Compiles text that is expected to be valid and returns the document. A failure is reported with
// the compiler's message, but the function still returns whatever doc holds, so callers that index
// into the result check its size first.
ChunkDocument compiled(const std::string& text)
{
    ChunkDocument doc;
    std::string error;
    // EXPECT and not ASSERT: the fatal macros return without a value, which does not compile in a
    // function that returns a document.
    EXPECT_TRUE(compileSource(text, "t.src", doc, error)) << error;
    return doc;
}

// Writes each byte as two lower-case digits with no separator, so expected strings must be
// lower-case too. An empty vector gives an empty string, which is how a record without data would
// compare.
std::string hexOf(const std::vector<uint8_t>& b)
{
    std::string s;
    // Two digits and the terminating NUL that snprintf writes.
    char buf[3];
    for (uint8_t x : b) {
        std::snprintf(buf, sizeof buf, "%02x", x);
        s += buf;
    }
    return s;
}

// Each value is compiled as the only operand of the record named r, and the bytes of that record
// are compared with the expected hex. Numbers come out big-endian: i16:-300 is 65536 - 300 =
// 65236, which is fed4. Strings are padded with zeros to their stated size, so str8/4 of "ab"
// gives 61620000. A num: value fills the front of twelve bytes and is followed by a word for its
// type, 1 for i32, 3 for f64 and 5 for u16.
TEST(SourceValues, EachValueFormGivesItsBytes)
{
    // The reference cases depend on the fixed text that the loop puts around the value. The
    // leading u16 takes data bytes 0 and 1, so blk starts at 2 with length 3 and blk2 at 5. The
    // items are r, x and target, numbered from 0, which makes @target 2. The label tag is on the
    // second entry of class 16, so its id is 0x0010 in the high half and 1 in the low half. Adding
    // a statement to that text shifts these numbers.
    struct Case {
        const char* value;
        const char* bytes;
    } cases[] = {
        {"7", "00000007"},
        {"-2", "fffffffe"},
        {"0xFFFFFFFF", "ffffffff"},
        {"i8:-1", "ff"},
        {"i8:0x80", "80"},
        {"u8:255", "ff"},
        {"i16:-300", "fed4"},
        {"u16:0x1234", "1234"},
        {"i32:-2147483648", "80000000"},
        {"u32:4294967295", "ffffffff"},
        {"f64:2.5", "4004000000000000"},
        {"f64:-1e3", "c08f400000000000"},
        {"str8/4:\"ab\"", "61620000"},
        {"str8/3:\"a b\"", "612062"},
        {"str8/2:\"\\x41\\\"\"", "4122"},
        {"str16/3:\"\xC3\xA9z\"", "00e9007a0000"},
        {"hex:0a0B", "0a0b"},
        {"num:i32:-7", "fffffff90000000000000000" "00000001"},
        {"num:f64:2.5", "400400000000000000000000" "00000003"},
        {"num:u16:65535", "ffff00000000000000000000" "00000005"},
        {"pen:1,2,0x00FF0000", "00000001000000020000000000ff0000"},
        {"pen:1,2,3,4", "00000001000000020000000300000004"},
        {"brush:2,0x10", "000000020000001000000000"},
        {"brush:3,0,@target", "000000030000000000000002"},
        {"rect:1,-1,3,4", "00000001ffffffff0000000300000004"},
        {"point:5,6", "0000000500000006"},
        {"points:1,2,3,4", "00000001000000020000000300000004"},
        {"box:1,2,3,4,5,6,7,8", "0000000100000002000000030000000400000005000000060000000700000008"},
        {"@target", "00000002"},
        {"@blk.pos", "00000002"},
        {"@blk.len", "00000003"},
        {"@blk2.pos", "00000005"},
        {"@r.pos", "00000000"},
        {"@r.len", "00000004"},
        {"@tag", "00100001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // @target, blk2 and tag are defined after their use.
        ChunkDocument doc = compiled(std::string("data u16:0\n"
                                                 "r: rec 0x100 ") +
                                     c.value +
                                     "\n"
                                     "blk: data hex:aabbcc\n"
                                     "x: item 0 0 0 0\n"
                                     "target: ctl 2\n"
                                     "blk2: data u8:1\n"
                                     "entry 16 0 0 0\n"
                                     "tag: entry 16 0 0 0\n");
        // Fatal, because the next lines index item 0. The data and entry statements make no items,
        // which leaves r, x and target.
        ASSERT_EQ(doc.itemCount(), 3u);
        const ChunkItemInfo& rec = doc.items()[0];
        const std::vector<uint8_t>& r = doc.bytes(CLASS_RECORD);
        // For a record item, a is the position in the record bytes and b the length. The sum is
        // formed as size_t and checked before it is used for iterators, so a wrong item fails the
        // test instead of reading past the vector.
        ASSERT_LE(size_t(rec.a) + rec.b, r.size());
        EXPECT_EQ(hexOf(std::vector<uint8_t>(r.begin() + rec.a, r.begin() + rec.a + rec.b)), c.bytes);
    }
}

// Covers both what a statement adds to the item list and what it adds to the class data. Comments,
// blank space and indentation add nothing, and the value and entry statements add class data
// without an item.
TEST(SourceStatements, EachStatementMakesItsItemsAndEntries)
{
    ChunkDocument doc = compiled(R"(# a comment line
        s: section flags=0x2 base=100     # trailing comment
        h: header -10 20 630 500 upi=96,120 flags=0x10000004 page=0x00102030 brush=2,0x00405060,5
        p: palette 0x01 0x02 0x03
        empty: palette
        item 25 7 8 9
        ctl 1
        begin 0x00010000
        end
        rec SO_ENDPOLY
        n: value f64:2.5
        m: value i16:-2
        entry 8 0xAA 0xBB
        rec SO_LINE point:@h,@p point:@n,@m
        ctl 2
    )");
    // The fields are type, a, b and c. A section puts its flags in b and its base in c. A palette
    // puts its first entry id in a, the number of colours in b and their size in bytes in c, here
    // 3 and 3 * 4 = 12. Each colour takes an entry number, so the empty palette that follows gets
    // 0x00080003 with no entries. SO_ENDPOLY has no data, so the SO_LINE after it still starts at
    // position 0.
    std::vector<ChunkItemInfo> expect = {
        {ITEM_SECTION, 0, 2, 100},
        {ITEM_HEADER, 0x00060000, 0, 0},
        {ITEM_PALETTE, 0x00080000, 3, 12},
        {ITEM_PALETTE, 0x00080003, 0, 0},
        {ITEM_HOSTID, 7, 8, 9},
        {ITEM_CONTROL, 1, 0, 0},
        {ITEM_BEGINBLOCK, 0x00010000, 0, 0},
        {ITEM_ENDBLOCK, 0, 0, 0},
        {SO_ENDPOLY, 0, 0, 0},
        {SO_LINE, 0, 16, 0},
        {ITEM_CONTROL, 2, 0, 0},
    };
    // Fatal, because the loop reads the document's items by the indexes of the expected list.
    ASSERT_EQ(doc.items().size(), expect.size());
    for (size_t i = 0; i < expect.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        EXPECT_EQ(doc.items()[i].type, expect[i].type);
        EXPECT_EQ(doc.items()[i].a, expect[i].a);
        EXPECT_EQ(doc.items()[i].b, expect[i].b);
        EXPECT_EQ(doc.items()[i].c, expect[i].c);
    }
    // After a leading zero word come the rectangle, the two units, the flags, the page colour and
    // the three brush words. For example -10 is fffffff6, 630 is 00000276, and upi=96,120 gives
    // 00000060 and 00000078.
    EXPECT_EQ(hexOf(doc.bytes(CLASS_HEADER)), "00000000"
                                              "fffffff60000001400000276000001f4"
                                              "0000006000000078"
                                              "10000004"
                                              "00102030"
                                              "000000020040506000000005");
    // The entry statement for class 8 appends to the same data as the palette statements, so aa
    // and bb follow the three colours directly.
    EXPECT_EQ(hexOf(doc.bytes(CLASS_PALETTE)), "000000010000000200000003000000aa000000bb");
    EXPECT_EQ(hexOf(doc.bytes(CLASS_VALUE)), "400400000000000000000000"
                                             "fffe00000000000000000000");
    // names give the item ids of header and palette, the entry ids of values
    EXPECT_EQ(hexOf(doc.bytes(CLASS_RECORD)), "00000001000000020011000000110001");
}

// The options left out must be filled in: 72 (0x48) in both directions, flags 0, a page of
// 00ffffff and a brush of 0, 00ffffff, 0. The rectangle has no default; 640 and 480 appear as 280
// and 1e0.
TEST(SourceStatements, HeaderDefaultsToSeventyTwoUnitsAndAWhitePage)
{
    ChunkDocument doc = compiled("header 0 0 640 480\n");
    EXPECT_EQ(hexOf(doc.bytes(CLASS_HEADER)), "00000000"
                                              "000000000000000000000280000001e0"
                                              "0000004800000048"
                                              "00000000"
                                              "00ffffff"
                                              "0000000000ffffff00000000");
}

// Compares whole serialised files, so a difference in item order, lengths or data shows up, while
// the labels in the readable source must leave no trace. A pen of three numbers gets a zero before
// its colour, and a brush of two gets a zero at the end. A polyline or polygon turns into three
// records, with 1 or 2 as the kind and the number of points in the first.
TEST(SourceStatements, DrawingStatementsMakeTheRecordsOfTheGenericForms)
{
    ChunkDocument readable = compiled(R"(
        first: pen 1 2 0x00FF0000
        pen 1 2 3 0x00FF0000
        brush 2 0x10
        brush 3 0 @first
        rectangle 1 2 3 4
        ellipse -1 -2 3 4
        line 0 0 @first.len 5
        shape: polyline 0 0 10 10
        polygon 0 0 10 0 5 @shape.pos
    )");
    // The references are written out here as numbers. @first.len is 16, the four words of a pen.
    // @shape.pos is 104: two pens (32), two brushes (24), and the rectangle, ellipse and line (48)
    // come before it. A name on a polyline therefore stands for the first of its three records.
    ChunkDocument generic = compiled(R"(
        rec SO_SELECTPEN pen:1,2,0,0x00FF0000
        rec SO_SELECTPEN pen:1,2,3,0x00FF0000
        rec SO_SELECTBRUSH brush:2,0x10,0
        rec SO_SELECTBRUSH brush:3,0,0
        rec SO_RECTANGLE rect:1,2,3,4
        rec SO_ELLIPSE rect:-1,-2,3,4
        rec SO_LINE point:0,0 point:16,5
        rec SO_STARTPOLY 1 2
        rec SO_POINTS points:0,0,10,10
        rec SO_ENDPOLY
        rec SO_STARTPOLY 2 3
        rec SO_POINTS points:0,0,10,0,5,104
        rec SO_ENDPOLY
    )");
    EXPECT_TRUE(readable.serialise() == generic.serialise()) << picta::dumpDocument(readable);
}

// An element is always ten words here: flags, origin x and y, dx and dy, m11, m22, m12, m21 and
// the angle. The short forms fill in the words they name and leave the others 0, each with its own
// flags: 0xC for translate, 0x2 for rotate, 0x30 for scale and 0xC0 for shear.
TEST(SourceStatements, TransformStatementsMakeTheRecordsOfTheGenericForms)
{
    ChunkDocument readable = compiled(R"(
        transform translate:10,20 rotate:900,50,50
        group 0 0 100 100 scale:2,1/2 shear:1/4,-1
        path
        path element:0x5,1,2,3,4,1/1,2/3,0/0,-4/5,6
        closesubpath
        endsubpath
        endpath
        closepath both
        closepath 0x11
        endgroup
        transform
    )");
    // A factor is packed as numerator in the high half and denominator in the low half, each 16
    // bits. So 2 becomes 0x00020001, 1/2 becomes 0x00010002 and -4/5 becomes 0xFFFC0005. The
    // number of elements stands before them: first in a transform, and after the zero word and the
    // rectangle in a group or path. A path without elements writes six zeros.
    ChunkDocument generic = compiled(R"(
        rec SO_TRANSFORM 2 0xC 0 0 10 20 0 0 0 0 0 0x2 50 50 0 0 0 0 0 0 900
        rec SO_BEGINGROUP 0 0 0 100 100 2 0x30 0 0 0 0 0x00020001 0x00010002 0 0 0 0xC0 0 0 0 0 0 0 0x00010004 0xFFFF0001 0
        rec SO_BEGINPATH 0 0 0 0 0 0
        rec SO_BEGINPATH 0 0 0 0 0 1 0x5 1 2 3 4 0x00010001 0x00020003 0 0xFFFC0005 6
        rec SO_CLOSESUBPATH
        rec SO_ENDSUBPATH
        rec SO_ENDPATH
        rec SO_CLOSEPATH 3
        rec SO_CLOSEPATH 0x11
        rec SO_ENDGROUP
        rec SO_TRANSFORM 0
    )");
    EXPECT_TRUE(readable.serialise() == generic.serialise()) << picta::dumpDocument(readable);
}

// Checks two things about the dump: that it compiles back to the same bytes, and that it uses the
// short forms. The second needs its own check, since a dump made of generic rec lines would pass
// the first. The last two records in the source must stay generic, as the short statements have no
// way to express them.
TEST(SourceDump, TransformsGroupsAndPathsComeBackInTheirReadableForms)
{
    const char* source = R"(
        transform translate:10,20 rotate:900,50,50 scale:3,1/3,7,8 shear:1/4,0
        group 0 0 100 100 element:0x5,1,2,3,4,1/1,2/3,0/0,-4/5,6
        path translate:-1,-2
        closesubpath
        endsubpath
        endpath
        closepath stroke
        closepath fill
        closepath 7
        endgroup
        rec SO_TRANSFORM 1 0xC 0 0 1 2 0 0 0 0 0 9
        rec SO_BEGINGROUP 1 0 0 100 100 0
    )";
    ChunkDocument doc = compiled(source);
    const std::string text = picta::dumpDocument(doc);
    ChunkDocument again;
    std::string error;
    // Fatal, because comparing bytes after a failed compile would only repeat the same failure.
    ASSERT_TRUE(compileSource(text, "dump.src", again, error)) << error << "\n" << text;
    EXPECT_TRUE(again.serialise() == doc.serialise()) << text;
    for (const char* form :
         {"transform translate:10,20 rotate:900,50,50 scale:3,1/3,7,8 shear:1/4,0",
          "group 0 0 100 100 element:0x5,1,2,3,4,1/1,2/3,0/0,-4/5,6", "path translate:-1,-2", "\nclosesubpath",
          "\nendsubpath", "\nendpath", "closepath stroke", "closepath fill", "closepath 7", "\nendgroup",
          // Data the statements do not write: a word after the elements, a
          // group whose first word is not 0.
          "rec SO_TRANSFORM 1 12 0 0 1 2 0 0 0 0 0 9", "rec SO_BEGINGROUP 1 0 0 100 100 0"})
        EXPECT_NE(text.find(form), std::string::npos) << form << "\n" << text;
}

// A pattern and a gradient each make a data block item, while the data and tag statements make
// none, so the record is the third item.
TEST(SourceStatements, PatternGradientAndTagMakeTheirDataAndEntries)
{
    ChunkDocument doc = compiled(R"(
        data hex:ff
        p: pattern 0x81 0x42
        g: gradient 0x80000001 25 75 45 0
        t: tag path @p 9
        rec SO_LINE point:@p,@g point:@t,@p.len
    )");
    ASSERT_EQ(doc.itemCount(), 3u);
    const ChunkItemInfo& p = doc.items()[0];
    const ChunkItemInfo& g = doc.items()[1];
    // a data block item serves both readers: a = position, b = position, c = length
    EXPECT_EQ(p.type, uint32_t(picta::ITEM_DATABLOCK));
    // The single byte from the data statement comes first, so the pattern starts at 1; blocks are
    // not aligned. Two rows take 24 bytes of header words and two 16-bit rows, 28 in all, which
    // puts the gradient at 1 + 28 = 29 with five words, or 20 bytes.
    EXPECT_EQ(p.a, 1u);
    EXPECT_EQ(p.b, 1u);
    EXPECT_EQ(p.c, 28u);
    EXPECT_EQ(g.a, 29u);
    EXPECT_EQ(g.b, 29u);
    EXPECT_EQ(g.c, 20u);
    EXPECT_EQ(hexOf(doc.bytes(CLASS_DATA)), "ff"
                                            "00000000000000080000000200000002000000010000000100810042"
                                            "80000001000000190000004b0000002d00000000");
    // The entry stores the value before the kind, the reverse of the source order: @p is item 0,
    // then the word for path, then the id 9.
    EXPECT_EQ(hexOf(doc.bytes(CLASS_TAG)), "00000000a015000000000009");
    const std::vector<uint8_t>& r = doc.bytes(CLASS_RECORD);
    // @p and @g are item numbers 0 and 1, @t is the entry id 0x00100000, and @p.len is 28, or 1c.
    EXPECT_EQ(hexOf(r), "00000000" "00000001" "00100000" "0000001c");
}

// One bad source, the line the error must name, counted from 1, and a fragment that the message
// must contain.
struct Malformed {
    const char* source;
    int line;
    const char* expected;
};

const Malformed malformed[] = {
    {"ctl 2\nfrobnicate 1\n", 2, "statement expected"},
    {"item 1 2 3\n", 1, "item TYPE A B C expected"},
    {"item 1 2 3 4 5\n", 1, "item TYPE A B C expected"},
    {"ctl\n", 1, "ctl CODE expected"},
    {"end 3\n", 1, "end takes no operands"},
    {"rec\n", 1, "rec TYPE VALUE... expected"},
    {"rec SO_NOSUCH 1\n", 1, "unknown record name"},
    {"rec 0x101 i8:300\n", 1, "i8 value out of range"},
    {"rec 0x101 u8:-1\n", 1, "u8 value out of range"},
    {"rec 0x101 u32:0x100000000\n", 1, "u32 value out of range"},
    {"rec 0x101 i16:abc\n", 1, "i16 number expected"},
    {"rec 0x101 f64:two\n", 1, "f64 number expected"},
    {"rec 0x101 hex:abc\n", 1, "even number of hex digits"},
    {"rec 0x101 hex:zz\n", 1, "hex digits expected"},
    {"rec 0x101 str8/4:\"abc\n", 1, "unterminated string"},
    {"rec 0x101 str8/2:\"abc\"\n", 1, "string longer than 2 bytes"},
    {"rec 0x101 str16/1:\"ab\"\n", 1, "string longer than 1 characters"},
    {"rec 0x101 str8/x:\"a\"\n", 1, "string size expected"},
    {"rec 0x101 str8/2:abc\n", 1, "quoted string expected"},
    {"rec 0x101 str8/4:\"\\q\"\n", 1, "unknown escape"},
    {"rec 0x101 pen:1,2\n", 1, "pen:STYLE,WIDTH,COLOUR"},
    {"rec 0x101 rect:1,2,3\n", 1, "rect:LEFT,TOP,RIGHT,BOTTOM expected"},
    {"rec 0x101 points:1,2,3\n", 1, "pairs of coordinates"},
    {"rec 0x101 num:i8:1\n", 1, "stored number expected"},
    {"rec 0x101 bogus\n", 1, "value expected"},
    {"rec 0x101 str8/40000:\"\" str8/40000:\"\"\n", 1, "longer than 65535 bytes"},
    {"ctl 1\nrec 0x101 @missing\n", 2, "unknown name 'missing'"},
    {"ctl 1\nctl 1\nrec 0x101 @later\nlater: data 1\n", 3, "is a data block"},
    {"a: ctl 1\nrec 0x101 @a.pos\n", 2, "has no data block"},
    {"a: data 1\nrec 0x101 @a.size\n", 2, "'.pos' or '.len' expected"},
    {"rec 0x101 @9x\n", 1, "name expected after '@'"},
    {"a: ctl 1\na: ctl 2\n", 2, "defined twice"},
    {"lonely:\n", 1, "statement expected after the name"},
    {"data\n", 1, "data VALUE... expected"},
    {"bytes 6 1\n", 1, "bytes takes a byte class"},
    {"bytes 2 1\n", 1, "class number expected"},
    {"entry 3 1\n", 1, "entry takes an id-keyed class"},
    {"entry 16\n", 1, "entry CLASS VALUE... expected"},
    {"entry 0 1\n", 1, "class number expected"},
    {"value i8:1\n", 1, "stored number expected"},
    {"value\n", 1, "value TYPE:V expected"},
    {"ctl 1\n\ntextat 1\n", 3, "textat X Y [ALIGNMENT] expected"},
    {"textat 1 2 left right\n", 1, "alignment given twice"},
    {"textat 1 2 sideways\n", 1, "alignment expected"},
    {"font \"Face\"\n", 1, "font \"FACE\" HEIGHT"},
    {"font \"Face\" 12 bold weight=300\n", 1, "bold and weight= both"},
    {"font \"A face name of more than thirty-two bytes\" 12\n", 1, "at most 32 bytes"},
    {"textframe 0 0 10 10 rotate=1,2\n", 1, "rotate=ANGLE,X,Y expected"},
    {"textframe 0 0 10 10 sideways\n", 1, "textframe LEFT TOP RIGHT BOTTOM"},
    {"label 1\n", 1, "label takes no operands"},
    {"inline 1 2\n", 1, "inline LEFT TOP RIGHT BOTTOM expected"},
    {"text hello\n", 1, "quoted string expected"},
    {"text\n", 1, "text \"...\" expected"},
    {"section flags\n", 1, "section option expected"},
    {"section depth=3\n", 1, "section option expected"},
    {"header 0 0 640\n", 1, "header LEFT TOP RIGHT BOTTOM"},
    {"header 0 0 640 480 upi=1,2,3\n", 1, "upi=N or upi=ACROSS,DOWN"},
    {"header 0 0 640 480 flags=1 flags=2\n", 1, "header option expected"},
    {"palette red\n", 1, "number or @name expected"},
    {"pen 1 2\n", 1, "pen STYLE WIDTH COLOUR"},
    {"pattern\n", 1, "pattern ROW... expected"},
    {"pattern 0x100\n", 1, "u8 value out of range"},
    {"gradient 1 2 3 4\n", 1, "gradient TYPE XPERCENT YPERCENT ANGLE BANDS expected"},
    {"tag path 1\n", 1, "tag KIND VALUE ID expected"},
    {"tag wobbly 1 2\n", 1, "number or @name expected"},
    {"rectangle 1 2 3 4 5\n", 1, "rectangle LEFT TOP RIGHT BOTTOM expected"},
    {"polyline 1 2\n", 1, "at least two points"},
    {"polygon 0 0 1 1 2\n", 1, "polygon X Y X Y X Y"},
    {"transform spin:3\n", 1, "transform element expected"},
    {"transform translate:1\n", 1, "translate:DX,DY expected"},
    {"transform scale:1/70000,1\n", 1, "16-bit signed parts"},
    {"path rotate:1,2\n", 1, "rotate:TENTHS or rotate:TENTHS,OX,OY expected"},
    {"path shear:1,2,3\n", 1, "shear:KX,KY"},
    {"transform element:1,2,3\n", 1, "element:FLAGS,OX,OY,DX,DY,M11,M22,M12,M21,ANGLE expected"},
    {"group 1 2 3\n", 1, "group LEFT TOP RIGHT BOTTOM [ELEMENT...] expected"},
    {"endgroup 1\n", 1, "endgroup takes no operands"},
    {"closepath\n", 1, "closepath stroke, fill, both or a mode word expected"},
};

// Runs each row with non-fatal checks, so one wrong message does not hide the rows after it.
TEST(SourceErrors, EachMalformedSourceGivesOneLineWithFileAndLine)
{
    for (const Malformed& m : malformed) {
        SCOPED_TRACE(m.source);
        ChunkDocument doc;
        // The document starts with one item that no source made, so a compile that clears or
        // partly fills the output before failing changes the count and is caught below.
        doc.addItem({1, 2, 3, 4});
        std::string error;
        EXPECT_FALSE(compileSource(m.source, "bad.src", doc, error));
        std::string prefix = "bad.src:" + std::to_string(m.line) + ": ";
        // A search that may match only at position 0, so this tests that the message begins with
        // the file and line.
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
        EXPECT_NE(error.find(m.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(doc.itemCount(), 1u) << "a failed compile leaves the output alone";
    }
}

// The limit on points follows from the record size: 8191 points of 8 bytes are 65528 bytes and fit
// in 65535, while 8192 points are 65536, one byte too many. The test tries both sides of that
// limit.
TEST(SourceErrors, LimitsByteOrderMarksAndBinaryBytes)
{
    // Makes n coordinate pairs, each number with a space before it, so the result can follow the
    // statement word directly. The values themselves do not matter; for i = 8 the pair is 8 1.
    auto points = [](int n) {
        std::string line;
        for (int i = 0; i < n; ++i)
            line.append(1, ' ').append(std::to_string(i)).append(1, ' ').append(std::to_string(i % 7));
        return line;
    };
    // The source is a std::string because one case holds NUL bytes and is built with an explicit
    // length; a plain C string would end at the first of them. The case over the total size
    // expects no line number, and the overlong line is refused although it is a comment. Of two
    // byte-order marks only the first is skipped, so the second shows up escaped in the message,
    // whereas an ordinary UTF-8 letter is quoted as it is.
    struct Case {
        std::string source;
        const char* expected;
    } cases[] = {
        {"polyline" + points(8192) + "\n", "bad.src:1: a polyline holds at most 8191 points"},
        {"ctl 1\npolygon" + points(9000) + "\n", "bad.src:2: a polygon holds at most 8191 points"},
        {"# " + std::string(picta::kSourceMaxLine, 'x') + "\n", "bad.src:1: the line is longer"},
        {std::string(picta::kSourceMaxBytes + 1, '\n'), "bad.src: the source is larger"},
        {"rec 0x101 \x01\xff\x7f\xc3\xa9\n", "got '\\x01\\xff\\x7f\xc3\xa9'"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "ctl 1\n", "got '\\xef\\xbb\\xbfctl'"},
        {"rec 0x101 " + std::string(5000, 'z') + "\n", "got 'zzzzzzzzzz"},
        {std::string("PCHK\0\0\0\1", 8), "bad.src:1: this is a chunk file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ChunkDocument doc;
        std::string error;
        EXPECT_FALSE(compileSource(c.source, "bad.src", doc, error));
        // The failure output is cut to 400 characters, so a message that wrongly quotes a huge
        // line does not flood the log.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error.substr(0, 400);
        EXPECT_LT(error.size(), 2100u) << "a long line is not quoted whole";
        // The cast matters where char is signed: the bytes of a quoted UTF-8 letter would be
        // negative there and count as below 0x20.
        for (char ch : error)
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20) << "no control byte in the message";
    }
    // The longest polyline fits one record; a byte-order mark is no part of the first line.
    compiled("polyline" + points(8191) + "\n");
    // Comparing with the same source without the mark shows that the first statement is still
    // recognised and that the mark leaves no bytes in the file.
    EXPECT_EQ(compiled("\xEF\xBB\xBFsection\nctl 2\n").serialise(), compiled("section\nctl 2\n").serialise());
}

// Every statement kind; dumping it and packing the dump gives the same file.
const char* everything = R"(
    section flags=0x2 base=12
    hdr: header 0 0 640 480 upi=72 flags=0x10000000 page=0x00FFFFFF brush=3,0,@pat
    palette 0x00000000 0x00FF0000 0x0000FF00
    hostid: item 25 0x1234 0 0
    ctl 1
    begin 0x00010000
    rec SO_SELECTPEN pen:0,1,0x00FF0000
    end
    pat: item 0x1000 0 @bits.pos @bits.len
    bits: data u32:0 u32:8 u32:2 u32:2 u32:1 u32:1 u16:0x00AA u16:0x0055
    rec SO_SELECTBRUSH brush:3,0x00000000,@pat
    rec SO_RECTANGLE rect:10,10,200,100
    rec SO_ELLIPSE rect:-5,-5,5,5
    rec SO_LINE point:0,0 point:100,100
    rec SO_ARC box:0,0,100,100,100,50,0,50
    rec SO_STARTPOLY 2 3
    rec SO_POINTS points:0,0,10,0,5,8
    rec SO_ENDPOLY
    rec 0x330 hex:010203
    rec SO_TEXTCOLOR 0x01000002
    rec SO_SELECTPEN i32:1
    rec 0x420 num:f64:2.5 num:i32:-7 str8/6:"label" str16/4:"ab"
    tagged: begin 0x20000000
    rec SO_CPMOVE point:1,2
    end
    entry 16 @tagged 0xA0150000 1
    tag frame @tagged 2
    tag 0x12345678 0 3
    hatch: pattern 0xAA 0x55 0xAA 0x55 0xAA 0x55 0xAA 0x55
    rec SO_SELECTBRUSH brush:3,0,@hatch
    ramp: gradient 1 50 50 0 16
    rec SO_SELECTBRUSH brush:6,0x00FF0000,@ramp
    pen 0 2 0x000000FF
    pen 0 2 3 4
    brush 2 0x10
    rec SO_SELECTPENEX pen:1,2,3
    rec SO_STARTPOLY 3 4
    rec SO_POINTS points:0,0,1,1,2,2,3,3
    rec SO_ENDPOLY
    rec SO_STARTPOLY 1 2
    data 1
    rec SO_POINTS points:0,0,1,1
    rec SO_ENDPOLY
    brush 2 0x00FF00FF 3
    rectangle 0 0 50 50
    ellipse 10 10 40 40
    line 0 50 50 0
    polyline 0 0 10 10 20 0
    polygon 0 0 10 10 20 0
    entry 13 hex:00 u8:1
    value f64:0.125
    value u32:7
    bytes 7 hex:ff
    item SO_LINE 0 16 0
    entry 6 1 2 3 4 5 6 7 8 9 10 11 12
    item 5 0x00060001 0 0
    entry 8 0x00ABCDEF
    item 2 0x00080000 3 12
    ctl 2
    data hex:eeee
)";

// The source mixes short statements with generic ones that store the same data, and with generic
// ones that no short form fits. The dump must pick the short form by the stored data: the entry
// written with 0xA0150000 comes back as a tag path line. A STARTPOLY of kind 3 stays generic, as
// does the one whose points are separated from it by a data statement, since joining its records
// would lose the place where that data arrives.
TEST(SourceDump, TheDumpOfEveryStatementKindPacksToTheIdenticalFile)
{
    ChunkDocument doc = compiled(everything);
    std::vector<uint8_t> bytes = doc.serialise();
    std::string text = picta::dumpDocument(doc);
    ChunkDocument again;
    std::string error;
    ASSERT_TRUE(compileSource(text, "dump.src", again, error)) << error << "\n" << text;
    // Compares against the bytes taken before the dump was made, so the document itself is not
    // trusted to be unchanged.
    EXPECT_TRUE(again.serialise() == bytes) << text;
    // The readable forms come back where they apply.
    for (const char* form : {"section flags=2 base=12", "header 0 0 640 480", "palette 0 0x00FF0000 0x0000FF00",
                             "pen 0 1 0x00FF0000", "rectangle 10 10 200 100", "pen 0 2 3 4",
                             "brush 2 16", "line 0 50 50 0", "polygon 0 0 10 0 5 8", "polyline 0 0 10 10 20 0",
                             "rec SO_SELECTPENEX pen:1,2,0,3", "rec SO_STARTPOLY 1 2", "rec SO_POINTS points:0,0,1,1,2,2,3,3",
                             "rec SO_ARC box:0,0,100,100,100,50,0,50", "begin 0x20000000", "\nend    # ", "ctl 2",
                             "tag path ", "tag frame ", "tag 0x12345678 0 3",
                             "pattern 0xAA 0x55 0xAA 0x55 0xAA 0x55 0xAA 0x55", "gradient 1 50 50 0 16"})
        EXPECT_NE(text.find(form), std::string::npos) << form << "\n" << text;
}

// extentAt(class, n) tells how much of a class is there once the first n items have arrived, in
// bytes for the data class and in entries for the tag class. The data between the second and third
// items gives 0 at 2 and 4 at 3. The data after the last item counts at 5, which takes the total
// to 8.
TEST(SourceDump, ArrivalSurvivesTheRoundTrip)
{
    // Data placed between items arrives with the item after it; the dump
    // must keep it there, not move it next to the first item.
    ChunkDocument doc = compiled("ctl 1\nctl 1\ndata 1\nentry 16 1 2 3\nctl 1\nrec SO_ENDPOLY\nctl 2\ndata 2\n");
    ChunkDocument again;
    std::string error;
    ASSERT_TRUE(compileSource(picta::dumpDocument(doc), "dump.src", again, error)) << error;
    EXPECT_TRUE(again == doc);
    EXPECT_EQ(again.extentAt(CLASS_DATA, 2), 0u);
    EXPECT_EQ(again.extentAt(CLASS_DATA, 3), 4u);
    EXPECT_EQ(again.extentAt(CLASS_TAG, 3), 1u);
    EXPECT_EQ(again.extentAt(CLASS_DATA, 4), 4u);
    EXPECT_EQ(again.extentAt(CLASS_DATA, 5), 8u);
}

// ---- through the picta program ------------------------------------------

// A directory of this process's own: the suites of several checkouts may run at once.
const std::string& scratch()
{
    // A function-local static, so the directory is made once, at the first call. mkdtemp replaces
    // the X characters in place and therefore needs the writable buffer of a std::string. If it
    // fails, the shared temporary directory is used.
    static const std::string dir = [] {
        std::string pattern = ::testing::TempDir() + "/picta-source-XXXXXX";
        char* made = mkdtemp(pattern.data());
        return made ? std::string(made) : ::testing::TempDir();
    }();
    // Registered after dir is constructed, so at exit the handler runs before dir is destroyed and
    // can still read it. rmdir removes only an empty directory, which is why the tests below
    // delete the files they write.
    static const bool removedAtExit = [] {
        std::atexit([] { rmdir(scratch().c_str()); });
        return true;
    }();
    (void)removedAtExit;
    return dir;
}

// The result of one run of the program: its exit status, or -1 when it did not exit normally, such
// as after a signal, and the full text of both output streams.
struct ToolRun {
    int status;
    std::string out, err;
};

// Reads in binary mode so picture files compare byte for byte. A file that cannot be opened gives
// an empty string and no error, so a check for absence has to open the file itself.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program through the shell and waits for it. The arguments are pasted into the command
// line unquoted, so the shell splits them at spaces and the paths passed in must not contain any.
// Runs within one test share the same two capture files and so must follow one another.
ToolRun picta(const std::string& args)
{
    // Named after the running test: ctest runs the tests of this file side by side.
    std::string base = scratch() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string out = base + "-out.txt", err = base + "-err.txt";
    int raw = std::system((std::string(PICTA_TOOL) + " " + args + " >" + out + " 2>" + err).c_str());
    // system returns a wait status, not the exit code, so it has to be unpacked. Both files are
    // read here, before they are deleted below.
    ToolRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    std::remove(out.c_str());
    std::remove(err.c_str());
    return r;
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the program is started on it.
void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Checks the program against the library: the packed file must equal what compiling the same text
// in this process gives. It also covers both ways of naming an output, the default name and -o,
// and both targets of a dump, standard output and a file.
TEST(SourceTool, PackAndDumpRoundTripThroughTheProgram)
{
    std::string dir = scratch();
    std::string src = dir + "/every.src", pic = dir + "/every.pic", dumped = dir + "/every-dump.src",
                again = dir + "/every-again.pic";
    writeText(src, everything);
    ToolRun pack = picta("pack " + src);
    ASSERT_EQ(pack.status, 0) << pack.err;
    std::vector<uint8_t> expected = compiled(everything).serialise();
    EXPECT_EQ(slurp(pic), std::string(expected.begin(), expected.end())) << "default output is SRC with .pic";
    ToolRun dump = picta("dump " + pic);
    ASSERT_EQ(dump.status, 0) << dump.err;
    // An empty error stream matters as well as the status, because a dump that only warns also
    // exits with 0.
    EXPECT_EQ(dump.err, "");
    writeText(dumped, dump.out);
    ASSERT_EQ(picta("pack " + dumped + " -o " + again).status, 0);
    EXPECT_EQ(slurp(again), slurp(pic));
    // Overwrites the earlier dump file, so the comparison after it reads what -o wrote.
    ASSERT_EQ(picta("dump " + pic + " -o " + dumped).status, 0);
    EXPECT_EQ(slurp(dumped), dump.out);
    // Leaves the directory empty for the removal at exit.
    for (const std::string& f : {src, pic, dumped, again})
        std::remove(f.c_str());
}

TEST(SourceTool, AMalformedSourceGivesOneLineAndWritesNothing)
{
    std::string dir = scratch();
    std::string src = dir + "/bad.src", pic = dir + "/bad.pic";
    // Removes any file of that name first; otherwise a leftover would make the check that nothing
    // was written fail for the wrong reason.
    std::remove(pic.c_str());
    // The first two statements are valid and the third is not, so the program gets some way into
    // the source before it has to refuse the whole of it.
    writeText(src, "section\nheader 0 0 640 480\nrec SO_LINE point:1\n");
    ToolRun r = picta("pack " + src + " -o " + pic);
    EXPECT_EQ(r.status, 1);
    // Compares the entire stream, which also proves that the message is a single line and that
    // nothing else is printed.
    EXPECT_EQ(r.err, "picta pack: " + src + ":3: point:X,Y expected\n");
    EXPECT_FALSE(std::ifstream(pic).good()) << "nothing written";
    // The source text serves as a damaged document here, since it does not begin as a chunk file
    // does.
    ToolRun damaged = picta("dump " + src);
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("bad magic"), std::string::npos) << damaged.err;
    std::remove(src.c_str());
}

// Builds the padded file by hand from a normal one: it moves the class positions, inserts the gap,
// reseals the bytes, and then expects a successful dump with a warning.
TEST(SourceTool, DumpWarnsWhenItCannotPromiseTheIdenticalFile)
{
    // A valid file with four spare bytes between its tables and its classes:
    // the dump packs to the same document, but not to the same bytes.
    std::vector<uint8_t> bytes = compiled("rec SO_LINE point:1,2 point:3,4\nctl 2\n").serialise();
    WQBytes v = wqBytes(bytes.data(), bytes.size());
    // The file begins with 24 bytes that hold the two counts, followed by rows of 24 bytes and
    // marks of 12. With one row and one mark, for example, the classes would start at 24 + 24 + 12
    // = 60.
    size_t rows = wqGetU32(v, 16), marks = wqGetU32(v, 20), start = 24 + rows * 24 + marks * 12;
    for (size_t r = 0; r < rows; ++r)
        wqPutU32(&bytes[24 + r * 24 + 16], wqGetU32(v, 24 + r * 24 + 16) + 4);
    // The positions in the rows were raised by 4 beforehand to match this gap. The insert may move
    // the vector's storage, so v, which was made from the old pointer, is not used after it.
    bytes.insert(bytes.begin() + start, 4, 0);
    picta::chunkReseal(bytes);
    std::string path = scratch() + "/padded.pic";
    writeText(path, std::string(bytes.begin(), bytes.end()));
    ToolRun dump = picta("dump " + path);
    EXPECT_EQ(dump.status, 0);
    // The warning goes to the error stream, so the dump on standard output remains a usable
    // source.
    EXPECT_NE(dump.err.find("equivalent, not identical"), std::string::npos) << dump.err;
    EXPECT_NE(dump.out.find("line 1 2 3 4"), std::string::npos) << dump.out;
    std::remove(path.c_str());
}

// The expected statuses fall into three groups: 0 for help and version, 2 for a wrong command
// line, and 1 for a file that cannot be opened. An option that needs a value must not take a
// following -h or --help as that value, nor treat it as a request for help.
TEST(SourceTool, HelpAndUsageErrors)
{
    struct Case {
        const char* args;
        int status;
        const char* text; // in stdout for status 0, in stderr otherwise
    } cases[] = {
        {"--help", 0, "pack"},
        {"help dump", 0, "usage: picta dump DOC"},
        {"pack --help", 0, "usage: picta pack SRC"},
        {"", 2, "usage: picta COMMAND"},
        {"frobnicate", 2, "unknown command 'frobnicate'"},
        {"help frobnicate", 2, "unknown command 'frobnicate'"},
        {"pack", 2, "picta pack: an input file is expected"},
        {"pack a.src b.src", 2, "one input file expected"},
        {"pack a.src -o", 2, "-o takes one file name"},
        {"dump -x a.pic", 2, "unknown option -x"},
        {"pack /nonexistent/a.src", 1, "/nonexistent/a.src: cannot open"},
        {"pack /", 1, "/: cannot open: it is a directory"},
        {"--version", 0, "picta 0."},
        {"render a.pic -o -h", 2, "picta render: -o needs a value, not -h"},
        {"render a.pic --size --help", 2, "--size needs a value, not --help"},
        {"pack - ", 2, "needs -o OUT"},
        {"dump /", 1, "/: cannot open: it is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun r = picta(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE((c.status == 0 ? r.out : r.err).find(c.text), std::string::npos) << r.out << r.err;
    }
}

// Goes through compileSourceFile, which reads the sample from disk, and then round-trips the dump
// in memory. The last check looks for a group line with its elements in order, so falling back to
// generic records would fail even if the bytes agree.
TEST(SourceSample, TheTransformSheetPacksAndRoundTrips)
{
    ChunkDocument doc;
    std::string error;
    ASSERT_TRUE(picta::compileSourceFile(std::string(PICTA_SAMPLES) + "/transform.src", doc, error)) << error;
    const std::string text = picta::dumpDocument(doc);
    ChunkDocument again;
    ASSERT_TRUE(compileSource(text, "dump.src", again, error)) << error;
    EXPECT_TRUE(again.serialise() == doc.serialise());
    EXPECT_NE(text.find("group 390 0 590 200 rotate:300,80,75 translate:410,20"), std::string::npos) << text;
}

TEST(SourceSample, TheSheetPacksAndRoundTrips)
{
    ChunkDocument doc;
    std::string error;
    ASSERT_TRUE(picta::compileSourceFile(std::string(PICTA_SAMPLES) + "/sheet.src", doc, error)) << error;
    // Fatal, because the checks below read items 0 and 1 and the last one. Four is the section,
    // the header, the closing control item and at least one item between them.
    ASSERT_GE(doc.itemCount(), 4u);
    EXPECT_EQ(doc.items()[0].type, uint32_t(ITEM_SECTION));
    EXPECT_EQ(doc.items()[1].type, uint32_t(ITEM_HEADER));
    EXPECT_EQ(doc.items().back().type, uint32_t(ITEM_CONTROL));
    EXPECT_EQ(doc.items().back().a, 2u) << "ends with an end-of-picture control item";
    ChunkDocument again;
    ASSERT_TRUE(compileSource(picta::dumpDocument(doc), "dump.src", again, error)) << error;
    EXPECT_TRUE(again.serialise() == doc.serialise());
}

} // namespace
