// Chunk files for tests, compiled from source text.
// gtest first: the X headers behind picta/host.h define macros (None, Bool) that gtest uses as names.
#include <gtest/gtest.h>

#include "fixture.h"

#include "picta/source.h"

namespace picta::test {

std::vector<uint8_t> packSource(const std::string& source, const std::string& name)
{
    ChunkDocument doc;
    std::string error;
    if (!compileSource(source, name, doc, error)) {
        ADD_FAILURE() << "source does not compile: " << error;
        return {};
    }
    return doc.serialise();
}

std::unique_ptr<ChunkFile> chunkFromSource(const std::string& source, const std::string& name)
{
    std::vector<uint8_t> bytes = packSource(source, name);
    if (bytes.empty())
        return nullptr;
    std::string error;
    auto file = ChunkFile::fromBytes(bytes, error);
    if (!file)
        ADD_FAILURE() << "packed source does not open: " << error;
    return file;
}

std::unique_ptr<ChunkFile> chunkFromFixture(const std::string& name)
{
    ChunkDocument doc;
    std::string error;
    if (!compileSourceFile(std::string(PICTA_FIXTURES) + "/" + name, doc, error)) {
        ADD_FAILURE() << "fixture does not compile: " << error;
        return nullptr;
    }
    auto file = ChunkFile::fromBytes(doc.serialise(), error);
    if (!file)
        ADD_FAILURE() << "packed fixture does not open: " << error;
    return file;
}

} // namespace picta::test
