/*
 * Opens, reads and writes real files and special files, and checks the FileError that comes back
 * when one of them cannot be used. A table of unusable targets is checked for the kind of error,
 * the path and the reason in its message. The accepted cases are read back whole.
 */
#include "platform/core/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/fixture.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

TEST(RegularFile, OnlyARegularFileWithinItsBudgetIsOpened) {
    TempDir dir;
    std::ofstream(dir.path() / "ten.txt") << "0123456789";
    fs::create_directory(dir.path() / "folder");
    // The owner may read and write the FIFO, so the refusal comes from its type and not from its
    // permissions.
    ASSERT_EQ(mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        size_t budget;
        FileError::Kind kind;
        const char* message;
    };
    const Case cases[] = {
        {"missing", kReadBudget, FileError::Kind::Missing, "No such file or directory"},
        {"folder", kReadBudget, FileError::Kind::NotRegular, "a directory, not a regular file"},
        // Opened without blocking: a FIFO that nobody writes to must not hang the game.
        {"fifo", kReadBudget, FileError::Kind::NotRegular, "a FIFO, not a regular file"},
        {"ten.txt", 9, FileError::Kind::TooLarge, "10 bytes, beyond the budget of 9 bytes"},
    };
    for (const Case& c : cases) {
        const fs::path file = dir.path() / c.name;
        try {
            RegularFile opened(file, c.budget);
            ADD_FAILURE() << c.name << " was opened";
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind, c.kind) << c.name;
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // The budget is inclusive: the same ten bytes that a budget of 9 refuses in the table pass
    // with a budget of 10.
    EXPECT_EQ(RegularFile(dir.path() / "ten.txt", 10).readAll(), "0123456789");
}

TEST(RegularFile, AWriteToAFullDeviceIsAnErrorNamingTheFile) {
    try {
        // On Linux /dev/full can be opened but fails each write with ENOSPC, which reaches the
        // error path without filling a disk.
        writeWholeFile("/dev/full", "bytes that do not fit");
        ADD_FAILURE() << "the write to a full device passed";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "cannot write file /dev/full: No space left on device");
    }
    TempDir dir;
    writeWholeFile(dir.path() / "out.txt", "kept", true);
    EXPECT_EQ(RegularFile(dir.path() / "out.txt").readAll(), "kept");
}

}  // namespace
}  // namespace ta::test
