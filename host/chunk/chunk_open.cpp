// Opening a chunk file: the checks made from its fixed header before anything
// large is read, and the read of a chunk file from a stream.
//
// A file that is not a chunk file (a picture, a source, 2 GiB of zeros, a
// device) is refused after reading 24 bytes, so that a wrong argument costs
// neither time nor memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "picta/bytes.h"
#include "picta/host/chunk_file.h"

namespace picta {

namespace {

constexpr uint8_t kMagic[4] = {'P', 'C', 'H', 'K'};
constexpr uint32_t kVersion = 1;

const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a directory";
    if (S_ISCHR(mode))
        return "it is a character device, not a regular file";
    if (S_ISBLK(mode))
        return "it is a block device, not a regular file";
    if (S_ISFIFO(mode))
        return "it is a pipe, not a regular file (give - to read standard input)";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    return "it is not a regular file";
}

// Reads up to n bytes, retrying short reads; the count read, or -1.
ssize_t readFully(int fd, uint8_t* to, size_t n)
{
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, to + got, n - got);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        got += static_cast<size_t>(r);
    }
    return static_cast<ssize_t>(got);
}

std::string sizeMismatch(uint64_t size, uint32_t length, bool more)
{
    return "truncated or extended: the file is " + std::string(more ? "more than " : "") + std::to_string(size) +
           " bytes, its header says " + std::to_string(length);
}

} // namespace

bool checkChunkHeader(const uint8_t* header, size_t have, uint64_t fileSize, std::string& error)
{
    // Whatever bytes there are must begin the magic: a short text file is
    // not a chunk file rather than a truncated one.
    if (std::memcmp(header, kMagic, std::min<size_t>(have, 4)) != 0) {
        error = "not a chunk file (bad magic)";
        return false;
    }
    if (have < kChunkFixedHeader || fileSize < kChunkFixedHeader) {
        error = "truncated: " + std::to_string(std::min<uint64_t>(have, fileSize)) +
                " bytes is shorter than the file header";
        return false;
    }
    WQBytes v = wqBytes(header, have);
    const uint32_t version = wqGetU32(v, 4), length = wqGetU32(v, 8);
    if (version != kVersion) {
        error = "unsupported chunk file version " + std::to_string(version);
        return false;
    }
    if (length != fileSize) {
        error = sizeMismatch(fileSize, length, false);
        return false;
    }
    return true;
}

int openChunkFile(const std::string& path, uint64_t& size, std::string& error)
{
    // Not blocking, so that a pipe or a device without a writer is refused
    // rather than waited on; the mode is then asked of what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return -1;
    }
    auto refuse = [&](const std::string& why) {
        ::close(fd);
        error = why;
        return -1;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return refuse(std::string("cannot open: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return refuse(std::string("cannot open: ") + kindOf(st.st_mode));
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    uint8_t header[kChunkFixedHeader];
    const ssize_t got = ::pread(fd, header, sizeof header, 0);
    if (got < 0)
        return refuse(std::string("cannot read: ") + std::strerror(errno));
    if (!checkChunkHeader(header, static_cast<size_t>(got), static_cast<uint64_t>(st.st_size), error)) {
        ::close(fd);
        return -1;
    }
    size = static_cast<uint64_t>(st.st_size);
    return fd;
}

bool readChunkFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error)
{
    uint64_t size = 0;
    const int fd = openChunkFile(path, size, error);
    if (fd < 0)
        return false;
    bool ok = false;
    try {
        bytes.assign(static_cast<size_t>(size), 0);
        const ssize_t got = readFully(fd, bytes.data(), bytes.size());
        if (got < 0)
            error = std::string("cannot read: ") + std::strerror(errno);
        else if (static_cast<uint64_t>(got) != size)
            error = "cannot read: the file became shorter while it was read";
        else
            ok = true;
    } catch (const std::bad_alloc&) {
        error = "the file does not fit in memory (" + std::to_string(size) + " bytes)";
    }
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

bool readChunkStream(int fd, std::vector<uint8_t>& bytes, std::string& error)
{
    bytes.clear();
    uint8_t header[kChunkFixedHeader];
    const ssize_t got = readFully(fd, header, sizeof header);
    if (got < 0) {
        error = std::string("cannot read: ") + std::strerror(errno);
        return false;
    }
    // The stream's size is known only at its end: the header is checked
    // against the length it states, and the data read up to that length.
    uint32_t length = 0;
    if (got == ssize_t(sizeof header)) {
        length = wqGetU32(wqBytes(header, sizeof header), 8);
        if (length < kChunkFixedHeader && std::memcmp(header, kMagic, 4) == 0) {
            error = "damaged: its header says " + std::to_string(length) + " bytes, less than the header itself";
            return false;
        }
    }
    if (!checkChunkHeader(header, static_cast<size_t>(got), got == ssize_t(sizeof header) ? length : uint64_t(got),
                          error))
        return false;
    try {
        // Grown as the data comes rather than sized from the length word, so
        // that a header promising 4 GiB on a short stream costs nothing.
        bytes.assign(header, header + sizeof header);
        constexpr size_t kPiece = 1 << 20;
        while (bytes.size() < length) {
            const size_t want = std::min<size_t>(kPiece, length - bytes.size());
            const size_t at = bytes.size();
            bytes.resize(at + want);
            const ssize_t r = readFully(fd, bytes.data() + at, want);
            if (r < 0) {
                error = std::string("cannot read: ") + std::strerror(errno);
                bytes.clear();
                return false;
            }
            bytes.resize(at + static_cast<size_t>(r));
            if (static_cast<size_t>(r) < want) {
                error = sizeMismatch(bytes.size(), length, false);
                bytes.clear();
                return false;
            }
        }
    } catch (const std::bad_alloc&) {
        error = "the file does not fit in memory (" + std::to_string(length) + " bytes)";
        bytes.clear();
        return false;
    }
    uint8_t extra;
    const ssize_t more = readFully(fd, &extra, 1);
    if (more > 0) {
        error = sizeMismatch(length, length, true);
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace picta
