/*
 * Checks moving about the interface without a pointer: `FocusNavigator` lists the controls a press
 * could reach, keeps one of them focused, and moves, presses, goes back or opens the menu on
 * request. Each test loads the same panel, in which every button calls the operation of its own
 * name on `Pressed`, so the recorded names tell which button was clicked. `FocusHint` components
 * mark the button that is focused first and those that serve as menu and back. The navigator
 * answers at once in most tests; pointer clicks and device changes need `f.step()` to take effect.
 */
#include <functional>

#include "platform/ui/focus_hint.h"
#include "platform/ui/focus_navigator.h"
#include "ui_test_support.h"

namespace ta::test {
namespace {

/// Keeps the names of the operations that reached it, in order.
class Pressed : public Component {
public:
    // The operation names must match the button names, since `button` uses one string for both.
    static void describe(Describe<Pressed>& d) {
        d.message("top", &Pressed::top)
            .message("left", &Pressed::left)
            .message("right", &Pressed::right)
            .message("bottom", &Pressed::bottom)
            .message("menu", &Pressed::menu)
            .message("back", &Pressed::back);
    }
    void top() { calls.push_back("top"); }
    void left() { calls.push_back("left"); }
    void right() { calls.push_back("right"); }
    void bottom() { calls.push_back("bottom"); }
    void menu() { calls.push_back("menu"); }
    void back() { calls.push_back("back"); }
    std::vector<std::string> calls;
};

FixtureOptions focusOptions() {
    FixtureOptions options = uiOptions();
    // Runs again for each test's fixture, so the registry has to accept the same type more than
    // once.
    TypeRegistry::instance().add<Pressed>("Pressed");
    // Assigning this replaces whatever set-up `uiOptions` supplied, so all the services these
    // tests use are added here.
    options.setUpEngine = [](Engine& engine) {
        engine.addService(std::make_unique<Screen>(1280, 720));
        engine.addService(std::make_unique<Input>());
        engine.addService(std::make_unique<UiSystem>(engine));
        engine.addService(std::make_unique<FocusNavigator>(engine));
    };
    return options;
}

// `extra` is pasted straight after the Button component, inside the components list, so it must
// begin with a comma.
std::string button(const std::string& name, Vec2 at, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "layer": 5, "components": [{"type": "Widget", "anchoredPosition": [)" +
           std::to_string(at.x) + ", " + std::to_string(at.y) + R"(], "sizeDelta": [200, 80]}, {"type": "Image"},
           {"type": "Button", "onClick": [{"object": "Controller", "operation": ")" + name + R"("}]})" + extra + "]}";
}

// A cross of four buttons, the options button in the top right corner, and a panel that covers
// everything with its own way back.
const std::string kPanel = R"({"objects": [
    {"name": "Controller", "components": [{"type": "Pressed"}]},
    {"name": "Canvas", "layer": 5, "components": [{"type": "Canvas"}], "children": [)" +
                           button("top", {0, 150}) + "," + button("left", {-150, 0}) + "," + button("right", {170, 0}) +
                           "," + button("bottom", {0, -150}, R"(, {"type": "FocusHint", "first": true})") + "," +
                           button("menu", {500, 300}, R"(, {"type": "FocusHint", "menu": true})") + R"(,
        {"name": "cover", "layer": 5, "active": false, "components": [
            {"type": "Widget", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image"}],
         "children": [)" + button("back", {0, 0}, R"(, {"type": "FocusHint", "back": true})") + "]}]}]}";

class Focus : public ::testing::Test {
protected:
    void SetUp() override { f.load(kPanel); }
    FocusNavigator& focus() { return *f.engine().service<FocusNavigator>(); }
    Input& input() { return *f.engine().service<Input>(); }
    // An empty name means that nothing is focused.
    std::string focusedName() {
        Component* c = focus().focused();
        return c ? c->object().name() : "";
    }
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (const auto& r : focus().reachable()) names.push_back(r.control->object().name());
        return names;
    }
    void clickOn(const std::string& name) {
        // The rectangle is x, y, width and height, so half of `z` and `w` leads to the centre.
        Vec4 r = f.object(name).get<Widget>()->screenRect();
        Vec2 at(r.x + r.z / 2, r.y + r.w / 2);
        // Press and release get a frame each, so the click is finished when this returns.
        input().pressPointer(at);
        f.step();
        input().releasePointer(at);
        f.step();
    }
    SceneObject& cover() {
        // Walks the scene's own object list, which holds the panel even while it is inactive, as
        // it is at the start.
        for (SceneObject* o : f.scene().objects())
            if (o->name() == "cover") return *o;
        throw std::runtime_error("no cover");
    }
    std::vector<std::string>& calls() { return f.object("Controller").get<Pressed>()->calls; }
    Fixture f{focusOptions()};
};

TEST_F(Focus, TheControlsAPressReachesComeInScreenOrderAndThePanelsFirstHasTheFocus) {
    // Screen order is top to bottom, then left to right: menu at y 300, top at 150, left and right
    // both at 0 with x -150 and 170, bottom at -150.
    EXPECT_EQ(order(), (std::vector<std::string>{"menu", "top", "left", "right", "bottom"}));
    EXPECT_TRUE(focus().navigating());
    EXPECT_EQ(focusedName(), "bottom");

    // The hinted first button drops out. The menu button heads the list but is passed over, so the
    // focus falls to "top".
    f.object("bottom").get<Button>()->interactable = false;
    EXPECT_EQ(order(), (std::vector<std::string>{"menu", "top", "left", "right"})) << "a dimmed button takes no focus";
    EXPECT_EQ(focusedName(), "top") << "without the first one, the first in screen order that is not the menu";
}

TEST_F(Focus, MovesFollowTheScreenDirectionAndGoOnInScreenOrderPastTheEnd) {
    struct Case {
        const char* from;
        Vec2 direction;
        const char* to;
    };
    // Positive y is up. From "top" going down, "left" is 150 to the side and "right" 170, so
    // "left" wins. Where no control is picked by direction, the move follows screen order: right
    // or down steps on, left or up steps back, and both wrap around. So "bottom" going down
    // reaches "menu", and "menu" going left reaches "bottom".
    const Case cases[] = {
        {"left", {1, 0}, "right"},    {"right", {-1, 0}, "left"},  {"top", {0, -1}, "left"},
        {"bottom", {0, 1}, "left"},   {"top", {0, 1}, "menu"},     {"right", {1, 0}, "bottom"},
        {"left", {-1, 0}, "top"},     {"bottom", {0, -1}, "menu"}, {"menu", {-1, 0}, "bottom"},
    };
    for (const Case& c : cases) {
        // Setting the start by a click keeps the cases independent of where the previous one
        // ended.
        clickOn(c.from);  // the pointer moves the focus where it clicks
        ASSERT_EQ(focusedName(), c.from);
        focus().move(c.direction);
        EXPECT_EQ(focusedName(), c.to) << "from " << c.from << " towards " << c.direction.x << "," << c.direction.y;
    }
}

TEST_F(Focus, RepeatedRightVisitsEveryControlInScreenOrder) {
    std::vector<std::string> visited;
    // Five moves for five controls: the focus starts on "bottom", wraps to "menu" and is back on
    // "bottom" at the end.
    for (int i = 0; i < 5; ++i) {
        focus().move({1, 0});
        visited.push_back(focusedName());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"menu", "top", "left", "right", "bottom"}));
}

TEST_F(Focus, APressClicksTheFocusAndThePanelOverTheOthersKeepsItToItself) {
    EXPECT_TRUE(focus().press());
    // The only back button is a child of the inactive cover. The refused request must also leave
    // no trace in `calls()` below.
    EXPECT_FALSE(focus().back()) << "nothing goes back here";
    EXPECT_TRUE(focus().menu());
    EXPECT_EQ(calls(), (std::vector<std::string>{"bottom", "menu"}));

    // The cover fills the canvas, so the five buttons under it can no longer be reached and the
    // focus has to move to the panel's own button.
    cover().setActive(true);
    EXPECT_EQ(order(), (std::vector<std::string>{"back"}));
    EXPECT_EQ(focusedName(), "back");
    EXPECT_FALSE(focus().menu()) << "the options button lies under the panel";
    EXPECT_TRUE(focus().back());
    // Here `back()` is the vector's last element, not the navigator's request.
    EXPECT_EQ(calls().back(), "back");
}

TEST_F(Focus, WhileTheArenaHasTheKeysOrWithTheOptionsButtonAloneNothingIsFocused) {
    focus().setArenaHasKeys(true);
    EXPECT_FALSE(focus().navigating()) << "a running game: the buttons of its interface are the pointer's";
    EXPECT_EQ(focus().focused(), nullptr);
    focus().setArenaHasKeys(false);
    EXPECT_TRUE(focus().navigating());
    // Leaves the menu button alone. It never takes the focus by default, so there is nothing to
    // press, yet the menu request still finds it.
    for (const char* name : {"top", "left", "right", "bottom"}) f.object(name).setActive(false);
    EXPECT_FALSE(focus().navigating());
    EXPECT_EQ(focus().focused(), nullptr);
    EXPECT_FALSE(focus().press());
    EXPECT_TRUE(focus().menu());
}

TEST_F(Focus, PromptsShowTheKeyOfTheDeviceInHandAndNoneForThePointer) {
    struct Case {
        const char* what;
        std::function<void(Input&)> use;
        bool covered;
        std::vector<std::pair<std::string, std::string>> prompts;  // control, key
    };
    // The focused button shows the confirm key and the menu button its own. Over the panel, "back"
    // is both focused and the way back, and it gets a single prompt with the back key, not
    // "Enter".
    const Case cases[] = {
        {"the pointer", [](Input& in) { in.pressPointer({1, 1}); }, false, {}},
        {"the keyboard", [](Input& in) { in.setKey("Down", true); }, false, {{"bottom", "Enter"}, {"menu", "Esc"}}},
        {"a pad", [](Input& in) { in.setPadButton("dpdown", true); }, false, {{"bottom", "A"}, {"menu", "Start"}}},
        {"the keyboard over the panel", [](Input& in) { in.setKey("Down", true); }, true, {{"back", "Esc"}}},
    };
    for (const Case& c : cases) {
        cover().setActive(c.covered);
        // The latest input decides which device counts as in hand, and the step lets the navigator
        // notice it. "Down" serves only as a sign of use here: the prompts still expect the focus
        // on "bottom".
        c.use(input());
        f.step();
        std::vector<std::pair<std::string, std::string>> shown;
        for (const auto& p : focus().prompts()) shown.emplace_back(p.widget->object().name(), p.key);
        EXPECT_EQ(shown, c.prompts) << c.what;
        // Everything is let go, whichever device the case used, and given a frame. The keyboard
        // appears in two cases, and the second needs a fresh press of "Down".
        input().setKey("Down", false);
        input().setPadButton("dpdown", false);
        input().releasePointer({1, 1});
        f.step();
    }
}

}  // namespace
}  // namespace ta::test
