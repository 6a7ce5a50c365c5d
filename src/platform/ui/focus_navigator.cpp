/*
 * Keeps track of which control the keys and the gamepad act on. Everything rests on reachable(),
 * which is worked out afresh on each call, so the remembered control is only a wish:
 * focusedWidget() checks it against the current list and replaces it when it no longer qualifies.
 * move() and a pointer press change that wish, while press(), back() and menu() click through the
 * same guarded operation. Rectangles hold x, y, width and height, with y growing upwards.
 */
#include "platform/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/guarded_call.h"
#include "platform/input/input.h"
#include "platform/ui/controls.h"
#include "platform/ui/focus_hint.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace ta {

namespace {

Vec2 centre(Vec4 r) {
    return {r.x + r.z / 2, r.y + r.w / 2};
}

Vec2 centre(const Widget& w) {
    return centre(w.screenRect());
}

/// Two controls share a row when their centres lie within half the lower one's height.
bool sameRow(Vec4 a, Vec4 b) {
    // With heights of 40 and 20 the centres must be less than 10 apart.
    return std::abs(centre(a).y - centre(b).y) < std::min(a.w, b.w) / 2;
}

bool sameRow(const Widget& a, const Widget& b) {
    return sameRow(a.screenRect(), b.screenRect());
}

// Only buttons and toggles can be switched off; any other control counts as enabled.
bool dimmed(const Component& c) {
    if (auto* b = dynamic_cast<const Button*>(&c)) return !b->interactable;
    if (auto* t = dynamic_cast<const Toggle*>(&c)) return !t->interactable;
    return false;
}

const FocusHint* hintOf(const Component& c) {
    return c.object().get<FocusHint>();
}

bool isMenu(const Component& c) {
    const FocusHint* h = hintOf(c);
    return h && h->menu;
}

}  // namespace

std::vector<FocusNavigator::Reachable> FocusNavigator::reachable() const {
    auto* ui = engine_.service<UiSystem>();
    if (!ui) return {};
    // Every rectangle is worked out once: the interface stands still while this looks.
    // Only a widget with a control of its own can be one, so only those are hit-tested.
    std::vector<Widget*> widgets;
    for (Widget* w : ui->drawOrder())
        if (UiSystem::controlOn(w->object())) widgets.push_back(w);
    std::vector<Vec4> rects;
    std::vector<Vec2> centres;
    for (Widget* w : widgets) {
        rects.push_back(w->screenRect());
        centres.push_back(centre(rects.back()));
    }
    // The answers are matched to the widgets by index, so `widgets`, `rects` and `centres` must
    // stay in step.
    std::vector<Component*> controls = ui->controlsAt(centres);
    struct Placed {
        Reachable reachable;
        Vec4 rect;
    };
    std::vector<Placed> found;
    for (size_t i = 0; i < widgets.size(); ++i) {
        Component* control = controls[i];
        // The press must land on the widget's own object: a hit on something else means that this
        // control is covered at its centre.
        if (!control || &control->object() != &widgets[i]->object() || dimmed(*control)) continue;
        found.push_back({{control, widgets[i]}, rects[i]});
    }
    // Highest first; then each row, gathered from the top, from the left.
    std::stable_sort(found.begin(), found.end(), [](const Placed& a, const Placed& b) {
        // Sorts by plain height because sameRow is not transitive and could not serve as a sort
        // order; rows are cut out of the result afterwards.
        return centre(a.rect).y > centre(b.rect).y;
    });
    std::vector<Reachable> ordered;
    for (size_t start = 0; start < found.size();) {
        // Each candidate is compared with the row's highest control, not with its neighbour, so a
        // staircase does not merge into one row. At height 40 and centres 100, 85 and 70, the
        // second joins the first (15 apart), but the third (30 apart) starts a new row.
        size_t end = start + 1;
        while (end < found.size() && sameRow(found[start].rect, found[end].rect)) ++end;
        std::stable_sort(found.begin() + static_cast<long>(start), found.begin() + static_cast<long>(end),
                         [](const Placed& a, const Placed& b) { return centre(a.rect).x < centre(b.rect).x; });
        for (size_t i = start; i < end; ++i) ordered.push_back(found[i].reachable);
        start = end;
    }
    return ordered;
}

bool FocusNavigator::navigating() const {
    if (arenaHasKeys_) return false;
    for (const Reachable& r : reachable())
        if (!isMenu(*r.control)) return true;
    return false;
}

Component* FocusNavigator::focused() {
    // This call may replace focused_, so it has to come before focused_ is read.
    Widget* w = focusedWidget();
    return w ? focused_.get() : nullptr;
}

Widget* FocusNavigator::focusedWidget() {
    if (!navigating()) return nullptr;
    std::vector<Reachable> all = reachable();
    // The remembered control is compared by address only, so one that is gone or covered simply
    // finds no match and the defaults below take over.
    for (const Reachable& r : all)
        if (r.control == focused_.get()) return r.widget;
    auto first = std::find_if(all.begin(), all.end(), [](const Reachable& r) {
        const FocusHint* h = hintOf(*r.control);
        return h && h->first;
    });
    if (first == all.end())
        first = std::find_if(all.begin(), all.end(), [](const Reachable& r) { return !isMenu(*r.control); });
    // There is always a control to take here: navigating() has just found one that is not the
    // options button.
    focused_ = first->control;
    return first->widget;
}

void FocusNavigator::move(Vec2 direction) {
    Widget* from = focusedWidget();
    if (!from || direction == Vec2(0)) return;
    std::vector<Reachable> all = reachable();
    const Vec2 at = centre(*from);
    const bool sideways = std::abs(direction.x) >= std::abs(direction.y);
    const Reachable* best = nullptr;
    float bestScore = 0;
    for (const Reachable& r : all) {
        if (r.widget == from) continue;
        Vec2 d = centre(*r.widget) - at;
        // Multiplying by the direction makes distances towards it positive, so whatever lies
        // behind or level drops out below.
        float along = sideways ? d.x * direction.x : d.y * direction.y;
        // Sideways moves stay within the row; up and down moves must leave it.
        bool inLine = sideways ? sameRow(*from, *r.widget) : !sameRow(*from, *r.widget);
        if (along <= 0 || !inLine) continue;
        // The nearest row first, then the nearest along it.
        float score = sideways ? along : along * 4 + std::abs(d.x);
        // Moving down by a unit direction, a control 50 below and 30 aside scores 230 and beats
        // one straight below at 100, which scores 400. On a tie the earlier in screen order stays.
        if (!best || score < bestScore) best = &r, bestScore = score;
    }
    if (!best) {
        // Past the end: on in screen order, round to the start.
        auto it = std::find_if(all.begin(), all.end(), [&](const Reachable& r) { return r.widget == from; });
        long i = it - all.begin(), n = static_cast<long>(all.size());
        // Screen order runs from the top down while y points up, so down counts as forward.
        bool forward = sideways ? direction.x > 0 : direction.y < 0;
        // The remainder of -1 is -1 in C++, hence the added n: with 5 controls, back from index 0
        // gives (-1 + 5) % 5 = 4. A lone control lands on itself.
        best = &all[static_cast<size_t>(((forward ? i + 1 : i - 1) % n + n) % n)];
    }
    focused_ = best->control;
}

std::vector<FocusNavigator::Prompt> FocusNavigator::prompts() {
    const Input* input = engine_.service<Input>();
    if (!input || input->lastDevice() == Input::Device::Pointer) return {};
    const bool pad = input->lastDevice() == Input::Device::Pad;
    std::vector<Prompt> out;
    // Null while the arena has the keys; the back and options prompts are still gathered then.
    Widget* focusedOne = focusedWidget();
    // On the keyboard both ways out share Esc, so only one may show it; the pad has B and Start
    // and can show both.
    bool backShown = false;
    std::vector<Reachable> all = reachable();
    for (const Reachable& r : all) {
        const FocusHint* h = hintOf(*r.control);
        // Tested before the focus, so a focused way back shows its back key rather than the
        // confirm key.
        if (h && h->back) {
            out.push_back({r.widget, pad ? "B" : "Esc"});
            backShown = true;
        } else if (r.widget == focusedOne) {
            out.push_back({r.widget, pad ? "A" : "Enter"});
        }
    }
    // Escape goes back first; the options button answers it only when nothing goes back.
    for (const Reachable& r : all)
        if (isMenu(*r.control) && (!backShown || pad)) out.push_back({r.widget, pad ? "Start" : "Esc"});
    return out;
}

bool FocusNavigator::press() {
    Component* c = focused();
    if (!c) return false;
    invokeGuarded(*c, kClickOperation);
    return true;
}

bool FocusNavigator::clickMarked(bool (*marked)(const Component&)) {
    // The first marked control in screen order wins. The loop ends with the click, which may
    // change the interface that this list of plain pointers describes.
    for (const Reachable& r : reachable()) {
        if (!marked(*r.control)) continue;
        invokeGuarded(*r.control, kClickOperation);
        return true;
    }
    return false;
}

bool FocusNavigator::back() {
    return clickMarked([](const Component& c) {
        const FocusHint* h = hintOf(c);
        return h && h->back;
    });
}

bool FocusNavigator::menu() {
    return clickMarked(isMenu);
}

void FocusNavigator::beginFrame() {
    const Input* input = engine_.service<Input>();
    auto* ui = engine_.service<UiSystem>();
    if (!input || !ui || !input->pointerWentDown()) return;
    // A press on empty space leaves the focus alone. Whether the control can hold the focus is
    // left to focusedWidget(), which checks it on the next query.
    if (Component* c = ui->controlAt(input->pointerPosition())) focused_ = c;
}

}  // namespace ta
