/* The text source of chunk files (`picta pack`, `picta dump`).
 *
 * One statement a line; docs/source-format.md gives the whole language.  The
 * compiler works in two passes so that names may be used before they are
 * defined; the first error stops it and is reported as "FILE:LINE: what was
 * expected".  The dumper prints a document as a source that compiles back to
 * the identical file.
 */
#ifndef PICTA_SOURCE_H
#define PICTA_SOURCE_H

#include <string>

#include "picta/host/chunk_file.h"

namespace picta {

// Limits that refuse absurd inputs with a message before they exhaust
// memory: the bytes of a source, and of one of its lines.
constexpr size_t kSourceMaxBytes = size_t(64) << 20;
constexpr size_t kSourceMaxLine = size_t(1) << 20;

// Compiles source text; fileName is used in error messages only.
bool compileSource(const std::string& text, const std::string& fileName, ChunkDocument& out, std::string& error);
// Reads a source from a path, or from standard input for "-", refusing one
// larger than kSourceMaxBytes before it is all read; then compiles it.
bool compileSourceFile(const std::string& path, ChunkDocument& out, std::string& error);
// The bytes of an error message as a person can read them: control bytes
// and bytes that are not UTF-8 as \xNN, and a long message cut short.
std::string readableMessage(const std::string& text);

// Prints a document as source text.
std::string dumpDocument(const ChunkDocument& doc);

// The item that names a data block of class 3 (`pattern`, `gradient`):
// a = position (as gradient brushes read it), b = position and c = length
// (as pattern brushes read it).
enum { ITEM_DATABLOCK = 3 };

// Tag kinds (the second word of a class-16 entry).
enum : uint32_t {
    TAG_KIND_PATH = 0xA0150000u,
    TAG_KIND_GRAPHICFRAME = 0xA0090000u,
    TAG_KIND_TEXT = 0xE0240000u,
    TAG_KIND_NUMBERFORMAT = 0xA0100000u
};

} // namespace picta

#endif
