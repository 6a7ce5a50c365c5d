#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/service.h"

namespace ta {

class Component;
class Engine;
class Widget;

/// The focused control, which the keys and the gamepad press, and how they move it. Only controls
/// that a press at their centre would reach take part (visible, interactable, not covered by a
/// panel), so a panel that opens over others keeps the focus to itself. A press of the pointer on
/// a control moves the focus there. Add it after the interface service.
class FocusNavigator : public Service {
public:
    explicit FocusNavigator(Engine& engine) : engine_(engine) {}

    /// A control and the widget that places it on the screen.
    struct Reachable {
        Component* control;
        Widget* widget;
    };
    /// The controls that can be pressed now, in screen order: rows from the top, each from the left.
    std::vector<Reachable> reachable() const;
    /// True while a panel offers controls beside the one that opens the options and the arena
    /// does not have the keys: then the arrow keys, the d-pad and the left stick move the focus.
    bool navigating() const;
    /// While the game plays in an arena, the keys drive and nothing is focused: the buttons of its
    /// interface are the pointer's. The keys' owner says so every frame, before anyone asks.
    void setArenaHasKeys(bool arena) { arenaHasKeys_ = arena; }
    /// The focused control while navigating: the one focused before if it can still be pressed,
    /// else the panel's first (FocusHint), else the first in screen order. nullptr otherwise.
    Component* focused();
    /// The focused control's widget, for the highlight; nullptr when there is none.
    Widget* focusedWidget();
    /// Moves the focus to the next control in a screen direction (x right, y up): along its row
    /// for left and right, to the nearest row for up and down; past the last one in that direction
    /// it goes on in screen order, round to the start.
    void move(Vec2 direction);
    /// What presses a control, for its prompt: `widget` shows `key` in the corner.
    struct Prompt {
        Widget* widget;
        std::string key;
    };
    /// The prompts while the keyboard or a pad is in hand (none with the pointer): the focused
    /// control's confirm, the way back's back and the options button's own key.
    std::vector<Prompt> prompts();

    /// Clicks the focused control; false when there is none.
    bool press();
    /// Clicks the control that goes back (FocusHint back); false when none can be pressed.
    bool back();
    /// Clicks the control that opens the options (FocusHint menu); false when none can be pressed.
    bool menu();

    void beginFrame() override;

private:
    bool clickMarked(bool (*marked)(const Component&));

    Engine& engine_;
    Ref<Component> focused_;
    bool arenaHasKeys_ = false;
};

}  // namespace ta
