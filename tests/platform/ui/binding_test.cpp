/*
 * Follows a button's `onClick` binding through its life: read from the scene, checked at load,
 * dumped back, copied with its object and called by a click. A `Recorder` component is the usual
 * target, and its `begun` counter shows whether the call arrived. Bad bindings stop the load with
 * a `SceneError`, whereas a target that goes missing later costs only a logged warning.
 */
#include <fstream>

#include "app/run_session.h"
#include "ui_test_support.h"

namespace ta::test {
namespace {

/// A scene with one button whose binding is `binding`.
std::string sceneWithBinding(const std::string& binding) {
    // The binding is pasted in as raw JSON, so a test can also pass something that is not an
    // object, such as a plain string.
    return R"({"objects": [
        {"name": "Controller", "components": [{"type": "Recorder"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Start", "components": [{"type": "Widget"}, {"type": "Image"}, {"type": "Button", "onClick": [)" +
           binding + R"(]}]}]}]})";
}

TEST_F(UiTest, BindingThatLeadsNowhereStopsTheLoadNamingThePlace) {
    // Canvas is object 1, Start its child 0, the Button component 2 and the binding entry 0.
    // Errors about one key add that key to the path; errors about the binding as a whole end here.
    const std::string at = "Test.json: at /objects/1/children/0/components/2/onClick/0";
    struct Case {
        std::string binding, message;
    };
    const Case cases[] = {
        {R"({"object": "Nobody", "operation": "beginGame"})",
         at + "/object: reference to nothing: no object named 'Nobody'"},
        {R"({"object": "Controller", "operation": "beginGam"})",
         at + "/operation: 'Controller' has no component with an operation 'beginGam'"},
        {R"({"object": "Controller", "component": "Image", "operation": "beginGame"})",
         at + "/operation: 'Controller' has no Image with an operation 'beginGame'"},
        {R"({"object": "Controller", "component": "Recorde", "operation": "beginGame"})",
         at + "/component: unknown component type 'Recorde'"},
        {R"({"object": "Controller"})", at + ": a binding needs \"operation\""},
        {R"({"object": "Controller", "operation": "beginGame", "arg": 1})",
         at + "/arg: unknown key 'arg' of a binding (it takes object, operation and component)"},
        {R"("Controller.beginGame")",
         at + ": wrong type: expected a binding {\"object\": NAME, \"operation\": OP}, got a string"},
    };
    for (const Case& c : cases) {
        try {
            f.load(sceneWithBinding(c.binding));
            // Unlike `FAIL`, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.binding << ": loaded";
        } catch (const SceneError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(UiTest, BindingDumpsAsItIsWritten) {
    f.load(sceneWithBinding(R"({"object": "Controller", "component": "Recorder", "operation": "beginGame"})"));
    Json dump = dumpFields(*f.object("Start").get<Button>());
    EXPECT_EQ(dump["onClick"],
              Json::parse(R"([{"object": "Controller", "component": "Recorder", "operation": "beginGame"}])"));
}

TEST_F(UiTest, CopiedPopupCallsItsOwnCopyAndAGoneTargetIsSkippedWithAWarning) {
    f.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Popup", "components": [{"type": "Recorder"}], "children": [
            {"name": "Ok", "components": [{"type": "Widget"}, {"type": "Image"},
                {"type": "Button", "onClick": [{"object": "Popup", "operation": "beginGame"}]}]}]}]}]})");
    SceneObject& original = f.object("Popup");
    // The binding names its target "Popup", which after this call fits two objects. The copy's
    // button has to follow the copied tree, not the name, or it would call the original.
    SceneObject& copy = f.scene().instantiate(original, &f.object("Canvas"));
    copy.child("Ok")->get<Button>()->click();
    EXPECT_EQ(copy.get<Recorder>()->begun, 1);
    EXPECT_EQ(original.get<Recorder>()->begun, 0);

    Button& ok = *original.child("Ok")->get<Button>();
    // Empties the reference as if the target had been destroyed; the click below must survive
    // that.
    ok.onClick.front().object.reset();
    ok.click();
    EXPECT_TRUE(f.log().contains("the object bound to 'beginGame' is gone; the call is skipped"));
}

TEST_F(UiTest, ScriptedClickReachesTheBoundOperation) {
    f.load(sceneWithBinding(R"({"object": "Controller", "operation": "beginGame"})"));
    TempDir dir;
    SessionFiles files;
    files.input = dir.path() / "input.jsonl";
    // The temporary stream closes here, so both lines are in the file before the session is built.
    std::ofstream(files.input) << R"({"frame": 1, "click": "Start"})" << '\n'
                               << R"({"frame": 4, "click": "Missing"})" << '\n';
    RunSession session(f.engine(), files);
    // The click scripted for frame 1 shows in the counter after the step of frame 2. Running to
    // frame 5 also passes the click of frame 4, whose missing target must neither stop the loop
    // nor change the count.
    for (long frame = 0; frame < 6; ++frame) {
        session.beforeFrame(frame);
        f.step();
        EXPECT_EQ(f.object("Controller").get<Recorder>()->begun, frame >= 2 ? 1 : 0) << "frame " << frame;
    }
    EXPECT_TRUE(
        f.log().contains(files.input.string() + ": line 2: no active interface object named 'Missing' to click"));
}

}  // namespace
}  // namespace ta::test
