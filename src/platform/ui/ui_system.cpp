/*
 * Flattens the scene's canvases into one back-to-front list of widgets and answers from it what
 * lies under a point. order() rebuilds the list when orderStillHolds finds it stale, and the hit
 * tests read it backwards so that the widget drawn last wins. beginFrame keeps the control under a
 * press in pressed_ and clicks it if the release lands on the same one. The caches are mutable
 * because const queries fill them.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/guarded_call.h"
#include "platform/input/input.h"
#include "platform/ui/controls.h"
#include "platform/ui/widget.h"

namespace ta {

namespace {

/// A control is any component whose class answers "click": the registry, not a list here, says
/// which classes those are.
Component* enabledControl(const SceneObject& o) {
    for (auto& c : o.components())
        if (c->enabled() && c->typeInfo().message(kClickOperation)) return c.get();
    return nullptr;
}

/// The renderer draws something for each of these, and for controls even without an image.
bool draws(const SceneObject& o) {
    for (Component* c : std::initializer_list<Component*>{o.get<Image>(), o.get<RawImage>(), o.get<Text>(), o.get<Slider>()})
        if (c && c->enabled()) return true;
    return enabledControl(o) != nullptr;
}

/// The control that a hit on `hit` presses: its own or its nearest ancestor's within the canvas.
Component* controlOf(const Widget& hit) {
    for (SceneObject* o = &hit.object(); o; o = o->parent()) {
        if (Component* control = enabledControl(*o)) return control;
        // The canvas's own control has been tried by now; stopping here keeps a press from
        // reaching objects outside the canvas.
        if (o->get<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

Component* UiSystem::controlOn(const SceneObject& object) {
    return enabledControl(object);
}

bool UiSystem::orderStillHolds() const {
    // The version is compared before the loop below follows the stored canvas pointers, which may
    // be stale once the structure has changed.
    if (!orderBuilt_ || orderVersion_ != engine_.scene().structureVersion()) return false;
    // sortOrder is a plain field: the scene's structure version does not see it change.
    for (auto [canvas, sortOrder] : orderSortOrders_)
        if (canvas->sortOrder != sortOrder) return false;
    return true;
}

const std::vector<UiSystem::OrderedWidget>& UiSystem::order() const {
    if (orderStillHolds()) return order_;
    order_.clear();
    orderSortOrders_.clear();
    std::vector<Canvas*> roots;
    for (Canvas* c : engine_.scene().findObjectsOfType<Canvas>()) {
        // A canvas inside another one draws as part of it.
        bool nested = false;
        for (SceneObject* p = c->object().parent(); p && !nested; p = p->parent()) nested = p->get<Canvas>() != nullptr;
        if (!nested) roots.push_back(c);
    }
    // The sort must be stable: canvases with equal sortOrder keep the order in which the scene
    // returned them.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    auto collect = [&](auto& self, const SceneObject& o) -> void {
        // An inactive object drops its whole branch, while a disabled widget drops only itself and
        // its children are still visited.
        if (!o.activeInHierarchy()) return;
        if (auto* w = o.get<Widget>(); w && w->enabled()) order_.push_back({w, draws(o)});
        for (auto* child : o.children()) self(self, *child);
    };
    for (Canvas* c : roots) {
        orderSortOrders_.emplace_back(c, c->sortOrder);
        collect(collect, c->object());
    }
    orderVersion_ = engine_.scene().structureVersion();
    orderBuilt_ = true;
    return order_;
}

std::vector<Widget*> UiSystem::drawOrder() const {
    std::vector<Widget*> out;
    for (const OrderedWidget& entry : order()) out.push_back(entry.widget);
    return out;
}

bool UiSystem::OrderedWidget::hittable() const {
    return widget->raycastTarget && draws;
}

std::vector<Widget*> UiSystem::hitTest(Vec2 screen) const {
    const std::vector<OrderedWidget>& widgets = order();
    std::vector<Widget*> hits;
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
        Widget* w = it->widget;
        if (it->hittable() && rectContains(w->screenRect(), screen)) hits.push_back(w);
    }
    return hits;
}

const std::vector<Widget*>& UiSystem::pointerHits() const {
    long frame = engine_.time().frame();
    // The stored frame starts at the lowest long, so the first question runs a hit test; later
    // ones in the same frame reuse its result, even if widgets have moved since.
    if (pointerHitsFrame_ != frame) {
        const Input* input = engine_.service<Input>();
        pointerHits_ = input ? hitTest(input->pointerPosition()) : std::vector<Widget*>{};
        pointerHitsFrame_ = frame;
    }
    return pointerHits_;
}

Component* UiSystem::controlAt(Vec2 screen) const {
    return controlsAt({screen}).front();
}

std::vector<Component*> UiSystem::controlsAt(const std::vector<Vec2>& screen) const {
    std::vector<std::pair<Widget*, Vec4>> targets;
    for (const OrderedWidget& entry : order())
        if (entry.hittable()) targets.emplace_back(entry.widget, entry.widget->screenRect());
    std::vector<Component*> controls;
    for (Vec2 point : screen) {
        // Only the topmost hittable widget counts. If neither it nor its ancestors have a control,
        // the answer is nullptr, even when a button lies beneath it.
        auto topmost = std::find_if(targets.rbegin(), targets.rend(), [&](auto& t) { return rectContains(t.second, point); });
        controls.push_back(topmost == targets.rend() ? nullptr : controlOf(*topmost->first));
    }
    return controls;
}

void UiSystem::beginFrame() {
    const Input* input = engine_.service<Input>();
    if (!input) return;
    Vec2 at = input->pointerPosition();
    if (input->pointerWentDown()) pressed_ = controlAt(at);
    if (!input->pointerCameUp()) return;
    Component* released = controlAt(at);
    Component* pressed = pressed_.get();
    // The press is forgotten before the click runs, whether or not the release matches, so one
    // press gives at most one click.
    pressed_.reset();
    if (!released || released != pressed) return;
    invokeGuarded(*released, kClickOperation);
}

}  // namespace ta
