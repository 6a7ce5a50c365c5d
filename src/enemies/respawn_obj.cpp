/*
 * Lets an object break under damage and come back. doDamage leads to die, which plays the effects
 * and starts afterDie; that sequence hides the object, waits and sets respawn. From then on
 * onUpdate calls growBack each frame until it reports completion, resets health and starts
 * spawned, which re-arms the object after a further delay. The flag died stays true from the break
 * to the end of the growth, so the object cannot break twice in between.
 */
#include "enemies/respawn_obj.h"

#include "enemies/break_effects.h"
#include "enemies/home_return.h"
#include "platform/core/engine.h"

namespace ta {

namespace {
constexpr float kExplosionHeight = 1.5f;
constexpr float kHideDelay = 0.5f;
constexpr float kRearmDelay = 3.0f;
}  // namespace

void respawnObj::describe(Describe<respawnObj>& d) {
    d.field("Health", &respawnObj::Health)
        .field("respawnTime", &respawnObj::respawnTime)
        .state("_health", &respawnObj::_health)
        .state("died", &respawnObj::died)
        .state("respawn", &respawnObj::respawn)
        .state("origPosition", &respawnObj::origPosition)
        .state("origScale", &respawnObj::origScale)
        .state("origRotation", &respawnObj::origRotation)
        .state("audio", &respawnObj::audio)
        .field("soundExplosion", &respawnObj::soundExplosion)
        .field("spawnHome", &respawnObj::spawnHome)
        .field("onlyInHome", &respawnObj::onlyInHome)
        .field("debris", &respawnObj::debris)
        .message("doDamage", &respawnObj::doDamage)
        .sequence("afterDie", &respawnObj::afterDie)
        .sequence("spawned", &respawnObj::spawned);
}

void respawnObj::onCreate() {
    // Recorded before onStart turns the object, so origRotation keeps the rotation from the scene
    // and not the random one.
    origPosition = object().position();
    origRotation = object().rotation();
    origScale = object().localScale();
}

void respawnObj::onStart() {
    _health = Health;
    Vec3 euler = object().eulerAngles();
    // Only the heading is random; the tilt about the other two axes is kept.
    euler.y = random().range(0.0f, 360.0f);
    object().setRotation(fromEuler(euler));
    audio = get<AudioSource>();
}

void respawnObj::onUpdate() {
    if (!respawn) return;
    if (!growBack(object(), origPosition, origRotation, origScale, time().deltaTime())) return;
    died = false;
    respawn = false;
    _health = Health;
    startSequence("spawned");
}

void respawnObj::doDamage(int damage) {
    _health -= damage;
    // Exactly zero breaks it: with Health 100, two hits of 50 are enough.
    if (_health <= 0) die();
}

void respawnObj::die() {
    if (died) return;
    died = true;
    if (audio) audio->playOneShot(soundExplosion);
    playExplosion(object(), kExplosionHeight);
    if (debris) burstDebris(*debris, object(), scene().findWithTag("Player"));
    startSequence("afterDie");
}

Sequence respawnObj::afterDie() {
    object().sendMessage("setDanger", false);
    co_await wait(kHideDelay);
    hideAway(object());
    co_await wait(respawnTime);
    // Leaving here keeps died true and respawn false: the object stays hidden and later hits have
    // no effect. The home is checked after the wait, so losing it during the wait counts as well.
    if (onlyInHome && !spawnHome) co_return;
    object().setPosition(origPosition);
    respawn = true;
}

Sequence respawnObj::spawned() {
    co_await wait(kRearmDelay);
    respawn = false;
    // This class registers no setDanger message itself; the call is for other components on the
    // object.
    object().sendMessage("setDanger", true);
    object().sendMessage(kRepeatSetUpMessage);
}

}  // namespace ta
