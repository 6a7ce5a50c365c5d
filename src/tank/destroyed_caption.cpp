#include "tank/destroyed_caption.h"

#include "platform/core/scene.h"
#include "tank/player1.h"

namespace ta {

void DestroyedCaption::describe(Describe<DestroyedCaption>& d) {
    d.field("caption", &DestroyedCaption::caption);
}

void DestroyedCaption::onStart() {
    if (SceneObject* tank = scene().findWithTag("Player")) tank_ = tank->get<Player1>();
    if (caption) caption->setActive(false);
}

void DestroyedCaption::onUpdate() {
    if (!caption || caption->activeSelf()) return;
    // The tank's object goes half a second after its death; either tells.
    if (!tank_ || tank_->died) caption->setActive(true);
}

}  // namespace ta
