#pragma once
#include "platform/core/component.h"

namespace ta {

/// Puts the victory word of the current language over the enemy counter: while the level's count
/// is met, `victoryCaption` (a localized text) shows and `countRow` (the counter's caption and
/// its number, which keeps its own wording) is hidden.
class VictoryWord : public Component {
public:
    static void describe(Describe<VictoryWord>& d);

    Ref<SceneObject> victoryCaption;
    Ref<SceneObject> countRow;

    void onLateUpdate() override;
};

}  // namespace ta
