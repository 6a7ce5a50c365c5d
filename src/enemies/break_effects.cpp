/*
 * Shows a break with copies of scene objects: playExplosion plays a copy of the level's explosion,
 * and burstDebris frees the pieces of a template's copy and throws them away from the player.
 */
#include "enemies/break_effects.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"

namespace ta {

namespace {
constexpr float kExplosionLifetime = 1.0f;
constexpr float kDebrisLifetime = 1.5f;
constexpr float kBlastStrength = 300;
constexpr Vec3 kBlastLift{0, 0.5f, 0};
}  // namespace

void playExplosion(SceneObject& object, float height) {
    SceneObject* explosion = object.scene().find("Explosion1");
    if (!explosion) {
        Log::warning("no active object named Explosion1 to show the break of " + object.name());
        return;
    }
    playEffectCopy(*explosion, object.transformPoint({0, height, 0}), object.rotation(), kExplosionLifetime);
}

void burstDebris(const SceneObject& debrisTemplate, const SceneObject& broken, const SceneObject* player) {
    Vec3 here = broken.position();
    // A player at (0, 0, 0) and a broken object at (4, 0, 0) give the direction (1, 0, 0), with
    // the lift (1, 0.5, 0), and a force of (300, 150, 0).
    Vec3 force = ((player ? normalized(here - player->position()) : Vec3(0)) + kBlastLift) * kBlastStrength;
    Scene& scene = debrisTemplate.scene();
    SceneObject& debris = scene.instantiate(debrisTemplate, here, broken.rotation());
    debris.setActive(true);
    // The list first: letting a piece go changes the children being walked.
    std::vector<SceneObject*> pieces = debris.children();
    for (SceneObject* piece : pieces) {
        auto* body = piece->get<RigidBody>();
        if (!body) continue;
        // Detached first, so that the piece flies on its own and not as a child of the copy.
        piece->setParent(nullptr);
        body->useGravity = true;
        body->addForce(force);
        scene.destroy(*piece, kDebrisLifetime);
    }
}

}  // namespace ta
