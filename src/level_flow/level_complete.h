#pragma once
#include "platform/core/component.h"
#include "platform/ui/controls.h"

namespace ta {

/// The exit portal: when the tank drives into it the engine sound stops, the win cue plays, the
/// next level unlocks, the level-complete panel shows and the game freezes half a second later.
/// It keeps no state, so every new contact with the tank repeats all of it.
class LevelComplete : public Component {
public:
    static void describe(Describe<LevelComplete>& d);

    Ref<SceneObject> panelLevelComplete;
    /// Shown only when a next level exists.
    Ref<Button> btnNextLevel;

    void onCollisionBegin(const Collision& collision) override;

    Sequence freeze();
};

}  // namespace ta
