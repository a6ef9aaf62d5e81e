// The picta program: a dispatcher over the subcommands of tools/picta/subcommands.h.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "files.h"
#include "subcommands.h"

namespace {

const ToolCommand* findCommand(const char* name)
{
    // Names must match in full; a prefix of a command is not accepted. Callers have to handle the
    // null result.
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
    std::fprintf(to, "\n'picta help COMMAND' or 'picta COMMAND --help' describes a command;\n"
                     "'picta --version' prints the version.\n");
}

bool isHelp(const char* arg)
{
    return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
}

bool isVersion(const char* arg)
{
    return std::strcmp(arg, "--version") == 0;
}

bool takesValue(const ToolCommand& c, const char* arg)
{
    // The option is looked up with a space on each side, so valueOptions needs a space before its
    // first and after its last entry. In " -o -w " the argument "-w" is found but "-wide" is not.
    return std::string(c.valueOptions).find(std::string(" ") + arg + " ") != std::string::npos;
}

int version()
{
    std::printf("picta %s\n", PICTA_VERSION);
    return 0;
}

int dispatch(int argc, char** argv)
{
    if (argc < 2) {
        overview(stderr);
        // Status 2 marks a wrong command line, as usageError() does, while fail() returns 1 for
        // work that failed. Help that was asked for goes to standard output with status 0; here it
        // goes to standard error.
        return 2;
    }
    if (isHelp(argv[1])) {
        overview(stdout);
        return 0;
    }
    if (isVersion(argv[1]))
        return version();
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
    // All arguments are scanned before the command runs, so a --help at the very end still prints
    // the usage with nothing read or written.
    for (int i = 2; i < argc; ++i) {
        if (takesValue(*c, argv[i])) {
            // "-w 100 -h 100" means a height to its writer: an error naming
            // the option, not help and success.
            if (i + 1 < argc && (isHelp(argv[i + 1]) || isVersion(argv[i + 1])))
                return usageError(c->name, (std::string(argv[i]) + " needs a value, not " + argv[i + 1]).c_str());
            // Steps over the value so that it is not judged as an option. In "-o -o --help" the
            // second "-o" is a file name and --help is still honoured.
            ++i;
        } else if (isHelp(argv[i])) {
            std::fputs(c->usage, stdout);
            return 0;
        } else if (isVersion(argv[i])) {
            return version();
        }
    }
    try {
        // The command sees only its own arguments: its argv[0] is the first one after the command
        // name.
        return c->run(argc - 2, argv + 2);
    } catch (const std::bad_alloc&) {
        // Unwinding has already destroyed the command's locals by now, so an uncommitted Output
        // has removed its temporary file.
        return picta::tool::fail(c->name, "", "out of memory");
    }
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
    // Past a file-size limit a write fails with an error to report, rather
    // than the signal ending the program with a partial file.
    std::signal(SIGXFSZ, SIG_IGN);
    // Looked up separately from dispatch() just to name the command in a standard output error;
    // for an unknown command the name is left out of that message.
    const ToolCommand* c = argc >= 2 ? findCommand(argv[1]) : nullptr;
    // dispatch() runs first, as an argument, so the close of standard output comes after
    // everything the command printed. Nothing may print to stdout after this call.
    return picta::tool::finishStandardOutput(c ? c->name : nullptr, dispatch(argc, argv));
}
