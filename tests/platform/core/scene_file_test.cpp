/*
 * Loads scenes from JSON text and checks what comes out of them: prefab instances, templates,
 * shared data records and the message for each kind of broken input. The first tests hand their
 * text to the fixture. The BrokenScenes tests write it into a temporary folder and load it by
 * name, so that the path at the front of the error can be checked as well. The component types a
 * scene mentions are registered before it is loaded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "probe.h"
#include "support/fixture.h"

namespace ta::test {
namespace {

namespace fs = std::filesystem;

TEST(SceneFile, PrefabInstancesTakeTheirOverridesAndResolveTheirOwnNamesFirst) {
    registerProbeTypes();
    Fixture f;
    // The Probe entry at the instance is laid over the prefab's own Probe and adds no second one:
    // Left's Probe has the Health of 150 given here and still the target that this text never
    // sets.
    f.load(R"({"objects": [
        {"prefab": "test_tank", "name": "Left", "position": [-5, 0, 0],
         "components": [{"type": "Probe", "Health": 150, "points": ["Right"]}],
         "overrides": {"Turret": {"components": [{"type": "Probe", "label": "left turret"}]}}},
        {"prefab": "test_tank", "name": "Right", "position": [5, 0, 0]}]})");
    SceneObject& left = f.object("Left");
    SceneObject& right = f.object("Right");
    Probe* l = left.get<Probe>();
    EXPECT_EQ(left.tag(), "Player");
    EXPECT_EQ(l->Health, 150);
    EXPECT_EQ(right.get<Probe>()->Health, 300);
    // Both instances contain a Turret, so a search of the whole scene would find two. Each
    // reference has to be resolved among the instance's own children first.
    EXPECT_EQ(l->target.get(), left.child("Turret"));
    EXPECT_EQ(right.get<Probe>()->target.get(), right.child("Turret"));
    // No child of Left is called Right, so this name falls through to the scene, where it is found
    // although that object stands later in the file.
    EXPECT_EQ(l->points[0].get(), &right);
    EXPECT_EQ(left.child("Turret")->get<Probe>()->label, "left turret");
    EXPECT_EQ(right.child("Turret")->get<Probe>()->label, "turret");
    // The world position is the instance's (-5, 0, 0) plus 0.5 upwards. The scene text has no such
    // offset, so it comes from the prefab.
    EXPECT_EQ(left.child("Turret")->position(), Vec3(-5, 0.5f, 0));
}

TEST(SceneFile, APrefabReferenceMakesATemplateWhoseCopiesAreActive) {
    registerProbeTypes();
    Fixture f;
    f.load(R"({"objects": [{"name": "Gun", "components": [{"type": "Probe", "target": {"prefab": "test_tank"}}]}]})");
    // A reference written as an object with a prefab key, and not as a name, makes the loader
    // build the prefab and point the field at it.
    SceneObject* tmpl = f.object("Gun").get<Probe>()->target.get();
    ASSERT_NE(tmpl, nullptr);
    EXPECT_FALSE(tmpl->activeInHierarchy());
    // The template's root is named Tank, but lookups pass over inactive objects, so it cannot be
    // mistaken for a tank in play.
    EXPECT_EQ(f.scene().find("Tank"), nullptr);
    SceneObject& copy = f.scene().instantiate(*tmpl);
    EXPECT_TRUE(copy.activeInHierarchy());
    // References within the copied tree are moved to the copy's own children; otherwise the copy
    // would aim with the template's Turret.
    EXPECT_EQ(copy.get<Probe>()->target.get(), copy.child("Turret"));
}

TEST(SceneFile, DataRecordsLoadOnceAndAreSharedAcrossLoads) {
    registerProbeTypes();
    Fixture f;
    const char* scene = R"({"objects": [{"name": "A", "components": [{"type": "Probe", "record": "data/test_record.json"}]}]})";
    f.load(scene, "One");
    Record* first = f.object("A").get<Probe>()->record.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Health, 300);
    // This changes only the record in memory. Finding the flag still set after the second load
    // proves that the file was not read into a fresh record.
    first->isAiming = true;
    f.load(scene, "Two");
    EXPECT_EQ(f.object("A").get<Probe>()->record.get(), first);
    EXPECT_TRUE(f.object("A").get<Probe>()->record->isAiming);
}

/// Cannot work without the object it is given.
class Needy : public Component {
public:
    static void describe(Describe<Needy>& d) {
        // required() applies to the field named just before it, so target must be set and spare
        // may be left out.
        d.field("target", &Needy::target).required().field("spare", &Needy::spare);
    }
    Ref<SceneObject> target, spare;
};

// Builds a chain of objects, each the only child of the one before. nested(2) gives {"objects":
// [{"children": [{"children": []}]}]}, which is 2 objects and 2 * 2 + 2 = 6 open brackets at the
// deepest point. So 65 levels open 132 brackets and pass the parser's limit of 256 to reach the
// limit on objects, while 200 levels open 402 and stop in the parser.
std::string nested(int levels) {
    std::string text = "{\"objects\": [";
    for (int i = 0; i < levels; ++i) text += "{\"children\": [";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

/// Writes scenes into a folder of its own and loads them by name.
class BrokenScenes : public ::testing::Test {
protected:
    void SetUp() override {
        registerProbeTypes();
        // SetUp runs for each test, so the same name is added again when several tests share a
        // process, and the registry has to accept that.
        TypeRegistry::instance().add<Needy>("Needy");
    }
    // Returns the text of the SceneError, or "loaded" if none was thrown; an exception of another
    // type escapes and fails the test. Each call overwrites the scene file and starts a new
    // fixture, so no case sees what an earlier one loaded.
    std::string loadError(const std::string& text) {
        fs::create_directories(dir.path() / "scenes");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the load reads it.
        std::ofstream(dir.path() / "scenes" / "Broken.json") << text;
        // The temporary folder supplies the broken scene and the test assets supply what it refers
        // to, such as the test_tank prefab.
        Fixture f({{dir.path(), fs::path(TA_TEST_DIR) / "assets"}});
        try {
            f.engine().loadSceneNow("Broken");
        } catch (const SceneError& e) {
            return e.what();
        }
        return "loaded";
    }
    std::string file() const { return (dir.path() / "scenes" / "Broken.json").string(); }
    TempDir dir;
};

TEST_F(BrokenScenes, EachProblemIsNamedWithItsFileAndPointer) {
    struct Case {
        std::string scene;
        std::string expected;  // after "FILE: at ", or "loaded"
    };
    // Some numbers sit right at a limit. Layer 4294967304 is 2^32 + 8 and would turn into a valid
    // 8 if it were cut to 32 bits before the range check. Health 2147483648 is one more than a
    // 32-bit int holds. 1e999 does not fit a double and is refused by the parser with a line and
    // column, while 1e300 fits and is refused later with a pointer. With 200 levels the 257th
    // bracket is the brace of the 128th child list, at column 13 + 127 * 14 + 1 = 1792.
    const Case cases[] = {
        {"{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "/: syntax error at line 2, column 16"},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
         "/objects/0/components/0/type: unknown component type 'Nope'"},
        {R"({"objects": [{"components": [{"Health": 1}]}]})", "/objects/0/components/0/type: missing component type"},
        {R"({"objects": [{"components": [{"type": "Probe", "Helth": 1}]}]})",
         "/objects/0/components/0/Helth: unknown field 'Helth' of Probe"},
        {R"({"objects": [{"components": [{"type": "Probe", "Health": "lots"}]}]})",
         "/objects/0/components/0/Health: wrong type: expected integer, got a string"},
        {R"({"objects": [{"components": [{"type": "Probe", "offset": [1, 2]}]}]})",
         "/objects/0/components/0/offset: wrong type: expected an array of 3 numbers, got an array"},
        {R"({"objects": [{"components": [{"type": "Probe", "_hits": 3}]}]})",
         "/objects/0/components/0/_hits: '_hits' of Probe is internal state and cannot be set"},
        {R"({"objects": [{"components": [{"type": "Probe", "target": "Ghost"}]}]})",
         "/objects/0/components/0/target: reference to nothing: no object named 'Ghost'"},
        {R"({"objects": [{"name": "A"}, {"components": [{"type": "Probe", "points": ["A", "Ghost"]}]}]})",
         "/objects/1/components/0/points/1: reference to nothing: no object named 'Ghost'"},
        {R"({"objects": [{"name": "Twin"}, {"name": "Twin"}, {"components": [{"type": "Probe", "target": "Twin"}]}]})",
         "/objects/2/components/0/target: duplicate name: 2 objects are named 'Twin', and a reference needs exactly "
         "one"},
        {R"({"objects": [{"name": "A"}, {"components": [{"type": "Probe", "buddy": "A"}]}]})",
         "/objects/1/components/0/buddy: object 'A' has no component of the expected type"},
        {R"({"objects": [{"colour": "red"}]})", "/objects/0/colour: unknown field 'colour' of an object"},
        {R"({"objects": [{"layer": 40}]})", "/objects/0/layer: layer 40 is outside 0 to 31"},
        {R"({"objects": [{"prefab": "nope"}]})",
         "/objects/0/prefab: prefab 'nope': asset 'prefabs/nope.json' not found"},
        {R"({"objects": [{"prefab": "test_tank", "overrides": {"Barrel": {}}}]})",
         "/objects/0/overrides/Barrel: reference to nothing: 'Tank' has no child 'Barrel'"},
        {R"({"objects": [{"components": [{"type": "Probe", "record": "../secret.json"}]}]})",
         "/objects/0/components/0/record: asset name '../secret.json' is refused: '..' may not leave the assets "
         "folder"},
        {R"({"objects": [{"components": [{"type": "Probe", "record": "/etc/passwd"}]}]})",
         "/objects/0/components/0/record: asset name '/etc/passwd' is refused: absolute names are not allowed"},
        {R"({"objects": {}})", "/objects: wrong type: expected an array of objects, got an object"},
        {R"({"objects": [{"components": [{"type": "Needy", "spare": "B"}]}, {"name": "B"}]})",
         "/objects/0/components/0/target: required field 'target' of Needy is not set"},
        {R"({"objects": [{"name": "T", "components": [{"type": "Needy", "target": "T"}]}]})", "loaded"},
        {R"({"objects": [{"position": [1e999, 0, 0]}]})", "/: number too large for a double at line 1, column 32"},
        {R"({"objects": [{"position": [1e300, 0, 0]}]})",
         "/objects/0/position/0: out of range: 1e+300 is outside -1000000 to 1000000"},
        {R"({"objects": [{"layer": 4294967304}]})", "/objects/0/layer: layer 4294967304 is outside 0 to 31"},
        {R"({"objects": [{"components": [{"type": "Probe", "Health": 2147483648}]}]})",
         "/objects/0/components/0/Health: out of range: 2147483648 is outside -2147483648 to 2147483647"},
        {nested(65), "/objects/0" +
                         [] {
                             // The pointer names the 65th object of the chain: the one under
                             // /objects and 64 steps down from it.
                             std::string p;
                             for (int i = 0; i < 64; ++i) p += "/children/0";
                             return p;
                         }() +
                         ": objects nest too deeply: more than 64 levels of children"},
        {nested(64), "loaded"},
        {nested(200), "/: nesting too deep at line 1, column 1792: more than 256 levels of arrays and objects"},
        {R"({"objects": [], "weather": "rain"})", "/weather: unknown field 'weather' of a scene"},
    };
    for (const Case& c : cases) {
        std::string message = loadError(c.scene);
        // For the errors, rfind with position 0 can match only at the very start, so a message
        // must begin with the expected text but may go on after it.
        if (c.expected == "loaded")
            EXPECT_EQ(message, "loaded");
        else
            EXPECT_EQ(message.rfind(file() + ": at " + c.expected, 0), 0u) << "got: " << message;
    }
}

TEST_F(BrokenScenes, ABrokenDataRecordIsNamedByItsOwnFile) {
    fs::create_directories(dir.path() / "data");
    std::ofstream(dir.path() / "data" / "bad.json") << R"({"type": "Record", "Health": true})";
    std::string message = loadError(R"({"objects": [{"components": [{"type": "Probe", "record": "data/bad.json"}]}]})");
    // The whole message is compared here. Its pointer starts at the root of the record, so it is
    // /Health with nothing of the scene's own pointer in front.
    EXPECT_EQ(message, (dir.path() / "data" / "bad.json").string() + ": at /Health: wrong type: expected integer, got a boolean");
}

TEST_F(BrokenScenes, SceneNamesStayInsideTheScenesFolder) {
    Fixture f({{dir.path()}});
    for (const char* name : {"../prefs", "/etc/passwd", "sub/level"}) EXPECT_THROW(f.engine().loadSceneNow(name), SceneError) << name;
}

}  // namespace
}  // namespace ta::test
