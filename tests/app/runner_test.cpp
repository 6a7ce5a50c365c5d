/*
 * Drives the program's command line inside the test process and judges it by exit code, captured
 * output and written files. The fixture's run() hands its arguments to parseCommandLine and goes
 * on to runGame only when that returns a negative code. Bad flags are expected to give 2, broken
 * files or failed checks 1, and success 0. Files go into the fixture's temporary folder, which
 * must hold a scene before a run names it. Counter gives those scenes a component whose fields,
 * messages, log lines and stored preference can be traced from input to dump.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include "app/run_options.h"
#include "platform/core/asset_store.h"
#include "platform/core/component.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

/// A component the runner's scenes use: counts what it is sent.
class Counter : public Component {
public:
    // The strings are the names used outside the class: "step" in the scene file, "add" in the
    // input script, and both fields in the dump.
    static void describe(Describe<Counter>& d) {
        d.field("count", &Counter::count).field("step", &Counter::step).message("add", &Counter::add);
    }
    int count = 0;
    int step = 1;
    // The log line shows the total after the addition, so sends of 2 and then 3 log count=2 and
    // count=5. The step field plays no part in the sum.
    void add(int n) {
        count += n;
        Log::info("count=" + std::to_string(count));
    }
    // Frame 3 comes after the scripted sends of frames 1 and 2, so the stored value is the final
    // total. A run of fewer than four frames never writes it.
    void onUpdate() override {
        if (time().frame() == 3) prefs().setInt("seen", count);
    }
};

class Runner : public ::testing::Test {
protected:
    // The scenes folder must exist before write() is called, because an ofstream doesn't create
    // missing folders.
    void SetUp() override {
        TypeRegistry::instance().add<Counter>("Counter");
        fs::create_directories(dir.path() / "assets" / "scenes");
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a run
    // reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir.path() / name) << text; }
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "tank-arena");
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not grow or change after this loop.
        // There is no closing null pointer: the count passed below is the only bound.
        for (auto& a : args) argv.push_back(a.data());
        RunOptions options;
        // Zero or more is a final exit code, as 0 for --help or 2 for --bogus; a negative value
        // means the options are ready for a game.
        int code = parseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
        return code >= 0 ? code : runGame(options);
    }
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
    TempDir dir;
};

TEST_F(Runner, UnknownOrMalformedFlagsPrintTheUsageAndExitWithTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--frames", "abc"}, {"--frames", "0"}, {"--dt", "-1"}, {"--window", "big"}, {"--window", "00x00"},
        {"--screen", "10"}, {"--input", "/no/such/file"}, {"--seed", "x"}, {"--assets", "/no/such/dir"}};
    // Capture ends before the expectations, so that their own failure text isn't swallowed. The
    // label is only the flag, so both --frames cases carry the same one.
    for (auto& args : cases) {
        ::testing::internal::CaptureStderr();
        int code = run(args);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << args[0];
        EXPECT_NE(err.find("Usage:"), std::string::npos) << args[0];
    }
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("--trace-objects"), std::string::npos);
}

TEST_F(Runner, AHeadlessRunAppliesTheScriptAndWritesTheDumpAndTrace) {
    // The dump lists these as Box, Other, Inner: the child has index 2, after its parent.
    write("assets/scenes/Count.json", R"({"objects": [
        {"name": "Box", "tag": "Crate", "layer": 8, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Counter", "step": 5}]},
        {"name": "Other", "children": [{"name": "Inner", "active": false}]}]})");
    write("input.jsonl", "{\"frame\": 1, \"send\": \"add\", \"to\": \"Box\", \"arg\": 2}\n"
                         "{\"frame\": 2, \"send\": \"add\", \"to\": \"Box\", \"arg\": 3}\n");
    // Five frames are numbered 0 to 4 and last 5 x 0.1 = 0.5 seconds, which gives the frame and
    // time expected below.
    int code = run({"--headless", "--scene", "Count", "--frames", "5", "--dt", "0.1", "--assets", path("assets"), "--prefs",
                    path("prefs"), "--input", path("input.jsonl"), "--dump", path("dump.json"), "--trace", path("trace.jsonl"),
                    "--trace-objects", "Box"});
    ASSERT_EQ(code, 0);
    Json dump = Json::parse(readTextFile(path("dump.json")));
    EXPECT_EQ(dump["scene"], "Count");
    EXPECT_EQ(dump["frame"], 4);
    EXPECT_NEAR(dump["time"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(dump["timeScale"], 1.0);
    // Inner counts although it is a child and inactive.
    ASSERT_EQ(dump["objects"].size(), 3u);
    const Json& box = dump["objects"][0];
    EXPECT_EQ(box["name"], "Box");
    EXPECT_EQ(box["tag"], "Crate");
    EXPECT_EQ(box["layer"], 8);
    EXPECT_EQ(box["active"], true);
    EXPECT_EQ(box["position"], Json::parse("[1.0, 2.0, 3.0]"));
    EXPECT_NEAR(box["rotation"][1].get<double>(), 90, 1e-3);
    EXPECT_EQ(box["parent"], nullptr);
    // The two fives have different sources: count is the sent 2 + 3, step is read from the scene
    // file.
    EXPECT_EQ(box["components"]["Counter"], Json::parse(R"({"count": 5, "step": 5})"));
    EXPECT_EQ(dump["objects"][2]["parent"], "Other");
    EXPECT_EQ(dump["objects"][2]["active"], false);
    // The whole entry is searched for, since the log may hold other lines before or after it.
    const Json expectedLine = Json::parse(R"({"level": "info", "text": "count=5"})");
    EXPECT_NE(std::find(dump["log"].begin(), dump["log"].end(), expectedLine), dump["log"].end()) << dump["log"];
    EXPECT_EQ(dump["prefs"]["seen"], 5);

    std::ifstream trace(path("trace.jsonl"));
    std::vector<Json> lines;
    for (std::string line; std::getline(trace, line);) lines.push_back(Json::parse(line));
    // One line per frame, so an index into lines is also the frame number.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1]["frame"], 1);
    // --trace-objects narrows the trace to Box, while the dump still holds all three objects.
    EXPECT_EQ(lines[1]["objects"].size(), 1u);
    EXPECT_EQ(lines[1]["log"].back(), Json::parse(R"({"level": "info", "text": "count=2"})"));
    EXPECT_EQ(lines[2]["log"].back(), Json::parse(R"({"level": "info", "text": "count=5"})"));
    // Nothing is sent in frame 3, and its empty log shows that a trace line carries only its own
    // frame's messages.
    EXPECT_TRUE(lines[3]["log"].empty());
}

TEST_F(Runner, BrokenFilesStopTheRunWithExitCodeOneAndOneMessage) {
    write("assets/scenes/Broken.json", R"({"objects": [{"components": [{"type": "Counter", "count": "many"}]}]})");
    write("bad.jsonl", "{\"frame\": 0, \"touches\": 1}\n{\"frame\": \"soon\", \"touches\": 1}\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is only the start of what is expected on stderr. In the last case both files
    // are broken, and the script's error is the one reported, not the scene's.
    const Case cases[] = {
        {{"--scene", "Broken"}, path("assets/scenes/Broken.json") + ": at /objects/0/components/0/count: wrong type"},
        {{"--scene", "Missing"}, "scene 'Missing': at /: asset 'scenes/Missing.json' not found"},
        {{"--scene", "../etc"}, "scene '../etc': at /: asset name '../etc' is refused"},
        {{"--scene", "Broken", "--input", path("bad.jsonl")}, path("bad.jsonl") + ": line 2: \"frame\" must be"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--assets", path("assets"), "--prefs", path("prefs")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ::testing::internal::CaptureStderr();
        int code = run(args);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1) << c.message;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
        // A single newline means one message, with no usage text after it.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

}  // namespace
}  // namespace ta::test

namespace ta::test {
namespace {

TEST_F(Runner, VersionNamesTheProgramAndItsVersion) {
    ::testing::internal::CaptureStdout();
    int code = run({"--version"});
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // Accepts "tank-arena 1.2" as well as "tank-arena 1.2.3 (commit 0a1b-dirty)"; the commit part
    // is optional, but the version needs at least two numbers.
    EXPECT_TRUE(
        std::regex_search(out, std::regex(R"(^tank-arena \d+\.\d+(\.\d+)*( \(commit [0-9a-f]+(-dirty)?\))?\n$)")))
        << out;
}

TEST_F(Runner, CheckPrintsEveryProblemAndExitsWithOneOnlyWhenThereAreAny) {
    const std::string faulty = std::string(TA_TEST_DIR) + "/assets/check/record_with_faults.json";
    const std::string valid = std::string(TA_SOURCE_ASSETS) + "/scenes/level1.json";
    struct Case {
        std::vector<std::string> files;
        int code;
        int lines;  // problems, then the count
    };
    // The valid file alone prints just the count line. Adding the faulty one gives three problems
    // plus the count, four lines, and one bad file is enough for exit code 1.
    for (const Case& c : {Case{{valid}, 0, 1}, Case{{valid, faulty}, 1, 4}}) {
        std::vector<std::string> args{"--check"};
        args.insert(args.end(), c.files.begin(), c.files.end());
        ::testing::internal::CaptureStdout();
        int code = run(args);
        std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, c.code) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), c.lines) << out;
    }
}

}  // namespace
}  // namespace ta::test
