/*
 * Turns laid-out widgets into plain, picture and text quads appended to a QuadList.
 * gatherInterfaceQuads walks the widgets in the order given and has one Painter draw each of them:
 * the background first, then slider, toggle and text. Later quads lie over earlier ones, so a part
 * has to be added after whatever it covers. Colours are multiplied by a tint that dims controls
 * switched off, and without a font the letters, check marks and badges are left out.
 */
#include "platform/render/interface_quads.h"

#include <algorithm>

#include "platform/render/font.h"
#include "platform/render/text_fit.h"
#include "platform/ui/controls.h"
#include "platform/ui/widget.h"

namespace ta {

namespace {

constexpr float kCornerRadius = 8;  // canvas units
const Vec4 kDimmed{0.55f, 0.55f, 0.55f, 0.7f};
const Vec4 kPlainButton{0.96f, 0.96f, 0.96f, 1};
const Vec4 kSliderTrack{0, 0, 0, 0.35f};
const Vec4 kToggleBox{0.97f, 0.97f, 0.97f, 1};
const Vec4 kToggleEdge{0.25f, 0.27f, 0.3f, 1};
const Vec4 kToggleMark{0.13f, 0.6f, 0.25f, 1};
const Vec4 kFocusRing{1, 0.84f, 0.2f, 1};
constexpr float kFocusBand = 7;  // canvas units
const Vec4 kBadge{0.05f, 0.06f, 0.09f, 0.92f};
const Vec4 kBadgeKey{1, 0.84f, 0.2f, 1};
constexpr float kBadgeText = 20;  // canvas units
const char* const kCheckMark = "\xe2\x9c\x93";  // U+2713

// Draws one widget at a time into a list it does not own; the list and the font must outlive it.
// The two public methods set scale_ before anything else, because the private ones use it to turn
// canvas units into pixels.
class Painter {
public:
    Painter(Font* font, QuadList& out) : font_(font), out_(out) {}

    void paintBadge(const Widget& widget, const std::string& key) {
        if (!font_) return;
        scale_ = widget.scaleFactor();
        const float size = kBadgeText * scale_;
        TextLayout layout = layoutText(*font_, key, TextAlignment::Center);
        // Half a text height of padding at each end, around a body at least one text height wide.
        // At size 20, a key 0.6 wide gives max(12, 20) + 20 = 40 pixels, and the height is 30.
        const float width = std::max(layout.size.x * size, size) + size;
        const float height = size * 1.5f;
        Vec4 r = widget.screenRect();
        // Straddles the corner: a quarter of the badge's width sticks out to the right and four
        // tenths of its height above.
        Vec4 badge(r.x + r.z - width * 0.75f, r.y + r.w - height * 0.6f, width, height);
        out_.addRect(badge, kBadge, height / 2);
        addLayout(layout, Vec2(badge.x + badge.z / 2, badge.y + badge.w / 2), size, kBadgeKey);
    }

    void paint(const Widget& widget) {
        scale_ = widget.scaleFactor();
        paintWidget(widget.object(), widget.screenRect(), tintOf(widget.object()));
    }

private:
    /// Dimmed under a button or toggle that is switched off, up to the canvas.
    static Vec4 tintOf(const SceneObject& object) {
        Vec4 tint(1);
        // The tints multiply, so a switched-off button inside a switched-off toggle is dimmed
        // twice.
        for (const SceneObject* o = &object; o; o = o->parent()) {
            if (auto* button = enabled(o->get<Button>()); button && !button->interactable) tint *= kDimmed;
            if (auto* toggle = enabled(o->get<Toggle>()); toggle && !toggle->interactable) tint *= kDimmed;
            // Checked last, so a button or toggle on the canvas object itself still counts.
            if (o->get<Canvas>()) break;
        }
        return tint;
    }

    template <class T>
    static T* enabled(T* component) {
        // Treats a disabled component as absent, which leaves callers a single null test.
        return component && component->enabled() ? component : nullptr;
    }

    void paintWidget(const SceneObject& object, Vec4 rect, Vec4 tint) {
        const float radius = kCornerRadius * scale_;
        auto* image = enabled(object.get<Image>());
        auto* raw = enabled(object.get<RawImage>());
        // One background at most: an Image wins over a RawImage, and a Button gets the plain plate
        // only when it has neither.
        if (image)
            paintImage(*image, rect, tint, radius);
        else if (raw)
            paintPicture(raw->color * tint, raw->texture.get(), rect, radius);
        else if (enabled(object.get<Button>()))
            out_.addRect(rect, kPlainButton * tint, radius);
        // An enabled Image already serves as the track, so the slider's own dark one is left out.
        if (auto* slider = enabled(object.get<Slider>())) paintSlider(*slider, rect, tint, radius, !image);
        if (auto* toggle = enabled(object.get<Toggle>())) paintToggle(*toggle, rect, tint);
        if (auto* text = enabled(object.get<Text>())) paintText(*text, rect, tint);
    }

    void paintImage(const Image& image, Vec4 rect, Vec4 tint, float radius) {
        paintPicture(image.color * tint, image.sprite.get(), rect, radius);
    }

    void paintPicture(Vec4 color, const Texture* picture, Vec4 rect, float radius) {
        if (color.a <= 0) return;
        if (!picture) {
            out_.addRect(rect, color, radius);
            return;
        }
        // Corners and texture coordinates must keep the same order: bottom left, bottom right, top
        // right, top left. The radius applies to plain rectangles only.
        out_.add(corners(rect), {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}, color, QuadMode::Picture, Vec4(0),
                 picture);
    }

    void paintSlider(const Slider& slider, Vec4 rect, Vec4 tint, float radius, bool withTrack) {
        if (withTrack) out_.addRect(rect, kSliderTrack * tint, radius);
        // The fill covers the left part of the control: 0.25 of a rectangle 200 wide fills 50
        // pixels.
        float fraction = slider.normalizedValue();
        if (fraction <= 0) return;
        out_.addRect(Vec4(rect.x, rect.y, rect.z * fraction, rect.w), slider.fillColor * tint, radius);
    }

    void paintToggle(const Toggle& toggle, Vec4 rect, Vec4 tint) {
        // A square box at the left end of the control; the label is a child text of its own.
        float side = std::min(rect.z, rect.w);
        // Centred vertically: in a rectangle 20 wide and 30 tall the side is 20 and the box starts
        // 5 above the bottom.
        Vec4 box(rect.x, rect.y + (rect.w - side) / 2, side, side);
        // The border is what shows of the outer square around the smaller inner one. It is 3.2
        // pixels at side 40, and at least one pixel on small boxes.
        float edge = std::max(1.0f, side * 0.08f);
        out_.addRect(box, kToggleEdge * tint, side * 0.2f);
        // The inner radius is smaller by the edge, so both curves share a centre and the border
        // keeps its width round the corners.
        out_.addRect(Vec4(box.x + edge, box.y + edge, side - 2 * edge, side - 2 * edge), kToggleBox * tint,
                     side * 0.2f - edge);
        if (toggle.isOn() && font_)
            addLayout(layoutText(*font_, kCheckMark, TextAlignment::Center), Vec2(box.x + side / 2, box.y + side / 2),
                      side * 0.9f, kToggleMark * tint);
    }

    void paintText(const Text& text, Vec4 rect, Vec4 tint) {
        if (!font_ || text.text.empty()) return;
        // A zero font size or scale has nothing to draw, and fitText is given positive sizes only.
        if (text.fontSize * scale_ <= 0) return;
        // The point the lines hang from: left edge, middle or right edge, matching the alignment
        // passed to the layout.
        const float x = text.alignment == TextAlignment::Left     ? rect.x
                        : text.alignment == TextAlignment::Center ? rect.x + rect.z / 2
                                                                  : rect.x + rect.z;
        FittedText fitted = fitText(*font_, text.text, text.alignment, text.fontSize * scale_, Vec2(rect.z, rect.w));
        // The layout belongs to the size the fit returned, so the two are used together instead of
        // the size asked for.
        const float size = fitted.size;
        const TextLayout& layout = fitted.layout;
        Vec2 origin(x, rect.y + rect.w / 2);
        // The tint reaches the letters and the shadow's alpha, but the test for light letters uses
        // the untinted colour. Green weighs most in it: pure green gives 0.59 and gets a shadow,
        // pure red gives 0.3 and gets none.
        Vec4 color = text.color * tint;
        // Light letters get a soft shadow below them, so that they read over a busy scene too.
        if (glm::dot(Vec3(text.color), Vec3(0.3f, 0.59f, 0.11f)) > 0.5f)
            addLayout(layout, origin + Vec2(1, -1) * std::max(1.0f, size * 0.06f), size, Vec4(0, 0, 0, 0.4f * color.a));
        // Added after the shadow, so that the letters lie on top of it.
        addLayout(layout, origin, size, color);
    }

    void addLayout(const TextLayout& layout, Vec2 origin, float size, Vec4 color) {
        out_.addText(layout, origin, size, color);
    }

    static std::array<Vec3, 4> corners(Vec4 r) {
        return {Vec3(r.x, r.y, 0), Vec3(r.x + r.z, r.y, 0), Vec3(r.x + r.z, r.y + r.w, 0), Vec3(r.x, r.y + r.w, 0)};
    }

    Font* font_;
    QuadList& out_;
    float scale_ = 1;
};

}  // namespace

void gatherInterfaceQuads(const std::vector<Widget*>& drawOrder, Font* font, QuadList& out, const Widget* focused) {
    Painter painter(font, out);
    for (const Widget* widget : drawOrder) {
        // The list must hold no null pointers; a null `focused` therefore matches no widget.
        if (widget == focused) {
            // A bright band around the control, drawn under it.
            const float band = kFocusBand * widget->scaleFactor();
            Vec4 r = widget->screenRect();
            // At scale 1 a control of 100 by 40 gets a ring of 114 by 54. Its radius is 8 + 7 =
            // 15, which keeps the band even round the control's corners.
            out.addRect(Vec4(r.x - band, r.y - band, r.z + 2 * band, r.w + 2 * band), kFocusRing,
                        (kCornerRadius + kFocusBand) * widget->scaleFactor());
        }
        painter.paint(*widget);
    }
}

void gatherPromptQuad(const Widget& widget, const std::string& key, Font* font, QuadList& out) {
    Painter(font, out).paintBadge(widget, key);
}

}  // namespace ta
