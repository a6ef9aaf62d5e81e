// The statements of embedded objects and graphic frames: images read from
// PNG files, pictures of the same file, the frames that place them with
// their borders, and the tile settings of picture fills.
#include "tools/source/compiler.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "picta/bytes.h"
#include "picta/graphic_objects.h"
#include "picta/records.h"

namespace picta::source {

namespace {

// key=value options after the positional operands; a key may be given once.
std::map<std::string, std::string> keyed(const Tokens& t, size_t from, std::initializer_list<const char*> keys,
                                         const std::string& usage)
{
    // Splits at the first '=', so a value may hold others: top=1,0 gives the key top and the value
    // 1,0. A token without '=', an unknown key or a repeated one fails with the usage and the
    // token itself.
    std::map<std::string, std::string> out;
    for (size_t i = from; i < t.size(); ++i) {
        const size_t eq = t[i].find('=');
        const std::string key = t[i].substr(0, eq);
        bool known = false;
        for (const char* k : keys)
            known = known || key == k;
        if (eq == std::string::npos || !known || out.count(key))
            fail(usage + ", got '" + t[i] + "'");
        out[key] = t[i].substr(eq + 1);
    }
    return out;
}

// A file named by the source: relative names are found beside the source.
std::vector<uint8_t> readBeside(const std::string& sourceFile, const std::string& name)
{
    namespace fs = std::filesystem;
    fs::path path(name);
    // The directory of the source is tried first. If the file is not there, the name stays
    // relative and is looked up in the working directory. Absolute names are taken as they are.
    if (path.is_relative()) {
        const fs::path dir = fs::path(sourceFile).parent_path();
        // With an error code a failed lookup does not throw and simply counts as not found.
        std::error_code ec;
        if (!dir.empty() && fs::exists(dir / path, ec))
            path = dir / path;
    }
    std::error_code ec;
    // A directory or other special file is refused here too, before the stream is opened.
    if (!fs::is_regular_file(path, ec))
        fail("cannot read the image '" + name + "': no such file");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        fail("cannot read the image '" + name + "'");
    return bytes;
}

// The signature and header chunk of a PNG file: its width and height.
bool pngSize(const std::vector<uint8_t>& png, uint32_t* width, uint32_t* height)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 33 bytes are the 8 of the signature and the 25 of the header chunk: length, type, 13 bytes
    // of data and checksum. The reads below, up to byte 23, stay within that.
    if (png.size() < 33 || !std::equal(signature, signature + 8, png.begin()))
        return false;
    const WQBytes v = wqBytes(png.data(), png.size());
    if (wqGetU32(v, 12) != 0x49484452u) // IHDR
        return false;
    *width = wqGetU32(v, 16);
    *height = wqGetU32(v, 20);
    // A width or height of zero counts as not being a PNG image.
    return *width > 0 && *height > 0;
}

// The stored part of an object (class 13) and its item; the line's label
// names the item.
void addObject(Compiler& c, ChunkDocument& doc, uint32_t kind, uint32_t position, uint32_t length,
               const std::map<std::string, std::string>& o)
{
    // Starts as zeros, so an option that is not given leaves its field zero; objectStatement reads
    // such a field as absent and prints no option for it.
    std::vector<uint8_t> entry(CH_GRAPHICOBJECT_SIZE, 0);
    wqPutU32(&entry[GO_KIND], kind);
    wqPutU32(&entry[GO_DATA_POSITION], position);
    wqPutU32(&entry[GO_DATA_LENGTH], length);
    if (auto it = o.find("name"); it != o.end()) {
        const std::string name = parseQuoted(it->second);
        // One byte must stay free, so that a zero ends the name within its field; objectStatement
        // refuses a name without one.
        if (name.size() >= GO_NAME_BYTES)
            fail("an object's name takes at most " + std::to_string(GO_NAME_BYTES - 1) + " bytes");
        std::copy(name.begin(), name.end(), entry.begin() + GO_NAME);
    }
    if (auto it = o.find("rect"); it != o.end()) {
        const std::vector<uint32_t> r = c.components(it->second, 4, 4, "rect=LEFT,TOP,RIGHT,BOTTOM expected");
        for (size_t i = 0; i < 4; ++i)
            wqPutU32(&entry[GO_TARGET_RECT + 4 * i], r[i]);
    }
    // The entry goes in before the item, which needs its id. The dumper counts on this order: it
    // prints an object statement when the item refers to the last entry that arrived and its other
    // two fields are zero.
    const uint32_t id = doc.addEntries(CLASS_GRAPHICOBJECT, entry);
    c.defineLabel({Symbol::ITEM, doc.addItem({ITEM_GRAPHICOBJECT, id, 0, 0}), 0, 0, false});
}

// A border option: WIDTH,COLOUR[,STYLE] into its 20-byte descriptor.
void putBorder(Compiler& c, std::vector<uint8_t>& data, int side, const std::string& text)
{
    const std::vector<uint32_t> b = c.components(text, 2, 3, "border WIDTH,COLOUR[,STYLE] expected");
    // side picks one of four descriptors in a row, in the order top, left, bottom, right. The
    // caller's buffer must already be GF_BYTES long.
    uint8_t* d = &data[GF_BORDERS + size_t(side) * BD_BYTES];
    wqPutU32(d + BD_WIDTH, b[0]);
    wqPutU32(d + BD_COLOUR, b[1]);
    // Without STYLE the border is solid. frameStatement therefore writes the style of each border
    // it prints, so that a stored zero is not turned into solid.
    wqPutU32(d + BD_STYLE, b.size() > 2 ? b[2] : uint32_t(BD_STYLE_SOLID));
}

} // namespace

bool objectStatements(Compiler& c, const Tokens& t, ChunkDocument& doc)
{
    // Returns false for a keyword it does not know and true once a statement has been written;
    // wrong operands end in fail.
    const std::string& kw = t[0];
    if (kw == "image") {
        const std::string usage = "image \"FILE.png\" [name=\"...\"] [rect=L,T,R,B] expected";
        if (t.size() < 2)
            fail(usage);
        const auto o = keyed(t, 2, {"name", "rect"}, usage);
        // The file name may be quoted or bare; a quoted one can hold spaces or escapes, which
        // parseQuoted resolves.
        const std::string file = t[1].size() > 1 && t[1][0] == '"' ? parseQuoted(t[1]) : t[1];
        // Read on both passes: what follows is placed after the image's bytes.
        const std::vector<uint8_t> png = readBeside(c.fileName(), file);
        // The size is read just to check the file; neither number is stored.
        uint32_t w, h;
        if (!pngSize(png, &w, &h))
            fail("'" + file + "' is not a PNG image");
        // Tested before the bytes are added and before the length is narrowed to 32 bits.
        if (png.size() > maxDocument)
            fail("the document passes the 4 GiB that a chunk file can hold");
        const uint32_t position = doc.addBytes(CLASS_DATA, png);
        addObject(c, doc, GO_KIND_IMAGE, position, static_cast<uint32_t>(png.size()), o);
        return true;
    }
    if (kw == "picture" || kw == "object") {
        const bool generic = kw == "object";
        const std::string usage = generic ? "object KIND POSITION LENGTH [name=\"...\"] [rect=L,T,R,B] expected"
                                          : "picture SECTION [name=\"...\"] [rect=L,T,R,B] expected";
        // Counts the keyword as well. Testing the last positional token for '=' catches a left-out
        // operand, as in picture name="a", where the option would otherwise be taken for the
        // section.
        const size_t positional = generic ? 4 : 2;
        if (t.size() < positional || t[positional - 1].find('=') != std::string::npos)
            fail(usage);
        const auto o = keyed(t, positional, {"name", "rect"}, usage);
        // Both forms share one entry layout. A picture stores its section in the position field
        // and has a length of zero.
        if (generic)
            addObject(c, doc, c.scalar(t[1]), c.scalar(t[2]), c.scalar(t[3]), o);
        else
            addObject(c, doc, GO_KIND_PICTURE, c.scalar(t[1]), 0, o);
        return true;
    }
    if (kw == "frame") {
        const std::string usage = "frame X Y WIDTH HEIGHT TAG [content=N] [draw=N] [top=W,C[,S]] [left=...] "
                                  "[bottom=...] [right=...] expected";
        if (t.size() < 6)
            fail(usage);
        const auto o = keyed(t, 6, {"content", "draw", "top", "left", "bottom", "right"}, usage);
        std::vector<uint8_t> data(GF_BYTES, 0);
        // The defaults 1 for content and 2 for draw are the values that frameStatement leaves out.
        // They must be changed in both places, or a dumped frame compiles to other bytes.
        wqPutU32(&data[GF_CONTENT], o.count("content") ? c.scalar(o.at("content")) : 1);
        wqPutU32(&data[GF_DRAW], o.count("draw") ? c.scalar(o.at("draw")) : 2);
        wqPutU32(&data[GF_X], c.scalar(t[1]));
        wqPutU32(&data[GF_Y], c.scalar(t[2]));
        wqPutU32(&data[GF_WIDTH], c.scalar(t[3]));
        wqPutU32(&data[GF_HEIGHT], c.scalar(t[4]));
        const char* sides[4] = {"top", "left", "bottom", "right"};
        // Sides that are not named keep a descriptor of zeros, which frameStatement takes as no
        // border.
        for (int side = 0; side < 4; ++side)
            if (o.count(sides[side]))
                putBorder(c, data, side, o.at(sides[side]));
        // The block is added first because the item stores its position in the third field. The
        // item's first field stays zero and the second holds TAG, as frameStatement expects.
        const uint32_t position = doc.addBytes(CLASS_DATA, data);
        Symbol s{Symbol::ITEM, 0, position, GF_BYTES, true};
        s.id = doc.addItem({ITEM_GRAPHICFRAME, 0, c.scalar(t[5]), position});
        c.defineLabel(s);
        return true;
    }
    if (kw == "tile") {
        if (t.size() != 6)
            fail("tile FLAGS WIDTH HEIGHT ORIGINX ORIGINY expected");
        // Five operands of four bytes give the 20 bytes that tileStatement asks for.
        std::vector<uint8_t> data;
        for (size_t i = 1; i < 6; ++i)
            putBE(data, c.scalar(t[i]), 4);
        c.addRecord(doc, SO_TILEINFO, data);
        return true;
    }
    return false;
}

namespace {

std::string number(uint32_t w)
{
    // Small signed values are written in decimal, others in hex: 0xFFFFFFF6 becomes -10 and 40000
    // becomes 0x00009C40.
    const int32_t v = static_cast<int32_t>(w);
    if (v >= -32768 && v <= 32767)
        return std::to_string(v);
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", w);
    return buf;
}

bool zeros(const uint8_t* p, size_t from, size_t to)
{
    // The range excludes to, and an empty range counts as zero.
    for (size_t i = from; i < to; ++i)
        if (p[i])
            return false;
    return true;
}

} // namespace

std::string objectStatement(const uint8_t* entry)
{
    const WQBytes v = wqBytes(entry, CH_GRAPHICOBJECT_SIZE);
    // strnlen stops at the field's end, so a result of GO_NAME_BYTES means that no zero ends the
    // name. Bytes that the statement has no operand for must be zero as well; otherwise the empty
    // result sends the entry to the generic hex form, which keeps them.
    const size_t name = strnlen(reinterpret_cast<const char*>(entry + GO_NAME), GO_NAME_BYTES);
    if (name == GO_NAME_BYTES || !zeros(entry, 12, GO_NAME) || !zeros(entry, GO_NAME + name, GO_TARGET_RECT) ||
        !zeros(entry, GO_TARGET_RECT + 16, CH_GRAPHICOBJECT_SIZE))
        return "";
    // The generic form serves images and pictures too. It gives position and length as numbers, so
    // an image's bytes can be printed as data and no file is needed to compile the dump.
    std::string s = "object";
    for (size_t at : {size_t(GO_KIND), size_t(GO_DATA_POSITION), size_t(GO_DATA_LENGTH)}) {
        s += ' ';
        s += number(wqGetU32(v, at));
    }
    if (name) {
        s += " name=";
        s += quoteText(entry + GO_NAME, name);
    }
    // A rectangle of four zeros is left out, as addObject stores the same zeros when the option is
    // missing.
    if (!zeros(entry, GO_TARGET_RECT, GO_TARGET_RECT + 16)) {
        s += " rect=";
        for (size_t i = 0; i < 4; ++i) {
            if (i)
                s += ',';
            s += number(wqGetU32(v, GO_TARGET_RECT + 4 * i));
        }
    }
    return s;
}

std::string frameStatement(const ChunkItemInfo& item, WQBytes data)
{
    if (item.type != ITEM_GRAPHICFRAME || item.a != 0 || data.size != GF_BYTES)
        return "";
    const uint8_t* d = data.data;
    // These stretches of the block have no operand in the statement. A value there could not be
    // written back, so the item then goes to the generic form.
    if (!zeros(d, 16, GF_WIDTH) || !zeros(d, 84, GF_BORDERS) || !zeros(d, GF_BORDERS + 4 * BD_BYTES, GF_BYTES))
        return "";
    std::string s = "frame";
    // The operands come in the order X Y WIDTH HEIGHT TAG; the tag is taken from the item, not
    // from the data block.
    for (uint32_t w : {wqGetU32(data, GF_X), wqGetU32(data, GF_Y), wqGetU32(data, GF_WIDTH), wqGetU32(data, GF_HEIGHT),
                       item.b}) {
        s += ' ';
        s += number(w);
    }
    if (wqGetU32(data, GF_CONTENT) != 1) {
        s += " content=";
        s += number(wqGetU32(data, GF_CONTENT));
    }
    if (wqGetU32(data, GF_DRAW) != 2) {
        s += " draw=";
        s += number(wqGetU32(data, GF_DRAW));
    }
    const char* sides[4] = {"top", "left", "bottom", "right"};
    for (size_t side = 0; side < 4; ++side) {
        const size_t at = GF_BORDERS + side * BD_BYTES;
        // A descriptor has 20 bytes, but a border option sets just three words, so the last eight
        // must be zero.
        if (!zeros(d, at + 12, at + BD_BYTES))
            return "";
        // Skipped when width, colour and style are all zero. A border with a width of zero but a
        // colour is still written, since its bytes differ from an absent one.
        if (zeros(d, at, at + 12))
            continue;
        s += ' ';
        s += sides[side];
        s += '=';
        s += number(wqGetU32(data, at + BD_WIDTH));
        s += ',';
        s += number(wqGetU32(data, at + BD_COLOUR));
        s += ',';
        s += number(wqGetU32(data, at + BD_STYLE));
    }
    return s;
}

std::string tileStatement(WQBytes data)
{
    // Any other length gives an empty string, and recordStatement goes on to its remaining forms.
    if (data.size != 20)
        return "";
    std::string s = "tile";
    for (size_t i = 0; i < 5; ++i) {
        s += ' ';
        s += number(wqGetU32(data, 4 * i));
    }
    return s;
}

} // namespace picta::source
