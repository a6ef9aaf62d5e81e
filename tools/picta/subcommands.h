/* The subcommands of the picta program.
 *
 * To add one: write its run function in a file of its own in tools/picta/,
 * declare it here and add one line to the table below.  A run function gets
 * the arguments after the subcommand's name and returns the exit status; it
 * reports its own errors on stderr, one line each.
 */
#ifndef PICTA_TOOLS_PICTA_SUBCOMMANDS_H
#define PICTA_TOOLS_PICTA_SUBCOMMANDS_H

#include <memory>
#include <string>

#include "picta/host/chunk_file.h"

struct ToolCommand {
    const char* name;
    const char* summary; // one line for `picta --help`
    const char* usage;   // the full text of `picta help NAME`
    // The options that take a value, each between spaces: a value that looks
    // like -h is that option's missing value, not a request for help.
    const char* valueOptions;
    int (*run)(int argc, char** argv);
};

int packCommand(int argc, char** argv);
int dumpCommand(int argc, char** argv);
int renderCommand(int argc, char** argv);

inline constexpr ToolCommand toolCommands[] = {
    {"pack", "compile a text source into a chunk file",
     "usage: picta pack SRC [-o DOC]\n"
     "Compiles the text source SRC into the chunk file DOC (default: SRC with the\n"
     "extension .pic).  SRC - reads standard input, -o - writes standard output.\n"
     "On an error prints one line, FILE:LINE: what was expected, writes nothing\n"
     "and exits with status 1.  docs/source-format.md describes the source and\n"
     "its limits.\n",
     " -o ", packCommand},
    {"dump", "print a chunk file as a text source",
     "usage: picta dump DOC [-o FILE] [--chart]\n"
     "Prints the chunk file DOC as a text source that packs to the identical file,\n"
     "to standard output or to FILE.  DOC - reads standard input.\n"
     "  --chart  print instead the chart model of every chart of DOC as the chart\n"
     "           reader completes it at its chart end (docs/charts.md)\n",
     " -o ", dumpCommand},
    {"render", "draw a chunk file into a PNG, PDF or SVG file",
     "usage: picta render DOC -o OUT [--format png|pdf|svg] [--size WxH]\n"
     "                    [--scale MODE] [--arrive N] [--frames PREFIX]\n"
     "                    [--selection L,T,R,B] [--log]\n"
     "Draws the chunk file DOC into OUT, a .png, .pdf or .svg file, as a host prints\n"
     "or exports: a view of the document is opened on a window of the output's size\n"
     "(open, size and data arrival), then the picture is drawn once, onto the output,\n"
     "through the draw-to-rectangle service, at the view's scale.\n"
     "  --size WxH    the window and the output in pixels (default: the picture's\n"
     "                natural size)\n"
     "  --scale MODE  keep (default), fit, height, width or stretch\n"
     "  --arrive N    publish the document N items per idle message, painting\n"
     "                the window while the data arrives, until it is complete\n"
     "  --frames PREFIX\n"
     "                with --arrive: write the window as painted so far to\n"
     "                PREFIX-1.png, PREFIX-2.png, ... before each arrival and\n"
     "                once more when the picture is complete\n"
     "  --selection L,T,R,B\n"
     "                draw only the part of the picture from L,T to R,B (pixels\n"
     "                of the picture at the view's scale, right and bottom\n"
     "                exclusive; no larger than the window), scaled into the\n"
     "                output keeping its shape\n"
     "  --format F    png, pdf or svg: the kind of OUT when its name does not end\n"
     "                in one (and for -o -)\n"
     "  --log         print what the view told its host, one call a line, to\n"
     "                standard error\n"
     "DOC - reads standard input, -o - writes standard output (as --format says,\n"
     "png when it is not given).\n"
     "A missing or damaged document, or an output that cannot be written, exits\n"
     "with status 1 and leaves OUT as it was; a wrong command line exits with\n"
     "status 2.\n",
     " -o --format --size --scale --arrive --frames --selection ", renderCommand},
};

/* The chart models of a document as text, one "# chart N" block each
 * (chart_models.cpp). */
std::string chartModelsText(std::unique_ptr<picta::ChunkFile> file);

/* Shared by the subcommands: exit status 2 with "picta NAME: message" and a usage hint. */
int usageError(const char* command, const char* message);

#endif
