#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tank/log_number.h"
#include "tank/player1.h"
#include "tank/shot_rule.h"

namespace ta {

namespace {
constexpr Vec3 kLaunchOffset{0, 0, 0.9f};
constexpr float kSpawnHeightPerLevel = 0.1f;
constexpr float kSpawnBaseHeight = 0.4f;
constexpr float kSpawnAhead = 1.2f;
constexpr float kShotVolume = 0.5f;
constexpr Vec3 kRecoilDrop{0, 1, 0};
constexpr float kRocketLifetime = 3.0f;
}  // namespace

// Every release of an aim fires its own shot, and shots leave each other alone: the end of one
// shot never cancels another one's removal timer, so every rocket that does not strike anything
// is gone three seconds after its launch. There is no further gate on a launch beyond the length
// of the drag: whether a shot leaves depends on the drag alone, never on where the tank stands.
Sequence Player1::tankFire() {
    if (!shot::fires(glm::length(directionFire))) co_return;

    fireSource->setPosition(object().position());
    fireSource->setRotation(Turret->rotation());
    fireSource->setPosition(fireSource->transformPoint(kLaunchOffset));

    float pull = glm::length(directionFire);
    directionFire = normalized(directionFire);
    Log::info("koefFiring=" + logNumber(shot::kKoefFiring));
    Vec3 spawn = fireSource->transformPoint(
        Vec3(0, kSpawnHeightPerLevel * static_cast<float>(levelFiring) + kSpawnBaseHeight, kSpawnAhead));

    SceneObject& copy = scene().instantiate(bodyRocketModel->object(), spawn, Turret->rotation());
    Ref<RigidBody> rocket = copy.get<RigidBody>();
    rocket->setVelocity(directionFire * shot::launchSpeed(pull));

    audio->volume = kShotVolume;
    audio->playOneShot(soundShoot);
    Turret->setLocalPosition(origTurretPosition - kRecoilDrop);

    co_await wait(kRocketLifetime);
    if (rocket) scene().destroy(rocket->object());
    rocket = nullptr;
}

}  // namespace ta
