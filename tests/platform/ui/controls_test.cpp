/*
 * Checks the controls on two levels: `Slider` mostly as a bare object whose value is kept inside
 * its range, and buttons and toggles through real pointer presses on a loaded scene. A press goes
 * through the hit test to a control, and a release on the same control counts as a click, which
 * calls the bound operation on a `Recorder`. The tests read the recorder's `begun` and `sounds` to
 * see which calls got through, so silence is checked as well as action.
 */
#include "ui_test_support.h"

namespace ta::test {
namespace {

TEST(Slider, EveryWriteIsClampedIntoTheRange) {
    struct Case {
        const char* what;
        float min, max;
        bool whole;
        float written, expected;
    };
    // Whole numbers round 37.5 up to 38. In the upside-down range the minimum wins: 7 becomes 10,
    // although the maximum is 5.
    const Case cases[] = {
        {"inside", 0, 200, false, 37.5f, 37.5f},     {"below", 0, 200, false, -5, 0},
        {"above", 0, 200, false, 250, 200},          {"whole numbers round", 0, 200, true, 37.5f, 38},
        {"whole and above", 0, 200, true, 999, 200}, {"upside-down range", 10, 5, false, 7, 10},
    };
    for (const Case& c : cases) {
        Slider s;
        s.setWholeNumbers(c.whole);
        s.setMaxValue(c.max);
        s.setMinValue(c.min);
        s.setValue(c.written);
        EXPECT_FLOAT_EQ(s.value(), c.expected) << c.what;
    }
}

TEST(Slider, NarrowingTheRangeClampsTheValueAtOnce) {
    Slider s;
    // The range comes first, because a value is clamped to the limits in force when it is written.
    s.setMaxValue(470);
    s.setValue(300);
    s.setMaxValue(200);
    EXPECT_FLOAT_EQ(s.value(), 200);
    // The minimum now lies above the maximum of 200, and again it decides: 200 becomes 250.
    s.setMinValue(250);
    EXPECT_FLOAT_EQ(s.value(), 250);
}

TEST_F(UiTest, SceneSliderIsClampedOnceItsFieldsAreSet) {
    // `value` stands before `maxValue` on purpose. Clamping while the fields are still being read
    // would use the default maximum instead of 200.
    f.load(R"({"objects": [{"name": "HealthSlider", "components": [
        {"type": "Slider", "value": 500, "maxValue": 200, "wholeNumbers": true}]}]})");
    EXPECT_FLOAT_EQ(f.object("HealthSlider").get<Slider>()->value(), 200);
}

// Start and Sound lie 400 units apart with widths of 200 and 100, so they cannot overlap. Caption
// is anchored to all sides of Start and covers it completely.
const char* kControls = R"({"objects": [
    {"name": "Controller", "components": [{"type": "Recorder"}]},
    {"name": "Canvas", "layer": 5, "components": [{"type": "Canvas"}], "children": [
        {"name": "Start", "layer": 5, "components": [
            {"type": "Widget", "anchoredPosition": [-200, 0], "sizeDelta": [200, 100]}, {"type": "Image"},
            {"type": "Button", "onClick": [{"object": "Controller", "operation": "beginGame"}]}],
         "children": [{"name": "Caption", "layer": 5, "components": [
            {"type": "Widget", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Text", "text": "Start"}]}]},
        {"name": "Sound", "layer": 5, "components": [
            {"type": "Widget", "anchoredPosition": [200, 0], "sizeDelta": [100, 100]}, {"type": "Image"},
            {"type": "Toggle", "isOn": true, "onValueChanged": [{"object": "Controller", "component": "Recorder", "operation": "SoundFX"}]}]}]}]})";

class Controls : public UiTest {
protected:
    void SetUp() override { f.load(kControls); }
    Recorder& recorder() { return *f.object("Controller").get<Recorder>(); }
    Toggle& toggle() { return *f.object("Sound").get<Toggle>(); }
    Button& button() { return *f.object("Start").get<Button>(); }
    void click(const std::string& name) { pressAndRelease(centreOf(name), centreOf(name)); }
};

TEST_F(Controls, PressAndReleaseOnAButtonCallsItsBindingOnce) {
    click("Start");
    EXPECT_EQ(recorder().begun, 1);
    // Both events arrive without a step between them, and neither may be lost. The count stays at
    // 1 for two steps and reaches 2 on the third.
    input().pressPointer(centreOf("Start"));
    input().releasePointer(centreOf("Start"));
    f.step(2);
    EXPECT_EQ(recorder().begun, 1) << "the release shows two frames later";
    f.step();
    EXPECT_EQ(recorder().begun, 2) << "a press and release between two frames is a click too";
}

TEST_F(Controls, PressOnTheCaptionReachesTheButtonUnderIt) {
    // Makes sure the caption really is the topmost hit; otherwise the click below would prove
    // nothing.
    ASSERT_EQ(ui().hitTest(centreOf("Start")).front()->object().name(), "Caption");
    click("Caption");
    EXPECT_EQ(recorder().begun, 1);
}

TEST_F(Controls, PressAndReleaseOnDifferentWidgetsIsNoClick) {
    pressAndRelease(centreOf("Start"), centreOf("Sound"));
    // {5, 5} is a spot outside both controls, so the release, and in the next line the press, hits
    // neither.
    pressAndRelease(centreOf("Sound"), {5, 5});
    pressAndRelease({5, 5}, centreOf("Start"));
    EXPECT_EQ(recorder().begun, 0);
    EXPECT_TRUE(recorder().sounds.empty());
    EXPECT_TRUE(toggle().isOn());
}

TEST_F(Controls, ButtonThatIsNotInteractableIgnoresClicks) {
    button().interactable = false;
    click("Start");
    // A click made from code is refused too, not only one from the pointer.
    button().click();
    EXPECT_EQ(recorder().begun, 0);
    button().interactable = true;
    click("Start");
    EXPECT_EQ(recorder().begun, 1);
}

TEST_F(Controls, ToggleCallsItsBindingWithItsNewStateOnEveryChange) {
    click("Sound");
    EXPECT_FALSE(toggle().isOn());
    click("Sound");
    toggle().setIsOn(true);  // no change: no call
    toggle().setIsOn(false);
    toggle().interactable = false;
    click("Sound");
    // The toggle starts on. The two clicks give false and true, the repeated `true` nothing,
    // `setIsOn(false)` the last entry, and the click on the disabled toggle nothing.
    EXPECT_EQ(recorder().sounds, (std::vector<bool>{false, true, false}));
}

TEST_F(Controls, ToggleSetWithoutNotifyChangesOnlyItsState) {
    // Starting from on, off and then on are both real changes, so the silence is not due to an
    // unchanged state.
    for (bool on : {false, true}) {
        toggle().setIsOnWithoutNotify(on);
        EXPECT_EQ(toggle().isOn(), on);
    }
    EXPECT_TRUE(recorder().sounds.empty());
}

TEST_F(Controls, HiddenButtonCannotBeClicked) {
    // Taken while the button is still active, so the pointer goes to where it used to be.
    Vec2 at = centreOf("Start");
    f.object("Start").setActive(false);
    pressAndRelease(at, at);
    EXPECT_EQ(recorder().begun, 0);
}

/// A control the interface knows nothing of but its "click" operation.
class Knob : public Component {
public:
    // Publishing an operation called "click" is all that makes this component a control.
    static void describe(Describe<Knob>& d) { d.message("click", &Knob::click); }
    int clicks = 0;
    void click() { ++clicks; }
};

TEST_F(UiTest, AnyComponentWithAClickOperationIsAControl) {
    // The type must be registered before the load, which looks up "Knob" by name.
    TypeRegistry::instance().add<Knob>("Knob");
    f.load(R"({"objects": [{"name": "Canvas", "layer": 5, "components": [{"type": "Canvas"}], "children": [
        {"name": "Dial", "layer": 5, "components": [{"type": "Widget", "sizeDelta": [100, 100]}, {"type": "Knob"}]}]}]})");
    ASSERT_EQ(ui().controlAt(centreOf("Dial")), f.object("Dial").get<Knob>());
    pressAndRelease(centreOf("Dial"), centreOf("Dial"));
    EXPECT_EQ(f.object("Dial").get<Knob>()->clicks, 1);
}

}  // namespace
}  // namespace ta::test
