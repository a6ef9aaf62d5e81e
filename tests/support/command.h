/* Running a program from a test and reading back the files it wrote. */
#ifndef PICTA_COMMAND_H
#define PICTA_COMMAND_H

#include <string>

namespace picta::test {

struct CommandResult {
    int status = -1;      // exit status, -1 when it could not run or did not exit
    std::string output;   // standard output and standard error, interleaved
};

// Runs a shell command line.
CommandResult runCommand(const std::string& command);

// The whole of a file, empty when it cannot be read.
std::string readFile(const std::string& path);

} // namespace picta::test

#endif
