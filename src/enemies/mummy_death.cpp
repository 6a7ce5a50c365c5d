// The mummy's damage, death, debris and respawn.
#include "enemies/mummy.h"
#include "level_flow/manager.h"
#include "level_flow/victory_counter.h"
#include "platform/core/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"

namespace ta {

namespace {
const Vec3 kHiddenPosition{-100, -100, -100};
constexpr Vec3 kExplosionOffset{0, 0.5f, 0};
constexpr float kExplosionLifetime = 1.0f;
constexpr Vec3 kBlastLift{0, 0.5f, 0};
constexpr float kBlastForce = 300.0f;
constexpr float kDebrisLifetime = 1.5f;
constexpr float kRemovalDelay = 3.0f;
constexpr float kHideAgainDelay = 0.5f;
constexpr float kGrowthRate = 3.0f;
constexpr float kGrownWithin = 0.1f;
constexpr float kRearmDelay = 3.0f;
}  // namespace

void mummy::doDamage(int amount) {
    _health -= amount;
    if (!died && animator) animator->setTrigger("hit");
    if (_health <= 0) die();
}

void mummy::die() {
    if (died) return;
    died = true;
    if (isCouterableEnemy) {
        if (VictoryCounter::Instance)
            VictoryCounter::Instance->minusOne();
        else
            Log::warning("mummy '" + object().name() + "': a counted enemy died in a level without a VictoryCounter");
    }
    if (SceneObject* explosion = scene().find("Explosion1"))
        playEffectCopy(*explosion, object().transformPoint(kExplosionOffset), object().rotation(), kExplosionLifetime);
    else
        Log::warning("mummy '" + object().name() + "': no \"Explosion1\" in the level, so no explosion");
    startSequence(destroy(), "destroy");
    if (respawning) startSequence("afterDie");
}

Sequence mummy::destroy() {
    Vec3 here = object().position();
    Vec3 blast = (target ? normalized(here - target->position()) : Vec3(0)) + kBlastLift;
    if (MummyDestroed) {
        SceneObject& debris = scene().instantiate(*MummyDestroed, here, object().rotation());
        debris.setActive(true);
        // Collected first: detaching a piece changes the list of children.
        std::vector<SceneObject*> pieces = debris.children();
        for (SceneObject* piece : pieces) {
            auto* body = piece->get<RigidBody>();
            if (!body) continue;
            piece->setParent(nullptr, true);
            body->useGravity = true;
            body->addForce(blast * kBlastForce);
            scene().destroy(*piece, kDebrisLifetime);
        }
    } else {
        Log::warning("mummy '" + object().name() + "': no MummyDestroed template, so no debris");
    }
    object().setPosition(kHiddenPosition);
    object().setLocalScale(VectorZero);
    if (Manager::Instance) Manager::Instance->startSequence("SoundChavk");
    co_await wait(kRemovalDelay);
    if (!respawning) scene().destroy(object());
}

Sequence mummy::afterDie() {
    object().sendMessage("setDanger", false);
    co_await wait(kHideAgainDelay);
    object().setLocalScale(Vec3(0));
    object().setPosition(kHiddenPosition);
    co_await wait(respawnTime);
    // A home that has gone (destroyed by the player) keeps its mummy dead for the rest of the level.
    if (!onlyInHome || spawnHome) {
        object().setPosition(origPosition);
        respawn = true;
    }
}

void mummy::grow() {
    Vec3 scale = lerp(object().localScale(), origScale, std::min(kGrowthRate * time().deltaTime(), 1.0f));
    object().setLocalScale(scale);
    object().setPosition(origPosition);
    object().setRotation(origRotation);
    if (glm::length(scale - origScale) < kGrownWithin) {
        object().setLocalScale(origScale);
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
