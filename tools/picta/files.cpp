// The files of the picta subcommands: see files.h.
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "picta/host/chunk_file.h"

namespace picta::tool {

namespace {

std::string because(const char* what)
{
    // Reads errno as the last failed call left it, so it has to run before any cleanup that makes
    // system calls of its own.
    return std::string(what) + ": " + std::strerror(errno);
}

// The file a path ends at, following symbolic links, so that the temporary
// file is made beside the file that is replaced, not beside the link.
std::string resolved(const std::string& path)
{
    // lstat looks at the link itself where stat would look through it. A plain file, or a path
    // that does not exist yet, comes back unchanged.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    // With a null buffer realpath allocates the result, which is why it is copied into a string
    // and then freed.
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path; // a dangling link is replaced as a name
    std::string out = real;
    std::free(real);
    return out;
}

mode_t creationMode()
{
    // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 the result is 0666 & ~022 = 0644. The mask belongs to the whole process: a file
    // created by another thread between the two calls would be made without it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

int fail(const char* command, const std::string& file, const std::string& reason)
{
    if (file.empty())
        std::fprintf(stderr, "picta %s: %s\n", command, reason.c_str());
    else
        std::fprintf(stderr, "picta %s: %s: %s\n", command, file.c_str(), reason.c_str());
    return 1;
}

std::string inputName(const std::string& path)
{
    return path == "-" ? "standard input" : path;
}

std::string outputName(const std::string& path)
{
    return path == "-" ? "standard output" : path;
}

bool sameFile(const std::string& input, const std::string& output)
{
    if (input == "-" || output == "-")
        return false;
    struct stat in {}, out {};
    if (::stat(input.c_str(), &in) != 0 || ::stat(output.c_str(), &out) != 0)
        return false;
    // An inode number is unique only within its device, so both have to match.
    return in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

bool readChunkInput(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason)
{
    if (path == "-")
        return readChunkStream(STDIN_FILENO, bytes, reason);
    return readChunkFile(path, bytes, reason);
}

Output::~Output()
{
    // After a successful commit() there is neither a descriptor nor a temporary name left, so this
    // does nothing; in other states it drops the unfinished output.
    discard();
}

bool Output::open(const std::string& path, std::string& reason)
{
    // An output still pending from an earlier open() is dropped first, so one object can be used
    // for several files in turn.
    discard();
    path_ = path;
    if (path == "-") {
        fd_ = STDOUT_FILENO;
        direct_ = toStdout_ = true;
        return true;
    }
    const std::string target = resolved(path);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        reason = "cannot write: it is a directory";
        return false;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe is written as it is: it cannot be replaced.
        fd_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) {
            reason = because("cannot write");
            return false;
        }
        direct_ = true;
        return true;
    }
    // The temporary name stays in the target's own directory because rename cannot cross file
    // systems. For "out/a.pic" the slash is at 3, dir is "out/", base is "a.pic" and the template
    // is "out/.a.pic.XXXXXX".
    const size_t slash = target.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string name = dir + "." + base + ".XXXXXX";
    // mkostemp writes the chosen characters over the XXXXXX in name itself, so the name is
    // recorded only after the call.
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        reason = because("cannot write");
        return false;
    }
    // Recorded before the permissions are set, so that discard() can already remove the file if
    // that step fails.
    temporary_ = name;
    // commit() renames onto path_, so it must hold the resolved file: renaming onto the link would
    // replace the link.
    path_ = target;
    // The replaced file keeps its permissions; a new one gets the usual ones.
    if (::fchmod(fd_, exists ? (st.st_mode & 07777) : creationMode()) != 0) {
        // The reason is taken before discard(), whose close and unlink may change errno.
        reason = because("cannot write");
        discard();
        return false;
    }
    return true;
}

bool Output::write(const void* data, size_t size, std::string& reason)
{
    if (fd_ < 0) {
        reason = "cannot write: not open";
        return false;
    }
    const char* p = static_cast<const char*>(data);
    // One write may take only part of the data, so the loop advances by what was accepted. A size
    // of 0 succeeds without a system call.
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size > SSIZE_MAX ? SSIZE_MAX : size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied; otherwise the message
            // would describe some older error.
            if (n == 0)
                errno = EIO;
            reason = because("cannot write");
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool Output::finish(std::string& reason)
{
    // Lets commit() call finish() whether or not the caller already has.
    if (finished_)
        return true;
    if (fd_ < 0) {
        reason = "cannot write: not open";
        return false;
    }
    if (toStdout_) {
        fd_ = -1; // closed, and checked, by finishStandardOutput
        finished_ = true;
        return true;
    }
    // The data must be on disk before the rename makes it visible under the final name. Devices
    // and pipes have no rename to protect and many refuse fsync, so they skip it.
    if (!direct_ && ::fsync(fd_) != 0) {
        reason = because("cannot write");
        discard();
        return false;
    }
    const int fd = fd_;
    // Cleared before the close, so that discard() after a failed close does not close the same
    // number again, which might by then belong to another file.
    fd_ = -1;
    if (::close(fd) != 0) {
        reason = because("cannot write");
        discard();
        return false;
    }
    finished_ = true;
    return true;
}

bool Output::commit(std::string& reason)
{
    if (!finish(reason))
        return false;
    // rename swaps the new file in as one step: a reader of the path finds either the old content
    // or the new, never a part.
    if (!direct_ && !temporary_.empty() && ::rename(temporary_.c_str(), path_.c_str()) != 0) {
        reason = because("cannot write");
        discard();
        return false;
    }
    // The temporary name no longer exists after the rename; forgetting it keeps the destructor
    // from unlinking it. The flags are reset for another open(), while path_ stays readable.
    temporary_.clear();
    finished_ = false;
    direct_ = toStdout_ = false;
    return true;
}

void Output::discard()
{
    // Standard output is left open here because finishStandardOutput() closes it through stdio.
    if (fd_ >= 0 && !toStdout_)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
    direct_ = toStdout_ = finished_ = false;
}

int finishStandardOutput(const char* command, int status)
{
    // Read before fclose, after which the stream may not be touched. It catches a failed earlier
    // write even when the final flush succeeds.
    const bool failed = std::ferror(stdout) != 0;
    errno = 0;
    if (std::fclose(stdout) != 0 || failed) {
        // Standard output closed by the caller and never written to is no failure.
        if (errno == EBADF && !failed)
            return status;
        // When only an earlier write failed, fclose may leave errno at 0, and EIO stands in for
        // the lost cause.
        const int error = errno ? errno : EIO;
        std::fprintf(stderr, "picta%s%s: standard output: cannot write: %s\n", command ? " " : "",
                     command ? command : "", std::strerror(error));
        // A command that already failed keeps its own status, so 2 stays 2; only 0 turns into 1.
        return status ? status : 1;
    }
    return status;
}

} // namespace picta::tool
