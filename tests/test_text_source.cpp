// The text statements of the source language: the bytes each writes, and
// their readable forms coming back from the dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picta/bytes.h"
#include "picta/records.h"
#include "picta/source.h"

namespace {

using picta::ChunkDocument;

// A compile failure is recorded through EXPECT, not thrown, so the caller carries on with whatever
// the document holds and its own checks may fail as well. The compiler's error text goes into the
// failure message.
ChunkDocument compiled(const std::string& text)
{
    ChunkDocument doc;
    std::string error;
    EXPECT_TRUE(picta::compileSource(text, "t.src", doc, error)) << error;
    return doc;
}

// The words of the data of the record of item k.
std::vector<uint32_t> recordWords(const ChunkDocument& doc, size_t k)
{
    // For a record item, a is the byte offset into the record class and b the length in bytes. The
    // at() call throws on a missing item instead of reading past the list.
    const ChunkItemInfo& it = doc.items().at(k);
    const std::vector<uint8_t>& r = doc.bytes(CLASS_RECORD);
    WQBytes v = wqBytes(r.data() + it.a, it.b);
    std::vector<uint32_t> w;
    // Whole words only: an empty record gives an empty list, and one to three bytes left over at
    // the end are dropped.
    for (size_t i = 0; i + 4 <= it.b; i += 4)
        w.push_back(wqGetU32(v, i));
    return w;
}

TEST(TextSource, ATextRunIsItsUtf8BytesInClassThreeAndAnItemThatNamesThem)
{
    // The doubled backslash hands the source compiler the two characters of an escape, which it
    // turns into one newline byte. The data statement makes no item of its own, so the run is item
    // 0 and the record item 1.
    ChunkDocument doc = compiled("data 7\nrun: text \"Grüße\\nzwei\"\nrec SO_LINE 0 0 @run.pos @run.len\n");
    const ChunkItemInfo& it = doc.items().at(0);
    EXPECT_EQ(it.type, uint32_t(ITEM_TEXTRUN));
    EXPECT_EQ(it.a, 4u); // after the data block before it
    const std::string expected = "Grüße\nzwei";
    EXPECT_EQ(it.b, expected.size());
    EXPECT_EQ(it.c, 0u);
    const std::vector<uint8_t>& d = doc.bytes(CLASS_DATA);
    // Reading to the end of the class also proves that no terminator or padding follows the text.
    EXPECT_EQ(std::string(d.begin() + 4, d.end()), expected);
    EXPECT_EQ(recordWords(doc, 1), (std::vector<uint32_t>{0, 0, 4, uint32_t(expected.size())}));
}

TEST(TextSource, EachStatementWritesItsRecord)
{
    // The words are the whole data of the record, so optional parts show in its length. A text
    // frame has five words, nine with rotate= (a zero, the angle, the centre) and ten with ref=,
    // which fills the four rotation words with zeros. Named flags are combined with numeric ones:
    // "right baseline" is 2 | 24 = 26.
    struct Case {
        const char* source;
        uint16_t type;
        std::vector<uint32_t> words;
    } cases[] = {
        {"textat 100 200", SO_TEXTATPOINT, {100, 200, 0}},
        {"textat 100 200 right baseline", SO_TEXTATPOINT, {100, 200, 2 | 24}},
        {"textat 1 2 bottom centre", SO_TEXTATPOINT, {1, 2, 6 | 8}},
        {"textat 1 2 0x1F", SO_TEXTATPOINT, {1, 2, 0x1F}},
        {"cptext right", SO_CPTEXTATPOINT, {2}},
        {"arctext 0 0 100 100 450 900 centre", SO_TEXTATARCANGLE, {0, 0, 100, 100, 450, 900, 6}},
        {"textframe 0 0 100 50", SO_BEGINTEXTFRAME, {0, 0, 100, 50, 0}},
        {"textframe 0 0 100 50 fit bottom flags=0x100", SO_BEGINTEXTFRAME, {0, 0, 100, 50, 0x124}},
        {"textframe 0 0 100 50 middle rotate=300,50,25", SO_BEGINTEXTFRAME, {0, 0, 100, 50, 0x40, 0, 300, 50, 25}},
        {"textframe 0 0 100 50 ref=7", SO_BEGINTEXTFRAME, {0, 0, 100, 50, 0x2000, 0, 0, 0, 0, 7}},
        {"label", SO_LABEL, {}},
        {"endlabel", SO_ENDLABEL, {}},
        {"endtextframe", SO_ENDTEXTFRAME, {}},
        {"inline 0 0 20 10", SO_BEGININLINEPICTURE, {0, 0, 20, 10}},
        {"endinline", SO_ENDINLINEPICTURE, {}},
        {"textcolour 0x00FF0000", SO_TEXTCOLOR, {0x00FF0000}},
        {"bkcolour 0x0000FF00", SO_BKCOLOR, {0x0000FF00}},
        {"bkmode 2", SO_BKMODE, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        ChunkDocument doc = compiled(std::string(c.source) + "\n");
        // Item 0 is indexed without a bounds check below, so a wrong count has to end the test
        // here; the cases after it are then not run.
        ASSERT_EQ(doc.items().size(), 1u);
        EXPECT_EQ(doc.items()[0].type, c.type);
        EXPECT_EQ(recordWords(doc, 0), c.words);
    }
}

TEST(TextSource, TheFontStatementWritesTheWholeFontRecord)
{
    ChunkDocument doc = compiled("font \"DejaVu Serif\" -24 bold italic underline strikeout escapement=450 charset=128 "
                                 "pitch=0x22 width=5 orientation=6 precision=7 clip=8 quality=9\n"
                                 "font \"x\" 12 weight=699 italic=2\n");
    const std::vector<uint32_t> w = recordWords(doc, 0);
    // 13 words of numbers and 32 bytes of name make 84 bytes, or 21 words.
    ASSERT_EQ(w.size(), 21u);
    // The words stand in the record's fixed order, not in the order of the options: width comes
    // second although it is written late. Plain "bold" becomes weight 700.
    EXPECT_EQ(std::vector<uint32_t>(w.begin(), w.begin() + 13),
              (std::vector<uint32_t>{uint32_t(-24), 5, 450, 6, 700, 1, 1, 1, 128, 7, 8, 9, 0x22}));
    const std::vector<uint8_t>& r = doc.bytes(CLASS_RECORD);
    // The name starts after the 13 words, at 13 * 4 = 52. The offset is used on the class bytes
    // directly, which works because this is the first record in them.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 52)), "DejaVu Serif");
    EXPECT_EQ(r[52 + 12], 0);
    const std::vector<uint32_t> w2 = recordWords(doc, 1);
    // Given numbers are kept as they are: 699 is not raised to 700, nor italic=2 reduced to 1.
    EXPECT_EQ(w2[4], 699u);
    EXPECT_EQ(w2[5], 2u);
    EXPECT_EQ(w2[6], 0u);
}

TEST(TextSource, TheDumpWritesTheReadableFormsAndPacksToTheSameFile)
{
    // In a raw string the backslashes reach the source compiler untouched.
    const char* source = R"(
font "DejaVu Sans" 20 bold escapement=900
font "Caf\xe9" 12 weight=300 italic=2 charset=255
textcolour 0x00C00000
textat 100 200 centre baseline
label
text "Hello, \"world\"\n\\ tab\there"
text "Grüße \x01"
endlabel
cptext right
label
text ""
endlabel
arctext 0 0 100 100 450 900 bottom
textframe 0 0 100 50 fit middle flags=0x100 rotate=300,50,25
text "in a frame"
endtextframe
textframe 0 0 100 50 ref=7
inline 0 0 20 10
endinline
bkcolour 0x0000FF00
bkmode 1
rec SO_BEGINTEXTFRAME 0 0 10 10
rec SO_SELECTFONT u32:12
ctl 2
)";
    ChunkDocument doc = compiled(source);
    const std::string text = picta::dumpDocument(doc);
    ChunkDocument again;
    std::string error;
    ASSERT_TRUE(picta::compileSource(text, "dump.src", again, error)) << error << "\n" << text;
    // The bytes are compared, not the source text, since the dump may spell a value differently:
    // flags=0x100 comes back as flags=256 and u32:12 as 12.
    EXPECT_TRUE(again.serialise() == doc.serialise()) << text;
    // The newline before "label" keeps "endlabel" from matching it. The two rec lines must stay
    // rec lines: four words are fewer than the five a textframe statement writes, and one word is
    // no whole font record.
    for (const char* form :
         {"font \"DejaVu Sans\" 20 bold escapement=900", "font \"Caf\\xe9\" 12 weight=300 italic=2 charset=255",
          "textat 100 200 centre baseline", "text \"Hello, \\\"world\\\"\\n\\\\ tab\\there\"", "text \"Grüße \\x01\"",
          "cptext right", "text \"\"", "arctext 0 0 100 100 450 900 bottom",
          "textframe 0 0 100 50 fit middle flags=256 rotate=300,50,25", "textframe 0 0 100 50 ref=7", "\nlabel ",
          "\nendlabel ", "endtextframe", "inline 0 0 20 10", "endinline", "textcolour 0x00C00000",
          "bkcolour 0x0000FF00", "bkmode 1", "rec SO_BEGINTEXTFRAME 0 0 10 10", "rec SO_SELECTFONT 12"})
        EXPECT_NE(text.find(form), std::string::npos) << form << "\n" << text;
}

} // namespace
