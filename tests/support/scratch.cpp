/*
 * Makes one temporary directory per process on first use, keeps its path in a shared string and
 * removes the tree at exit.
 */
#include "scratch.h"

#include <cstdlib>
#include <ftw.h>
#include <stdexcept>
#include <unistd.h>

namespace picta::test {

namespace {

std::string made;

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    ::remove(path);
    // Zero keeps the walk going; FTW_DEPTH visits the contents before their directory, which must
    // be empty to be removed.
    return 0;
}

void removeScratch()
{
    if (!made.empty())
        nftw(made.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace

const std::string& scratchDir()
{
    if (made.empty()) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/picta-test-XXXXXX";
        // Replaces the X characters in place, so pattern then holds the real name.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch directory under " + pattern);
        made = pattern;
        std::atexit(removeScratch);
        made += "/";
    }
    return made;
}

std::string scratchPath(const std::string& name)
{
    return scratchDir() + name;
}

} // namespace picta::test
