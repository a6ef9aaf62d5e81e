// The source statements of embedded objects, frames and tile settings: the
// bytes they store, the PNG they read, their errors, and the fill sample
// packing and dumping back to the identical file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "picta/bytes.h"
#include "picta/graphic_objects.h"
#include "picta/records.h"
#include "picta/source.h"
#include "scratch.h"

namespace {

using picta::ChunkDocument;

// Binary mode keeps every byte as it is on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The name given here is the one that opens each error message, as in "objects.src:1:".
bool compile(const std::string& source, ChunkDocument& doc, std::string& error)
{
    return picta::compileSource(source, "objects.src", doc, error);
}

const std::string kTile = std::string(PICTA_SAMPLES) + "/tile.png";

} // namespace

// The two words of data in front take 8 bytes, so the image does not start at position 0 and a
// position that was never stored would show. The PNG must follow byte for byte with nothing added.
TEST(ObjectSource, AnImageStoresItsPngAnObjectAndItsItem)
{
    ChunkDocument doc;
    std::string error;
    ASSERT_TRUE(compile("data 1 2\nimage \"" + kTile + "\" name=\"a tile\" rect=1,2,30,40\n", doc, error)) << error;
    const std::string png = fileBytes(kTile);
    const std::vector<uint8_t>& data = doc.bytes(CLASS_DATA);
    ASSERT_EQ(data.size(), 8 + png.size());
    EXPECT_EQ(std::string(data.begin() + 8, data.end()), png);

    ASSERT_EQ(doc.items().size(), 1u);
    EXPECT_EQ(doc.items()[0].type, uint32_t(ITEM_GRAPHICOBJECT));
    const std::vector<uint8_t>& objects = doc.bytes(CLASS_GRAPHICOBJECT);
    ASSERT_EQ(objects.size(), size_t(CH_GRAPHICOBJECT_SIZE));
    // This is a view of the vector's bytes and not a copy, so the document must stay alive and
    // unchanged while it is read.
    const WQBytes v = wqBytes(objects.data(), objects.size());
    EXPECT_EQ(wqGetU32(v, GO_KIND), uint32_t(GO_KIND_IMAGE));
    EXPECT_EQ(wqGetU32(v, GO_DATA_POSITION), 8u);
    EXPECT_EQ(wqGetU32(v, GO_DATA_LENGTH), png.size());
    // The name is read up to its first zero byte, so this also relies on the record terminating
    // it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(objects.data() + GO_NAME)), "a tile");
    WQRect r{};
    wqRect(v, GO_TARGET_RECT, &r);
    // One sum stands for the four edges: 1 + 2 + 30 + 40 = 73.
    EXPECT_EQ(r.left + r.top + r.right + r.bottom, 73);
    EXPECT_EQ(wqGetU32(v, GO_ITEM_ID), 0u);
}

// The frame's tag goes into its item, while position, size and borders go into the data. GF_BYTES
// is the whole length of that data, so neither the tile nor the picture adds to it.
TEST(ObjectSource, FramesTilesAndPicturesStoreTheirWords)
{
    ChunkDocument doc;
    std::string error;
    ASSERT_TRUE(compile("frame 10 -20 300 200 7 draw=1 top=4,0x00FF0000 bottom=8,0x0000FF00,3\n"
                        "tile 15 1 2 3 4\n"
                        "picture 2 name=\"other\"\n",
                        doc, error))
        << error;
    ASSERT_EQ(doc.items().size(), 3u);
    const ChunkItemInfo& frame = doc.items()[0];
    EXPECT_EQ(frame.type, uint32_t(ITEM_GRAPHICFRAME));
    EXPECT_EQ(frame.b, 7u);
    const std::vector<uint8_t>& data = doc.bytes(CLASS_DATA);
    ASSERT_EQ(data.size(), size_t(GF_BYTES));
    const WQBytes v = wqBytes(data.data(), data.size());
    // The statement gives no content, so this is the default of 1. The draw word below was set
    // explicitly.
    EXPECT_EQ(wqGetU32(v, GF_CONTENT), 1u);
    EXPECT_EQ(wqGetU32(v, GF_DRAW), 1u);
    EXPECT_EQ(wqGetI32(v, GF_Y), -20);
    EXPECT_EQ(wqGetI32(v, GF_WIDTH), 300);
    EXPECT_EQ(wqGetI32(v, GF_HEIGHT), 200);
    // A border word is found from the start of the borders, plus the side times the size of one
    // border, plus the field's offset. The left side was not given, so its width must read 0.
    EXPECT_EQ(wqGetU32(v, size_t(GF_BORDERS) + size_t(BD_TOP) * BD_BYTES + BD_COLOUR), 0x00FF0000u);
    EXPECT_EQ(wqGetU32(v, size_t(GF_BORDERS) + size_t(BD_BOTTOM) * BD_BYTES + BD_STYLE), 3u);
    EXPECT_EQ(wqGetU32(v, size_t(GF_BORDERS) + size_t(BD_LEFT) * BD_BYTES + BD_WIDTH), 0u);

    EXPECT_EQ(doc.items()[1].type, uint32_t(SO_TILEINFO));
    // Five words of four bytes each: the flags, width, height and origin of the tile.
    EXPECT_EQ(doc.items()[1].b, 20u);
    const WQBytes object = wqBytes(doc.bytes(CLASS_GRAPHICOBJECT).data(), CH_GRAPHICOBJECT_SIZE);
    EXPECT_EQ(wqGetU32(object, GO_KIND), uint32_t(GO_KIND_PICTURE));
    // For a picture the position word holds the section number from the statement, not an offset
    // into the data.
    EXPECT_EQ(wqGetU32(object, GO_DATA_POSITION), 2u);
}

TEST(ObjectSource, ErrorsNameTheLine)
{
    const std::string notPng = picta::test::scratchPath("notpng-") + "x.png";
    {
        // The inner block closes the stream, which writes the text out before the compiler opens
        // the file.
        std::ofstream out(notPng);
        out << "GIF89a is not what this is";
    }
    struct Case {
        std::string source;
        std::string error;
    } cases[] = {
        {"image \"/no/such/file.png\"\n", "objects.src:1: cannot read the image '/no/such/file.png': no such file"},
        {"image \"" + notPng + "\"\n", "objects.src:1: '" + notPng + "' is not a PNG image"},
        {"image \"" + kTile + "\" colour=1\n", "objects.src:1: image \"FILE.png\" [name=\"...\"] [rect=L,T,R,B] expected, got 'colour=1'"},
        {"frame 1 2 3 4\n", "objects.src:1: frame X Y WIDTH HEIGHT TAG [content=N] [draw=N] [top=W,C[,S]] [left=...] "
                            "[bottom=...] [right=...] expected"},
        {"frame 1 2 3 4 5 top=1\n", "objects.src:1: border WIDTH,COLOUR[,STYLE] expected"},
        {"tile 1 2 3\n", "objects.src:1: tile FLAGS WIDTH HEIGHT ORIGINX ORIGINY expected"},
        {"picture name=\"x\"\n", "objects.src:1: picture SECTION [name=\"...\"] [rect=L,T,R,B] expected"},
    };
    for (const Case& c : cases) {
        ChunkDocument doc;
        std::string error;
        EXPECT_FALSE(compile(c.source, doc, error)) << c.source;
        // The whole message is compared, so a change to the wording or to a statement's usage text
        // has to be made here as well.
        EXPECT_EQ(error, c.error);
    }
    std::remove(notPng.c_str());
}

// Two things are checked: that the dump uses the readable statements, and that compiling it gives
// the same bytes again. The second alone would also pass if everything were dumped in generic
// forms.
TEST(ObjectSource, TheFillSamplePacksAndDumpsBackToTheIdenticalFile)
{
    ChunkDocument doc;
    std::string error;
    ASSERT_TRUE(picta::compileSourceFile(std::string(PICTA_SAMPLES) + "/fills.src", doc, error)) << error;
    const std::string dump = picta::dumpDocument(doc);
    // A leading newline ties a form to the start of a line, and the closing space makes sure the
    // last value ends there, so 31 cannot match 310.
    for (const char* form : {"\ntile 15 0 0 0 0 ", "\nobject 1 ", " name=\"photo: a landscape\" rect=0,0,160,100 ",
                             "\nframe 740 500 200 130 31 top=6,0x001F4E79,0 left=6,0x001F4E79,0 "
                             "bottom=12,0x001F4E79,3 right=6,0x001F4E79,0 "})
        EXPECT_NE(dump.find(form), std::string::npos) << form;
    ChunkDocument again;
    ASSERT_TRUE(picta::compileSource(dump, "dump.src", again, error)) << error;
    EXPECT_TRUE(again.serialise() == doc.serialise());
}

// Losing data is the risk here: if the dump chose a short statement for such a record, the extra
// or missing words would be gone after the next compile.
TEST(ObjectSource, ObjectsAndFramesWithBytesOfTheirOwnDumpInTheGenericForms)
{
    // A word where the object statement writes none, a frame word the
    // statement cannot set, and a short tile record: each comes back whole.
    const char* sources[] = {
        "o: entry 13 u32:1 u32:0 u32:0 u32:7\nitem 26 @o 0 0\n",
        "item 26 0x000D0000 1 0\nentry 13 u32:2\n",
        "d: data u32:1 u32:2 u32:3 u32:4 u32:5\nitem 45 0 9 @d.pos\nbytes 3 hex:00\n",
        "rec SO_TILEINFO 1 2 3 4\n",
    };
    for (const char* source : sources) {
        ChunkDocument doc, again;
        std::string error;
        ASSERT_TRUE(compile(source, doc, error)) << error;
        const std::string dump = picta::dumpDocument(doc);
        ASSERT_TRUE(picta::compileSource(dump, "dump.src", again, error)) << error << "\n" << dump;
        // The comparison is between the compiled files, not the texts, so the dump is free to
        // spell a record differently from the source above.
        EXPECT_TRUE(again.serialise() == doc.serialise()) << source << dump;
    }
}
