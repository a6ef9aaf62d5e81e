// Chunk files for tests, compiled from source text.
//
//   auto file = picta::test::chunkFromSource(R"(
//       section flags=0x2
//       header 0 0 640 480
//       rec SO_RECTANGLE rect:10,10,100,50
//       ctl 2
//   )");
//   display->chunkFile = file->handle();
//
// A source that does not compile fails the calling test (with the compiler's
// FILE:LINE message) and gives null.
#ifndef PICTA_FIXTURE_H
#define PICTA_FIXTURE_H

// gtest before the X headers that picta/host/chunk_file.h brings in: those define macros
// (None, Bool) that gtest uses as names, so a test may include this first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "picta/host/chunk_file.h"

namespace picta::test {

// The chunk file of a source text, opened in memory (through the file bytes,
// as a document on disk would be read).
std::unique_ptr<ChunkFile> chunkFromSource(const std::string& source, const std::string& name = "inline.src");
// The bytes of the chunk file of a source text; empty when it does not compile.
std::vector<uint8_t> packSource(const std::string& source, const std::string& name = "inline.src");
// A fixture of tests/fixtures (NAME.src) compiled and opened.
std::unique_ptr<ChunkFile> chunkFromFixture(const std::string& name);

} // namespace picta::test

#endif
