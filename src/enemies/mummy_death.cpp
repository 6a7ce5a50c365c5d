// The mummy's damage, death, debris and respawn.
#include "enemies/mummy.h"

#include "enemies/break_effects.h"
#include "enemies/home_return.h"
#include "level_flow/manager.h"
#include "level_flow/victory_counter.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace ta {

namespace {
constexpr float kExplosionHeight = 0.5f;
constexpr float kRemovalDelay = 3.0f;
constexpr float kHideAgainDelay = 0.5f;
constexpr float kRearmDelay = 3.0f;
}  // namespace

// The hit trigger is set before death is decided, so a fatal blow sets it too. With 90 health a
// blow of 100 leaves -10 and calls die; hits on a dead mummy lower the number further, but grow
// restores it.
void mummy::doDamage(int amount) {
    _health -= amount;
    if (!died && animator) animator->setTrigger("hit");
    if (_health <= 0) die();
}

void mummy::die() {
    // Further hits arrive here again while the mummy is dead; this return keeps the victory count,
    // the explosion and both sequences to one run per death.
    if (died) return;
    died = true;
    if (isCouterableEnemy) {
        if (VictoryCounter::Instance)
            VictoryCounter::Instance->minusOne();
        else
            Log::warning("mummy '" + object().name() + "': a counted enemy died in a level without a VictoryCounter");
    }
    playExplosion(object(), kExplosionHeight);
    startSequence(destroy(), "destroy");
    if (respawning) startSequence("afterDie");
}

Sequence mummy::destroy() {
    if (MummyDestroed) {
        burstDebris(*MummyDestroed, object(), target.get());
    } else {
        Log::warning("mummy '" + object().name() + "': no MummyDestroed template, so no debris");
    }
    hideAway(object());
    if (Manager::Instance) Manager::Instance->startSequence("SoundChavk");
    co_await wait(kRemovalDelay);
    // A respawning mummy must keep its object, because afterDie and grow go on working with it.
    if (!respawning) scene().destroy(object());
}

// Runs alongside destroy. With respawnTime 5 the growth begins 0.5 + 5 = 5.5 seconds after death.
Sequence mummy::afterDie() {
    object().sendMessage("setDanger", false);
    co_await wait(kHideAgainDelay);
    hideAway(object());
    co_await wait(respawnTime);
    // A home that has gone (destroyed by the player) keeps its mummy dead for the rest of the level.
    if (!onlyInHome || spawnHome) {
        object().setPosition(origPosition);
        respawn = true;
    }
}

void mummy::grow() {
    // Until growBack reports completion died stays true, so the mummy neither chases nor dies
    // again halfway through its growth.
    if (growBack(object(), origPosition, origRotation, origScale, time().deltaTime())) {
        died = false;
        respawn = false;
        _health = Health;
        startSequence("spawned");
    }
}

Sequence mummy::spawned() {
    co_await wait(kRearmDelay);
    respawn = false;
    object().sendMessage("setDanger", true);
    object().sendMessage(kRepeatSetUpMessage);
}

}  // namespace ta
