// Runs every row of the table in docs/broken-input.md through the program's command line: the
// message, the exit code, and that nothing stored is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/run_options.h"
#include "platform/core/asset_store.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(TA_TEST_DIR) / "broken_input";
// Stored for each row that is not about preferences, and compared byte for byte after the run.
const std::string kGoodPrefs = "{\"maxOpenedLevel\": 3, \"levelHealth\": 2, \"zoom\": 30.0}\n";

// The field order matters, because tableRows fills this by position; the exit code comes last
// although its column stands before the kept one.
struct Row {
    std::string input, arguments, message, kept;
    int exit = 0;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the row in its messages.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.input << ": " << row.arguments;
}

// Trims the outer white space first, since the backticks are recognised only at the very ends: "
// `--frames x` " becomes "--frames x".
std::string unquote(std::string cell) {
    cell = std::regex_replace(cell, std::regex(R"(^\s+|\s+$)"), "");
    if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`') cell = cell.substr(1, cell.size() - 2);
    return cell;
}

std::vector<Row> tableRows() {
    std::ifstream doc(fs::path(TA_TEST_DIR) / ".." / "docs" / "broken-input.md");
    std::vector<Row> rows;
    for (std::string line; std::getline(doc, line);) {
        // Takes a line only if it starts like a table row and has a cell that opens with a
        // backtick, which passes over prose and plain heading rows.
        if (line.rfind("| ", 0) != 0 || line.find("| `") == std::string::npos) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar makes the first cell index 0 instead of an empty string.
        std::stringstream split(line.substr(1));
        for (std::string cell; std::getline(split, cell, '|');) cells.push_back(unquote(cell));
        if (cells.size() < 6) continue;
        rows.push_back({cells[0], cells[1], cells[3], cells[5], std::stoi(cells[4])});
    }
    return rows;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

/// The file nobody would ship and no repository should hold: 8,000 levels of children.
void writeDeepScene(const fs::path& file) {
    std::ofstream out(file);
    out << "{\"objects\": [";
    // Each pass leaves one array and one object open, so the second loop has to close both just as
    // many times.
    for (int i = 0; i < 8000; ++i) out << "{\"children\": [";
    for (int i = 0; i < 8000; ++i) out << "]}";
    out << "]}\n";
}

// Runs the program inside the test process from the fixture folder, so that relative names such as
// "assets" resolve there. The working directory belongs to the whole process and has to be put
// back afterwards.
class BrokenInput : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(kFixtures);
    }
    void TearDown() override {
        // This also runs when an ASSERT ended the test early, so a generated file does not stay
        // among the fixtures.
        if (!generated_.empty()) fs::remove(generated_);
        fs::current_path(previous_);
    }
    int run(std::vector<std::string> args, std::string& err) {
        args.insert(args.begin(), "tank-arena");
        std::vector<char*> argv;
        // These pointers reach into the strings of args, which must not change until the run is
        // over.
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStderr();
        RunOptions options;
        int code = parseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
        // A negative code means the options were accepted and the game should run; otherwise the
        // parser's code is already the exit code.
        if (code < 0) code = runGame(options);
        err = ::testing::internal::GetCapturedStderr();
        return code;
    }
    fs::path previous_, generated_;
};

TEST_P(BrokenInput, GetsItsMessageAndExitCodeAndLosesNothingStored) {
    const Row& row = GetParam();
    TempDir prefs;
    const fs::path prefsFile = prefs.path() / "prefs.json";
    // In such a row the arguments cell names a fixture file to store as prefs.json, not words for
    // the command line.
    const bool prefsRow = row.input == "preference file";
    const std::string stored = prefsRow ? readTextFile(kFixtures / row.arguments) : kGoodPrefs;
    std::ofstream(prefsFile) << stored;
    if (row.arguments.find("children_8000_deep") != std::string::npos) {
        generated_ = kFixtures / "assets" / "scenes" / "children_8000_deep.json";
        writeDeepScene(generated_);
    }
    // A FIFO cannot be kept in the repository; nothing ever writes into this one.
    if (row.arguments.find("--scene fifo") != std::string::npos) generated_ = kFixtures / "assets" / "scenes" / "fifo.json";
    if (row.arguments.find("--input fifo") != std::string::npos) generated_ = kFixtures / "fifo.jsonl";
    // The leading space matches both options above, so generated_ is set by the time the pipe is
    // made.
    if (row.arguments.find(" fifo") != std::string::npos) {
        ASSERT_EQ(mkfifo(generated_.c_str(), 0600), 0) << generated_;
    }

    std::vector<std::string> args = {"--headless", "--frames",           "3", "--assets", "assets",
                                     "--prefs",    prefs.path().string()};
    for (auto& w : prefsRow ? words("--scene plain") : words(row.arguments)) args.push_back(w);
    std::string err;
    int code = run(args, err);

    EXPECT_EQ(code, row.exit) << err;
    EXPECT_NE(err.find(row.message), std::string::npos) << "stderr: " << err;
    if (!prefsRow) {
        EXPECT_EQ(readTextFile(prefsFile), stored);
        return;
    }
    // The unreadable original must survive whole beside the new file, as prefs.json.corrupt.
    EXPECT_EQ(readTextFile(fs::path(prefsFile) += ".corrupt"), stored);
    if (row.kept.find("other keys are kept") == std::string::npos) return;
    Json original = Json::parse(stored), now = Json::parse(readTextFile(prefsFile));
    // Only floats and integers that fit 32 bits are expected to carry over; other values in the
    // broken file are not compared.
    for (auto& [key, value] : original.items())
        if (value.is_number_float() || integerIn<int32_t>(value)) {
            EXPECT_EQ(now[key], value) << key;
        }
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    // Different arguments can turn into the same text once punctuation becomes underscores, so the
    // index in front keeps the names unique.
    std::string name = std::to_string(info.index) + "_" + info.param.arguments;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenInput, ::testing::ValuesIn(tableRows()), rowName);

// Borrows the fixture for its folder handling alone; there is no row here, so GetParam must not be
// called.
TEST_F(BrokenInput, AScenesNameThatIsNotUtf8IsDumpedAndTracedWithReplacementCharacters) {
    const std::string name = "plain\xff";  // a byte no UTF-8 text has, as a shell passes it on
    generated_ = kFixtures / "assets" / "scenes" / (name + ".json");
    fs::copy_file(kFixtures / "assets" / "scenes" / "plain.json", generated_);
    TempDir out;
    std::string err;
    int code = run({"--headless", "--frames", "2", "--assets", "assets", "--prefs", out.path().string(), "--scene", name,
                    "--dump", (out.path() / "dump.json").string(), "--trace", (out.path() / "trace.jsonl").string()},
                   err);
    ASSERT_EQ(code, 0) << err;
    Json dump = Json::parse(readTextFile(out.path() / "dump.json"));
    // The three bytes are U+FFFD in UTF-8, standing in for the single byte 0xff.
    EXPECT_EQ(dump["scene"], "plain\xef\xbf\xbd");
    std::string trace = readTextFile(out.path() / "trace.jsonl");
    EXPECT_EQ(Json::parse(trace.substr(0, trace.find('\n')))["scene"], "plain\xef\xbf\xbd");
}

// Compares the exact set, so this fails when a kind loses its last row, when a new kind appears,
// and when the table cannot be read at all.
TEST(BrokenInputTable, CoversEveryKindOfInput) {
    std::set<std::string> kinds;
    for (auto& row : tableRows()) kinds.insert(row.input);
    EXPECT_EQ(kinds,
              (std::set<std::string>{"scene", "prefab", "data record", "animation", "material", "sound", "video",
                                     "input script", "flag", "output", "preference file"}));
}

}  // namespace
}  // namespace ta::test
