#pragma once
#include "level_flow/bg_script.h"
#include "platform/core/component.h"
#include "platform/ui/controls.h"

namespace ta {

/// Tells the player that a restart asked for in the options panel is on its way: while the level
/// controller's restart runs and the tank still stands, `caption` shows with the seconds left
/// ("Restarting… 3"), unless `yieldsTo` (the banner of the tank's destruction) already tells.
class RestartCountdown : public Component {
public:
    static void describe(Describe<RestartCountdown>& d);

    Ref<BG_Script> controller;
    Ref<SceneObject> caption;
    Ref<Text> text;
    /// The caption's label, "{0}" standing for the seconds left; -1 shows the number alone.
    int labelID = -1;
    Ref<SceneObject> yieldsTo;

    void onStart() override;
    void onLateUpdate() override;

private:
    bool wasRunning_ = false;
    double startedAt_ = 0;
};

}  // namespace ta
