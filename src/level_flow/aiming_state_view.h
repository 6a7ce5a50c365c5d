#pragma once
#include "level_flow/scriptable_object_player_data.h"
#include "platform/core/component.h"
#include "platform/ui/controls.h"

namespace ta {

/// Shows on the aiming button whether the aiming display is on, from the frame in which it
/// changes. The options panel freezes the game, and the button's own image follows the switch
/// only in the physics step, which stands still while the game is frozen.
class AimingStateView : public Component {
public:
    static void describe(Describe<AimingStateView>& d);

    Ref<ScriptableObjectPlayerData> playerData;
    Ref<Text> stateText;
    Ref<Image> stateImage;
    /// The button's own caption, drawn bright while the display is on; may be empty.
    Ref<Text> caption;
    Vec4 captionOnColor{1, 1, 1, 1};
    Vec4 captionOffColor{0.62f, 0.64f, 0.7f, 1};
    Vec4 onColor{0.24f, 0.7f, 0.3f, 1};
    Vec4 offColor{0.45f, 0.47f, 0.52f, 1};
    /// Labels of the two states in the current language; -1 shows "ON" and "OFF".
    int onLabelID = -1;
    int offLabelID = -1;

    void onUpdate() override;
};

}  // namespace ta
