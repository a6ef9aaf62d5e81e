/* A scratch directory private to the running test process.
 *
 * ctest runs the tests of one binary side by side, and other checkouts may run
 * the same suite on the same machine at the same time: fixed names under /tmp
 * collide.  Files written here never meet another process's. */
#ifndef PICTA_SCRATCH_H
#define PICTA_SCRATCH_H

#include <string>

namespace picta::test {

// The directory, with a trailing slash; made on first use, removed at exit.
const std::string& scratchDir();

// scratchDir() + name.
std::string scratchPath(const std::string& name);

} // namespace picta::test

#endif
