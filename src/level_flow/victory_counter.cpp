#include "level_flow/victory_counter.h"

namespace ta {

Ref<VictoryCounter> VictoryCounter::Instance;

void VictoryCounter::describe(Describe<VictoryCounter>& d) {
    d.field("counting", &VictoryCounter::counting)
        .field("EnemiesLeft", &VictoryCounter::EnemiesLeft)
        .field("VictoryPortal", &VictoryCounter::VictoryPortal)
        .field("txtLeft", &VictoryCounter::txtLeft)
        .message("minusOne", &VictoryCounter::minusOne);
}

void VictoryCounter::onCreate() {
    Instance = this;
}

void VictoryCounter::onStart() {
    _enemiesLeft = EnemiesLeft;
    if (counting) VictoryPortal->setActive(false);
}

void VictoryCounter::onUpdate() {
    if (!counting) return;
    // Again every frame while it holds: whatever hides the portal later, the open level shows it.
    if (_enemiesLeft <= 0) VictoryPortal->setActive(true);
    txtLeft->text = _enemiesLeft <= 0 ? "Victory!" : std::to_string(_enemiesLeft);
}

void VictoryCounter::minusOne() {
    if (counting) --_enemiesLeft;
}

}  // namespace ta
