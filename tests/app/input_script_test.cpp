#include <gtest/gtest.h>

#include "app/input_script.h"

namespace ta {
namespace {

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
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Pointer);
    EXPECT_EQ(events[0].world, Vec3(1, 0, -2));
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[1].touches, 2);
    EXPECT_EQ(events[2].phase, PointerPhase::Down);
    EXPECT_EQ(events[2].screen, Vec2(10, 20.5f));
    EXPECT_EQ(events[3].target, "btnStart");
    EXPECT_EQ(std::get<int>(events[4].arg), 100);
    EXPECT_EQ(std::get<bool>(events[5].arg), false);
    EXPECT_EQ(events[6].arg.index(), 0u);
}

TEST(InputScript, AMalformedLineIsNamedByItsNumber) {
    struct Case {
        const char* line;
        const char* problem;
    };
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
    };
    for (const Case& c : cases) {
        std::string script = std::string("{\"frame\": 0, \"touches\": 0}\n") + c.line + "\n";
        try {
            parseInputScript(script, "in.jsonl");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(std::string("in.jsonl: line 2: ") + c.problem, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace ta
