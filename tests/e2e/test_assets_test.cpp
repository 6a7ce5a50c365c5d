#include <gtest/gtest.h>

#include <filesystem>

namespace ta::test {
namespace {

namespace fs = std::filesystem;

// The test assets are searched before the shipped ones, so a fixture under a shipped file's name
// would quietly stand in for it in every test that means the real thing.
TEST(TestAssets, NoFixtureHasTheNameOfAShippedFile) {
    const fs::path tests = fs::path(TA_TEST_DIR) / "assets";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(tests)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        fs::path name = fs::relative(entry.path(), tests);
        EXPECT_FALSE(fs::exists(fs::path(TA_SOURCE_ASSETS) / name)) << name << " shadows the shipped file";
    }
    EXPECT_GT(files, 0) << "no test assets under " << tests;
}

}  // namespace
}  // namespace ta::test
