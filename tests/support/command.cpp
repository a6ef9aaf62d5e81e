/*
 * Runs a command through the shell and gathers its output and exit status, and reads whole files
 * back as raw bytes.
 */
#include "command.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace picta::test {

CommandResult runCommand(const std::string& command)
{
    CommandResult r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return r;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
        r.output.append(buffer, n);
    const int status = pclose(p);
    // A child ended by a signal did not exit normally, so it reports -1 here.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace picta::test
