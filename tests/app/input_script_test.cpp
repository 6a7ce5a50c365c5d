/*
 * Pins down the text format of input scripts, one JSON object per line, in both directions.
 * parseInputScript turns lines into events sorted by frame, parseScriptHeader reads the optional
 * first line of a recording, and eventLine and headerLine write them back. Accepted lines are
 * judged by the fields they fill, rejected ones by the start of the ScriptError message. The last
 * test joins the two directions by parsing, writing and parsing again.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/input_script.h"

namespace ta {
namespace {

// The script is out of order on purpose of the check: frame 5 stands before both events of frame
// 2.
TEST(InputScript, EventsOfEveryKindParseInFrameOrder) {
    auto events = parseInputScript(
        "{\"frame\": 5, \"pointer\": \"down\", \"x\": 10, \"y\": 20.5}\n"
        "\n"
        "{\"frame\": 2, \"pointer\": \"move\", \"world\": [1, 0, -2]}\n"
        "{\"frame\": 2, \"touches\": 2}\n"
        "{\"frame\": 7, \"click\": \"btnStart\"}\n"
        "{\"frame\": 9, \"send\": \"doDamage\", \"to\": \"Tank\", \"arg\": 100}\n"
        "{\"frame\": 9, \"send\": \"setDanger\", \"to\": \"Mummy\", \"arg\": false}\n"
        "{\"frame\": 9, \"send\": \"wakeUp\", \"to\": \"Mummy\"}\n",
        "script.jsonl");
    // Eight lines give seven events, because the blank one is skipped without an error.
    ASSERT_EQ(events.size(), 7u);
    // Events of the same frame keep the order of their lines, so the move comes before the
    // touches.
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Pointer);
    EXPECT_EQ(events[0].world, Vec3(1, 0, -2));
    // Line numbers start at 1, count blank lines and survive the sorting.
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[1].touches, 2);
    EXPECT_EQ(events[2].phase, PointerPhase::Down);
    EXPECT_EQ(events[2].screen, Vec2(10, 20.5f));
    EXPECT_EQ(events[3].target, "btnStart");
    // std::get throws if the variant holds another type, so this checks that 100 arrived as an int
    // and not as a float.
    EXPECT_EQ(std::get<int>(events[4].arg), 100);
    EXPECT_EQ(std::get<bool>(events[5].arg), false);
    // Without "arg" the variant stays on its first alternative, which is how a send with no
    // argument is told apart.
    EXPECT_EQ(events[6].arg.index(), 0u);
}

TEST(InputScript, KeysAndPadButtonsAndAxesGoBySdlsNamesInSdlsSpelling) {
    // Here name is the spelling expected in the event, which can differ from the one in the line:
    // "escape" becomes "Escape" and "RightX" becomes "rightx". Fields that a kind does not use are
    // expected at false or 0.
    struct Case {
        const char* line;
        InputEvent::Kind kind;
        const char* name;
        bool down;
        float value;
    };
    const Case cases[] = {
        {"{\"frame\": 1, \"key\": \"escape\", \"down\": true}", InputEvent::Kind::Key, "Escape", true, 0},
        {"{\"frame\": 1, \"key\": \"w\", \"down\": false}", InputEvent::Kind::Key, "W", false, 0},
        {"{\"frame\": 1, \"key\": \"Keypad Enter\", \"down\": true}", InputEvent::Kind::Key, "Keypad Enter", true, 0},
        {"{\"frame\": 1, \"pad\": \"A\", \"down\": true}", InputEvent::Kind::PadButton, "a", true, 0},
        {"{\"frame\": 1, \"pad\": \"start\", \"down\": false}", InputEvent::Kind::PadButton, "start", false, 0},
        {"{\"frame\": 1, \"axis\": \"RightX\", \"value\": -1}", InputEvent::Kind::PadAxis, "rightx", false, -1},
        {"{\"frame\": 1, \"axis\": \"lefttrigger\", \"value\": 0.8}", InputEvent::Kind::PadAxis, "lefttrigger", false, 0.8f},
    };
    for (const Case& c : cases) {
        auto events = parseInputScript(c.line, "in.jsonl");
        ASSERT_EQ(events.size(), 1u) << c.line;
        EXPECT_EQ(events[0].kind, c.kind) << c.line;
        EXPECT_EQ(events[0].device, c.name) << c.line;
        EXPECT_EQ(events[0].down, c.down) << c.line;
        EXPECT_FLOAT_EQ(events[0].value, c.value) << c.line;
    }
}

TEST(InputScript, AMalformedLineIsNamedByItsNumber) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // Each problem holds only the beginning of the expected text, so a message may go on after it.
    // Several lines share a message but reach it differently, such as a missing frame and a
    // negative one.
    const Case cases[] = {
        {"{\"frame\": 1, \"pointer\": \"down\", \"x\": 1", "not valid JSON"},
        {"{\"pointer\": \"down\", \"x\": 1, \"y\": 2}", "\"frame\" must be a whole number of 0 or more"},
        {"{\"frame\": -1, \"touches\": 1}", "\"frame\" must be a whole number of 0 or more"},
        {"{\"frame\": 1, \"pointer\": \"tap\", \"x\": 1, \"y\": 2}", "\"pointer\" must be \"down\", \"move\" or \"up\""},
        {"{\"frame\": 1, \"pointer\": \"down\", \"x\": 1}", "missing \"y\""},
        {"{\"frame\": 1, \"pointer\": \"down\", \"world\": [1, 2]}", "\"world\" must be an array of three numbers"},
        {"{\"frame\": 1, \"touches\": 1, \"click\": \"a\"}", "an event has exactly one of"},
        {"{\"frame\": 1}", "an event has exactly one of"},
        {"{\"frame\": 1, \"send\": \"doDamage\"}", "\"send\" needs \"to\""},
        {"{\"frame\": 1, \"send\": \"doDamage\", \"to\": \"Tank\", \"arg\": [1]}", "\"arg\" must be"},
        {"{\"frame\": 1, \"click\": \"a\", \"colour\": 1}", "unknown key \"colour\""},
        {"{\"frame\": 1, \"dt\": 0}", "\"dt\" must be a number of seconds from 0.0001"},
        {"{\"frame\": 1, \"dt\": 1e-300}", "\"dt\" must be a number of seconds from 0.0001"},
        {"{\"frame\": 1, \"dt\": \"fast\"}", "\"dt\" must be a number of seconds from 0.0001"},
        {"{\"frame\": 1, \"dt\": 1.5}", "\"dt\" must be a number of seconds from 0.0001 to 1"},
        {"{\"frame\": 1, \"screen\": [720]}", "\"screen\" must be [width, height] in whole pixels, each 64 or more"},
        {"{\"frame\": 1, \"screen\": [720, 10]}", "\"screen\" must be [width, height]"},
        {"{\"frame\": 1, \"end\": false}", "\"end\" must be true"},
        {"{\"frame\": 1, \"end\": true, \"dt\": 0.1}", "an event has exactly one of"},
        {"{\"scene\": \"level1\", \"seed\": 1}", "a header (a line with \"scene\") belongs on the first line"},
        {"{\"frame\": 1, \"key\": \"Enter\", \"down\": true}", "\"key\" must be a key's name as SDL spells it"},
        {"{\"frame\": 1, \"key\": 13, \"down\": true}", "\"key\" must be a key's name"},
        {"{\"frame\": 1, \"key\": \"Escape\"}", "\"down\" must be true or false"},
        {"{\"frame\": 1, \"key\": \"Escape\", \"down\": 1}", "\"down\" must be true or false"},
        {"{\"frame\": 1, \"key\": \"Escape\", \"down\": true, \"value\": 1}", "unknown key \"value\""},
        {"{\"frame\": 1, \"pad\": \"cross\", \"down\": true}", "\"pad\" must be a gamepad button's name"},
        {"{\"frame\": 1, \"pad\": \"a\", \"key\": \"A\", \"down\": true}", "an event has exactly one of"},
        {"{\"frame\": 1, \"axis\": \"leftz\", \"value\": 0}", "\"axis\" must be a gamepad axis's name"},
        {"{\"frame\": 1, \"axis\": \"leftx\", \"value\": 1.5}", "\"value\" must be from -1 to 1"},
        {"{\"frame\": 1, \"axis\": \"leftx\"}", "missing \"value\""},
        {"{\"frame\": 1, \"axis\": \"leftx\", \"value\": \"full\"}", "\"value\" must be a number"},
    };
    for (const Case& c : cases) {
        std::string script = std::string("{\"frame\": 0, \"touches\": 0}\n") + c.line + "\n";
        try {
            parseInputScript(script, "in.jsonl");
            // Reached only when nothing was thrown. An exception of another type passes the
            // handler below and fails the test as well.
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const ScriptError& e) {
            // Searching backwards from position 0 can match only there, so a result of 0 means
            // that the message starts with this text.
            EXPECT_EQ(std::string(e.what()).rfind(std::string("in.jsonl: line 2: ") + c.problem, 0), 0u) << e.what();
        }
    }
}

TEST(InputScript, ARecordingStartsWithAHeaderAndKeepsDurationsScreenSizesAndItsEnd) {
    const std::string text =
        "{\"scene\": \"level2\", \"seed\": 42, \"screen\": [720, 1280], \"prefs\": {\"zoom\": 30.0, \"maxOpenedLevel\": 3}}\n"
        "{\"frame\": 0, \"dt\": 0.016}\n"
        "{\"frame\": 3, \"screen\": [1280, 720]}\n"
        "{\"frame\": 7, \"end\": true}\n";
    auto header = parseScriptHeader(text, "rec.jsonl");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->scene, "level2");
    EXPECT_EQ(header->seed, 42u);
    EXPECT_EQ(header->width, 720);
    EXPECT_EQ(header->height, 1280);
    EXPECT_EQ((*header->prefs)["maxOpenedLevel"], 3);
    // Both sides are parsed values, so spacing in the original line does not count.
    EXPECT_EQ(headerLine(*header), Json::parse(text.substr(0, text.find('\n'))));

    auto events = parseInputScript(text, "rec.jsonl");
    // Four lines make three events: the header is accepted here but yields none.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Duration);
    EXPECT_FLOAT_EQ(events[0].seconds, 0.016f);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Screen);
    EXPECT_EQ(events[1].width, 1280);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::End);
    EXPECT_EQ(events[2].frame, 7);
    // An ordinary event on the first line means that there is no header, which is an empty result
    // and not an error.
    EXPECT_FALSE(parseScriptHeader("{\"frame\": 0, \"touches\": 1}\n", "plain.jsonl"));
}

TEST(InputScript, EveryEventWrittenAsALineReadsBackTheSame) {
    // The lines are already in frame order, so sorting leaves them in place and the last loop can
    // pair them with the written ones.
    const std::string text =
        "{\"frame\": 1, \"pointer\": \"down\", \"x\": 10.25, \"y\": 20.5}\n"
        "{\"frame\": 2, \"pointer\": \"up\", \"world\": [1, -0.3, 2]}\n"
        "{\"frame\": 2, \"touches\": 2}\n"
        "{\"frame\": 3, \"click\": \"StartButton\"}\n"
        "{\"frame\": 4, \"send\": \"doDamage\", \"to\": \"Tank\", \"arg\": 100}\n"
        "{\"frame\": 4, \"send\": \"wakeUp\", \"to\": \"Mummy\"}\n"
        "{\"frame\": 5, \"dt\": 0.0173}\n"
        "{\"frame\": 5, \"screen\": [800, 600]}\n"
        "{\"frame\": 6, \"key\": \"Escape\", \"down\": true}\n"
        "{\"frame\": 6, \"pad\": \"dpup\", \"down\": false}\n"
        "{\"frame\": 6, \"axis\": \"righttrigger\", \"value\": -0.25}\n"
        "{\"frame\": 6, \"end\": true}\n";
    std::string written;
    for (const InputEvent& e : parseInputScript(text, "a.jsonl")) written += eventLine(e).dump() + "\n";
    std::string again;
    for (const InputEvent& e : parseInputScript(written, "b.jsonl")) again += eventLine(e).dump() + "\n";
    // Equal text after a second round shows that writing has settled and nothing drifts with
    // repetition.
    EXPECT_EQ(again, written);
    std::istringstream original(text), copy(written);
    // Compares with the source too, since a value lost in the first round would be missing from
    // both written texts. Numbers must come back exactly: 0.0173 may not turn into a longer
    // decimal close to it.
    for (std::string a, b; std::getline(original, a) && std::getline(copy, b);) EXPECT_EQ(Json::parse(a), Json::parse(b));
}

}  // namespace
}  // namespace ta
