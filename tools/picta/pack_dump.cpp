// picta pack and picta dump.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "picta/host/chunk_file.h"
#include "picta/source.h"
#include "subcommands.h"

namespace {

// SRC [-o OUT]; false after reporting a usage error.
bool inputAndOutput(const char* command, int argc, char** argv, std::string& input, std::string& output, int& status)
{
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

bool writeFile(const std::string& path, const void* data, size_t size)
{
    // Written beside the target and renamed, so that a failure leaves no
    // partial file; the temporary name is this process's own, so that two
    // packs of the same output at once both succeed.
    std::string temporary = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size)) || !out.flush()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

int packCommand(int argc, char** argv)
{
    std::string input, output;
    int status = 0;
    if (!inputAndOutput("pack", argc, argv, input, output, status))
        return status;
    if (output.empty()) {
        size_t dot = input.find_last_of('.');
        size_t slash = input.find_last_of('/');
        output = (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? input.substr(0, dot) : input) +
                 ".pic";
    }
    picta::ChunkDocument doc;
    std::string error;
    if (!picta::compileSourceFile(input, doc, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes = doc.serialise();
    if (bytes.empty()) {
        std::fprintf(stderr, "%s: the document is too large for a chunk file\n", input.c_str());
        return 1;
    }
    if (!writeFile(output, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "%s: cannot write: %s\n", output.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}

int dumpCommand(int argc, char** argv)
{
    std::string input, output;
    int status = 0;
    std::vector<char*> rest;
    bool chart = false;
    for (int i = 0; i < argc; ++i)
        if (std::strcmp(argv[i], "--chart") == 0)
            chart = true;
        else
            rest.push_back(argv[i]);
    if (!inputAndOutput("dump", static_cast<int>(rest.size()), rest.data(), input, output, status))
        return status;
    std::string error;
    auto file = picta::ChunkFile::open(input, error);
    if (!file) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::string text;
    if (chart) {
        text = chartModelsText(std::move(file));
    } else {
        text = picta::dumpDocument(file->document());
        // A file from another writer may lay out its tables in a way the source
        // cannot state; say so rather than promise an identical file.
        picta::ChunkDocument again;
        std::string ignored;
        std::ifstream in(input, std::ios::binary);
        std::vector<uint8_t> original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!picta::compileSource(text, input, again, ignored) || again.serialise() != original)
            std::fprintf(stderr, "picta dump: warning: %s packs back to an equivalent, not identical, file\n",
                         input.c_str());
    }
    if (output.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!writeFile(output, text.data(), text.size())) {
        std::fprintf(stderr, "%s: cannot write: %s\n", output.c_str(), std::strerror(errno));
        return 1;
    }
    return 0;
}
