/*
 * Checks which widgets lie under a screen point, and in what order, on an interface loaded from
 * JSON. The tests compare the object names from `hitTest`, topmost first, and from `drawOrder`,
 * bottommost first, so the two lists run in opposite directions. One shared scene serves the fixed
 * cases; the last test loads a smaller one afresh for each change. That test asks, changes the
 * scene and asks again, to show that an order kept from the first question is not used once it is
 * stale.
 */
#include <functional>

#include "ui_test_support.h"

namespace ta::test {
namespace {

// Turns hits into names in the same order, so a failed comparison prints readable lists. Two
// objects of the same name can't be told apart in the result, which the copying case below relies
// on.
std::vector<std::string> names(const std::vector<Widget*>& widgets) {
    std::vector<std::string> out;
    for (auto* w : widgets) out.push_back(w->object().name());
    return out;
}

// Every rectangle below holds the screen centre (640, 360). The canvas of lower order comes first
// in the file but draws underneath.
const char* kLayers = R"({"objects": [
    {"name": "Top", "components": [{"type": "Canvas", "sortOrder": 1}], "children": [
        {"name": "Back", "components": [{"type": "Widget", "sizeDelta": [600, 400]}, {"type": "Image"}], "children": [
            {"name": "BackChild", "components": [{"type": "Widget", "sizeDelta": [300, 300]}, {"type": "Text", "text": "hi"}]}]},
        {"name": "Front", "components": [{"type": "Widget", "sizeDelta": [100, 100]}, {"type": "Image"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Widget"}, {"type": "Image"}]},
        {"name": "NotATarget", "components": [{"type": "Widget"}, {"type": "Image"}, {"type": "Slider"}]},
        {"name": "Empty", "components": [{"type": "Widget", "sizeDelta": [2000, 2000]}]},
        {"name": "Bar", "components": [{"type": "Widget", "sizeDelta": [50, 50]}, {"type": "Slider"}]},
        {"name": "Elsewhere", "components": [{"type": "Widget", "anchorMin": [0, 0], "anchorMax": [0, 0]}, {"type": "Image"}]},
        {"name": "Check", "components": [{"type": "Widget", "sizeDelta": [20, 20]}, {"type": "Toggle"}]}]},
    {"name": "Bottom", "components": [{"type": "Canvas", "sortOrder": -1}], "children": [
        {"name": "Ground", "components": [{"type": "Widget", "sizeDelta": [1280, 720]}, {"type": "Image"}]}]}]})";

// At the centre the result is the draw order reversed, less the widgets that are no target.
// `Empty` covers the point but has no graphic or control, while `Bar` and `Check` are hit with a
// Slider or Toggle alone, without an Image.
TEST_F(UiTest, HitTestListsActiveTargetsUnderThePointTopmostFirst) {
    f.load(kLayers);
    // Must follow the load, since it changes the loaded object. `NotATarget` has both an Image and
    // a Slider and would otherwise qualify as a hit.
    f.object("NotATarget").get<Widget>()->raycastTarget = false;
    EXPECT_EQ(names(ui().hitTest({640, 360})),
              (std::vector<std::string>{"Check", "Bar", "Front", "BackChild", "Back", "Ground"}));
    // `Back` is 600 by 400 around (640, 360), so it starts at (340, 160) and holds this point by 5
    // units each way. `BackChild` starts only at (490, 210).
    EXPECT_EQ(names(ui().hitTest({345, 165})), (std::vector<std::string>{"Back", "Ground"}))
        << "inside Back's corner only";
    EXPECT_EQ(names(ui().hitTest({10, 10})), (std::vector<std::string>{"Elsewhere", "Ground"}));
}

// Going inactive takes the whole subtree out: `BackChild` vanishes with `Back`, and everything
// under `Top` with its canvas. Disabling the Image leaves `Front` active but with nothing to hit.
TEST_F(UiTest, HiddenParentsCanvasesAndDisabledGraphicsHideTheirWidgets) {
    f.load(kLayers);
    f.object("NotATarget").get<Widget>()->raycastTarget = false;
    f.object("Back").setActive(false);
    f.object("Front").get<Image>()->setEnabled(false);
    EXPECT_EQ(names(ui().hitTest({640, 360})), (std::vector<std::string>{"Check", "Bar", "Ground"}));
    f.object("Top").setActive(false);
    EXPECT_EQ(names(ui().hitTest({640, 360})), (std::vector<std::string>{"Ground"}));
}

TEST_F(UiTest, DrawOrderPutsLaterCanvasesChildrenAndSiblingsOverEarlierOnes) {
    f.load(kLayers);
    // The draw order is wider than the hit list: it keeps `Empty`, which has no graphic, and
    // `Elsewhere`, which is away from the centre. `Hidden` is missing because it is inactive.
    EXPECT_EQ(names(ui().drawOrder()), (std::vector<std::string>{"Ground", "Back", "BackChild", "Front", "NotATarget",
                                                                 "Empty", "Bar", "Elsewhere", "Check"}));
}

// The draw order is kept between questions: each change below comes after a first hit test in
// the same frame, and the second one must see it.
TEST_F(UiTest, HitTestSeesChangesMadeSinceTheLastQuestion) {
    struct Case {
        const char* change;
        // Takes the fixture as a parameter, so the lambdas capture nothing; their `f` hides the
        // test's own member.
        std::function<void(Fixture&)> make;
        std::vector<std::string> hits;
    };
    const std::vector<Case> cases = {
        {"a widget moves away",
         [](Fixture& f) {
             // The 100 wide widget now spans x from 1090 to 1190 and no longer holds 640.
             f.object("Front").get<Widget>()->anchoredPosition = {500, 0};
         },
         {"Back", "Ground"}},
        {"a widget is hidden", [](Fixture& f) { f.object("Front").setActive(false); }, {"Back", "Ground"}},
        {"its graphic is disabled",
         [](Fixture& f) { f.object("Front").get<Image>()->setEnabled(false); },
         {"Back", "Ground"}},
        {"a widget is added",
         [](Fixture& f) {
             SceneObject& added = f.scene().create("Added", &f.object("Top"));
             added.add<Widget>().sizeDelta = {10, 10};
             added.add<Image>();
         },
         {"Added", "Front", "Back", "Ground"}},
        {"a widget is copied in",
         [](Fixture& f) { f.scene().instantiate(f.object("Front"), &f.object("Top")); },
         {"Front", "Front", "Back", "Ground"}},
        {"a widget moves to another canvas",
         [](Fixture& f) { f.object("Front").setParent(&f.object("Bottom"), false); },
         {"Back", "Front", "Ground"}},
        {"a widget leaves every canvas",
         [](Fixture& f) { f.object("Front").setParent(nullptr, false); },
         {"Back", "Ground"}},
        {"the canvases swap order",
         [](Fixture& f) { f.object("Top").get<Canvas>()->sortOrder = -2; },
         {"Ground", "Front", "Back"}},
        {"a widget is removed",
         [](Fixture& f) {
             // The one case that runs a frame between the two questions, after the destroy call;
             // the others ask again at once.
             f.scene().destroy(f.object("Front"));
             f.step();
         },
         {"Back", "Ground"}},
    };
    const char* scene = R"({"objects": [
        {"name": "Top", "components": [{"type": "Canvas", "sortOrder": 1}], "children": [
            {"name": "Back", "components": [{"type": "Widget", "sizeDelta": [600, 400]}, {"type": "Image"}]},
            {"name": "Front", "components": [{"type": "Widget", "sizeDelta": [100, 100]}, {"type": "Image"}]}]},
        {"name": "Bottom", "components": [{"type": "Canvas", "sortOrder": -1}], "children": [
            {"name": "Ground", "components": [{"type": "Widget", "sizeDelta": [1280, 720]}, {"type": "Image"}]}]}]})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Reloading undoes the previous case's change, so each case starts from the same three
        // hits.
        f.load(scene);
        // This is the first question, which the change must outdate. Being an ASSERT, it ends the
        // whole test if the starting order is wrong, as the later comparison would then mean
        // nothing.
        ASSERT_EQ(names(ui().hitTest({640, 360})), (std::vector<std::string>{"Front", "Back", "Ground"}));
        c.make(f);
        EXPECT_EQ(names(ui().hitTest({640, 360})), c.hits);
    }
}

}  // namespace
}  // namespace ta::test
