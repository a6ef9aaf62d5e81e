// A libFuzzer entry: the input is the text of a source for `picta pack`.
// Whatever it holds, the compiler either refuses it with one line that names
// the file and a line of the input, or gives a document whose file reads back
// as the same document and whose dump packs back to identical bytes.
//
// Not built by default; docs/robustness.md says how to build and run it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "picta/host/chunk_file.h"
#include "picta/source.h"

namespace {

const char* const kName = "fuzz.src";

// "fuzz.src:LINE: reason" on one line, LINE within the input.
bool oneLineWithItsLine(const std::string& error, const std::string& text)
{
    const std::string prefix = std::string(kName) + ":";
    if (error.find('\n') != std::string::npos || error.rfind(prefix, 0) != 0)
        return false;
    size_t at = prefix.size(), digits = 0;
    unsigned long line = 0;
    while (at < error.size() && error[at] >= '0' && error[at] <= '9' && digits < 12) {
        line = line * 10 + static_cast<unsigned long>(error[at++] - '0');
        ++digits;
    }
    if (digits == 0 || at >= error.size() || error[at] != ':')
        return false;
    size_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    return line >= 1 && line <= lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    picta::ChunkDocument doc;
    std::string error;
    if (!picta::compileSource(text, kName, doc, error)) {
        if (!oneLineWithItsLine(error, text))
            std::abort();
        return 0;
    }
    const std::vector<uint8_t> bytes = doc.serialise();
    if (bytes.empty())
        return 0; // too large for a chunk file, and said so by the writer
    picta::ChunkDocument read;
    if (!picta::ChunkDocument::parse(bytes.data(), bytes.size(), read, error) || !(read == doc))
        std::abort();
    picta::ChunkDocument again;
    if (!picta::compileSource(picta::dumpDocument(doc), "dump.src", again, error) || again.serialise() != bytes)
        std::abort();
    return 0;
}
