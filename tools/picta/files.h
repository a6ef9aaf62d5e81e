/* The files of the picta subcommands: inputs read whole or refused, outputs
 * written so that nothing is lost, and the one form of their error lines.
 *
 * "-" stands for standard input as an input and standard output as an
 * output.  An output file is written to a temporary file beside it and
 * renamed into place only once every byte was written, flushed and synced
 * without error; until then, and on any error, the old file is untouched
 * and the temporary file is removed.
 */
#ifndef PICTA_TOOLS_PICTA_FILES_H
#define PICTA_TOOLS_PICTA_FILES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace picta::tool {

/* "picta COMMAND: FILE: reason" on standard error; FILE is left out when
 * empty.  Returns 1, the exit status of a failed command. */
int fail(const char* command, const std::string& file, const std::string& reason);

/* How a file is named in a message: "standard input" or "standard output"
 * for "-", the path otherwise. */
std::string inputName(const std::string& path);
std::string outputName(const std::string& path);

/* Whether output names the same file as input, by device and inode (so
 * that a second path, a hard link or a symbolic link is caught too).  Asked
 * before anything is read or written; false when either does not exist. */
bool sameFile(const std::string& input, const std::string& output);

/* A chunk file from a path or from standard input, checked from its header
 * before anything large is read.  False with a reason that does not name
 * the file. */
bool readChunkInput(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason);

/* The output of a command.  open() makes the temporary file (or, for "-"
 * and for an existing file that is not a regular file, such as a device,
 * writes straight to it); write() and commit() report the first failure.
 * Destroyed without a successful commit(), it leaves nothing behind. */
class Output {
public:
    Output() = default;
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool open(const std::string& path, std::string& reason);
    bool write(const void* data, size_t size, std::string& reason);
    /* Flushes, syncs and closes, keeping the temporary file for commit():
     * so that many files (the frames of a render) can be written before any
     * of them replaces what was there. */
    bool finish(std::string& reason);
    /* Finishes when that is not done yet, then renames into place. */
    bool commit(std::string& reason);
    /* Removes what was written so far; the target is left as it was. */
    void discard();
    /* Where the output goes (the file a symbolic link points to). */
    const std::string& path() const { return path_; }

private:
    std::string path_;      // where the output goes
    std::string temporary_; // the file written, empty when writing straight to path_
    int fd_ = -1;
    bool direct_ = false;   // standard output or a device: no temporary, no rename
    bool toStdout_ = false;
    bool finished_ = false; // synced and closed, not yet renamed
};

/* Checks that everything written to standard output reached it: the last
 * flush and the close.  Returns status, or 1 after reporting a failure. */
int finishStandardOutput(const char* command, int status);

} // namespace picta::tool

#endif
