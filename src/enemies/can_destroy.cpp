/*
 * Counts damage against _health and breaks the object when it runs out. Hits arrive as the
 * doDamage message; die then does the counting, sound and effects and schedules the removal.
 */
#include "enemies/can_destroy.h"

#include "enemies/break_effects.h"
#include "level_flow/victory_counter.h"
#include "platform/core/engine.h"

namespace ta {

namespace {
constexpr float kExplosionHeight = 0.5f;
constexpr float kRemovalDelay = 0.5f;
}  // namespace

void canDestroy::describe(Describe<canDestroy>& d) {
    d.field("Health", &canDestroy::Health)
        .field("isCouterableEnemy", &canDestroy::isCouterableEnemy)
        .state("_health", &canDestroy::_health)
        .state("died", &canDestroy::died)
        .state("audio", &canDestroy::audio)
        .field("soundExplosion", &canDestroy::soundExplosion)
        .field("debris", &canDestroy::debris)
        .message("doDamage", &canDestroy::doDamage);
}

void canDestroy::onStart() {
    // Health keeps the configured value; only _health goes down.
    _health = Health;
    audio = get<AudioSource>();
}

void canDestroy::doDamage(int damage) {
    _health -= damage;
    if (_health <= 0) die();
}

void canDestroy::die() {
    // More hits can arrive in the half second before removal; without this check each would lower
    // the enemy counter and burst the debris again.
    if (died) return;
    if (isCouterableEnemy && VictoryCounter::Instance) VictoryCounter::Instance->minusOne();
    died = true;
    if (audio) audio->playOneShot(soundExplosion);
    playExplosion(object(), kExplosionHeight);
    if (debris) burstDebris(*debris, object(), scene().findWithTag("Player"));
    scene().destroy(object(), kRemovalDelay);
}

}  // namespace ta
