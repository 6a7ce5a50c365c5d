#pragma once
#include "platform/core/component.h"

namespace ta {

/// Shows and hides another object from a button's bindings: a dialog that asks before it acts.
class ShowHide : public Component {
public:
    static void describe(Describe<ShowHide>& d);

    Ref<SceneObject> target;

    void show();
    void hide();
};

}  // namespace ta
