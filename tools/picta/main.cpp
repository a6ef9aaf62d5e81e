// The picta program: a dispatcher over the subcommands of tools/picta/subcommands.h.
#include <cstdio>
#include <cstring>

#include "subcommands.h"

namespace {

const ToolCommand* findCommand(const char* name)
{
    for (const ToolCommand& c : toolCommands)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

void overview(std::FILE* to)
{
    std::fprintf(to, "usage: picta COMMAND [ARGS...]\n\ncommands:\n");
    for (const ToolCommand& c : toolCommands)
        std::fprintf(to, "  %-8s %s\n", c.name, c.summary);
    std::fprintf(to, "\n'picta help COMMAND' or 'picta COMMAND --help' describes a command.\n");
}

bool isHelp(const char* arg)
{
    return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
}

} // namespace

int usageError(const char* command, const char* message)
{
    std::fprintf(stderr, "picta %s: %s\n", command, message);
    std::fprintf(stderr, "try 'picta help %s'\n", command);
    return 2;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        overview(stderr);
        return 2;
    }
    if (isHelp(argv[1])) {
        overview(stdout);
        return 0;
    }
    if (std::strcmp(argv[1], "help") == 0) {
        if (argc < 3) {
            overview(stdout);
            return 0;
        }
        const ToolCommand* c = findCommand(argv[2]);
        if (!c) {
            std::fprintf(stderr, "picta: unknown command '%s'\n", argv[2]);
            return 2;
        }
        std::fputs(c->usage, stdout);
        return 0;
    }
    const ToolCommand* c = findCommand(argv[1]);
    if (!c) {
        std::fprintf(stderr, "picta: unknown command '%s'; 'picta --help' lists the commands\n", argv[1]);
        return 2;
    }
    for (int i = 2; i < argc; ++i)
        if (isHelp(argv[i])) {
            std::fputs(c->usage, stdout);
            return 0;
        }
    return c->run(argc - 2, argv + 2);
}
