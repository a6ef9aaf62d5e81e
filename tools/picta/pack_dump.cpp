// picta pack and picta dump.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "files.h"
#include "picta/host/chunk_file.h"
#include "picta/source.h"
#include "subcommands.h"

namespace {

using picta::tool::fail;
using picta::tool::inputName;
using picta::tool::outputName;

// SRC [-o OUT]; false after reporting a usage error.
bool inputAndOutput(const char* command, int argc, char** argv, std::string& input, std::string& output, int& status)
{
    // Input and output may come in either order. Both strings must arrive empty, since emptiness
    // is how a second input or a second -o is noticed.
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0) {
            if (i + 1 >= argc || !output.empty()) {
                status = usageError(command, "-o takes one file name");
                return false;
            }
            output = argv[++i];
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            status = usageError(command, (std::string("unknown option ") + argv[i]).c_str());
            return false;
        } else if (input.empty()) {
            input = argv[i];
        } else {
            status = usageError(command, "one input file expected");
            return false;
        }
    }
    if (input.empty()) {
        status = usageError(command, "an input file is expected");
        return false;
    }
    return true;
}

// Refuses an output that would overwrite the input, before either is touched.
bool distinct(const char* command, const std::string& input, const std::string& output)
{
    if (!picta::tool::sameFile(input, output))
        return true;
    fail(command, output, "is the input file " + input + "; refusing to write over it");
    return false;
}

// The whole output, written so that an error leaves nothing behind.
int writeOutput(const char* command, const std::string& path, const void* data, size_t size)
{
    picta::tool::Output out;
    std::string reason;
    // The chain stops at the first step that fails, leaving its reason for the message; the
    // destructor of out then clears up what was written.
    if (!out.open(path, reason) || !out.write(data, size, reason) || !out.commit(reason))
        return fail(command, outputName(path), reason);
    return 0;
}

} // namespace

int packCommand(int argc, char** argv)
{
    std::string input, output;
    int status = 0;
    if (!inputAndOutput("pack", argc, argv, input, output, status))
        return status;
    if (output.empty()) {
        if (input == "-")
            return usageError("pack", "a source from standard input needs -o OUT (or -o - for standard output)");
        // The extension is cut only when its dot lies after the last slash. "a.b/logo.txt" gives
        // "a.b/logo.pic"; in "a.b/logo" the dot belongs to the directory, so the name is kept
        // whole and also gives "a.b/logo.pic".
        size_t dot = input.find_last_of('.');
        size_t slash = input.find_last_of('/');
        output = (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? input.substr(0, dot) : input) +
                 ".pic";
    }
    // Checked after the default name is made, because that name can be the input itself: packing
    // "x.pic" without -o would write to "x.pic".
    if (!distinct("pack", input, output))
        return 1;
    picta::ChunkDocument doc;
    std::string error;
    if (!picta::compileSourceFile(input, doc, error))
        return fail("pack", "", error); // the compiler names the file and the line
    std::vector<uint8_t> bytes = doc.serialise();
    // An empty result is how serialise() reports failure here, so it must be caught before an
    // empty file replaces the old output.
    if (bytes.empty())
        return fail("pack", inputName(input), "the document is too large for a chunk file");
    return writeOutput("pack", output, bytes.data(), bytes.size());
}

int dumpCommand(int argc, char** argv)
{
    std::string input, output;
    int status = 0;
    // --chart is taken out first, wherever it stands, and the remaining arguments go to the parser
    // shared with pack, which would refuse it as unknown.
    std::vector<char*> rest;
    bool chart = false;
    for (int i = 0; i < argc; ++i)
        if (std::strcmp(argv[i], "--chart") == 0)
            chart = true;
        else
            rest.push_back(argv[i]);
    if (!inputAndOutput("dump", static_cast<int>(rest.size()), rest.data(), input, output, status))
        return status;
    // Without -o the text goes to standard output, unlike pack, which derives a file name.
    if (output.empty())
        output.assign(1, '-');
    if (!distinct("dump", input, output))
        return 1;
    // Kept to the end of the command: the packed-back bytes are compared with it further down.
    std::vector<uint8_t> original;
    std::string reason;
    if (!picta::tool::readChunkInput(input, original, reason))
        return fail("dump", inputName(input), reason + picta::packHint(input));
    std::unique_ptr<picta::ChunkFile> file;
    try {
        file = picta::ChunkFile::fromBytes(original, reason);
    } catch (const std::bad_alloc&) {
        // Caught here rather than in dispatch() so that the message can name the input. file is
        // still null, so this joins the ordinary refusal below.
        reason = "the document does not fit in memory";
    }
    if (!file)
        return fail("dump", inputName(input), reason);
    std::string text;
    if (chart) {
        // The file is handed over here and is null afterwards, so this branch must not use
        // file->document() and makes no pack-back check.
        text = chartModelsText(std::move(file));
    } else {
        text = picta::dumpDocument(file->document());
        // A file from another writer may lay out its tables in a way the source
        // cannot state; say so rather than promise an identical file.
        picta::ChunkDocument again;
        std::string ignored;
        // The dumped text is compiled again and serialised, then compared byte for byte with the
        // input. A failed compile counts as a difference too. Either way only a warning goes to
        // standard error: the text is still written and the exit status does not change.
        if (!picta::compileSource(text, inputName(input), again, ignored) || again.serialise() != original)
            std::fprintf(stderr, "picta dump: %s: warning: packs back to an equivalent, not identical, file\n",
                         inputName(input).c_str());
    }
    // The output is opened only now, so a document that could not be read or decoded leaves an
    // existing output file alone.
    return writeOutput("dump", output, text.data(), text.size());
}
