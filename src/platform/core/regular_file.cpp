/*
 * Opens, checks and reads files through one descriptor, and writes whole files through stdio. The
 * constructor settles kind and size once, so a RegularFile that exists has an open descriptor and
 * a size within its budget; readAll then trusts that size as its upper limit. Failures come out as
 * FileError with the path and a reason.
 */
#include "platform/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ta {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

}  // namespace

RegularFile::RegularFile(const std::filesystem::path& file, size_t budget) : file_(file) {
    const std::string name = file.string();
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    fd_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // errno is copied first because building the message can change it.
    if (fd_ < 0) {
        int error = errno;
        auto kind = error == ENOENT || error == ENOTDIR ? FileError::Kind::Missing : FileError::Kind::Unreadable;
        throw FileError(kind, "cannot read file " + name + ": " + std::strerror(error));
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        // info starts zeroed, so a mode of 0 means fstat filled nothing in and kindOf has nothing
        // to name.
        bool statFailed = info.st_mode == 0;
        ::close(fd_);
        // The destructor does not run when a constructor throws, so the descriptor is closed by
        // hand on this path and the next.
        fd_ = -1;
        throw FileError(FileError::Kind::NotRegular,
                        "cannot read file " + name + ": " + (statFailed ? "it cannot be examined" : kindOf(info.st_mode)) +
                            ", not a regular file");
    }
    size_ = static_cast<size_t>(info.st_size);
    if (size_ > budget) {
        ::close(fd_);
        fd_ = -1;
        throw FileError(FileError::Kind::TooLarge, "cannot read file " + name + ": " + std::to_string(size_) +
                                                       " bytes, beyond the budget of " + std::to_string(budget) +
                                                       " bytes for a file of its kind");
    }
    // A regular file never blocks; reads go on in the ordinary way.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string RegularFile::readAll() {
    std::string bytes(size_, '\0');
    size_t done = 0;
    while (done < size_) {
        // Explicit offsets leave the descriptor's own position alone, so readAll can be called
        // again. With 10 bytes and a first read of 6, the next asks for 4 at offset 6.
        ssize_t n = ::pread(fd_, bytes.data() + done, size_ - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw FileError(FileError::Kind::ReadFailed, "cannot read file " + file_.string() + ": " + std::strerror(errno));
        if (n == 0) break;  // the file shrank while it was read
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void writeWholeFile(const std::filesystem::path& file, std::string_view bytes, bool sync) {
    FILE* out = std::fopen(file.c_str(), "wb");
    bool ok = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Testing ok last keeps an earlier failure while still running this step.
    ok = out && std::fflush(out) == 0 && ok;
    ok = out && (!sync || fsync(fileno(out)) == 0) && ok;
    int error = errno;
    if (out && std::fclose(out) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) throw FileError(FileError::Kind::WriteFailed, "cannot write file " + file.string() + ": " + std::strerror(error));
}

}  // namespace ta
