#pragma once
#include "platform/core/component.h"

namespace ta {

class Player1;

/// Tells the player that the tank is lost: shows `caption` from the moment the tank dies until the
/// level loads again, so that the four seconds before the restart do not look like a frozen game.
class DestroyedCaption : public Component {
public:
    static void describe(Describe<DestroyedCaption>& d);

    /// The caption, hidden while the tank lives.
    Ref<SceneObject> caption;

    void onStart() override;
    void onUpdate() override;

private:
    Ref<Player1> tank_;
};

}  // namespace ta
