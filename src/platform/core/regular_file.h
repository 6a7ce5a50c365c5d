#pragma once
// Opening files that come from outside: only regular files, never blocking on what is not one (a
// FIFO, a device, a directory), and never larger than the reader's budget.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/errors.h"

namespace ta {

/// A file that could not be opened or read; the message names it.
class FileError : public FieldError {
public:
    enum class Kind { Missing, Unreadable, NotRegular, TooLarge, ReadFailed, WriteFailed };
    FileError(Kind kind, const std::string& problem) : FieldError(problem), kind(kind) {}
    Kind kind;
};

/// More than any scene, prefab, record, script or sound the game reads; larger files are refused.
constexpr size_t kReadBudget = 64u << 20;

/// An open regular file, closed with the object.
class RegularFile {
public:
    /// Opens `file` for reading; throws FileError unless it is a regular file of at most `budget` bytes.
    explicit RegularFile(const std::filesystem::path& file, size_t budget = kReadBudget);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    int descriptor() const { return fd_; }
    size_t size() const { return size_; }
    /// Every byte of the file; throws FileError when a read fails.
    std::string readAll();

private:
    std::filesystem::path file_;
    int fd_ = -1;
    size_t size_ = 0;
};

/// Writes `bytes` as the whole of `file` (flushed to the disk first when `sync`); throws FileError
/// naming the file and the system's reason when any step fails, a full disk included.
void writeWholeFile(const std::filesystem::path& file, std::string_view bytes, bool sync = false);

}  // namespace ta
