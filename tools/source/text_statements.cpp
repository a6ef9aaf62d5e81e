// The text statements of the source language: text runs, the font record, the
// three point texts, the text frame, labels and the style records met inside
// texts, each written as words instead of record bytes, and their forms in
// the dump.
#include <cctype>
#include <cstdio>

#include "tools/source/compiler.h"

#include "picta/bytes.h"
#include "picta/records.h"

namespace picta::source {

namespace {

// The font record is thirteen four-byte words followed by the face name: 13 * 4 = 52, where the
// face starts, and 52 + 32 = 84, the whole length.
enum { FONT_BYTES = 84, FACE_AT = 52, FACE_BYTES = 32 };
// The three lengths a frame record may have: 20 bytes for four bounds and the flags, 36 with a
// zero word and the three rotate values added, 40 with the reference word after those.
enum { FRAME_FLAGGED = 20, FRAME_TURNED = 36, FRAME_REFERENCED = 40 };
enum : uint32_t { TF_FIT = 0x4, TF_BOTTOM = 0x20, TF_MIDDLE = 0x40, TF_REFERENCE = 0x2000 };

struct Word {
    const char* name;
    uint32_t value;
    // The bits this word decides. alignment() uses it to find two words of the same group;
    // options() doesn't look at it, so the frame flags leave it 0.
    uint32_t mask;
};

// Alignment words: horizontal in bits 0 to 2, vertical in bits 3 to 7.
const Word alignWords[] = {{"left", 0, 7},   {"right", 2, 7},   {"centre", 6, 7},
                           {"top", 0, 0xF8}, {"bottom", 8, 0xF8}, {"baseline", 24, 0xF8}};

// Reads the operands from `from` to the end as one alignment word. No operands give 0, which is
// left and top; "right bottom" gives 2 | 8 = 10, in either order.
uint32_t alignment(Compiler& c, const Tokens& t, size_t from)
{
    uint32_t v = 0, seen = 0;
    for (size_t i = from; i < t.size(); ++i) {
        const Word* w = nullptr;
        for (const Word& a : alignWords)
            if (t[i] == a.name)
                w = &a;
        if (!w) {
            // A number is taken only when it is the sole operand, so "right 8" fails. A token that
            // begins with a letter is reported here as a wrong word and doesn't reach scalar().
            if (t.size() != from + 1 || std::isalpha(static_cast<unsigned char>(t[i][0])))
                fail("alignment expected (left, right or centre; top, bottom or baseline; or one number), got '" +
                     t[i] + "'");
            return c.scalar(t[i]);
        }
        // The masks are compared, not the values, because left and top have the value 0: "left
        // right" would otherwise pass as plain right.
        if (seen & w->mask)
            fail("alignment given twice: '" + t[i] + "'");
        seen |= w->mask;
        v |= w->value;
    }
    return v;
}

// The reverse of alignment(). Each word comes with its own leading space, so callers append the
// result directly, and the defaults left and top are left out: 0 gives an empty string, 26 (24 +
// 2) gives " right baseline".
std::string alignmentWords(uint32_t v)
{
    const char* h = (v & 7) == 0 ? "" : (v & 7) == 2 ? " right" : (v & 7) == 6 ? " centre" : nullptr;
    const char* vert = (v & 0xF8) == 0 ? "" : (v & 0xF8) == 8 ? " bottom" : (v & 0xF8) == 24 ? " baseline" : nullptr;
    // Values the words can't express are written as one number, which alignment() reads back. 27
    // has 3 in its low bits, which no word stands for, so it becomes " 0x1B"; bits above the low
    // eight would be lost in words.
    if (!h || !vert || v > 0xFF) {
        char buf[16];
        std::snprintf(buf, sizeof buf, " 0x%X", v);
        return buf;
    }
    return std::string(h) + vert;
}

std::vector<uint8_t> words(std::initializer_list<uint32_t> w)
{
    std::vector<uint8_t> out;
    for (uint32_t x : w)
        putBE(out, x, 4);
    return out;
}

// key=value options; the bare words of `flags` set their bits.
struct Options {
    std::map<std::string, std::string> values;
    uint32_t bits = 0;
};

// Every token from `from` on must match a flag not yet set or a key not yet given; anything else
// fails with `form` as the message. This way unknown options and repeated ones end in the same
// error.
Options options(const Tokens& t, size_t from, std::initializer_list<const char*> keys, const std::vector<Word>& flags,
                const char* form)
{
    Options o;
    for (size_t i = from; i < t.size(); ++i) {
        bool done = false;
        // A repeated flag word is not matched again, so "bold bold" leaves done false and fails
        // below.
        for (const Word& w : flags)
            if (t[i] == w.name && !(o.bits & w.value)) {
                o.bits |= w.value;
                done = true;
            }
        const size_t eq = t[i].find('=');
        if (!done && eq != std::string::npos) {
            const std::string key = t[i].substr(0, eq);
            for (const char* k : keys)
                if (key == k && !o.values.count(key)) {
                    // Everything after the first '=' is kept as text, even when empty; the caller
                    // turns it into a number.
                    o.values[key] = t[i].substr(eq + 1);
                    done = true;
                }
        }
        if (!done)
            fail(std::string(form) + ", got '" + t[i] + "'");
    }
    return o;
}

// These bits exist only between options() and fontStatement(), which spreads them over separate
// words of the record. They are not the record's own values.
const std::vector<Word> fontFlags = {{"italic", 1, 1}, {"underline", 2, 2}, {"strikeout", 4, 4}, {"bold", 8, 8}};
const std::vector<Word> frameFlags = {{"fit", TF_FIT, 0}, {"bottom", TF_BOTTOM, 0}, {"middle", TF_MIDDLE, 0}};

const char* fontForm = "font \"FACE\" HEIGHT [bold] [italic] [underline] [strikeout] [weight=N] [escapement=N] "
                       "[charset=N] [pitch=N] [width=N] [orientation=N] [precision=N] [clip=N] [quality=N] expected";

// Builds the 84-byte font record. Options left out get the defaults that fontDump() leaves
// unwritten, so the two functions must change together.
void fontStatement(Compiler& c, const Tokens& t, ChunkDocument& doc)
{
    if (t.size() < 3)
        fail(fontForm);
    const std::string face = parseQuoted(t[1]);
    // A face of exactly 32 bytes fills its field and has no zero after it, which is why fontDump()
    // also stops at the field's end.
    if (face.size() > FACE_BYTES)
        fail("a face name holds at most 32 bytes");
    // italic, underline and strikeout are both flags and keys: the bare word writes 1, while
    // italic=N can write another value.
    Options o = options(t, 3,
                        {"weight", "escapement", "charset", "pitch", "width", "orientation", "precision", "clip",
                         "quality", "italic", "underline", "strikeout"},
                        fontFlags, fontForm);
    // A key's value wins over the fallback, so the flag bits passed as `otherwise` count only when
    // the key is absent.
    auto get = [&](const char* key, uint32_t otherwise) { return o.values.count(key) ? c.scalar(o.values[key]) : otherwise; };
    if ((o.bits & 8) && o.values.count("weight"))
        fail("bold and weight= both give the weight");
    // The order here is the record's layout, and fontDump() reads by offset: height at 0, width at
    // 4, weight at 16, italic at 20, charset at 32, pitch at 48.
    std::vector<uint8_t> data = words({c.scalar(t[2]), get("width", 0), get("escapement", 0), get("orientation", 0),
                                       get("weight", (o.bits & 8) ? 700 : 400), get("italic", o.bits & 1),
                                       get("underline", (o.bits >> 1) & 1), get("strikeout", (o.bits >> 2) & 1),
                                       get("charset", 0), get("precision", 0), get("clip", 0), get("quality", 0),
                                       get("pitch", 0)});
    data.insert(data.end(), face.begin(), face.end());
    // Fills the rest of the face field with zeros. fontDump() depends on this padding when it
    // decides whether a record can be written as a statement.
    data.resize(FONT_BYTES, 0);
    c.addRecord(doc, SO_SELECTFONT, data);
}

const char* frameForm = "textframe LEFT TOP RIGHT BOTTOM [fit] [bottom] [middle] [flags=F] [rotate=ANGLE,X,Y] [ref=ID] "
                        "expected";

// Builds a frame record of 20, 36 or 40 bytes, depending on whether rotate= and ref= are given.
void frameStatement(Compiler& c, const Tokens& t, ChunkDocument& doc)
{
    if (t.size() < 5)
        fail(frameForm);
    Options o = options(t, 5, {"flags", "rotate", "ref"}, frameFlags, frameForm);
    // The words and flags= are joined, so "fit flags=0x40" gives 0x44, the same as "fit middle".
    uint32_t flags = o.bits | (o.values.count("flags") ? c.scalar(o.values["flags"]) : 0);
    std::vector<uint32_t> turn = {0, 0, 0};
    if (o.values.count("rotate"))
        turn = c.components(o.values["rotate"], 3, 3, "rotate=ANGLE,X,Y expected");
    const bool referenced = o.values.count("ref") > 0;
    // The bit goes with the 40-byte length; frameDump() refuses a record where only one of the two
    // is present.
    if (referenced)
        flags |= TF_REFERENCE;
    std::vector<uint8_t> data = words({c.scalar(t[1]), c.scalar(t[2]), c.scalar(t[3]), c.scalar(t[4]), flags});
    // A reference needs these words even without rotate=, as zeros, because its own word has to
    // stand at offset 36.
    if (o.values.count("rotate") || referenced) {
        for (uint32_t w : {0u, turn[0], turn[1], turn[2]})
            putBE(data, w, 4);
    }
    if (referenced)
        putBE(data, c.scalar(o.values["ref"]), 4);
    c.addRecord(doc, SO_BEGINTEXTFRAME, data);
}

// Writes values that fit in 16 signed bits as decimal and the others as eight hex digits:
// 0xFFFFFFFF gives -1, 40000 gives 0x00009C40.
std::string word(uint32_t w)
{
    const int32_t v = static_cast<int32_t>(w);
    if (v >= -32768 && v <= 32767)
        return std::to_string(v);
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", w);
    return buf;
}

// Expects exactly FONT_BYTES bytes, which textRecordStatement() checks first. An empty result
// means that the font statement can't reproduce the record.
std::string fontDump(WQBytes v)
{
    // After the first zero in the face field all the rest must be zero, since the statement pads
    // with zeros and would drop anything else.
    for (size_t i = FACE_AT; i < FONT_BYTES; ++i)
        if (v.data[i] == 0)
            for (size_t j = i; j < FONT_BYTES; ++j)
                if (v.data[j] != 0)
                    return ""; // bytes after the face's end: only rec writes them
    size_t n = 0;
    while (n < FACE_BYTES && v.data[FACE_AT + n])
        ++n;
    std::string s = "font " + quoteText(v.data + FACE_AT, n) + " " + word(wqGetU32(v, 0));
    // 700 and 400 are the weights fontStatement() writes with and without bold; any other needs
    // weight=.
    const uint32_t weight = wqGetU32(v, 16);
    if (weight == 700)
        s += " bold";
    else if (weight != 400)
        s += " weight=" + word(weight);
    static const char* const flagNames[] = {"italic", "underline", "strikeout"};
    for (int k = 0; k < 3; ++k) {
        // The three words stand at 20, 24 and 28. The bare word reads back as 1, so other nonzero
        // values are written with '='.
        const uint32_t f = wqGetU32(v, 20 + 4 * k);
        if (f == 1)
            s += std::string(" ") + flagNames[k];
        else if (f != 0)
            s += std::string(" ") + flagNames[k] + "=" + word(f);
    }
    static const std::pair<const char*, size_t> fields[] = {{"escapement", 8}, {"charset", 32}, {"pitch", 48},
                                                             {"width", 4},      {"orientation", 12}, {"precision", 36},
                                                             {"clip", 40},      {"quality", 44}};
    for (const auto& [name, at] : fields)
        if (wqGetU32(v, at) != 0)
            s += std::string(" ") + name + "=" + word(wqGetU32(v, at));
    return s;
}

std::string frameDump(WQBytes v)
{
    const size_t n = v.size;
    uint32_t flags = wqGetU32(v, 16);
    const bool referenced = n == FRAME_REFERENCED;
    // Refuses other lengths, a nonzero word at 20, for which the statement has no operand, and a
    // reference bit that disagrees with the length.
    if ((n != FRAME_FLAGGED && n != FRAME_TURNED && n != FRAME_REFERENCED) || (n > FRAME_FLAGGED && wqGetU32(v, 20) != 0) ||
        (referenced != ((flags & TF_REFERENCE) != 0)))
        return "";
    std::string s = "textframe " + word(wqGetU32(v, 0)) + " " + word(wqGetU32(v, 4)) + " " + word(wqGetU32(v, 8)) +
                    " " + word(wqGetU32(v, 12));
    // ref= sets this bit again when the text is read, so it must not show up under flags=.
    flags &= ~TF_REFERENCE;
    // Each known bit becomes its word and is cleared; what remains goes to flags=. 0x45 gives "
    // fit middle flags=1".
    for (const Word& w : frameFlags)
        if (flags & w.value) {
            s += std::string(" ") + w.name;
            flags &= ~w.value;
        }
    if (flags)
        s += " flags=" + word(flags);
    // A 36-byte record gets rotate= even when its values are all zero, because without it the
    // statement would write only 20 bytes. In a 40-byte record zeros can be left out, since ref=
    // brings them back.
    if (n == FRAME_TURNED || (referenced && (wqGetU32(v, 24) || wqGetU32(v, 28) || wqGetU32(v, 32))))
        s += " rotate=" + word(wqGetU32(v, 24)) + "," + word(wqGetU32(v, 28)) + "," + word(wqGetU32(v, 32));
    if (referenced)
        s += " ref=" + word(wqGetU32(v, 36));
    return s;
}

// Records without data, and those of one colour or mode word.
struct Simple {
    const char* name;
    uint32_t type;
    // The number of four-byte data words: the operand count when a statement is read, and a
    // quarter of the record's size when it is dumped.
    size_t words;
};
const Simple simpleRecords[] = {
    {"label", SO_LABEL, 0},         {"endlabel", SO_ENDLABEL, 0},     {"endtextframe", SO_ENDTEXTFRAME, 0},
    {"endinline", SO_ENDINLINEPICTURE, 0}, {"textcolour", SO_TEXTCOLOR, 1}, {"bkcolour", SO_BKCOLOR, 1},
    {"bkmode", SO_BKMODE, 1},       {"inline", SO_BEGININLINEPICTURE, 4},
};

} // namespace

std::string quoteText(const uint8_t* p, size_t n)
{
    std::string s = "\"";
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = p[i];
        // A whole UTF-8 character stays as it is; stray bytes are escaped.
        size_t len = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
        // A sequence cut off by the end of the text is not kept: C3 A9 stays as one character, but
        // C3 as the last byte is written as \xc3.
        if (b >= 0x80 && len > 1 && i + len <= n) {
            bool whole = true;
            for (size_t k = 1; k < len; ++k)
                whole = whole && (p[i + k] & 0xC0) == 0x80;
            if (whole) {
                s.append(reinterpret_cast<const char*>(p + i), len);
                // The loop's own ++i steps over the last byte of the character.
                i += len - 1;
                continue;
            }
        }
        if (b == '"' || b == '\\') {
            s += '\\';
            s += static_cast<char>(b);
        } else if (b == '\n') {
            s += "\\n";
        } else if (b == '\t') {
            s += "\\t";
        } else if (b < 0x20 || b >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", b);
            s += buf;
        } else {
            s += static_cast<char>(b);
        }
    }
    return s + "\"";
}

// Gives the statement for one record, or an empty string when it has no form here or its size or
// contents don't fit the form.
std::string textRecordStatement(uint32_t type, WQBytes v)
{
    for (const Simple& r : simpleRecords)
        if (r.type == type && v.size == 4 * r.words) {
            std::string s = r.name;
            for (size_t i = 0; i < r.words; ++i) {
                s += ' ';
                s += word(wqGetU32(v, 4 * i));
            }
            return s;
        }
    switch (type) {
    case SO_SELECTFONT:
        return v.size == FONT_BYTES ? fontDump(v) : "";
    case SO_TEXTATPOINT:
        if (v.size != 12)
            return "";
        {
            std::string s = "textat ";
            s += word(wqGetU32(v, 0));
            s += ' ';
            s += word(wqGetU32(v, 4));
            s += alignmentWords(wqGetU32(v, 8));
            return s;
        }
    case SO_CPTEXTATPOINT:
        if (v.size != 4)
            return "";
        {
            std::string s = "cptext";
            s += alignmentWords(wqGetU32(v, 0));
            return s;
        }
    case SO_TEXTATARCANGLE: {
        if (v.size != 28)
            return "";
        std::string s = "arctext";
        for (size_t i = 0; i < 6; ++i) {
            s += ' ';
            s += word(wqGetU32(v, 4 * i));
        }
        return s + alignmentWords(wqGetU32(v, 24));
    }
    case SO_BEGINTEXTFRAME:
        return frameDump(v);
    default:
        return "";
    }
}

// Returns false only for a keyword that isn't handled here, so that the caller can go on to
// another family; bad operands of a known keyword go to fail().
bool textStatements(Compiler& c, const Tokens& t, ChunkDocument& doc)
{
    const std::string& kw = t[0];
    if (kw == "text") {
        if (t.size() != 2)
            fail("text \"...\" expected");
        const std::string s = parseQuoted(t[1]);
        const std::vector<uint8_t> bytes(s.begin(), s.end());
        // The bytes go in first because the item needs their position. The symbol gets its id from
        // the item, so the label is defined last.
        const uint32_t position = doc.addBytes(CLASS_DATA, bytes);
        Symbol sym{Symbol::ITEM, 0, position, static_cast<uint32_t>(bytes.size()), true};
        sym.id = doc.addItem({ITEM_TEXTRUN, position, static_cast<uint32_t>(bytes.size()), 0});
        c.defineLabel(sym);
        return true;
    }
    if (kw == "font") {
        fontStatement(c, t, doc);
        return true;
    }
    if (kw == "textframe") {
        frameStatement(c, t, doc);
        return true;
    }
    if (kw == "textat") {
        if (t.size() < 3)
            fail("textat X Y [ALIGNMENT] expected");
        // With three tokens alignment() finds nothing to read and gives 0. "textat 100 200 right"
        // writes the words 100, 200 and 2.
        c.addRecord(doc, SO_TEXTATPOINT, words({c.scalar(t[1]), c.scalar(t[2]), alignment(c, t, 3)}));
        return true;
    }
    if (kw == "cptext") {
        c.addRecord(doc, SO_CPTEXTATPOINT, words({alignment(c, t, 1)}));
        return true;
    }
    if (kw == "arctext") {
        if (t.size() < 7)
            fail("arctext LEFT TOP RIGHT BOTTOM START END [ALIGNMENT] expected");
        // Six values and the alignment make seven words, the 28 bytes that textRecordStatement()
        // expects.
        std::vector<uint8_t> data;
        for (size_t i = 1; i <= 6; ++i)
            putBE(data, c.scalar(t[i]), 4);
        putBE(data, alignment(c, t, 7), 4);
        c.addRecord(doc, SO_TEXTATARCANGLE, data);
        return true;
    }
    for (const Simple& r : simpleRecords)
        if (kw == r.name) {
            // The keyword counts as a token too: inline, with 4 words, needs 5 tokens.
            if (t.size() != r.words + 1)
                fail(std::string(r.name) + (r.words == 0 ? " takes no operands"
                                            : r.words == 1 ? " VALUE expected"
                                                           : " LEFT TOP RIGHT BOTTOM expected"));
            std::vector<uint8_t> data;
            for (size_t i = 1; i < t.size(); ++i)
                putBE(data, c.scalar(t[i]), 4);
            c.addRecord(doc, r.type, data);
            return true;
        }
    return false;
}

} // namespace picta::source
