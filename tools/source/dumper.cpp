// The dumper: chunk document -> source text that compiles back to the same file.
//
// Data and entries are printed just before the item they arrive with, so the
// arrival marks come out the same; records, headers and palettes whose data
// sits where their statement would put it are printed in their readable
// forms, everything else in the generic ones.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "picta/bytes.h"
#include "picta/graphic_objects.h"
#include "picta/records.h"
#include "picta/source.h"
#include "tools/source/compiler.h"

namespace picta {

namespace {

std::string hexWord(uint32_t w)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", w);
    return buf;
}

// Coordinates and counts read best in decimal, colours, kinds and flags in hex.
std::string word(uint32_t w)
{
    // The word is read as signed, so 0xFFFFFFFF prints as -1, while 32768 is just past the decimal
    // range and prints as 0x00008000.
    int32_t v = static_cast<int32_t>(w);
    return v >= -32768 && v <= 32767 ? std::to_string(v) : hexWord(w);
}

std::string typeWord(uint32_t type)
{
    return type < 0x100 ? std::to_string(type) : hexWord(type);
}

std::string hex(const uint8_t* p, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string s = "hex:";
    for (size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

// from is an offset in bytes but n counts 32-bit words; the callers work out both from a length
// they have already tested.
std::string words(WQBytes v, size_t from, size_t n, const char* sep)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += (i ? sep : "") + word(wqGetU32(v, from + 4 * i));
    return s;
}

std::string typeName(uint32_t type)
{
    // A type without a record name falls back to its number, so the result is never empty.
    const char* name = type <= 0xFFFF ? WQMRecordName(type) : nullptr;
    return name ? name : typeWord(type);
}

// The values of a record's data in the most readable form that gives the same bytes.
std::string recordValues(uint32_t type, WQBytes v)
{
    // A named form is used when the length is exactly the one that form writes. A pen record of 12
    // bytes, for example, leaves the switch and is printed as three plain words, so no byte is
    // lost or added.
    size_t n = v.size;
    if (n == 0)
        return "";
    switch (type) {
    case SO_SELECTPEN:
    case SO_SELECTPENEX:
        if (n == 16)
            return " pen:" + words(v, 0, 4, ",");
        break;
    case SO_SELECTBRUSH:
    case SO_SELECTBRUSHEX:
        if (n == 12)
            return " brush:" + words(v, 0, 3, ",");
        break;
    case SO_RECTANGLE:
    case SO_ELLIPSE:
        if (n == 16)
            return " rect:" + words(v, 0, 4, ",");
        break;
    case SO_LINE:
        if (n == 16)
            return " point:" + words(v, 0, 2, ",") + " point:" + words(v, 8, 2, ",");
        break;
    case SO_ARC:
    case SO_CHORD:
    case SO_PIE:
    case SO_ARCCLOCKWISE:
        if (n == 32)
            return " box:" + words(v, 0, 8, ",");
        break;
    case SO_POINTS:
        // Each point is two words, so 24 bytes give n / 4 = 6 values, which are three points.
        if (n % 8 == 0)
            return " points:" + words(v, 0, n / 4, ",");
        break;
    default:
        break;
    }
    std::string out = " ";
    // Plain words can express whole multiples of four bytes; any other length needs the hex form.
    out += n % 4 == 0 ? words(v, 0, n / 4, " ") : hex(v.data, n);
    return out;
}

// The drawing statement that writes this record, or its rec form.
std::string recordStatement(uint32_t type, WQBytes v)
{
    // Takes the index of a word, not a byte offset: w(3) reads bytes 12 to 15.
    auto w = [&](size_t i) { return word(wqGetU32(v, 4 * i)); };
    switch (type) {
    case SO_SELECTPEN:
        // The third word is left out when it is zero, because drawingStatements puts a zero back
        // for a pen with three operands. The brush below drops its third word for the same reason.
        if (v.size == 16)
            return wqGetU32(v, 8) == 0 ? "pen " + w(0) + " " + w(1) + " " + w(3)
                                       : "pen " + w(0) + " " + w(1) + " " + w(2) + " " + w(3);
        break;
    case SO_SELECTBRUSH:
        if (v.size == 12)
            return "brush " + w(0) + " " + w(1) + (wqGetU32(v, 8) ? " " + w(2) : "");
        break;
    case SO_RECTANGLE:
    case SO_ELLIPSE:
        if (v.size == 16)
            return (type == SO_RECTANGLE ? "rectangle " : "ellipse ") + words(v, 0, 4, " ");
        break;
    case SO_LINE:
        if (v.size == 16)
            return "line " + words(v, 0, 4, " ");
        break;
    case SO_TILEINFO:
        if (std::string tile = source::tileStatement(v); !tile.empty())
            return tile;
        break;
    default:
        // An empty string means that the helper has no statement for these bytes, and the next
        // form is tried. The rec form at the end takes whatever is left.
        if (std::string text = source::textRecordStatement(type, v); !text.empty())
            return text;
        if (std::string chart = source::chartRecordStatement(type, v, word); !chart.empty())
            return chart;
        break;
    }
    std::string statement;
    if (source::transformStatementText(type, v, statement))
        return statement;
    return "rec " + typeName(type) + recordValues(type, v);
}

// The id a line's first entry gets, as a comment for people following references.
std::string idNote(uint32_t id)
{
    return "    # " + hexWord(id);
}

// Walks the items in order with two extents per class: target_ says how much has arrived with the
// items so far, done_ how much has been printed. Before each statement the difference is printed
// as generic lines, except for the part that the statement writes itself. Extents count bytes in
// unkeyed classes and entries in keyed ones.
class Dumper {
public:
    explicit Dumper(const ChunkDocument& doc) : doc_(doc)
    {
        // Grouped by item, so that advance can take in an item's marks with one lookup.
        for (const ArrivalMark& m : doc.marks())
            marksOf_[m.item].push_back(m);
        noteValueFormats();
        // Both maps get a key for each class except the items themselves. The at() calls rely on
        // these keys, and the loops over the maps visit the classes through them, so a class
        // without marks is still printed at the end.
        for (const ChunkClassLayout& s : chunkClassLayouts())
            if (s.cls != CLASS_ITEM)
                done_[s.cls] = target_[s.cls] = 0;
    }

    std::string run();

private:
    void noteValueFormats();
    std::string valueStatement(uint32_t id, const uint8_t* entry) const;
    void gap(int cls, uint32_t to);
    void item(uint32_t k);
    bool poly(uint32_t k);
    // Takes in the marks of item k.
    void advance(uint32_t k)
    {
        // A mark holds the total extent of its class, not an increase, so it replaces the earlier
        // target. An item without marks leaves the targets as they are.
        auto it = marksOf_.find(k);
        if (it != marksOf_.end())
            for (const ArrivalMark& m : it->second)
                target_[m.cls] = m.extent;
    }
    // Non-zero when item k brings nothing but class-7 bytes up to `records`.
    bool bringsOnlyRecords(uint32_t k, uint32_t records) const
    {
        // Without marks nothing new arrives, so the extent asked for must already be the current
        // one.
        auto it = marksOf_.find(k);
        if (it == marksOf_.end())
            return records == target_.at(CLASS_RECORD);
        for (const ArrivalMark& m : it->second)
            if (m.cls != CLASS_RECORD || m.extent != records)
                return false;
        return true;
    }
    std::string dataBlock(const ChunkItemInfo& it, uint32_t dataEnd) const;
    // The frame statement of a graphic-frame item whose data is the last
    // block to arrive with it, or empty.
    std::string frameOf(const ChunkItemInfo& it, uint32_t dataEnd) const
    {
        // The block must lie wholly in the part not yet printed and end exactly where the arrived
        // data ends, since the frame statement appends its block there. The sum is taken in 64
        // bits so that it cannot wrap.
        if (it.type != ITEM_GRAPHICFRAME || it.c < done_.at(CLASS_DATA) || uint64_t(it.c) + GF_BYTES != dataEnd)
            return "";
        return source::frameStatement(it, wqBytes(doc_.bytes(CLASS_DATA).data() + it.c, GF_BYTES));
    }
    // The object statement of a graphic-object item whose entry is the last
    // to arrive with it, or empty.
    std::string objectOf(const ChunkItemInfo& it) const
    {
        // Entry ids run on from baseId, so with five entries arrived the last one has the id
        // baseId + 4, and the item must refer to that one.
        const ChunkClassLayout& layout = *chunkClassLayout(CLASS_GRAPHICOBJECT);
        const uint32_t arrived = target_.at(CLASS_GRAPHICOBJECT);
        if (it.type != ITEM_GRAPHICOBJECT || it.b || it.c || arrived <= done_.at(CLASS_GRAPHICOBJECT) ||
            it.a != layout.baseId + arrived - 1)
            return "";
        return source::objectStatement(doc_.bytes(CLASS_GRAPHICOBJECT).data() + size_t(arrived - 1) * layout.entrySize);
    }

    // Held by reference, so the document must outlive the dumper.
    const ChunkDocument& doc_;
    std::map<int, uint32_t> done_;   // extent printed so far, per class
    std::map<int, uint32_t> target_; // extent that arrives with the items up to the current one
    std::map<uint32_t, std::vector<ArrivalMark>> marksOf_;
    // Format words that value items and axis records give stored numbers, by id.
    std::map<uint32_t, uint32_t> valueFormats_;
    std::ostringstream out_;
};

void Dumper::noteValueFormats()
{
    // Both sources give an id and a format: a value item in a and b, an axis record in its first
    // two words. emplace keeps the first format noted for an id. If a later use disagrees, the
    // stored number is still printed from its own bytes, so the output stays exact.
    const std::vector<uint8_t>& r = doc_.bytes(CLASS_RECORD);
    for (const ChunkItemInfo& it : doc_.items()) {
        if (it.type == ITEM_DATAVALUE) {
            valueFormats_.emplace(it.a, it.b);
        } else if ((it.type == SO_AXISMIN || it.type == SO_AXISMAX || it.type == SO_AXISMAJORUNIT ||
                    it.type == SO_AXISMINORUNIT) &&
                   it.b >= 8 && uint64_t(it.a) + it.b <= r.size()) {
            WQBytes v = wqBytes(r.data() + it.a, it.b);
            valueFormats_.emplace(wqGetU32(v, 0), wqGetU32(v, 4));
        }
    }
}

// `value TYPE:V` for a stored number whose format a value item or an axis
// record gives, when that statement writes exactly its bytes; else empty.
std::string Dumper::valueStatement(uint32_t id, const uint8_t* entry) const
{
    // An id that no item or axis record mentions has no known format, and gap then prints its
    // entry in hex.
    auto it = valueFormats_.find(id);
    if (it == valueFormats_.end())
        return "";
    WQBytes v = wqBytes(entry, CH_VALUE_SIZE);
    // The statement has no operand for the bytes after the number, so they must be zero. An i16
    // entry with byte 2 set is printed in hex instead.
    auto zeroFrom = [&](size_t n) {
        for (size_t i = n; i < CH_VALUE_SIZE; ++i)
            if (entry[i])
                return false;
        return true;
    };
    switch (it->second) {
    case FMT_INT32:
        return zeroFrom(4) ? "value i32:" + std::to_string(wqGetI32(v, 0)) : "";
    case FMT_UINT32:
        return zeroFrom(4) ? "value u32:" + std::to_string(wqGetU32(v, 0)) : "";
    case FMT_INT16:
        return zeroFrom(2) ? "value i16:" + std::to_string(static_cast<int16_t>(wqGetU16(v, 0))) : "";
    case FMT_UINT16:
        return zeroFrom(2) ? "value u16:" + std::to_string(wqGetU16(v, 0)) : "";
    case FMT_DOUBLE: {
        double d = 0.0;
        wqF64(v, 0, &d);
        // Infinities, NaNs and subnormal numbers are left to the hex form.
        if (!zeroFrom(8) || !(std::isnormal(d) || d == 0.0))
            return "";
        char text[64];
        // Without a precision to_chars writes the shortest text that reads back as the same
        // double, so 0.1 prints as 0.1 and keeps its bits.
        const auto r = std::to_chars(text, text + sizeof text, d);
        return "value f64:" + std::string(text, r.ptr);
    }
    default:
        return "";
    }
}

void Dumper::gap(int cls, uint32_t to)
{
    // Prints what lies between done_ and the given extent and moves done_ along, since from is a
    // reference into the map. A call for an extent already reached prints nothing, so callers need
    // not test for that.
    const ChunkClassLayout& layout = *chunkClassLayout(cls);
    const std::vector<uint8_t>& b = doc_.bytes(cls);
    uint32_t& from = done_[cls];
    WQBytes v = wqBytes(b.data(), b.size());
    while (from < to) {
        if (!layout.keyed) {
            // Long runs are cut into lines of 32 bytes: 70 bytes give lines of 32, 32 and 6.
            uint32_t n = std::min<uint32_t>(to - from, 32);
            out_ << (cls == CLASS_DATA ? "data " : "bytes 7 ") << hex(b.data() + from, n) << "\n";
            from += n;
            continue;
        }
        size_t at = size_t(from) * layout.entrySize;
        switch (cls) {
        case CLASS_PALETTE: {
            // Up to eight colours share a line, and the note gives the id of the first. The step
            // is n entries, so this case continues past the single increment at the end of the
            // loop.
            uint32_t n = std::min<uint32_t>(to - from, 8);
            out_ << "entry 8 " << words(v, at, n, " ") << idNote(layout.baseId + from) << "\n";
            from += n;
            continue;
        }
        case CLASS_TAG: {
            // The second word of a tag is its kind, printed before the first and third words; a
            // kind without a name is written in hex.
            uint32_t kind = wqGetU32(v, at + 4);
            const char* name = kind == TAG_KIND_PATH            ? "path"
                               : kind == TAG_KIND_GRAPHICFRAME  ? "frame"
                               : kind == TAG_KIND_TEXT          ? "text"
                               : kind == TAG_KIND_NUMBERFORMAT  ? "numberformat"
                                                                : nullptr;
            out_ << "tag " << (name ? name : hexWord(kind)) << " " << word(wqGetU32(v, at)) << " "
                 << word(wqGetU32(v, at + 8)) << idNote(layout.baseId + from) << "\n";
            break;
        }
        case CLASS_HEADER:
            out_ << "entry " << cls << " " << words(v, at, layout.entrySize / 4, " ") << idNote(layout.baseId + from) << "\n";
            break;
        case CLASS_VALUE:
            // A value that has no readable form falls through to the generic hex entry.
            if (std::string value = valueStatement(layout.baseId + from, b.data() + at); !value.empty()) {
                out_ << value << idNote(layout.baseId + from) << "\n";
                break;
            }
            [[fallthrough]];
        default: {
            // The compiler zero-pads an entry, so its trailing zeros need not be written.
            size_t n = layout.entrySize;
            // At least one byte is kept, so an entry of all zeros is written as hex:00 and not as
            // an empty operand.
            while (n > 1 && b[at + n - 1] == 0)
                --n;
            out_ << "entry " << cls << " " << hex(b.data() + at, n) << idNote(layout.baseId + from) << "\n";
            break;
        }
        }
        ++from;
    }
}

// The pattern or gradient statement that writes this item and the data block
// just before it, or empty.
std::string Dumper::dataBlock(const ChunkItemInfo& it, uint32_t dataEnd) const
{
    // The item must give the same position in a and b, and its block must be the last data to
    // arrive and not yet printed, because the statement writes the block together with the item.
    if (it.type != ITEM_DATABLOCK || it.a != it.b || it.a < done_.at(CLASS_DATA) || uint64_t(it.a) + it.c != dataEnd)
        return "";
    const std::vector<uint8_t>& d = doc_.bytes(CLASS_DATA);
    WQBytes v = wqBytes(d.data() + it.a, it.c);
    // Twenty bytes can only be the gradient form, since a pattern takes at least 26: six words and
    // one row.
    if (it.c == 20)
        return "gradient " + words(v, 0, 5, " ");
    uint32_t rows = wqGetU32(v, 8);
    // The length must agree with the row count, so eight rows need 24 + 16 = 40 bytes. The other
    // header words have no operand in the pattern statement, so a block with different values
    // there is left to the generic forms.
    if (it.c < 26 || it.c != 24 + uint64_t(rows) * 2 || wqGetU32(v, 0) != 0 || wqGetU32(v, 4) != 8 ||
        wqGetU32(v, 12) != 2 || wqGetU32(v, 16) != 1 || wqGetU32(v, 20) != 1)
        return "";
    std::string form = "pattern";
    for (uint32_t r = 0; r < rows; ++r) {
        uint16_t row = wqGetU16(v, 24 + 2 * r);
        // A row is stored in 16 bits but printed as one byte, so a row with its high byte set
        // rules the statement out.
        if (row > 0xFF)
            return "";
        char buf[8];
        std::snprintf(buf, sizeof buf, " 0x%02X", row);
        form += buf;
    }
    return form;
}

void Dumper::item(uint32_t k)
{
    // The statement is built in line while gap writes straight to out_, so that all data arriving
    // with the item comes out before it. Each readable form is tried in turn, and its conditions
    // make sure that the compiler would put the same bytes in the same place.
    const ChunkItemInfo& it = doc_.items()[k];
    advance(k);
    std::map<int, uint32_t>& target = target_;
    std::ostringstream line;
    int consumed = -1; // the class whose last data the statement itself writes

    const ChunkClassLayout& header = *chunkClassLayout(CLASS_HEADER);
    const ChunkClassLayout& palette = *chunkClassLayout(CLASS_PALETTE);
    // The record's data must be the last to arrive. With 100 bytes printed and 140 arrived, an
    // item at 120 with length 20 fits: gap prints bytes 100 to 119 and the statement writes the
    // rest. One at 110 with length 20 does not, and becomes an item line after its bytes.
    if (it.type >= 0x100 && it.type <= 0x4FF && it.c == 0 && it.b <= 0xFFFF && it.a >= done_[CLASS_RECORD] &&
        uint64_t(it.a) + it.b == target[CLASS_RECORD]) {
        gap(CLASS_RECORD, it.a);
        const std::vector<uint8_t>& r = doc_.bytes(CLASS_RECORD);
        line << recordStatement(it.type, wqBytes(r.data() + it.a, it.b));
        consumed = CLASS_RECORD;
    } else if (it.type == ITEM_HEADER && it.b == 0 && it.c == 0 && target[CLASS_HEADER] > done_[CLASS_HEADER] &&
               it.a == header.baseId + target[CLASS_HEADER] - 1) {
        // Entries that arrived before the header's own are printed first, in the generic form.
        gap(CLASS_HEADER, target[CLASS_HEADER] - 1);
        const std::vector<uint8_t>& h = doc_.bytes(CLASS_HEADER);
        WQBytes v = wqBytes(h.data() + size_t(target[CLASS_HEADER] - 1) * CH_HEADER_SIZE, CH_HEADER_SIZE);
        line << "header " << words(v, 4, 4, " ") << " upi=" << words(v, 20, 2, ",") << " flags=" << word(wqGetU32(v, 28))
             << " page=" << word(wqGetU32(v, 32)) << " brush=" << words(v, 36, 3, ",");
        // The first word has no place in the usual form and is named just when it is not zero.
        if (wqGetU32(v, 0))
            line << " word0=" << word(wqGetU32(v, 0));
        // This palette must own the last b entries that arrived, none of them printed yet, and c
        // must be their size in bytes.
        consumed = CLASS_HEADER;
    } else if (it.type == ITEM_PALETTE && uint64_t(it.b) * CH_PALETTE_SIZE == it.c &&
               it.b <= target[CLASS_PALETTE] - done_[CLASS_PALETTE] &&
               it.a == palette.baseId + target[CLASS_PALETTE] - it.b) {
        gap(CLASS_PALETTE, target[CLASS_PALETTE] - it.b);
        const std::vector<uint8_t>& p = doc_.bytes(CLASS_PALETTE);
        WQBytes v = wqBytes(p.data(), p.size());
        line << "palette";
        // The gap has moved done_ up to the palette's first entry, so the colours are counted from
        // there.
        for (uint32_t i = 0; i < it.b; ++i)
            line << " " << word(wqGetU32(v, size_t(done_[CLASS_PALETTE] + i) * 4));
        consumed = CLASS_PALETTE;
    } else if (it.type == ITEM_TEXTRUN && it.c == 0 && it.a >= done_[CLASS_DATA] &&
               uint64_t(it.a) + it.b == target[CLASS_DATA]) {
        gap(CLASS_DATA, it.a);
        line << "text " << source::quoteText(doc_.bytes(CLASS_DATA).data() + it.a, it.b);
        consumed = CLASS_DATA;
    } else if (std::string frame = frameOf(it, target[CLASS_DATA]); !frame.empty()) {
        gap(CLASS_DATA, it.c);
        line << frame;
        consumed = CLASS_DATA;
    } else if (std::string object = objectOf(it); !object.empty()) {
        gap(CLASS_GRAPHICOBJECT, target[CLASS_GRAPHICOBJECT] - 1);
        line << object;
        consumed = CLASS_GRAPHICOBJECT;
    } else if (std::string form = dataBlock(it, target[CLASS_DATA]); !form.empty()) {
        gap(CLASS_DATA, it.a);
        line << form;
        // The short forms below have no operand for the fields tested against zero; an item with
        // another value there needs the generic item line.
        consumed = CLASS_DATA;
    } else if (it.type == ITEM_CONTROL && it.b == 0 && it.c == 0) {
        line << "ctl " << word(it.a);
    } else if (it.type == ITEM_BEGINBLOCK && it.b == 0 && it.c == 0) {
        line << "begin " << hexWord(it.a);
    } else if (it.type == ITEM_ENDBLOCK && it.a == 0 && it.b == 0 && it.c == 0) {
        line << "end";
    } else if (it.type == ITEM_SECTION && it.a == 0) {
        line << "section flags=" << word(it.b) << " base=" << word(it.c);
    } else {
        // Nothing is consumed here, so the data that arrived with the item is printed in full
        // ahead of it.
        line << "item " << (it.type >= 0x100 && it.type <= 0x4FF ? typeName(it.type) : typeWord(it.type)) << " "
             << word(it.a) << " " << word(it.b) << " " << word(it.c);
    }
    // The consumed class is left out, because its last part is written by the statement itself and
    // would otherwise appear twice.
    for (auto& [cls, n] : target)
        if (cls != consumed)
            gap(cls, n);
    // Counts the statement's own data as printed; without this the next gap would print it again.
    if (consumed >= 0)
        done_[consumed] = target[consumed];
    out_ << line.str() << "    # " << k << "\n";
}

// A polyline or polygon statement for the poly object that starts at item k
// when its three records lie as that statement writes them.
bool Dumper::poly(uint32_t k)
{
    const std::vector<ChunkItemInfo>& items = doc_.items();
    if (uint64_t(k) + 2 >= items.size())
        return false;
    const ChunkItemInfo &start = items[k], &points = items[k + 1], &end = items[k + 2];
    // The three records must follow one another without a hole: with the start at 40, its 8 bytes
    // put the points at 48, and three points put the empty end record at 72. The start must also
    // lie in the part not yet printed.
    if (start.type != SO_STARTPOLY || start.b != 8 || start.c || points.type != SO_POINTS || points.c ||
        points.a != uint64_t(start.a) + 8 || points.b % 8 || points.b > 0xFFFF || end.type != SO_ENDPOLY ||
        end.b || end.c || end.a != uint64_t(points.a) + points.b || start.a < done_[CLASS_RECORD])
        return false;
    const std::vector<uint8_t>& r = doc_.bytes(CLASS_RECORD);
    WQBytes head = wqBytes(r.data() + start.a, 8);
    uint32_t kind = wqGetU32(head, 0), count = wqGetU32(head, 4);
    // kind + 1 is the least number of points the statement accepts: two for a polyline, three for
    // a polygon. The stored count must match the length of the points, since the compiler works it
    // out from the operands.
    if ((kind != 1 && kind != 2) || count != points.b / 8 || count < kind + 1)
        return false;
    // A failed match must leave target_ as it was, as run then passes the same item to item(),
    // which takes in the marks itself.
    std::map<int, uint32_t> saved = target_;
    advance(k);
    // The start item may bring data of other classes, which is printed ahead of the statement. The
    // second item may bring nothing but its own points and the third no marks at all, since one
    // statement leaves no place between them for anything else.
    bool fits = target_[CLASS_RECORD] == start.a + 8 && bringsOnlyRecords(k + 1, points.a + points.b) &&
                marksOf_.find(k + 2) == marksOf_.end();
    if (!fits) {
        target_ = saved;
        return false;
    }
    // From here the match is certain. The target covers the points too, but the records are
    // printed just up to the start.
    target_[CLASS_RECORD] = points.a + points.b;
    gap(CLASS_RECORD, start.a);
    for (auto& [cls, n] : target_)
        if (cls != CLASS_RECORD)
            gap(cls, n);
    // The statement writes the start and the points itself, so both count as printed.
    done_[CLASS_RECORD] = target_[CLASS_RECORD];
    out_ << (kind == 1 ? "polyline " : "polygon ") << words(wqBytes(r.data() + points.a, points.b), 0, count * 2, " ")
         << "    # " << k << "-" << k + 2 << "\n";
    return true;
}

std::string Dumper::run()
{
    out_ << "# " << doc_.itemCount() << " items; the comment after a statement is the id of its item or entry\n";
    for (uint32_t k = 0; k < doc_.itemCount(); ++k) {
        // A poly statement stands for three items; two are skipped here and the loop steps over
        // the third.
        if (poly(k))
            k += 2;
        else
            item(k);
    }
    // Data that arrived after the last item belongs to no statement and is printed at the end, up
    // to the full extent of each class.
    for (auto& [cls, n] : done_)
        gap(cls, doc_.count(cls));
    return out_.str();
}

} // namespace

std::string dumpDocument(const ChunkDocument& doc)
{
    return Dumper(doc).run();
}

} // namespace picta
