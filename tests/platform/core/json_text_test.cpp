/*
 * Checks how JSON text is read and written. A key repeated inside one object makes parsing throw a
 * SceneError that points at the key, unless the caller passes a list: then the message goes into
 * that list and parsing carries on. Writing must give text that parses again, even from strings
 * that are not UTF-8.
 */
#include "platform/core/json_text.h"

#include <gtest/gtest.h>

#include "platform/core/errors.h"

namespace ta::test {
namespace {

TEST(JsonText, AKeyGivenTwiceIsAnErrorAtItsPointer) {
    struct Case {
        const char* text;
        const char* pointer;
    };
    // Array positions in a pointer count from 0, so the second element of "objects" is /objects/1.
    const Case cases[] = {
        {R"({"a": 1, "a": 2})", "/a"},
        {R"({"objects": [{}, {"name": "x", "layer": 1, "name": "y"}]})", "/objects/1/name"},
        {R"([[1, 2], [3, {"k": [], "k": {}}]])", "/1/1/k"},
        // Pointers escape '~' and '/' in keys.
        {R"({"a/b~": {"c": 1, "c": 1}})", "/a~1b~0/c"},
    };
    for (const Case& c : cases) {
        try {
            parseJsonFile(c.text, "file.json");
            ADD_FAILURE() << c.text << " was taken";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.pointer, c.pointer) << c.text;
            EXPECT_NE(e.problem.find("duplicate key"), std::string::npos) << e.what();
        }
    }
    // The same key in different objects is no duplicate.
    EXPECT_NO_THROW(parseJsonFile(R"({"a": {"k": 1}, "b": {"k": 2}, "c": [{"k": 1}, {"k": 2}]})", "file.json"));
}

TEST(JsonText, DuplicatesCanBeCollectedAndTheLastValueKept) {
    std::vector<std::string> duplicates;
    Json j = parseJsonFile(R"({"a": 1, "b": 0, "a": 2})", "prefs.json", 1, &duplicates);
    EXPECT_EQ(j["a"], 2);
    EXPECT_EQ(duplicates, std::vector<std::string>{"at /a: duplicate key 'a': the object gives it twice"});
}

TEST(JsonText, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    Json j = {{"scene", std::string("level\xff") + "\xd0"}};  // a byte no text has, a character cut in two
    std::string text = jsonText(j);
    // Each bad byte becomes its own U+FFFD (ef bf bd): one for 0xff, one for the cut-off 0xd0.
    EXPECT_EQ(text, "{\"scene\":\"level\xef\xbf\xbd\xef\xbf\xbd\"}");
    EXPECT_EQ(Json::parse(text)["scene"], "level\xef\xbf\xbd\xef\xbf\xbd");
}

}  // namespace
}  // namespace ta::test
