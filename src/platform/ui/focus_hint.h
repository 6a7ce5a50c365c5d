#pragma once
#include "platform/core/component.h"

namespace ta {

/// What a control means to the keys and the gamepad, beside its own click: the one that takes the
/// focus when its panel shows, the one that Escape and the pad's B press (close, back, cancel),
/// and the one that Escape and the pad's Start press when nothing offers a way back (the button
/// that opens the options). It sits on the control's own object.
class FocusHint : public Component {
public:
    static void describe(Describe<FocusHint>& d);

    bool first = false;
    bool back = false;
    bool menu = false;
};

}  // namespace ta
