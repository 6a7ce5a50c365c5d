/*
 * Checks the screen rectangles that widgets get from the canvas scale, from their anchors, pivot
 * and size, and from a row layout. Each test loads a small JSON scene and reads rectangles as x,
 * y, width and height, with y growing upwards. No frame is run between a change and the next
 * reading, so a rectangle must follow a resize or a new child at once.
 */
#include "ui_test_support.h"

namespace ta::test {
namespace {

TEST_F(UiTest, CanvasScalesWithTheScreenByWidthHeightOrABlend) {
    f.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}],
        "children": [{"name": "Corner", "components": [
            {"type": "Widget", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [100, 50]}]}]}]})");
    struct Case {
        int width, height;
        float match, scale;
    };
    // The blend is a geometric mean: at 2560 by 720 the width ratio is 2 and the height ratio 1,
    // so a match of 0.5 gives the square root of 2, not 1.5.
    const Case cases[] = {{1280, 720, 0.5f, 1},
                          {2560, 1440, 0.5f, 2},
                          {2560, 720, 0, 2},
                          {2560, 720, 1, 1},
                          {2560, 720, 0.5f, std::sqrt(2.0f)},
                          {640, 360, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        // The scene is loaded once, so every case sets both the screen and the match; otherwise
        // the previous case's values would carry over.
        screen().resize(c.width, c.height);
        f.object("Canvas").get<Canvas>()->matchWidthOrHeight = c.match;
        Vec4 r = rectOf("Corner");
        float s = c.scale;
        // Anchor and pivot are both the top right corner, so the widget ends at the screen's edge.
        // At scale 2 on 2560 by 1440 it starts at (2360, 1340) and measures 200 by 100.
        EXPECT_NEAR(r.x, c.width - 100 * s, 1e-3f) << c.width << "x" << c.height << " match " << c.match;
        EXPECT_NEAR(r.y, c.height - 50 * s, 1e-3f) << c.width << "x" << c.height << " match " << c.match;
        EXPECT_NEAR(r.z, 100 * s, 1e-3f);
        EXPECT_NEAR(r.w, 50 * s, 1e-3f);
    }
}

TEST_F(UiTest, RectanglesNestInTheirParentsThroughAnchorsPivotAndSize) {
    f.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "Widget", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]}],
         "children": [
            {"name": "Group", "children": [
                {"name": "BottomLeft", "components": [
                    {"type": "Widget", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [10, 10], "sizeDelta": [30, 30]}]}]},
            {"name": "TopBar", "components": [
                {"type": "Widget", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 60]}]},
            {"name": "Centred", "components": [{"type": "Widget", "pivot": [0, 0.5], "anchoredPosition": [5, 0], "sizeDelta": [80, 20]}]}]}]}]})");
    // Stretched anchors make the size an addition to the parent's: 1280 - 40 and 720 - 40, with
    // the 40 split evenly into margins of 20.
    EXPECT_EQ(rectOf("Panel"), Vec4(20, 20, 1240, 680));
    EXPECT_EQ(rectOf("BottomLeft"), Vec4(30, 30, 30, 30)) << "an object without a rectangle passes its parent's on";
    // The panel's top edge is at 20 + 680 = 700; a pivot at the top makes the bar hang 60 down
    // from there, to 640.
    EXPECT_EQ(rectOf("TopBar"), Vec4(20, 640, 1240, 60));
    // The panel's centre is (640, 360). With the pivot on the left edge x is 640 + 5, and half the
    // height comes off y: 360 - 10.
    EXPECT_EQ(rectOf("Centred"), Vec4(645, 350, 80, 20));
}

TEST_F(UiTest, RowLayoutLinesUpItsActiveChildrenAtTheirOwnSizes) {
    f.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Hearts", "components": [
            {"type": "Widget", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [300, 40]},
            {"type": "RowLayout", "spacing": 5, "padding": 2}],
         "children": [
            {"name": "A", "components": [{"type": "Widget", "sizeDelta": [10, 10]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Widget", "sizeDelta": [99, 10]}]},
            {"name": "B", "components": [{"type": "Widget", "sizeDelta": [20, 30]}]},
            {"name": "C", "components": [{"type": "Widget", "sizeDelta": [30, 10]}]}]}]}]})");
    EXPECT_EQ(rectOf("A"), Vec4(2, 15, 10, 10));
    // x is the padding, A's width and one spacing: 2 + 10 + 5 = 17. The inactive child takes
    // neither width nor spacing. Vertically each child is centred in the row's 40, here (40 - 30)
    // / 2 = 5.
    EXPECT_EQ(rectOf("B"), Vec4(17, 5, 20, 30));
    EXPECT_EQ(rectOf("C"), Vec4(42, 15, 30, 10));
    f.scene().instantiate(f.object("C"), &f.object("Hearts"));
    // Read as the last child, because the copy shares its name with the original. Its x is 42 + 30
    // + 5 = 77.
    EXPECT_EQ(f.object("Hearts").children().back()->get<Widget>()->screenRect(), Vec4(77, 15, 30, 10))
        << "a copy joins the end of the row";
}

}  // namespace
}  // namespace ta::test
