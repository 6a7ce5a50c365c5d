#pragma once
#include "platform/core/component.h"

namespace ta {

/// Shows `notice` while the player's progress cannot be saved (a full disk, a folder the game may
/// not write, a preferences file it may not read), and hides it once a save works again.
class SaveNotice : public Component {
public:
    static void describe(Describe<SaveNotice>& d);

    Ref<SceneObject> notice;

    void onUpdate() override;
};

}  // namespace ta
