#pragma once
#include "platform/core/component.h"

namespace ta {

/// On the level-complete panel: shows `caption` (the game is finished) when the completed level
/// was the last one, in the place the next-level button takes on other levels.
class GameEndCaption : public Component {
public:
    static void describe(Describe<GameEndCaption>& d);

    Ref<SceneObject> caption;

    void onEnable() override;
    void onLateUpdate() override;

private:
    void refresh();
};

}  // namespace ta
