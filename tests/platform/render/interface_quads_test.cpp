/*
 * Checks the quads that gatherInterfaceQuads makes of small interface scenes, by their numbers and
 * not by a drawn picture. A test writes its scene with sceneWith, loads it into a Fixture whose
 * engine has a UiSystem and a 1280 by 720 screen, and then calls paint, which turns the system's
 * draw order into a QuadList. The expectations index that list by position: quad q owns the four
 * vertices from q * 4 on, and a control's background comes before its fill or letters.
 */
#include "platform/render/interface_quads.h"

#include <gtest/gtest.h>

#include "platform/render/font.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_types.h"
#include "render_fixture.h"

namespace ta::test {
namespace {

FixtureOptions interfaceOptions() {
    registerUiTypes();
    FixtureOptions options = renderOptions(1280, 720);
    // The earlier set-up is copied out before the member is overwritten, so the new function can
    // call it. It runs first, which means Screen and RenderSettings are already in the engine when
    // UiSystem is constructed.
    auto base = options.setUpEngine;
    options.setUpEngine = [base](Engine& engine) {
        base(engine);
        engine.addService(std::make_unique<UiSystem>(engine));
    };
    return options;
}

/// One control of 200 by 40 canvas units in the middle of the screen, with `components`.
std::string sceneWith(const std::string& components, const std::string& children = "[]",
                      const std::string& size = "[200, 40]") {
    // `components` is spliced in after the Widget and a comma, so it must hold at least one JSON
    // object and no enclosing brackets, while `children` and `size` are whole arrays with theirs.
    return R"({"objects": [{"name": "Canvas", "layer": 5, "components": [{"type": "Canvas"}], "children": [
      {"name": "Control", "layer": 5, "components": [{"type": "Widget", "sizeDelta": )" + size + R"(}, )" +
           components + R"(], "children": )" + children + "}]}]}";
}

QuadList paint(Fixture& f) {
    QuadList quads;
    gatherInterfaceQuads(f.engine().service<UiSystem>()->drawOrder(), &Font::standard(), quads);
    return quads;
}

Vec4 rectOf(const QuadList& quads, int q) {
    const QuadVertex* v = &quads.vertices()[q * 4];
    // Vertices 0 and 2 are opposite corners, lowest and highest, so their difference is the size.
    // The control centred at (640, 360) gives (540, 340, 200, 40).
    return Vec4(v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x, v[2].position.y - v[0].position.y);
}

TEST(InterfaceQuads, ASliderFillsItsShareOfTheBar) {
    for (float value : {0.25f, 0.5f, 1.0f}) {
        Fixture f(interfaceOptions());
        // The value is scaled by the maximum of 4, so the share is tested and not the raw number:
        // 0.25 becomes a value of 1 and must fill 50 of the 200 units.
        f.load(sceneWith(R"({"type": "Image", "color": [0, 0, 0, 1]}, {"type": "Slider", "maxValue": 4, "value": )" +
                         std::to_string(value * 4) + "}"));
        QuadList quads = paint(f);
        ASSERT_EQ(quads.quadCount(), 2);  // the image is the track, then the fill
        Vec4 track = rectOf(quads, 0), fill = rectOf(quads, 1);
        EXPECT_EQ(track, Vec4(540, 340, 200, 40));
        EXPECT_NEAR(fill.z, 200 * value, 1e-3);
        EXPECT_EQ(fill.x, track.x);
        // Vertex 4 is the first one of the second quad, the fill.
        EXPECT_EQ(quads.vertices()[4].color, Vec4(0.2f, 0.8f, 0.3f, 1));
    }
}

TEST(InterfaceQuads, AToggleShowsItsCheckMarkOnlyWhileOn) {
    for (bool on : {true, false}) {
        Fixture f(interfaceOptions());
        f.load(sceneWith(std::string(R"({"type": "Toggle", "isOn": )") + (on ? "true" : "false") + "}"));
        QuadList quads = paint(f);
        int letters = 0;
        // The mode is a float on the vertices, so the enum is cast to compare. The check mark is
        // the one quad drawn as a letter; the box has another mode and is not counted.
        for (int q = 0; q < quads.quadCount(); ++q)
            letters += quads.vertices()[q * 4].mode == static_cast<float>(QuadMode::Letter);
        EXPECT_EQ(letters, on ? 1 : 0);
        // The box is square, at the left end of the control.
        EXPECT_EQ(rectOf(quads, 0), Vec4(540, 340, 40, 40));
    }
}

TEST(InterfaceQuads, AButtonThatIsOffIsDimmedWithItsLabel) {
    // The label's anchors span its parent and its sizeDelta is zero, so it takes the button's
    // whole rectangle.
    const std::string label = R"([{"name": "Label", "layer": 5, "components": [
        {"type": "Widget", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "Go", "color": [0, 0, 0, 1]}]}])";
    Fixture on(interfaceOptions()), off(interfaceOptions());
    on.load(sceneWith(R"({"type": "Image", "color": [1, 1, 1, 1]}, {"type": "Button"})", label));
    off.load(
        sceneWith(R"({"type": "Image", "color": [1, 1, 1, 1]}, {"type": "Button", "interactable": false})", label));
    QuadList bright = paint(on), dim = paint(off);
    ASSERT_EQ(bright.quadCount(), dim.quadCount());
    ASSERT_EQ(bright.quadCount(), 3);  // the panel and two letters
    EXPECT_EQ(bright.vertices()[0].color, Vec4(1, 1, 1, 1));
    // Vertex 0 belongs to the panel and vertex 4 to the first letter. The letter is black, so
    // dimming can show only in its alpha.
    Vec4 panel = dim.vertices()[0].color, letter = dim.vertices()[4].color;
    EXPECT_LT(panel.r, 0.7f);
    EXPECT_LT(panel.a, 0.8f);
    EXPECT_LT(letter.a, 0.8f);
}

TEST(InterfaceQuads, TextStaysInsideItsRectangleWrappingWhereTwoLinesFitAndShrinkingWhereNot) {
    // Three words do not fit in 200 units at 24 on one line.
    struct Case {
        const char* size;
        float height;  // of the box, centred at 360
        bool wraps;
    };
    // Two lines at size 24 need about 48 units: too many for a box of 40, so the text must shrink,
    // but few enough for one of 120, so it must wrap.
    for (Case c : {Case{"[200, 40]", 40, false}, Case{"[200, 120]", 120, true}}) {
        SCOPED_TRACE(c.size);
        Fixture f(interfaceOptions());
        f.load(sceneWith(R"({"type": "Text", "text": "Денсаулық атыс жылдамдық", "fontSize": 24, "alignment": 0})", "[]",
                         c.size));
        QuadList quads = paint(f);
        // Without letters, top and bottom would keep their starting values and the checks for the
        // low box would pass on nothing.
        ASSERT_GT(quads.quadCount(), 10);
        float top = -1e9f, bottom = 1e9f;
        for (const QuadVertex& v : quads.vertices()) {
            EXPECT_GE(v.position.x, 540 - 3);  // letters reach a little past the pen for their margin
            EXPECT_LE(v.position.x, 740 + 3);
            top = std::max(top, v.position.y);
            bottom = std::min(bottom, v.position.y);
        }
        EXPECT_LE(top, 360 + c.height / 2 + 3);
        EXPECT_GE(bottom, 360 - c.height / 2 - 3);
        if (c.wraps) {
            // The bound is 43.2 units, which a single line at size 24 does not reach; the other
            // branch allows at most 26.4.
            EXPECT_GT(top - bottom, 2 * 24 * 0.9f) << "two lines or more at the full size";
        } else {
            EXPECT_LT(top - bottom, 24 * 1.1f) << "one line, made smaller";
        }
    }
}

}  // namespace
}  // namespace ta::test
