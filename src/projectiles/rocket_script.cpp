#include "projectiles/rocket_script.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_effect.h"

namespace ta {

namespace {
constexpr int kDamage = 100;
constexpr float kWakeUpRadius = 5.0f;
constexpr Vec3 kEffectOffset{0, 0, -0.5f};
constexpr float kEffectLifetime = 1.0f;
}  // namespace

void RocketScript::describe(Describe<RocketScript>& d) { d.field("objFireModel", &RocketScript::objFireModel); }

void RocketScript::onCollisionBegin(const Collision& collision) {
    SceneObject& struck = *collision.owner();
    Log::info("Collision=" + struck.name());
    // No filter: whatever was struck hears it, and only what handles damage takes it.
    struck.sendMessage("doDamage", kDamage);
    // Damage first, then the wake-up, so that a struck enemy learns of its damage before it stirs.
    for (Collider* near : engine().service<Physics>()->overlapSphere(object().position(), kWakeUpRadius, Physics::kAllLayers))
        near->object().sendMessage("wakeUp");

    playEffectCopy(*objFireModel, object().transformPoint(kEffectOffset), object().rotation(), kEffectLifetime);
    scene().destroy(object());
}

}  // namespace ta
