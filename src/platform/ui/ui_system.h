#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/service.h"

namespace ta {

/// The operation that makes a component an interface control: a press and release on its object
/// calls it.
inline constexpr const char* kClickOperation = "click";

class Canvas;
class Component;
class SceneObject;
class Engine;
class Widget;

/// The interface: orders the canvases' widgets for drawing, hit-tests screen points and turns
/// the pointer's press and release on the same button or toggle into a click. Add it after the
/// Input service, so that its frame step sees this frame's pointer.
class UiSystem : public Service {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    /// Every active widget of every active canvas, back to front: canvases by sortOrder (then
    /// scene order), and within a canvas parents before children, earlier siblings first. Kept
    /// between calls and built again once components come, go, are enabled or disabled, an
    /// object is shown, hidden or re-parented, or a canvas changes its sortOrder; rectangles and
    /// raycastTarget are read at each call.
    std::vector<Widget*> drawOrder() const;
    /// Active hit-target widgets under a screen point (pixels from the bottom-left), topmost first.
    std::vector<Widget*> hitTest(Vec2 screen) const;
    /// The hit test at this frame's pointer position, made once a frame and shared by every
    /// component that asks: the interface as it stood at the first question, after this frame's
    /// clicks. Empty without an Input service.
    const std::vector<Widget*>& pointerHits() const;
    /// The button or toggle that a press at `screen` lands on: the topmost hit widget's own
    /// control or its nearest ancestor's within the canvas; nullptr when there is none.
    Component* controlAt(Vec2 screen) const;
    /// controlAt for each of `screen`, in the same order; the rectangles are worked out once for
    /// all the points, so asking about every control at once costs little more than about one.
    std::vector<Component*> controlsAt(const std::vector<Vec2>& screen) const;
    /// The enabled control on `object` itself (a component whose class answers "click"), or nullptr.
    static Component* controlOn(const SceneObject& object);

    void beginFrame() override;

private:
    struct OrderedWidget {
        Widget* widget;
        bool draws;  // something is drawn for it, so that it can be hit
        /// A press can land on it.
        bool hittable() const;
    };
    /// The draw order, built again when the scene's structure or a root canvas's sortOrder changed.
    const std::vector<OrderedWidget>& order() const;
    bool orderStillHolds() const;

    Engine& engine_;
    Ref<Component> pressed_;
    mutable bool orderBuilt_ = false;
    mutable std::uint64_t orderVersion_ = 0;
    mutable std::vector<OrderedWidget> order_;
    mutable std::vector<std::pair<const Canvas*, int>> orderSortOrders_;
    mutable long pointerHitsFrame_ = std::numeric_limits<long>::min();
    mutable std::vector<Widget*> pointerHits_;
};

}  // namespace ta
