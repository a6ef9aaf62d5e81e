// The source compiler: text -> chunk document.
#include "tools/source/compiler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <unordered_map>
#include <sstream>

#include "picta/bytes.h"
#include "picta/host/util.h"
#include "picta/records.h"

namespace picta::source {

// Throws, and so does not return to its caller. Compiler::run catches the error, puts file and
// line before the message and throws again; compileSource turns that into its error string.
void fail(const std::string& what)
{
    throw CompileError{what};
}

// The casts are needed because the character tests are undefined for negative values, which bytes
// over 0x7F can be where char is signed.
bool isIdentifier(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

// Splits a line into tokens: whitespace separates, double quotes group (with
// backslash escapes, kept for the value parser), '#' outside quotes ends the line.
// The tokens of the previous line are overwritten in place, so that a source
// of lines alike costs no allocation per token.
void tokenize(const std::string& line, Tokens& tokens)
{
    // Counts the tokens of this line. tokens may still hold more from the line before, so its size
    // says nothing until the resize at the end.
    size_t n = 0;
    auto emit = [&](size_t from, size_t to) {
        if (n < tokens.size())
            tokens[n].assign(line, from, to - from);
        else
            tokens.emplace_back(line, from, to - from);
        ++n;
    };
    const size_t size = line.size();
    size_t i = 0;
    while (i < size) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Holds between tokens and, through the inner loop, inside one: a#b yields the single
        // token a.
        if (c == '#')
            break;
        const size_t start = i;
        bool quoted = false;
        // Quotes may open in the middle of a token, so str8/4:"a b" stays one token, with its
        // quotes kept for parseQuoted to take off.
        for (; i < size; ++i) {
            c = line[i];
            if (quoted) {
                // The character after a backslash is stepped over, so that an escaped quote does
                // not close the string.
                if (c == '\\' && i + 1 < size)
                    ++i;
                else if (c == '"')
                    quoted = false;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r' || c == '#')
                break;
            if (c == '"')
                quoted = true;
        }
        // The line has ended inside quotes. A string cannot run on into the next line.
        if (quoted)
            fail("unterminated string");
        emit(start, i);
    }
    // Drops what a longer line before this one has left behind.
    tokens.resize(n);
}

Tokens tokenize(const std::string& line)
{
    Tokens tokens;
    tokenize(line, tokens);
    return tokens;
}

// An integer in decimal or 0x hex, with an optional sign.
bool parseInteger(const std::string& s, int64_t& out)
{
    // Returns false, without touching out, for an empty text, a lone sign, a bare 0x and any
    // character that is not a digit of the base.
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    int base = 10;
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size())
        return false;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        int d;
        char c = s[i];
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * base + d;
        // Tested after every digit, so v stays within 40 bits and the next step of v * 16 + 15
        // cannot overflow. The bound is wider than any type here; the callers check the range of
        // their own type.
        if (v > 0xFFFFFFFFFFull)
            return false;
    }
    out = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    return true;
}

void putBE(std::vector<uint8_t>& out, uint64_t v, int bytes)
{
    // The low bytes of v are written, as many as asked for, from none to eight: putBE(out, 0x1234,
    // 2) appends 12 34, and with 1 it appends 34.
    const int n = bytes < 0 ? 0 : (bytes > 8 ? 8 : bytes);
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(n));
    uint8_t* b = out.data() + at;
    // The highest byte goes first whatever the byte order of the machine. For four bytes the
    // shifts are 24, 16, 8 and 0.
    for (int k = 0; k < n; ++k)
        b[k] = static_cast<uint8_t>(v >> (8 * (n - 1 - k)));
}

namespace {

const IntType intTypes[] = {{"i8", 8, true},   {"u8", 8, false},  {"i16", 16, true},
                            {"u16", 16, false}, {"i32", 32, true}, {"u32", 32, false}};

} // namespace

// Null for an unknown name. storedNumber uses the result untested, since it has compared the name
// beforehand.
const IntType* findIntType(const std::string& name)
{
    for (const IntType& t : intTypes)
        if (name == t.name)
            return &t;
    return nullptr;
}

// Signed types take their negative range and, as a bit pattern, the whole unsigned range.
uint64_t checkedInteger(const IntType& t, const std::string& text)
{
    int64_t v;
    if (!parseInteger(text, v))
        fail(std::string(t.name) + " number expected, got '" + text + "'");
    // For i8 the range is -128 to 255 and for u8 it is 0 to 255. The bounds are 64-bit, so that
    // 32-bit types fit without overflow.
    int64_t lo = t.isSigned ? -(int64_t(1) << (t.bits - 1)) : 0;
    int64_t hi = (int64_t(1) << t.bits) - 1;
    if (v < lo || v > hi)
        fail(std::string(t.name) + " value out of range: '" + text + "'");
    // The mask cuts the sign extension off: -1 as i8 and 255 as i8 both give 0xFF.
    return static_cast<uint64_t>(v) & static_cast<uint64_t>(hi);
}

double parseDouble(const std::string& text)
{
    if (text.empty())
        fail("f64 number expected");
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // otherwise fail a good number.
    errno = 0;
    double d = std::strtod(text.c_str(), &end);
    // The whole text has to be used up, so 1.5x is refused, and so is a number out of range, such
    // as 1e999.
    if (*end != '\0' || errno == ERANGE)
        fail("f64 number expected, got '" + text + "'");
    return d;
}

uint64_t doubleBits(double d)
{
    // The bits are copied rather than converted. With putBE they give the same stored bytes on
    // every machine that uses IEEE doubles.
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

// The bytes of a quoted string with its escapes.
std::string parseQuoted(const std::string& text)
{
    // The size test refuses a lone quote, which would pass as both the first and the last
    // character.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        fail("quoted string expected, got '" + text + "'");
    std::string out;
    // Runs over the characters between the two quotes.
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // The backslash stands directly before the closing quote, so there is no character left to
        // escape.
        if (i + 2 >= text.size())
            fail("escape expected after '\\'");
        char e = text[++i];
        switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '0': out += '\0'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'x': {
            int64_t v;
            // Both digits must lie before the closing quote. parseInteger then checks that they
            // are hex digits, so \x41 gives the byte 41 and \x4" fails.
            if (i + 2 >= text.size() - 1 || !parseInteger("0x" + text.substr(i + 1, 2), v))
                fail("two hex digits expected after '\\x'");
            out += static_cast<char>(v);
            // Steps over the two digits; the loop itself steps over the x.
            i += 2;
            break;
        }
        default: fail(std::string("unknown escape '\\") + e + "'");
        }
    }
    return out;
}

// UTF-8 to 16-bit characters (the basic plane).
std::vector<uint16_t> utf16(const std::string& s)
{
    std::vector<uint16_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        uint32_t cp;
        int extra;
        // The first byte tells how many bytes follow and gives the top bits of the character.
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else {
            // Reached by four-byte sequences, whose characters do not fit in 16 bits, and by a
            // byte that cannot begin a character.
            fail("str16 takes characters of the basic plane only");
        }
        // All following bytes must be inside the string before they are read.
        if (i + extra >= s.size())
            fail("malformed UTF-8 in string");
        for (int k = 1; k <= extra; ++k) {
            unsigned char d = s[i + k];
            if ((d & 0xC0) != 0x80)
                fail("malformed UTF-8 in string");
            // Each following byte adds six bits: E2 82 AC grows from 2 to 0x82 and then to 0x20AC.
            cp = (cp << 6) | (d & 0x3F);
        }
        out.push_back(static_cast<uint16_t>(cp));
        i += extra + 1;
    }
    return out;
}

void Compiler::define(const std::string& name, const Symbol& s)
{
    // Most lines have no name, so the statements pass label_ without a test and an empty one is
    // ignored here.
    if (name.empty())
        return;
    // Tested in the first pass only. In the second the map already holds every name, and each is
    // simply set again.
    if (pass_ == 1 && symbols_.count(name))
        fail("name '" + name + "' is defined twice");
    symbols_[name] = s;
}

// A 32-bit word: a number (i32 or u32 range) or a reference to a name.
uint32_t Compiler::scalar(const std::string& token)
{
    if (!token.empty() && token[0] == '@') {
        // Tells compileSource that this source needs a second pass, even if the name turns out to
        // be known already.
        referenced_ = true;
        std::string name = token.substr(1), field;
        // Splits @name.pos into name and field. @name alone leaves the field empty and means the
        // id.
        size_t dot = name.find('.');
        if (dot != std::string::npos) {
            field = name.substr(dot + 1);
            name = name.substr(0, dot);
            if (field != "pos" && field != "len")
                fail("'.pos' or '.len' expected after @" + name);
        }
        if (!isIdentifier(name))
            fail("name expected after '@', got '" + token + "'");
        auto it = symbols_.find(name);
        if (it == symbols_.end()) {
            // The name may be defined further down, so the first pass writes 0 in its place. A
            // word takes four bytes whatever its value, so the positions behind it do not move. In
            // the second pass the name must be known.
            if (pass_ == 1)
                return 0;
            fail("unknown name '" + name + "'");
        }
        const Symbol& s = it->second;
        if (field.empty()) {
            // A block from data or bytes has no id, and handing out the 0 in its symbol would hide
            // the mistake.
            if (s.kind == Symbol::BLOCK)
                fail("'" + name + "' is a data block: use @" + name + ".pos or @" + name + ".len");
            return s.id;
        }
        // Entries and most items have no bytes of their own; records, patterns, gradients and cell
        // tables do.
        if (!s.hasData)
            fail("'" + name + "' has no data block for ." + field);
        return field == "pos" ? s.position : s.length;
    }
    // Accepts -2147483648 to 4294967295, so -1 and 0xFFFFFFFF give the same word.
    static const IntType i32 = {"i32", 32, true};
    int64_t v;
    if (!parseInteger(token, v))
        fail("number or @name expected, got '" + token + "'");
    return static_cast<uint32_t>(checkedInteger(i32, token));
}

uint32_t Compiler::recordType(const std::string& token)
{
    // Names with this prefix come from the record table. Anything else is read by scalar, so a
    // record type without a name can be given as a number.
    if (token.rfind("SO_", 0) == 0) {
        // Looked up for every record statement: the table's names, hashed once.
        static const std::unordered_map<std::string, int> types = [] {
            std::unordered_map<std::string, int> m;
            for (const RecordTableEntry& r : recordTable)
                m.emplace(r.name, r.type);
            return m;
        }();
        auto found = types.find(token);
        // -1 stands for a name that was not found and shares one error with it.
        int t = found == types.end() ? -1 : found->second;
        if (t < 0)
            fail("unknown record name '" + token + "'");
        return static_cast<uint32_t>(t);
    }
    return scalar(token);
}

namespace {

/* A plain number of a list (decimal or 0x hex, optional sign) that fits the
 * 32-bit words of a record, read without copying it; false for anything
 * else (a name, a malformed or too large number), which the caller reads
 * the full way for its value or its error. */
bool plainWord(std::string_view s, uint32_t& out)
{
    // The same number syntax as parseInteger, on a view. out is set only on success, and the
    // caller must not use it otherwise.
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    bool hex = false;
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Ten digits of either base fit easily in 64 bits, so the loop needs no overflow test. A
    // longer number, such as one with many leading zeros, takes the slower way through scalar and
    // is still accepted.
    if (i >= s.size() || s.size() - i > 10)
        return false;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        unsigned d;
        if (c >= '0' && c <= '9')
            d = unsigned(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            d = unsigned(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            d = unsigned(c - 'A' + 10);
        else
            return false;
        v = v * (hex ? 16 : 10) + d;
    }
    // The range of an i32 value: its negative half, or any 32-bit pattern.
    if (negative ? v > 0x80000000ull : v > 0xFFFFFFFFull)
        return false;
    // Must agree with scalar, which reads the same text when this function declines: -1 gives
    // 0xFFFFFFFF in both.
    out = negative ? static_cast<uint32_t>(-static_cast<int64_t>(v)) : static_cast<uint32_t>(v);
    return true;
}

} // namespace

// The form for a caller that wants a list of its own. form is the complete error message, not a
// part of one.
std::vector<uint32_t> Compiler::components(const std::string& list, size_t min, size_t max, const char* form)
{
    std::vector<uint32_t> out;
    componentsInto(list, min, max, form, out);
    return out;
}

void Compiler::componentsInto(std::string_view list, size_t min, size_t max, const char* form,
                              std::vector<uint32_t>& out)
{
    // The previous contents are dropped but the room is kept, which is why listValue passes the
    // same vector again and again.
    out.clear();
    size_t start = 0;
    while (true) {
        // An empty piece is not skipped: 1,,2 and 1, and an empty list all hand an empty text to
        // scalar, which fails.
        size_t comma = list.find(',', start);
        const std::string_view piece = list.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                           : comma - start);
        uint32_t word;
        // plainWord covers the plain numbers. Names, and anything malformed, go to scalar for
        // their value or their message.
        out.push_back(plainWord(piece, word) ? word : scalar(std::string(piece)));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    // The count is tested last, so a bad number in a list is reported before a wrong length.
    if (out.size() < min || out.size() > max)
        fail(std::string(form));
}

void Compiler::storedNumber(const std::string& typed, std::vector<uint8_t>& out, uint32_t* format)
{
    size_t colon = typed.find(':');
    // Without a colon the whole token is taken as the type and the number is empty, which the
    // branches below refuse.
    std::string type = typed.substr(0, colon), text = colon == std::string::npos ? "" : typed.substr(colon + 1);
    // A stored number has 12 bytes whatever its type. The value stands at the front, and the bytes
    // behind it stay 0.
    uint8_t u[12] = {};
    uint32_t code;
    if (type == "f64") {
        code = FMT_DOUBLE;
        uint64_t bits = doubleBits(parseDouble(text));
        for (int k = 0; k < 8; ++k)
            u[k] = static_cast<uint8_t>(bits >> (56 - 8 * k));
    } else if (type == "i32" || type == "u32" || type == "i16" || type == "u16") {
        const IntType* t = findIntType(type);
        if (colon == std::string::npos)
            fail(type + " number expected");
        uint64_t v = checkedInteger(*t, text);
        code = type == "i32" ? FMT_INT32 : type == "u32" ? FMT_UINT32 : type == "i16" ? FMT_INT16 : FMT_UINT16;
        // Highest byte first, at the front of the 12: i16:-2 gives FF FE and ten zeros.
        for (int k = 0; k < t->bits / 8; ++k)
            u[k] = static_cast<uint8_t>(v >> (t->bits - 8 - 8 * k));
    } else {
        fail("stored number expected (i32:, u32:, i16:, u16: or f64:), got '" + typed + "'");
    }
    // Appends, so the caller can have bytes before it; value uses this for num:, which adds the
    // format word after it.
    out.insert(out.end(), u, u + 12);
    *format = code;
}

// Appends the bytes of one operand to out. What is already there is kept, as the values of a
// statement follow each other without padding.
void Compiler::value(const std::string& token, std::vector<uint8_t>& out)
{
    if (token.empty())
        fail("value expected");
    // A token that begins like a number or a reference is one word of four bytes. Narrower values
    // need a prefix, such as u8:5.
    if (token[0] == '@' || token[0] == '-' || token[0] == '+' || std::isdigit(static_cast<unsigned char>(token[0]))) {
        putBE(out, scalar(token), 4);
        return;
    }
    size_t colon = token.find(':');
    if (colon == std::string::npos)
        fail("value expected, got '" + token + "'");
    // The prefix is only compared: a view of it costs no copy.
    const std::string_view prefix = std::string_view(token).substr(0, colon);
    // The lists of words (pens, brushes, rectangles, points) are read from
    // the token where it lies: they are nearly every value of a drawing.
    if (listValue(prefix, std::string_view(token).substr(colon + 1), out))
        return;
    // The copy is made only now, when the value is known not to be a list.
    const std::string rest = token.substr(colon + 1);
    const IntType* intType = nullptr;
    for (const IntType& t : intTypes)
        if (prefix == t.name)
            intType = &t;
    if (const IntType* t = intType) {
        // The width follows the type: u8:5 is one byte, i16:-1 is FF FF.
        putBE(out, checkedInteger(*t, rest), t->bits / 8);
    } else if (prefix == "f64") {
        putBE(out, doubleBits(parseDouble(rest)), 8);
    } else if (prefix == "hex") {
        // Two digits make a byte, so hex:00ff gives two bytes and an odd count is refused rather
        // than padded.
        if (rest.empty() || rest.size() % 2)
            fail("an even number of hex digits expected after 'hex:'");
        for (size_t i = 0; i < rest.size(); i += 2) {
            int64_t v;
            if (!std::isxdigit(static_cast<unsigned char>(rest[i])) || !parseInteger("0x" + rest.substr(i, 2), v))
                fail("hex digits expected, got '" + rest + "'");
            out.push_back(static_cast<uint8_t>(v));
        }
    } else if (prefix.rfind("str8/", 0) == 0 || prefix.rfind("str16/", 0) == 0) {
        // Both prefixes start with str, so the fourth character tells them apart: 8 for str8/, 1
        // for str16/. The size then begins at character 5 or 6.
        bool wide = prefix[3] == '1';
        std::string n(prefix.substr(wide ? 6 : 5));
        int64_t size;
        // The size is that of the whole field and must be 1 to 65535.
        if (!parseInteger(n, size) || size <= 0 || size > 65535)
            fail("string size expected in '" + std::string(prefix) + ":'");
        std::string s = parseQuoted(rest);
        if (wide) {
            std::vector<uint16_t> w = utf16(s);
            // For str16 the size counts 16-bit characters, so str16/4 fills eight bytes. A string
            // as long as its field leaves no zero at the end.
            if (static_cast<int64_t>(w.size()) > size)
                fail("string longer than " + n + " characters");
            w.resize(size, 0);
            for (uint16_t c : w)
                putBE(out, c, 2);
        } else {
            if (static_cast<int64_t>(s.size()) > size)
                fail("string longer than " + n + " bytes");
            // A shorter string is filled up with zeros: str8/4:"ab" gives 61 62 00 00.
            s.resize(size, '\0');
            out.insert(out.end(), s.begin(), s.end());
        }
    } else if (prefix == "num") {
        uint32_t format;
        storedNumber(rest, out, &format);
        // The format follows the 12 bytes of the number, so a num: value takes 16.
        putBE(out, format, 4);
    } else {
        fail("value expected, got '" + token + "'");
    }
}

bool Compiler::listValue(std::string_view prefix, std::string_view rest, std::vector<uint8_t>& out)
{
    // A scratch list kept between calls, so its contents last only until the next list is read.
    std::vector<uint32_t>& c = words_;
    if (prefix == "pen") {
        componentsInto(rest, 3, 4, "pen:STYLE,WIDTH,COLOUR or pen:STYLE,WIDTH,WIDTHY,COLOUR expected", c);
        // The short form has no width in y; a 0 goes in before the colour, so pen:0,1,255 becomes
        // 0, 1, 0, 255.
        if (c.size() == 3)
            c.insert(c.begin() + 2, 0);
    } else if (prefix == "brush") {
        componentsInto(rest, 2, 3, "brush:STYLE,COLOUR or brush:STYLE,COLOUR,DATA expected", c);
        // A missing DATA becomes 0, so a brush takes 12 bytes either way.
        c.resize(3, 0);
    } else if (prefix == "rect" || prefix == "point" || prefix == "box") {
        size_t n = prefix == "rect" ? 4 : prefix == "point" ? 2 : 8;
        const char* form = prefix == "rect" ? "rect:LEFT,TOP,RIGHT,BOTTOM expected"
                           : prefix == "point" ? "point:X,Y expected"
                                               : "box:LEFT,TOP,RIGHT,BOTTOM,STARTX,STARTY,ENDX,ENDY expected";
        componentsInto(rest, n, n, form, c);
    } else if (prefix == "points") {
        // There is no upper bound on the number of points, but at least one pair is needed and an
        // odd count is refused below.
        componentsInto(rest, 2, SIZE_MAX, "points:X,Y,... expected", c);
        if (c.size() % 2)
            fail("points:X,Y,... takes pairs of coordinates");
    } else {
        // Not a list prefix, and nothing has been written, so value tries the other kinds. A known
        // prefix with a bad list throws instead.
        return false;
    }
    // The list has passed its checks by now, so a failure leaves out as it was. Making the room
    // once spares a resize for every word.
    const size_t at = out.size();
    out.resize(at + 4 * c.size());
    uint8_t* b = out.data() + at;
    for (uint32_t w : c) {
        wqPutU32(b, w);
        b += 4;
    }
    return true;
}

// The same as valuesInto with a new vector, for statements that are less frequent than rec.
std::vector<uint8_t> Compiler::values(const Tokens& tokens, size_t from)
{
    std::vector<uint8_t> out;
    // Room for the usual record at once, rather than growing value by value.
    out.reserve(64);
    valuesInto(tokens, from, out);
    return out;
}

void Compiler::valuesInto(const Tokens& tokens, size_t from, std::vector<uint8_t>& out)
{
    // This one replaces the contents of out, unlike value, which appends.
    out.clear();
    for (size_t i = from; i < tokens.size(); ++i) {
        value(tokens[i], out);
        // Tested after every value, so that an endless list stops near the limit and not when
        // memory runs out.
        if (out.size() > maxDocument)
            fail("the document passes the 4 GiB that a chunk file can hold");
    }
}

int Compiler::classOperand(const std::string& token)
{
    int64_t v;
    // Items are refused although they have a class: they are made by the item statements, which
    // build their four words.
    if (!parseInteger(token, v) || !chunkClassLayout(static_cast<int>(v)) || v == CLASS_ITEM)
        fail("class number expected (3, 6, 7, 8, 13, 16 or 17), got '" + token + "'");
    return static_cast<int>(v);
}

// key=value options of a statement; returns the value for a key, or empty.
std::map<std::string, std::string> options(const std::vector<std::string>& tokens, size_t from,
                                           std::initializer_list<const char*> keys, const char* statement)
{
    std::map<std::string, std::string> out;
    for (size_t i = from; i < tokens.size(); ++i) {
        // The first equals sign divides, so the value may hold others. Without one the whole token
        // is taken as the key and is refused below.
        size_t eq = tokens[i].find('=');
        std::string key = tokens[i].substr(0, eq);
        bool known = false;
        for (const char* k : keys)
            known = known || key == k;
        // A repeated key is an error too; otherwise one of the two values would vanish silently.
        if (eq == std::string::npos || !known || out.count(key)) {
            std::string list;
            for (const char* k : keys)
                list += std::string(list.empty() ? "" : ", ") + k + "=";
            fail(std::string(statement) + " option expected (" + list + "), got '" + tokens[i] + "'");
        }
        // The value may be empty. The callers test for presence with count, and an empty value
        // then fails when it is read as a number or a list.
        out[key] = tokens[i].substr(eq + 1);
    }
    return out;
}

uint32_t Compiler::addRecord(ChunkDocument& doc, uint32_t type, const std::vector<uint8_t>& data)
{
    // The record's position is asked for before it is added, since nextId tells where the next one
    // will go. The id is filled in after that.
    Symbol s{Symbol::ITEM, 0, doc.nextId(CLASS_RECORD), static_cast<uint32_t>(data.size()), true};
    s.id = doc.addRecord(type, data);
    defineLabel(s);
    return s.id;
}

// Writes one line into the document. The built-in keywords are tried first, then the statement
// families. t must not be empty, and label_ holds the name before the statement or nothing.
void Compiler::statement(const Tokens& t, ChunkDocument& doc)
{
    const std::string& kw = t[0];
    // For the statements with a fixed number of operands; the count leaves the keyword out.
    auto operands = [&](size_t n, const char* form) {
        if (t.size() != n + 1)
            fail(form);
    };
    // The symbol of an item without data: @name gives its id, .pos and .len are refused. The
    // branches that have a block fill in the rest.
    Symbol itemSym{Symbol::ITEM, 0, 0, 0, false};

    // Nearly every line of a drawing is a record: it is asked first.
    if (kw == "rec") {
        if (t.size() < 2)
            fail("rec TYPE VALUE... expected");
        uint32_t type = recordType(t[1]);
        // A scratch buffer kept from record to record, as the tokens are; valuesInto empties it
        // first.
        std::vector<uint8_t>& data = recordData_;
        valuesInto(t, 2, data);
        // This bound is far below the one valuesInto keeps for the whole document.
        if (data.size() > 0xFFFF)
            fail("record data longer than 65535 bytes");
        // Must come before addRecord, or it would give the position of the record after this one.
        itemSym.position = doc.nextId(CLASS_RECORD);
        itemSym.length = static_cast<uint32_t>(data.size());
        itemSym.hasData = true;
        itemSym.id = doc.addRecord(type, data);
        define(label_, itemSym);
    } else if (kw == "item") {
        operands(4, "item TYPE A B C expected");
        itemSym.id = doc.addItem({recordType(t[1]), scalar(t[2]), scalar(t[3]), scalar(t[4])});
        define(label_, itemSym);
    } else if (kw == "ctl" || kw == "begin") {
        operands(1, kw == "ctl" ? "ctl CODE expected" : "begin KIND expected");
        // The two keywords differ only in the item type; the last two words are 0 for both.
        itemSym.id = doc.addItem({kw == "ctl" ? uint32_t(ITEM_CONTROL) : uint32_t(ITEM_BEGINBLOCK), scalar(t[1]), 0, 0});
        define(label_, itemSym);
    } else if (kw == "end") {
        operands(0, "end takes no operands");
        itemSym.id = doc.addItem({ITEM_ENDBLOCK, 0, 0, 0});
        define(label_, itemSym);
    } else if (kw == "data" || kw == "bytes") {
        // data has its values from token 1. bytes names its class there, and its values start at
        // token 2.
        size_t first = kw == "data" ? 1 : 2;
        int cls = CLASS_DATA;
        if (kw == "bytes") {
            if (t.size() < 2)
                fail("bytes CLASS VALUE... expected");
            cls = classOperand(t[1]);
            // Byte classes are addressed by position, keyed classes by id, so the two kinds have
            // separate statements. classOperand has made sure that the layout exists.
            if (chunkClassLayout(cls)->keyed)
                fail("bytes takes a byte class (3 or 7); use entry for class " + t[1]);
        }
        if (t.size() <= first)
            fail(kw == "data" ? "data VALUE... expected" : "bytes CLASS VALUE... expected");
        std::vector<uint8_t> data = values(t, first);
        // A block is known by position and length alone. Its id stays 0, and scalar refuses a bare
        // @name for it.
        Symbol s{Symbol::BLOCK, 0, doc.addBytes(cls, data), static_cast<uint32_t>(data.size()), true};
        define(label_, s);
    } else if (kw == "entry") {
        if (t.size() < 3)
            fail("entry CLASS VALUE... expected");
        int cls = classOperand(t[1]);
        if (!chunkClassLayout(cls)->keyed)
            fail("entry takes an id-keyed class (6, 8, 13, 16 or 17); use data or bytes for class " + t[1]);
        // The reverse of a block: an entry has an id, but no position or length to ask for.
        Symbol s{Symbol::ENTRY, doc.addEntries(cls, values(t, 2)), 0, 0, false};
        define(label_, s);
    } else if (kw == "value") {
        operands(1, "value TYPE:V expected");
        std::vector<uint8_t> u;
        uint32_t format;
        storedNumber(t[1], u, &format);
        // The name gives the id only. The format code is not part of the 12 stored bytes, so
        // whatever refers to this value has to state it itself.
        Symbol s{Symbol::ENTRY, doc.addEntries(CLASS_VALUE, u), 0, 0, false};
        define(label_, s);
    } else if (kw == "section") {
        auto o = options(t, 1, {"flags", "base"}, "section");
        // The second word is 0 and cannot be set from here; missing options are 0 as well.
        itemSym.id = doc.addItem({ITEM_SECTION, 0, o.count("flags") ? scalar(o["flags"]) : 0,
                                  o.count("base") ? scalar(o["base"]) : 0});
        define(label_, itemSym);
    } else if (kw == "header") {
        if (t.size() < 5)
            fail("header LEFT TOP RIGHT BOTTOM [upi=N[,N]] [flags=F] [page=COLOUR] [brush=S,C[,D]] expected");
        // The twelve words of the header in their stored order, with the rectangle in words 1 to
        // 4.
        uint32_t w[12] = {};
        for (int k = 0; k < 4; ++k)
            w[1 + k] = scalar(t[1 + k]);
        auto o = options(t, 5, {"upi", "flags", "page", "brush", "word0"}, "header");
        // 72 units to the inch unless upi= is given. A single number counts for both directions:
        // upi=96 sets both words to 96.
        w[5] = w[6] = 72;
        if (o.count("upi")) {
            std::vector<uint32_t> u = components(o["upi"], 1, 2, "upi=N or upi=ACROSS,DOWN expected");
            w[5] = u[0];
            w[6] = u.size() > 1 ? u[1] : u[0];
        }
        w[0] = o.count("word0") ? scalar(o["word0"]) : 0;
        w[7] = o.count("flags") ? scalar(o["flags"]) : 0;
        w[8] = o.count("page") ? scalar(o["page"]) : 0x00FFFFFFu;
        w[9] = 0;
        // Without brush= its colour follows the page, so page=255 sets words 8 and 10 alike. With
        // brush= it is replaced below.
        w[10] = w[8];
        w[11] = 0;
        if (o.count("brush")) {
            std::vector<uint32_t> b = components(o["brush"], 2, 3, "brush=STYLE,COLOUR[,DATA] expected");
            w[9] = b[0];
            w[10] = b[1];
            w[11] = b.size() > 2 ? b[2] : 0;
        }
        std::vector<uint8_t> entry;
        for (uint32_t x : w)
            putBE(entry, x, 4);
        // The entry comes first, as the item refers to it by id. The name before the statement
        // stands for the item.
        uint32_t id = doc.addEntries(CLASS_HEADER, entry);
        itemSym.id = doc.addItem({ITEM_HEADER, id, 0, 0});
        define(label_, itemSym);
    } else if (kw == "pattern" || kw == "gradient") {
        std::vector<uint8_t> block;
        if (kw == "pattern") {
            if (t.size() < 2)
                fail("pattern ROW... expected (one 8-pixel row a value, top first)");
            // Six words lead the block, among them the width of 8, the number of rows and the two
            // bytes that a row takes. Eight rows make 24 + 16 = 40 bytes.
            for (uint32_t w : {0u, 8u, static_cast<uint32_t>(t.size() - 1), 2u, 1u, 1u})
                putBE(block, w, 4);
            static const IntType u8 = {"u8", 8, false};
            for (size_t i = 1; i < t.size(); ++i)
                putBE(block, checkedInteger(u8, t[i]), 2);
        } else {
            operands(5, "gradient TYPE XPERCENT YPERCENT ANGLE BANDS expected");
            // Five words, 20 bytes, in the order of the statement.
            for (size_t i = 1; i < t.size(); ++i)
                putBE(block, scalar(t[i]), 4);
        }
        uint32_t position = doc.addBytes(CLASS_DATA, block);
        uint32_t length = static_cast<uint32_t>(block.size());
        // The name stands for the item, while .pos and .len reach the block behind it, so both can
        // be used from one line.
        itemSym.id = doc.addItem({ITEM_DATABLOCK, position, position, length});
        itemSym.position = position;
        itemSym.length = length;
        itemSym.hasData = true;
        define(label_, itemSym);
    } else if (kw == "tag") {
        operands(3, "tag KIND VALUE ID expected (KIND path, frame, text, numberformat or a number)");
        static const std::pair<const char*, uint32_t> kinds[] = {
            {"path", TAG_KIND_PATH}, {"frame", TAG_KIND_GRAPHICFRAME}, {"text", TAG_KIND_TEXT},
            {"numberformat", TAG_KIND_NUMBERFORMAT}};
        uint32_t kind = 0;
        // Tells a matched word from a kind that merely still holds its starting 0.
        bool named = false;
        for (const auto& [name, k] : kinds)
            if (t[1] == name) {
                kind = k;
                named = true;
            }
        if (!named)
            kind = scalar(t[1]);
        std::vector<uint8_t> entry;
        // The kind is written first in the source but stored in the middle: value, kind, id.
        for (uint32_t w : {scalar(t[2]), kind, scalar(t[3])})
            putBE(entry, w, 4);
        Symbol s{Symbol::ENTRY, doc.addEntries(CLASS_TAG, entry), 0, 0, false};
        define(label_, s);
    } else if (kw == "palette") {
        std::vector<uint8_t> colours;
        for (size_t i = 1; i < t.size(); ++i)
            putBE(colours, scalar(t[i]), 4);
        uint32_t n = static_cast<uint32_t>(t.size() - 1);
        // An empty palette adds no entry. Its item still needs an id, and takes the one that the
        // next entry would get.
        uint32_t id = n ? doc.addEntries(CLASS_PALETTE, colours) : doc.nextId(CLASS_PALETTE);
        // The item holds the number of colours and also their size in bytes.
        itemSym.id = doc.addItem({ITEM_PALETTE, id, n, n * CH_PALETTE_SIZE});
        define(label_, itemSym);
    } else {
        // The first family that knows the keyword ends the search. A family has to return false
        // for a keyword that is not its own, and it gives the name before the statement by itself,
        // as nothing is defined here.
        for (size_t f = 0; f < statementFamilyCount; ++f)
            if (statementFamilies[f](*this, t, doc))
                return;
        fail("statement expected (item, ctl, begin, end, rec, data, bytes, entry, value, text, section, "
             "header, palette, pattern, gradient, tag, pen, brush, rectangle, ellipse, line, polyline, polygon, font, textat, "
             "cptext, arctext, textframe, label, endlabel, endtextframe, inline, endinline, textcolour, bkcolour, "
             "bkmode, image, picture, object, frame, tile), got '" +
             kw + "'");
    }
}

void Compiler::run(const std::string& text, ChunkDocument& doc)
{
    // A byte-order mark, as some editors write one, is no part of the first line.
    size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // Reused from line to line, like the tokens' own strings.
    std::string line;
    Tokens tokens;
    int lineNo = 0;
    while (at < text.size()) {
        // The last line may lack its newline. at then ends one past the text, which the loop
        // condition allows for.
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        // Blank and comment lines count too, so that the number in a message matches an editor's.
        ++lineNo;
        try {
            // Tested on the text itself, before the line is copied.
            if (end - at > kSourceMaxLine)
                fail("the line is longer than a source line may be (" + std::to_string(kSourceMaxLine >> 20) +
                     " MiB)");
            line.assign(text, at, end - at);
            at = end + 1;
            tokenize(line, tokens);
            // A name belongs to its own line only; without this the next statement would define it
            // again.
            label_.clear();
            // A name is a first token ending in a colon, such as a:. A lone colon, or one with
            // other characters before it, is left to be refused as a statement.
            if (!tokens.empty() && tokens[0].size() > 1 && tokens[0].back() == ':' &&
                isIdentifier(tokens[0].substr(0, tokens[0].size() - 1))) {
                label_ = tokens[0].substr(0, tokens[0].size() - 1);
                // From here on the keyword is token 0, with or without a name before it.
                tokens.erase(tokens.begin());
                if (tokens.empty())
                    fail("statement expected after the name '" + label_ + ":'");
            }
            if (!tokens.empty())
                statement(tokens, doc);
            // valuesInto bounds a single statement; this bounds the sum of them all.
            if (doc.storedSize() > maxDocument)
                fail("the document passes the 4 GiB that a chunk file can hold");
        } catch (const CompileError& e) {
            // Thrown out of the handler, so it leaves the loop: the first error ends the run, and
            // no further line is read.
            fail(readableMessage(fileName_ + ":" + std::to_string(lineNo) + ": " + e.what));
        }
    }
}

} // namespace picta::source

namespace picta {

using namespace source;

std::string readableMessage(const std::string& text)
{
    // What a message quotes between single quotes is cut past this many
    // bytes (a binary file's line can be a megabyte of one token), and the
    // whole message past the larger bound.
    constexpr size_t kQuoted = 80, kShown = 2000;
    std::string out;
    // Changes at each single quote, so an apostrophe within the quoted text ends the quoted part
    // early. That affects only where the text is cut.
    bool quoted = false;
    size_t quotedFrom = 0;
    size_t i = 0;
    while (i < text.size() && out.size() < kShown) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\'') {
            quoted = !quoted;
            // The quote itself is appended further down, so the quoted text begins one byte later.
            quotedFrom = out.size() + 1;
        } else if (quoted && out.size() - quotedFrom >= kQuoted) {
            out += "...";
            // Skips to the closing quote without stepping over it, so the next round copies it and
            // ends the quoted part. If there is none, the text is finished.
            const size_t close = text.find('\'', i);
            i = close == std::string::npos ? text.size() : close;
            continue;
        }
        // The length that the first byte promises, or 0 for a byte that cannot begin a character.
        // 0xC3 shifted right by 5 is 6, so two bytes.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The bytes must all be there and must be following bytes, or the first one is spelled out
        // alone.
        bool whole = n > 0 && i + n <= text.size();
        for (size_t k = 1; whole && k < n; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // Controls, and the byte-order mark that shows as nothing, are spelled out.
        if (whole && n == 1 && (c < 0x20 || c == 0x7F))
            whole = false;
        // C2 80 to C2 9F are control characters too, in their two-byte form.
        if (whole && n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            whole = false;
        if (whole && n == 3 && text.compare(i, 3, "\xEF\xBB\xBF") == 0)
            whole = false;
        if (whole) {
            out.append(text, i, n);
            i += n;
        } else {
            // One byte is spelled out at a time, and the next round looks at the one behind it. A
            // newline shows as \x0a, so the message stays on one line.
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
            ++i;
        }
    }
    // Text is left over, so the message was cut at the bound for the whole.
    if (i < text.size())
        out += "...";
    return out;
}

bool compileSource(const std::string& text, const std::string& fileName, ChunkDocument& out, std::string& error)
{
    // Tested before any work, and compileSourceFile relies on it: that function stops reading just
    // past the limit and leaves the refusal to this test.
    if (text.size() > kSourceMaxBytes) {
        error = fileName + ": the source is larger than a source may be (" + std::to_string(kSourceMaxBytes >> 20) +
                " MiB)";
        return false;
    }
    // A chunk file handed to the compiler gets a hint instead of its bytes quoted.
    if (text.compare(0, 4, "PCHK") == 0 && text.find('\0') != std::string::npos) {
        error = fileName + ":1: this is a chunk file, not a text source ('picta dump' prints it as one)";
        return false;
    }
    // Lives outside the loop because the second pass needs the names that the first has found.
    std::map<std::string, Symbol> symbols;
    try {
        for (int pass = 1; pass <= 2; ++pass) {
            // Each pass starts with an empty document, so the zeros that the first pass wrote for
            // unknown names do not remain.
            ChunkDocument doc;
            Compiler compiler(fileName, pass, symbols);
            compiler.run(text, doc);
            // The second pass only gives names used before their line their
            // values: a source that uses no name is done after the first.
            if (pass == 2 || !compiler.referencedNames()) {
                // out is set only when a pass has succeeded; after an error it is as the caller
                // gave it.
                out = std::move(doc);
                break;
            }
        }
    } catch (const CompileError& e) {
        error = e.what;
        return false;
    } catch (const std::bad_alloc&) {
        error = fileName + ": the document does not fit in memory";
        return false;
    }
    return true;
}

bool compileSourceFile(const std::string& path, ChunkDocument& out, std::string& error)
{
    // A dash means standard input, which is neither opened nor closed here.
    const bool standardInput = path == "-";
    const std::string name = standardInput ? "standard input" : path;
    int fd = STDIN_FILENO;
    if (!standardInput) {
        // The descriptor is not passed on to a program started later, and opening a terminal does
        // not make it the controlling one.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            error = name + ": cannot open: " + std::strerror(errno);
            return false;
        }
    }
    // Cleared, so that if fstat fails the mode matches neither a directory nor a regular file and
    // the source is simply read.
    struct stat st {};
    // A directory can be opened for reading, so open does not refuse it; it would fail only at the
    // first read, with a less clear message.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        error = name + ": cannot open: it is a directory";
        if (!standardInput)
            ::close(fd);
        return false;
    }
    // Read to one byte past the limit, so that a larger source (or a device
    // without end) is refused without reading it all.
    std::string text;
    bool ok = true;
    try {
        // A file's size is known: read into room made once.
        if (S_ISREG(st.st_mode) && st.st_size > 0)
            text.reserve(static_cast<size_t>(std::min<uint64_t>(uint64_t(st.st_size), kSourceMaxBytes + 1)));
        char piece[1 << 16];
        // The last piece may carry the text past the limit by up to 64 KiB, which is enough for
        // compileSource to see that the source is too large.
        while (text.size() <= kSourceMaxBytes) {
            const ssize_t n = ::read(fd, piece, sizeof piece);
            // A signal came before any byte was read; nothing is lost, and the read is tried
            // again.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = name + ": cannot read: " + std::strerror(errno);
                ok = false;
                break;
            }
            // End of the input. A short read is not the end, as pipes and terminals give what they
            // have.
            if (n == 0)
                break;
            text.append(piece, static_cast<size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        error = name + ": the source does not fit in memory";
        ok = false;
    }
    if (!standardInput)
        ::close(fd);
    // After a failed read the text is incomplete and error is already set, so it is not compiled.
    return ok && compileSource(text, name, out, error);
}

} // namespace picta
