/* The source compiler's inner face, for the files that compile one family of
 * statements each: errors, symbols, the value parsers and the Compiler whose
 * statement() hands every line to the families of statement_families.cpp.
 * Nothing outside tools/source includes this header. */
#ifndef PICTA_TOOLS_SOURCE_COMPILER_H
#define PICTA_TOOLS_SOURCE_COMPILER_H

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "picta/bytes.h"
#include "picta/source.h"

namespace picta::source {

struct CompileError {
    std::string what;
};

/* Ends the statement with an error; the compiler adds the file and line. */
[[noreturn]] void fail(const std::string& what);

struct Symbol {
    enum Kind { ITEM, ENTRY, BLOCK } kind;
    uint32_t id;       // item or entry id
    uint32_t position; // of the data block or the record's data
    uint32_t length;
    bool hasData;
};

using Tokens = std::vector<std::string>;

bool isIdentifier(const std::string& s);
/* Splits a line into tokens: whitespace separates, double quotes group (with
 * backslash escapes, kept for the value parser), '#' outside quotes ends the line. */
Tokens tokenize(const std::string& line);
/* The same into tokens, whose strings are reused. */
void tokenize(const std::string& line, Tokens& tokens);
/* An integer in decimal or 0x hex, with an optional sign. */
bool parseInteger(const std::string& s, int64_t& out);
/* Appends v big-endian in the given number of bytes. */
void putBE(std::vector<uint8_t>& out, uint64_t v, int bytes);

struct IntType {
    const char* name;
    int bits;
    bool isSigned;
};
const IntType* findIntType(const std::string& name);
/* Signed types take their negative range and, as a bit pattern, the whole unsigned range. */
uint64_t checkedInteger(const IntType& t, const std::string& text);
double parseDouble(const std::string& text);
uint64_t doubleBits(double d);
/* The bytes of a quoted string with its escapes. */
std::string parseQuoted(const std::string& text);
/* UTF-8 to 16-bit characters (the basic plane). */
std::vector<uint16_t> utf16(const std::string& s);

/* Positions and offsets of a chunk file are 32-bit; leave room for its tables. */
constexpr uint64_t maxDocument = 0xFFFFFFFFull - 0x100000;

class Compiler {
public:
    Compiler(const std::string& fileName, int pass, std::map<std::string, Symbol>& symbols)
        : fileName_(fileName), pass_(pass), symbols_(symbols)
    {
    }

    void run(const std::string& text, ChunkDocument& doc);

    /* For the statement families. */
    int pass() const { return pass_; }
    /* Whether a line referred to a name (@name): only then does a second
     * pass give a different document. */
    bool referencedNames() const { return referenced_; }
    /* The source's file name, which relative file names are found beside. */
    const std::string& fileName() const { return fileName_; }
    /* Gives the line's label (if any) to s. */
    void defineLabel(const Symbol& s) { define(label_, s); }
    void define(const std::string& name, const Symbol& s);
    /* A 32-bit word: a number (i32 or u32 range) or a reference to a name. */
    uint32_t scalar(const std::string& token);
    uint32_t recordType(const std::string& token);
    void value(const std::string& token, std::vector<uint8_t>& out);
    std::vector<uint8_t> values(const Tokens& tokens, size_t from);
    /* values() into out, which is cleared first. */
    void valuesInto(const Tokens& tokens, size_t from, std::vector<uint8_t>& out);
    std::vector<uint32_t> components(const std::string& list, size_t min, size_t max, const char* form);
    /* components() into out, which is cleared first. */
    void componentsInto(std::string_view list, size_t min, size_t max, const char* form, std::vector<uint32_t>& out);
    void storedNumber(const std::string& typed, std::vector<uint8_t>& out, uint32_t* format);
    int classOperand(const std::string& token);
    /* Adds a record whose data the line writes, and names it by the line's label. */
    uint32_t addRecord(ChunkDocument& doc, uint32_t type, const std::vector<uint8_t>& data);

private:
    void statement(const Tokens& tokens, ChunkDocument& doc);
    /* A list value (pen:, brush:, rect:, point:, box:, points:) appended to
     * out; false for any other prefix. */
    bool listValue(std::string_view prefix, std::string_view rest, std::vector<uint8_t>& out);

    std::string fileName_;
    int pass_;
    std::map<std::string, Symbol>& symbols_;
    std::string label_;
    bool referenced_ = false;
    // Reused from value to value and record to record, so that a source of
    // many records costs no allocation per record.
    std::vector<uint32_t> words_;
    std::vector<uint8_t> recordData_;
};

/* A family of statements: compiles the line and returns true when its
 * keyword is the family's, returns false to let the next family look. */
using StatementFamily = bool (*)(Compiler& compiler, const Tokens& tokens, ChunkDocument& doc);

/* The families, in the order they are asked (statement_families.cpp). */
extern const StatementFamily statementFamilies[];
extern const size_t statementFamilyCount;

/* pen, brush, rectangle, ellipse, line, polyline, polygon. */
bool drawingStatements(Compiler& compiler, const Tokens& tokens, ChunkDocument& doc);
/* transform, group, endgroup, path, endpath, closesubpath, endsubpath,
 * closepath. */
bool transformStatements(Compiler& compiler, const Tokens& tokens, ChunkDocument& doc);
/* For the dumper: the transform statement that writes exactly this record;
 * false when none does. */
bool transformStatementText(uint32_t type, WQBytes data, std::string& out);
/* text, font, textat, cptext, arctext, textframe, label, endlabel,
 * endtextframe, inline, endinline, textcolour, bkcolour, bkmode. */
bool textStatements(Compiler& compiler, const Tokens& tokens, ChunkDocument& doc);

/* For the dump: the text statement that writes a record of this type and
 * data, or empty; and bytes as a quoted string that compiles back to them. */
std::string textRecordStatement(uint32_t type, WQBytes data);
std::string quoteText(const uint8_t* bytes, size_t n);
/* image, picture, object, frame, tile. */
bool objectStatements(Compiler& compiler, const Tokens& tokens, ChunkDocument& doc);

/* For the dump: the object statement of a stored graphic object (200 bytes),
 * the frame statement of a graphic-frame item and its 188 bytes of data, and
 * the tile statement of an SO_TILEINFO record; each empty when the statement
 * would not write those bytes. */
std::string objectStatement(const uint8_t* entry);
std::string frameStatement(const ChunkItemInfo& item, WQBytes data);
std::string tileStatement(WQBytes data);

/* The chart statements (chart_statements.cpp). */
bool chartStatements(Compiler& compiler, const Tokens& tokens, ChunkDocument& doc);
/* The chart statement that writes exactly this chart record, or "" (word
 * prints a 32-bit word as the dump does). */
std::string chartRecordStatement(uint32_t type, WQBytes data, std::string (*word)(uint32_t));

// The key=value options of a statement from token `from` on; an unknown, repeated
// or malformed option fails with the statement's name and the keys it takes.
std::map<std::string, std::string> options(const std::vector<std::string>& tokens, size_t from,
                                           std::initializer_list<const char*> keys, const char* statement);

} // namespace picta::source

#endif
