#include "tank/health_readout.h"

#include <string>

#include "platform/core/scene.h"
#include "tank/player1.h"

namespace ta {

void HealthReadout::describe(Describe<HealthReadout>& d) { d.field("caption", &HealthReadout::caption).required(); }

void HealthReadout::onStart() {
    if (SceneObject* tank = scene().findWithTag("Player")) tank_ = tank->get<Player1>();
}

void HealthReadout::onLateUpdate() {
    if (!tank_ || tank_->maxHealth <= 0) return;  // gone, or not yet through its first health step
    // The bar's own rounding: the health cut to a whole number.
    const int health = std::max(0, static_cast<int>(tank_->_health));
    caption->text = std::to_string(health) + " / " + std::to_string(tank_->maxHealth);
}

}  // namespace ta
